#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "menus/GameScenes.h"
#include "menus/Popups.h"
#include "menus/TapFeedback.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

// The canvas is 1080 units wide: on a phone 360 dp wide a unit is a third of a dp,
// so a finger-sized target of 48 dp is 144 units.
constexpr float kFingerUnits = 144;
const char* const kPopupCanvas = "CanvasPopups";

bool Within(const GameObject& object, const std::string& rootPath) {
  const std::string path = object.Path();
  return path == rootPath || path.rfind(rootPath + "/", 0) == 0;
}

bool InsideScrolledContent(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (o->GetComponent<ScrollRect>()) return true;
  return false;
}

float Length(Vec2 v) { return std::hypot(v.x, v.y); }

// The width and height on the canvas of what catches a finger for this control.
Vec2 TargetOnCanvas(const GameObject& object, const Placement& at) {
  Vec2 size = at.size;
  if (const auto* area = object.GetComponent<HitArea>(); area && area->enabled())
    size = {std::max(size.x, area->minSize.x), std::max(size.y, area->minSize.y)};
  const Vec2 origin = at.toCanvas.Apply({0, 0});
  const Vec2 right = at.toCanvas.Apply({size.x, 0}), down = at.toCanvas.Apply({0, size.y});
  return {Length({right.x - origin.x, right.y - origin.y}), Length({down.x - origin.x, down.y - origin.y})};
}

// Every control that reacts to a tap on one screen (or inside one popup): it is at
// least a finger wide and high, a finger at its middle finds it, and it answers
// the press with motion. Problems are listed one per line.
std::string CheckControls(const std::string& within, bool outsidePopups) {
  std::ostringstream problems;
  int controls = 0;
  VisitInDrawOrder([&](GameObject& object, const Placement& at) {
    if (!ReactsToTap(object)) return;
    const bool inPopups = Within(object, kPopupCanvas);
    if (outsidePopups ? inPopups : !Within(object, within)) return;
    ++controls;
    const Vec2 target = TargetOnCanvas(object, at);
    if (target.x < kFingerUnits - 0.5f || target.y < kFingerUnits - 0.5f)
      problems << object.Path() << ": " << target.x << " x " << target.y << " units\n";
    // A surface as wide as the screen (the top bar, a notice) reacts without squashing.
    const bool surface = target.x >= kCanvasSize.x - 0.5f;
    if (!surface && !object.GetComponent<TapFeedback>()) problems << object.Path() << ": no press motion\n";
    if (surface || InsideScrolledContent(object)) return;
    const Vec2 middle = at.toCanvas.Apply({at.size.x / 2, at.size.y / 2});
    if (HitTest(middle) != &object) problems << object.Path() << ": its middle is covered\n";
  });
  if (controls == 0) problems << "no control at all\n";
  return problems.str();
}

class TapTargetTest : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    StatusGold::SetPlayerLevel(40);  // every game open
    for (int game = 1; game <= 7; ++game) Prefs::SetInt("INFO_OPENEDGame" + std::to_string(game), 1);
    CloseAll();
  }
  static void CloseAll() {
    for (const auto& popup : Object(kPopupCanvas).children()) popup->SetActive(false);
  }
};

TEST_F(TapTargetTest, EveryControlOfEveryScreenIsFingerSizedAndAnswersThePress) {
  std::vector<std::string> screens{"MainScene"};
  for (int game = 1; game <= 7; ++game) screens.push_back("Game" + std::to_string(game) + "Scene");
  for (const std::string& scene : screens) {
    SCOPED_TRACE(scene);
    if (scene == "MainScene") {
      StatusGold::statics.appScreen = StatusGold::AppScreen::Home;
      Engine::Get().LoadScene(scene);
    } else {
      GameScenes::Enter(scene);
    }
    Advance(kFrame * 3);
    CloseAll();
    Advance(kFrame);
    EXPECT_EQ(CheckControls("", true), "");
  }
}

TEST_F(TapTargetTest, EveryControlOfEveryPopupIsFingerSizedAndAnswersThePress) {
  std::vector<std::string> names;
  for (const auto& popup : Object(kPopupCanvas).children()) names.push_back(popup->name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CloseAll();
    Popups::Open(name);
    Advance(kFrame * 2);
    EXPECT_EQ(CheckControls(std::string(kPopupCanvas) + "/" + name, false), "");
  }
}

}  // namespace
}  // namespace pelloran::testing
