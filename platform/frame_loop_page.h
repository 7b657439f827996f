#pragma once
// The frame loop of a browser page: the page's own animation frames call back, and each
// runs the frame updates due by the page's clock (one per 1/30 s; a headless run as many
// as fit a slice of time), so the page never blocks.

class Engine;

// In a browser page: hands engine's frames to the page and does not return; when the run
// ends (Quit or the frame limit) the loop stops and engine.afterRun gets the status.
// Elsewhere it returns at once.
void RunInPage(Engine& engine);
