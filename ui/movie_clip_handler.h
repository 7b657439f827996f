#pragma once
// MovieClipHandler: drives the MovieClip on its object. Once the clip has loaded it reads
// the frame count, starts the clip and then handles every frame the clip has reached since
// the last update, in order and each once, so frames a slow update skipped still play their
// sounds (SoundManager::PlaySound) and run their actions. endOfMovieAction runs once when
// the clip has played to its end, or at once when the movie could not be read, so a
// screen never waits for a movie that will not come.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/behaviour.h"

class Movie;
class MovieClip;
class SceneObject;

class MovieClipHandler : public Behaviour {
public:
    static constexpr const char* KIND = "MovieClipHandler";
    const char* KindName() const override { return KIND; }

    // Adds to obj a clip playing the movie asset "Movies/NAME.movie", fitted to the
    // view, and its handler; endOfMovie runs once when the movie has played to its end.
    static MovieClipHandler* Attach(SceneObject& obj, const std::string& name,
                                    std::function<void()> endOfMovie);
    bool began = false, finished = false;

    struct ActionFrame {
        int frame = 0;
        std::function<void()> action;
    };
    // Runs call whenever the movie's "action FRAME name" lines reach name. Set before the
    // first frame update (the tables are built at Start); an action without one is logged.
    void OnAction(const std::string& name, std::function<void()> call);
    // Adds the movie's frame sounds and named actions to the tables (Attach does).
    void TakeTablesOf(const Movie& movie);

    void Start() override;
    void Update() override;

    // The tables, as Attach fills them from the movie (or a caller sets them before Start):
    // soundFrames[i] plays soundNames[i]; a later action of the same frame wins.
    std::vector<int> soundFrames;
    std::vector<std::string> soundNames;
    std::vector<ActionFrame> actions;
    std::function<void()> endOfMovieAction;
    int frame = -1;       // the last frame handled
    int totalFrames = 0;  // the clip's frame count, read when it has loaded

private:
    void HandleFrame(int f);
    void RunNamedAction(const std::string& name);

    MovieClip* movieClip = nullptr;
    std::map<int, std::string> soundEvents;
    std::map<int, std::function<void()>> actionEvents;
    std::set<int> playedSound, playedActions;
    std::map<std::string, std::function<void()>> namedActions;
};
