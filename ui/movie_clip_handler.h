#pragma once
// MovieClipHandler: plays one movie on its object and reports its end.

#include <functional>
#include <string>

#include "platform/behaviour.h"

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

    void Update() override;

private:
    // Frame updates this placeholder clip lasts; it draws nothing.
    static constexpr int LENGTH = 300;
    std::function<void()> endOfMovieAction;
    int frame = 0;
};
