/*
 * Picks SDL's driver list by first match, so headless outranks even the user's driver.
 */
#include "platform/video_driver.h"

std::string ChooseVideoDrivers(const VideoSession& session) {
    if (session.headless) return "dummy";
    if (!session.userDriver.empty()) return "";
    if (session.forceX11) return "x11";
    if (!session.waylandDisplay.empty()) return "wayland,x11";
    return "";
}
