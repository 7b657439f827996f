// The per-user folders of the desktop's conventions, from the environment and the
// xdg-user-dirs file: the state folder for the log and the pictures folder for screenshots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>
#include <string>

#include "platform/state_folder.h"
#include "platform/video_driver.h"

namespace {

namespace fs = std::filesystem;

// Sets the variables for one case and puts the old values back.
class DesktopFoldersTest : public ::testing::Test {
protected:
    // The old values are saved before any variable is changed. After that HOME points into the
    // test's own folder, so nothing is read from or written to the real one.
    void SetUp() override {
        root = fs::temp_directory_path() / ("dipflux-folders-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        for (const char* name : {"HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may not survive a later setenv.
            // An empty optional marks a variable that was not set, which is different from one set
            // to nothing.
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("HOME", (root / "home").c_str(), 1);
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(root);
    }
    // Opening the file empties it, so each call leaves just the one line given. The stream closes
    // at the end of the statement, and the file is complete before the code under test reads it.
    void UserDirs(const std::string& line) {
        fs::create_directories(root / "home/.config");
        std::ofstream(root / "home/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << line << "\n";
    }
    // Plain joining of strings keeps a trailing slash, which the expected folders include.
    std::string Home(const std::string& rest) { return (root / "home").string() + rest; }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DesktopFoldersTest, TheStateFolderFollowsXdgStateHomeAndElseTheHome) {
    EXPECT_EQ(UserStateFolder(), Home("/.local/state/dipflux/"));
    // Asking for the folder also creates it, with its missing parents.
    EXPECT_TRUE(fs::is_directory(Home("/.local/state/dipflux")));
    // The variables change between calls within one test, which works because the folder is worked
    // out anew each time.
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    EXPECT_EQ(UserStateFolder(), (root / "state/dipflux/").string());
    setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    EXPECT_EQ(UserStateFolder(), Home("/.local/state/dipflux/"));
    unsetenv("HOME");
    unsetenv("XDG_STATE_HOME");
    // With neither variable set there is nowhere to put the folder, and the answer is empty.
    EXPECT_EQ(UserStateFolder(), "");
}

TEST_F(DesktopFoldersTest, ThePicturesFolderIsTheOneXdgUserDirsNames) {
    struct Case {
        const char* line;
        std::string folder;  // empty: none
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", Home("/Pictures/Dip Flux/")},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", Home("/Bilder/Dip Flux/")},
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""},  // the home itself: the desktop has none
        {"XDG_PICTURES_DIR=\"Pictures\"", ""},  // neither $HOME/ nor absolute
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures", ""},  // unquoted: not the file's form
    };
    // Each case overwrites the file of the one before, so the order of the table doesn't matter.
    for (const Case& c : cases) {
        UserDirs(c.line);
        EXPECT_EQ(UserPicturesFolder(), c.folder) << c.line;
    }
    // An absolute path outside the home is taken as it stands, and the folder is created there.
    UserDirs("XDG_PICTURES_DIR=\"" + (root / "shots").string() + "\"");
    EXPECT_EQ(UserPicturesFolder(), (root / "shots/Dip Flux/").string());
    EXPECT_TRUE(fs::is_directory(root / "shots/Dip Flux"));
    // The folder made above still exists, but without the file that names it there is no answer.
    fs::remove(root / "home/.config/user-dirs.dirs");
    EXPECT_EQ(UserPicturesFolder(), "");
}

TEST(VideoDriverTest, WaylandComesFirstInAWaylandSessionAndTheUsersChoiceWins) {
    struct Case {
        VideoSession session;
        const char* drivers;
    };
    // The rows show which setting wins: headless over the user's driver, the user's driver over
    // --x11, and --x11 over a Wayland display. An empty result leaves the choice to SDL, which
    // reads the user's variable itself.
    const Case cases[] = {
        {{false, "", "", false}, ""},                   // X11 or another session: SDL's own order
        {{false, "", "wayland-0", false}, "wayland,x11"},
        {{false, "", "wayland-0", true}, "x11"},         // --x11
        {{false, "x11", "wayland-0", false}, ""},       // SDL_VIDEODRIVER set by the user
        {{false, "kmsdrm", "", true}, ""},
        {{true, "x11", "wayland-0", false}, "dummy"},   // headless
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVideoDrivers(c.session), c.drivers)
            << "user '" << c.session.userDriver << "' wayland '" << c.session.waylandDisplay << "'";
    }
}

}  // namespace
