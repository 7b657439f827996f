#pragma once
// The per-user folders the desktop's conventions name beside the data folder: the state
// folder for logs and the pictures folder for screenshots.

#include <string>

// "$XDG_STATE_HOME/dipflux/" ("~/.local/state/dipflux/" when unset), created if missing,
// ending in a slash. Empty when there is no home to put it in.
std::string UserStateFolder();
// The same folder's name, creating nothing (for checks that must not write).
std::string UserStateFolderName();

// "$XDG_PICTURES_DIR/Dip Flux/" as xdg-user-dirs names it ($XDG_CONFIG_HOME/user-dirs.dirs),
// created if missing, ending in a slash. Empty when the desktop names no pictures folder.
std::string UserPicturesFolder();
