/*
 * Runs the share feature against a temporary home folder, with a small shell script standing in
 * for the desktop's opener. A share goes from ShareScript through a screenshot taken in a later
 * frame to a picture in the Pictures folder, whose path the opener then receives. The tests
 * therefore step frames before looking for the picture, and wait in real time for the opener's
 * log. HOME, PATH and the sharing service are process-wide, so the fixture sets them up for each
 * test.
 */
#include "game/services/share_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/level/play_mode_switch.h"
#include "platform/sharing/desktop_sharing_service.h"
#include "platform/sharing/sharing_service.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::ShareScript;
using testing_support::ReadWholeFile;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

// A home folder of its own and a PATH holding only a fake xdg-open, which writes the
// arguments it was given to a file, one a line.
class ShareTest : public testing_support::GameTest {
 protected:
  ShareTest()
      : homeEnv("HOME", home.path.string()),
        configEnv("XDG_CONFIG_HOME", (home.path / ".config").string()),
        pathEnv("PATH", (home.path / "bin").string()) {
    fs::create_directories(home.path / "bin");
    const fs::path opener = home.path / "bin" / "xdg-open";
    // The script writes to a .part file and renames it at the end, so a log that exists is
    // complete. mv needs its full path because PATH holds nothing but the fake bin folder.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" +
                                 OpenerLog().string() + ".part\"; done\n/bin/mv \"" +
                                 OpenerLog().string() + ".part\" \"" + OpenerLog().string() +
                                 "\"\n";
    // A file made by ofstream has no execute bit, and without one the opener could not be started.
    chmod(opener.c_str(), 0755);
    engine->AddSystem(std::make_unique<engine::RenderSystem>(
        engine::RenderSystemOptions{320, 180, /*drawEveryFrame=*/false}));
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    platform::Sharing::ResetForTesting();
  }
  ~ShareTest() override { platform::Sharing::ResetForTesting(); }

  fs::path OpenerLog() const { return home.path / "opened.txt"; }

  // The opener runs on its own: wait a little for what it wrote.
  std::string WaitForOpenerLog() const {
    // Gives up after about two seconds: 200 waits of 10 ms.
    for (int i = 0; i < 200 && !fs::exists(OpenerLog()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadWholeFile(OpenerLog());
  }

  std::vector<fs::path> Pictures(const fs::path& where) const {
    std::vector<fs::path> found;
    // directory_iterator throws on a folder that doesn't exist; here that simply means no
    // pictures.
    if (!fs::exists(where)) return found;
    // The iteration order is unspecified, so check the count before relying on an index.
    for (const auto& entry : fs::directory_iterator(where))
      if (entry.path().extension() == ".png") found.push_back(entry.path());
    return found;
  }

  ShareScript& MakeShare() {
    engine::SceneObject& holder = engine::SceneObject::Create("Share");
    auto& share = holder.AddComponent<game::ShareScript>();
    share.screenShot = holder.AddComponent<game::ScreenShot>();
    share.ShareSubject = "Pebbletreks";
    share.ShareText = "Look!";
    return share;
  }

  TempFolder home{"pt-home"};
  ScopedEnv homeEnv;
  ScopedEnv configEnv;
  ScopedEnv pathEnv;
};

TEST_F(ShareTest, SharedScreenshotLandsInPicturesAndIsHandedToTheOpener) {
  ShareScript& share = MakeShare();
  // A stale picture from an earlier share must not be what is shared.
  std::ofstream(share.FullPath()) << "old";
  share.Share();
  // Checked before any frame runs: Share deletes the old file at once, while the new picture needs
  // the frames below.
  EXPECT_FALSE(share.FileExists()) << "the old picture is deleted before the new one is taken";
  Frames(3);
  ASSERT_TRUE(share.FileExists());
  const auto pictures = Pictures(home.path / "Pictures");
  ASSERT_EQ(pictures.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a "starts with" test on the
  // subject.
  EXPECT_EQ(pictures[0].filename().string().rfind("Pebbletreks ", 0), 0u);
  // The stale file holds 3 bytes, so the size tells the two apart.
  EXPECT_GT(fs::file_size(pictures[0]), 100u) << "a real PNG, not the stale file";
  // The opener logs one argument a line, so this also proves that it got the path and nothing
  // else.
  EXPECT_EQ(WaitForOpenerLog(), pictures[0].string() + "\n");
  EXPECT_NE(ReadWholeFile(fs::path(pictures[0]).replace_extension(".txt")).find("Look!"),
            std::string::npos);
  EXPECT_EQ(share.resultText, nullptr);
}

TEST_F(ShareTest, PicturesFolderFollowsTheUserDirsFile) {
  fs::create_directories(home.path / ".config");
  // The file holds a literal $HOME, which the lookup has to expand, below a comment line it has to
  // skip.
  std::ofstream(home.path / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(platform::PicturesFolder(), (home.path / "Bilder").string());
  const fs::path source = folder / "picture.png";
  std::ofstream(source) << "png";
  const std::string stored =
      game::MediaStorage::SaveImageToGallery(source.string(), "../../etc/W1R1L1", "");
  EXPECT_EQ(fs::path(stored).parent_path(), home.path / "Bilder");
  // Each dot and slash of the requested name becomes an underscore: "../../" gives six and the
  // slash after "etc" one more, so the name can't lead out of the folder.
  EXPECT_EQ(fs::path(stored).filename(), "______etc_W1R1L1.png");
}

TEST_F(ShareTest, ShareTextFollowsThePlayMode) {
  for (const auto& [mode, expected] :
       {std::pair{game::PlayMode::easy, "easy"}, std::pair{game::PlayMode::hard, "hard"}}) {
    game::PlayModeSwitch::playMode = mode;
    // Each mode gets a new holder, so the second pass can't pass on text left by the first.
    ShareScript& share = MakeShare();
    auto& changer = share.gameObject().AddComponent<game::ShareTextChanger>();
    changer.shareScript = share;
    changer.easyModeText = "easy";
    changer.hardModeText = "hard";
    Frames(1);
    EXPECT_EQ(share.ShareText, expected);
  }
}

}  // namespace
