#pragma once
// SoundManager plays every sound of the game: effects queued by name during a frame and
// played once by PlayQueue, one-shots played at once (menus), loops on 15 channels of their
// own, and the music, an ordinary loop under its name that can cross-fade into another
// track at the same playback position. Static operations over static state, set up once
// per process by Init. A name without a clip is ignored everywhere without a message.
// Volumes are 0..1 before the master volume; fade speeds are volume steps per frame.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "util/node_pool.h"
#include "util/stored_keys.h"

class SoundManager {
public:
    static constexpr int TOTAL_CHANNELS = 16;  // 15 loop channels plus the one-shot channel
    static constexpr int LOOP_CHANNELS = TOTAL_CHANNELS - 1;
    static constexpr const char* TITLE_MUSIC = "intro";
    static constexpr const char* GAME_MUSIC_A = "trackA";
    static constexpr const char* GAME_MUSIC_B = "trackB";
    // Preference keys of the two mute flags (the same texts as the game's stored keys).
    static constexpr const char* MUTE_SFX_KEY = StoredKeys::MUTE_SFX;
    static constexpr const char* MUTE_MUSIC_KEY = StoredKeys::MUTE_MUSIC;
    static constexpr const char* CLIP_FOLDER = "Audio";

    // Once per process (later calls do nothing): creates the channels on the installed
    // audio back-end, loads every clip under "Audio/" and reads the stored mute flags.
    static void Init();

    // Flip a mute flag, apply it to what plays and store it (1 muted, 0 not).
    static void ToggleMusic();
    static void ToggleSFX();

    // Plays a clip once at once on the one-shot channel, unless effects are muted.
    static void PlaySound(std::string_view name, float volume = 1);
    // Queues an effect for this frame; per group (the name when group is "") the loudest
    // request wins, the first on equal volumes.
    static void QueueSound(std::string_view name, float volume = 1, std::string_view group = "");
    // QueueSound at volume x (distMax - dist) / distMax; nothing at dist >= distMax.
    static void QueueDistSound(std::string_view name, int dist, std::string_view group = "",
                               float volume = 1);
    // Plays after delay frames: at the (delay + 1)-th PlayQueue from now. Not grouped.
    static void QueueDelaySound(std::string_view name, float volume, int delay);
    static void QueueDistDelaySound(std::string_view name, int dist, float volume, int delay);
    // Once per frame, after everything else: plays and clears the queue, counts the delays
    // down. While effects are muted the queue is dropped and the delays wait.
    static void PlayQueue();
    static void UIButtonSound();      // "button"
    static void UIBackButtonSound();  // "button"
    // Adds UIButtonSound to a button's clicks; Button offers AddClickListener(callable).
    template <class Button> static void AddUIButtonSound(Button& button) {
        button.AddClickListener([] { UIButtonSound(); });
    }
    template <class Button> static void AddUIButtonSound(const std::vector<Button*>& buttons) {
        for (Button* button : buttons) {
            if (button) AddUIButtonSound(*button);
        }
    }

    // Starts a loop on the first free channel ("ran out of sound channels for:" NAME when
    // none is free). A name already playing keeps its channel: the new volume, pitch and
    // loop flag apply, a fade of it stops, and it starts only if it was not sounding.
    static void PlayLoop(std::string_view name, float volume = 1, float pitch = 1,
                         bool looping = true, float startPosition = 0);
    static void StopLoop(std::string_view name);  // and its fade; frees the channel
    // Fades a loop towards target by speed per frame, starting it silently first if needed.
    static void FadeLoop(std::string_view name, float target, float speed, bool looping = true,
                         float startPosition = 0);
    static void StopSfxLoop(std::string_view name);  // frees the channel, ends its fade

    // Makes name the current track; with fade != 0 the old and new tracks cross-fade.
    static void PlayMusic(std::string_view name, float fade = 0, bool looping = true,
                          float startPosition = 0);
    static void StopMusic(float fade = 0);
    static void PauseMusic(float fade = 0);   // remembers the track and its position
    static void ResumeMusic(float fade = 0);  // the remembered track from its position

    // Once per rendered frame after the frame updates: one step of every running fade.
    static void Update();

    // The application's focus and pause notifications.
    static void OnFocus(bool gained);     // global volume 1 when gained, 0 when lost
    static void OnPause(bool paused);     // global volume 0 when paused

    // The player's volumes, 0..100 percent, applied at once to what plays and stored. They
    // scale the sound apart from the game's own volumes, so fades and mutes are unchanged.
    static void SetMusicVolume(int percent);
    static void SetSfxVolume(int percent);
    static int MusicVolume() { return state.musicVolume; }
    static int SfxVolume() { return state.sfxVolume; }

    static bool MuteSfx() { return state.muteSfx; }
    static bool MuteMusic() { return state.muteMusic; }
    static const std::string& CurrentMusic() { return state.currentMusic; }
    // Seconds into the clip of a name that holds a playing channel; nullopt otherwise.
    static std::optional<float> PlaybackTime(std::string_view name);
    static float MasterVolume() { return state.masterVolume; }

    // For tests: the channel of a playing name (none when idle), whether a fade runs for
    // it, the names in play, the free channels in order, and the one-shot channel.
    static SourceId ChannelOf(std::string_view name);
    static float ChannelVolume(std::string_view name);  // the volume last asked for
    static bool IsFading(std::string_view name);
    static std::vector<std::string> PlayingNames();
    static std::vector<std::string> FadingNames();
    static std::vector<SourceId> FreeChannels();
    static SourceId SfxChannel() { return state.sfxChannel; }
    static bool HasClip(std::string_view name);

    // Start-of-process state. Forgets the channels without touching the back-end: install
    // a fresh back-end (InstallAudio) along with it.
    static void Reset();

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct SfxCall {
        ClipId clip;
        float volume = 0;
        int delay = 0;
    };
    struct QueuedCall {
        std::string group;
        SfxCall call;
    };
    struct SfxLoop {
        SourceId source;
        float volume = 0;
        bool music = false;  // started by a music operation: the effect toggle leaves it
    };
    struct FadeLoopTask {
        int channel = -1;   // index into channels, looked up at the first step
        float speed = 0;    // signed: below 0 the fade goes down
        float target = 0;   // before the master volume until the first step
        bool started = false;  // the first step has run
        uint64_t bornAt = 0;    // the Update count when started: its next step waits a frame
    };
    // Entries come and go with every fade and track change: their nodes are pooled.
    using ChannelMap = std::map<std::string, int, std::less<>, PoolAllocator<std::pair<const std::string, int>>>;
    using FadeMap =
        std::map<std::string, FadeLoopTask, std::less<>, PoolAllocator<std::pair<const std::string, FadeLoopTask>>>;

    struct State {
        bool initialised = false;
        bool muteSfx = false;
        bool muteMusic = false;
        int musicVolume = 100, sfxVolume = 100;  // percent
        bool musicMethod = false;
        std::string currentMusic;
        std::string pausedMusic;
        float pausedTime = 0;
        float masterVolume = 0.5f;
        int distMax = 10;
        float invDistMax = 0.1f;
        std::unordered_map<std::string, ClipId, StringHash, std::equal_to<>> clipLookup;
        // Entries past queueCount are kept for their string capacity: a steady frame
        // allocates nothing.
        std::vector<QueuedCall> queue;
        size_t queueCount = 0;
        std::vector<SfxCall> delayList;
        SourceId sfxChannel;
        std::array<SfxLoop, LOOP_CHANNELS> channels{};
        std::vector<int> freeChannels;  // indices into channels, front first
        ChannelMap playing;
        FadeMap fadingSounds;
        uint64_t updates = 0;
    };

    static ClipId FindClip(std::string_view name);
    static bool ActiveMute();  // the mute flag that applies to the loop operation running
    static void StartFade(std::string_view name, float speed, float target);
    static bool StepFade(const std::string& name, FadeLoopTask& task);  // false: ended
    static void StopFade(std::string_view name);
    static void FreeChannel(std::string_view name);  // back to the free list, fade untouched
    static void PlayCall(const SfxCall& call);
    // Every channel's gain from the player's volume of its kind.
    static void ApplyVolumes();

    static State state;
};
