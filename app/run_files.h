#pragma once
// The files of one run besides its assets: the preference store, the log, F12's
// screenshots, and the check of every file the command line names, made before anything
// is read or written.

#include <string>

#include "app/command_line.h"

// What is wrong with the files the command line names: the exit status (0: nothing) and
// one line saying why. Status 2 for a store or an output that must not be touched (the
// store, the log, a file of another kind, a folder, a device), 1 for a test level that is
// not there to play.
struct RunFileProblem {
    int status = 0;
    std::string line;
};
RunFileProblem CheckRunFiles(const Options& options);

// The log file of this run: beside a named store; none for a headless run without one
// (tests and tools must not push the player's log out); else the per-user state folder's
// (the data folder's when there is none).
std::string LogFilePath(const Options& options);

// Opens the store of this run: --prefs names it; a replay, a level being tried and a
// headless run keep progress in memory, so the player's own checkpoint and gems are
// neither read nor changed; else the per-user store. A save that fails is shown once.
void OpenStore(const Options& options);

// Where the player's best times keep their replays: "bests" beside the store file; none
// ("") where the store is in memory (replays and headless runs without --prefs) or a level
// is being tried.
std::string BestsFolder(const Options& options);

// Where F12 writes: beside a named store; nowhere for a headless run without one; else
// the desktop's pictures folder (the per-user data folder when it names none). And how many a run may write (-1: no bound): a headless replay
// pressing F12 in every frame would fill the disk.
std::string ScreenshotFolder(const Options& options);
int ScreenshotLimit(const Options& options);
constexpr int HEADLESS_SCREENSHOT_LIMIT = 20;
