#pragma once
// Says on screen where an F12 screenshot went: the notice line names the file (and its
// folder) once the picture is written, over whatever scene runs.

class Scene;

// Adds the kept "ScreenshotNotice" object, which looks once per frame update.
void AddScreenshotNotice(Scene& scene);
