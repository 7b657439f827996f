#pragma once
// Start-up and per-frame upkeep of sound: the audio back-end, and a behaviour kept across
// scene loads that steps the sound manager's fades once per frame update.

#include "app/command_line.h"

class Scene;

// Installs the OpenAL back-end unless --mute or --headless asks for silence or no device
// opens; either way the game runs, silent with one log line when there is no sound.
void SetUpAudio(const Options& options);

// Adds the kept "SoundDriver" object to the scene.
void AddSoundDriver(Scene& scene);
