#include "ui/movie_clip_handler.h"

#include <utility>

#include "audio/sound_manager.h"
#include "gfx/movie_clip.h"
#include "platform/log.h"
#include "platform/scene_object.h"

MovieClipHandler* MovieClipHandler::Attach(SceneObject& obj, const std::string& name,
                                           std::function<void()> endOfMovie) {
    auto* clip = obj.Add<MovieClip>();
    clip->Load(name);
    auto* handler = obj.Add<MovieClipHandler>();
    handler->endOfMovieAction = std::move(endOfMovie);
    if (const Movie* movie = clip->GetMovie()) handler->TakeTablesOf(*movie);
    return handler;
}

void MovieClipHandler::TakeTablesOf(const Movie& movie) {
    for (const Movie::FrameName& sound : movie.sounds) {
        soundFrames.push_back(sound.frame);
        soundNames.push_back(sound.name);
    }
    for (const Movie::FrameName& action : movie.actions) {
        actions.push_back({action.frame, [this, name = action.name] { RunNamedAction(name); }});
    }
}

void MovieClipHandler::RunNamedAction(const std::string& name) {
    const auto found = namedActions.find(name);
    if (found == namedActions.end()) {
        Log("movie action '%s' has nothing to run", name.c_str());
    } else if (found->second) {
        found->second();
    }
}

void MovieClipHandler::OnAction(const std::string& name, std::function<void()> call) {
    namedActions[name] = std::move(call);
}

void MovieClipHandler::Start() {
    movieClip = Object().Get<MovieClip>();
    soundEvents.clear();
    actionEvents.clear();
    for (size_t i = 0; i < soundFrames.size() && i < soundNames.size(); ++i) soundEvents[soundFrames[i]] = soundNames[i];
    for (const ActionFrame& a : actions) actionEvents[a.frame] = a.action;
    frame = -1;
}

void MovieClipHandler::Update() {
    if (!movieClip) return;
    if (movieClip->Failed()) {
        finished = true;
    } else if (movieClip->Loaded()) {
        if (!began) {
            totalFrames = movieClip->FrameCount();
            movieClip->Play();
            began = true;
        } else if (movieClip->CurrentFrame() >= totalFrames) {
            finished = true;
        }
    }
    if (began) {
        while (frame < movieClip->CurrentFrame()) HandleFrame(++frame);
    }
    if (finished && endOfMovieAction) {
        // Forgotten before it runs: the action may load another scene or destroy this one.
        auto end = std::move(endOfMovieAction);
        endOfMovieAction = nullptr;
        end();
    }
}

void MovieClipHandler::HandleFrame(int f) {
    if (const auto sound = soundEvents.find(f); sound != soundEvents.end() && playedSound.insert(f).second) {
        SoundManager::PlaySound(sound->second, 1);
    }
    if (const auto action = actionEvents.find(f); action != actionEvents.end() && playedActions.insert(f).second) {
        if (action->second) action->second();
    }
}
