#pragma once
// The stored-data version check of start-up.

// Erases the whole preference store and stores StoredKeys::VERSION_UPDATE_COUNT when the
// stored StoredKeys::UPDATE_COUNT is below it. True when it erased.
bool CheckStoredDataVersion();
