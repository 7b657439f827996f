#pragma once
// A modal error box for a failure the player must see before any window exists (nothing
// to play at start-up). It waits for the player's OK.

#include <string>

// Shows title and text with one OK button. False when no box can be shown (no display);
// the caller has written the text to the log already.
bool ShowErrorBox(const std::string& title, const std::string& text);
