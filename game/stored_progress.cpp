/*
 * Wipes stored preferences once per raised version count; a repeat call finds the count current
 * and returns false.
 */
#include "game/stored_progress.h"

#include "util/stored_keys.h"
#include "platform/preference_store.h"

bool CheckStoredDataVersion() {
    if (Prefs::GetInt(StoredKeys::UPDATE_COUNT, 0) >= StoredKeys::VERSION_UPDATE_COUNT) {
        return false;
    }
    Prefs::DeleteAll();
    // Written after the erase, which would remove it.
    Prefs::SetInt(StoredKeys::UPDATE_COUNT, StoredKeys::VERSION_UPDATE_COUNT);
    return true;
}
