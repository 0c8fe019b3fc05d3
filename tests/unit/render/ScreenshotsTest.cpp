/*
 * Runs WriteAllScreenshots on a small content folder built for each test and checks which PNG
 * files appear and what colour they have in the middle. Every scene and popup fills the screen
 * with its own colour, so one centre pixel tells which of them was on top. The fixture writes the
 * scene files first, then points the engine at the folder and loads the main scene; the tests
 * create a Session and take the pictures into a shots folder beside the content.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/Presentation.h"
#include "app/Session.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

namespace fs = std::filesystem;

// A full-screen object of one colour.
std::string Screen(const std::string& name, const std::string& colour, bool active = true) {
  // Anchors from 0 to 1 with a size of 0 stretch the object over its whole parent.
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "color": ")" +
         colour + R"("}]})";
}

// A content folder of two scenes; the main one has a popup canvas whose second popup opens at once.
class ScreenshotsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::path(::testing::TempDir()) / ("pelloran_shots_" + std::to_string(::getpid()));
    // Files left by a run that ended before TearDown would otherwise show up among the scenes.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content" / "scenes");
    Write("Alpha", "{\"objects\": [" + Screen("Alpha", "#00ff00") + "]}");
    // Red starts inactive and Blue active, so the tests cover a popup that must be opened for its
    // picture and one that must be hidden for the scene's.
    const std::string popups = R"({"name": "CanvasPopups", "components": [{"type": "Canvas", "sortOrder": 20}],
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)" +
                               Screen("Red", "#ff0000", false) + ", " + Screen("Blue", "#0000ff") + "]}";
    Write("MainScene", "{\"objects\": [" + Screen("Stage", "#808080") + ", " + popups + "]}");
    // The folder has to be set before LoadScene, which looks for MainScene in it.
    Engine::Get().SetContentDirectory(dir_ / "content");
    LoadScene("MainScene");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineFixture::TearDown();
  }
  void Write(const std::string& scene, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir_ / "content" / "scenes" / (scene + ".json")) << json;
  }
  uint32_t CentreOf(const std::string& png) const {
    SDL_Surface* loaded = IMG_Load((dir_ / "shots" / png).c_str());
    // The top byte is set here but masked off in real results, so a picture that fails to load can
    // never equal an expected colour.
    if (!loaded) return 0xdeadbeef;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    const uint32_t centre = reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(rgb->pixels) +
                                                              rgb->h / 2 * rgb->pitch)[rgb->w / 2] &
                            0xffffff;
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    return centre;
  }
  fs::path dir_;
};

TEST_F(ScreenshotsTest, WritesEverySceneAndEveryPopupByItself) {
  Session session(Options{});
  ASSERT_EQ(WriteAllScreenshots(session, *driver_, (dir_ / "shots").string()), 0);
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir_ / "shots")) written.insert(entry.path().filename().string());
  // Comparing whole sets also catches a file too many, not just a missing one.
  EXPECT_EQ(written, (std::set<std::string>{"Alpha.png", "MainScene.png", "Popup-Red.png", "Popup-Blue.png"}));
  EXPECT_EQ(CentreOf("Alpha.png"), 0x00ff00u);
  EXPECT_EQ(CentreOf("MainScene.png"), 0x808080u) << "a popup that opened by itself hides the scene";
  EXPECT_EQ(CentreOf("Popup-Red.png"), 0xff0000u);
  EXPECT_EQ(CentreOf("Popup-Blue.png"), 0x0000ffu);
  // Blue was active when the scene loaded; after the run it must be closed.
  EXPECT_FALSE(Engine::Get().FindByPath("CanvasPopups/Blue")->activeSelf());
}

TEST_F(ScreenshotsTest, ASceneThatCannotLoadFailsTheRunButNotTheOthers) {
  // The unknown component type makes this scene fail to load. It is written after SetUp, so the
  // run has to find it in the folder by itself.
  Write("Broken", "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"NoSuchComponent\"}]}]}");
  Session session(Options{});
  EXPECT_EQ(WriteAllScreenshots(session, *driver_, (dir_ / "shots").string()), 1);
  // Alpha and the popups of MainScene must still be written although Broken fails.
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "Alpha.png"));
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "Popup-Blue.png"));
  EXPECT_FALSE(fs::exists(dir_ / "shots" / "Broken.png"));
}

}  // namespace
}  // namespace pelloran::testing
