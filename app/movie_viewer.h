#pragma once
// The movie viewer, scene "movie-viewer" (--movie NAME): plays "Movies/NAME.movie" in the
// view, with its sounds, and ends the run when the movie has played to its end. Escape,
// Return or Space end it at once.

#include <string>

class Engine;

inline constexpr const char* MOVIE_VIEWER_SCENE = "movie-viewer";

// The movie the viewer plays (set before the scene loads).
void SetViewedMovie(const std::string& name);
// Registers the scene with the scene registry.
void RegisterMovieViewer();
