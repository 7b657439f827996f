#pragma once
// The front-end scenes around the game: "Intro" (the start scene, the maker's intro),
// "Title", "Settings", and the story movies "Movie1" (before the first game) and "Movie2"
// (the ending). Each builder runs the start-up sequence, as any scene may be the first.

#include <string>

class Engine;
class SceneObject;

void RegisterFrontEndScenes();
void RegisterIntroScene();     // intro_scene.cpp
void RegisterTitleScene();     // title_scene.cpp
void RegisterSettingsScene();  // settings_scene.cpp
void RegisterMovieScenes();    // movie_scene.cpp
// The ending movie's caption on clip: the gems taken of the level's gems (movie_scene.cpp).
class MovieClip;
void CaptionTheEnding(MovieClip& clip);
void RegisterAchievementsScene();  // achievements_scene.cpp
// The local leaderboard's figure as shown: "best: 12 gems".
std::string BestScoreText(long best);

// What every front-end scene does first: the engine for the curtains, the catalogue, the
// view measured, the start-up sequence; then an instance of the catalogue's screen
// template at the view's centre (null, logged, when there is none).
SceneObject* BuildFrontEndScreen(Engine& engine, const std::string& templateName);
