#pragma once
// The stored-data version check of start-up.

// Stored data older than this version is erased at start-up.
inline constexpr int VERSION_UPDATE_COUNT = 0;

// Erases the whole preference store and stores VERSION_UPDATE_COUNT when the stored
// "updateCount" is below it. True when it erased.
bool CheckStoredDataVersion();
