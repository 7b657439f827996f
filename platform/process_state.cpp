/*
 * Calls each module's own reset in turn; the null back-end passed last selects the device-free
 * audio.
 */
#include "platform/process_state.h"

#include "platform/audio.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/preference_store.h"
#include "platform/screen_capture.h"

void ResetPlatformProcessState() {
    Engine::ResetStatics();
    DataFolder::Reset();
    Prefs::Reset();
    ScreenCapture::Reset();
    InstallAudio(nullptr);
}
