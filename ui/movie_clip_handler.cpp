/*
 * Counts updates up to LENGTH and runs the stored action once, on the 300th; finished turns later
 * updates away.
 */
#include "ui/movie_clip_handler.h"

#include "platform/scene_object.h"

MovieClipHandler* MovieClipHandler::Attach(SceneObject& obj, const std::string&, std::function<void()> endOfMovie) {
    auto* handler = obj.Add<MovieClipHandler>();
    handler->endOfMovieAction = std::move(endOfMovie);
    return handler;
}

void MovieClipHandler::Update() {
    began = true;
    if (finished) return;
    if (++frame < LENGTH) return;
    finished = true;
    // Moved out first: the action may destroy this handler's object.
    auto action = std::move(endOfMovieAction);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    endOfMovieAction = nullptr;
    if (action) action();
}
