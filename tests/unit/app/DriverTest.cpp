#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

class DriverTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    LoadScene("Lifecycle");
    Recorder::Journal().clear();
  }
};

TEST_F(DriverTest, AdvanceRunsSixtyFramesAndFiftyFixedStepsPerSecondWithoutDrift) {
  const int64_t frames = Engine::Get().FrameCount();
  for (int i = 0; i < 7; ++i) Request({{"cmd", "advance"}, {"seconds", 1.0 / 7}});
  EXPECT_EQ(Engine::Get().FrameCount() - frames, 60);
  EXPECT_EQ(Now(), StartTime().AddSeconds(1));
  const auto& journal = Recorder::Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 50);
}

TEST_F(DriverTest, RandomQueueScriptsTheNextDraws) {
  ASSERT_EQ(Request({{"cmd", "random"}, {"queue", {0.0, 1.0, 0.5, 1.0}}})["queued"], 4);
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(Random::Range(10, 20), 15);
  EXPECT_EQ(Random::Range(10, 20), 19);
  EXPECT_FALSE(Request({{"cmd", "random"}, {"queue", {1.5}}})["ok"]);
}

TEST_F(DriverTest, TapByHandlerNeedsExactlyOneActiveBoundObject) {
  EXPECT_TRUE(Request({{"cmd", "tap"}, {"handler", "TestHandlers.Ping"}})["ok"]);
  const Json many = Request({{"cmd", "tap"}, {"handler", "Recorder.OnTap"}});
  EXPECT_FALSE(many["ok"]);
  EXPECT_NE(many["error"].get<std::string>().find("2 active objects"), std::string::npos);
  EXPECT_FALSE(Request({{"cmd", "tap"}, {"handler", "Nobody.Click"}})["ok"]);
  EXPECT_FALSE(Request({{"cmd", "tap"}, {"path", "A/B"}})["ok"]);
}

TEST_F(DriverTest, TouchHitsTheObjectUnderTheFinger) {
  const Json hit = Request({{"cmd", "touch"}, {"at", {150, 150}}});
  EXPECT_EQ(hit["path"], "Button");
  EXPECT_EQ(Recorder::Journal().back(), "TestHandlers.Ping");
  EXPECT_TRUE(Request({{"cmd", "touch"}, {"at", {1000, 1800}}})["path"].is_null());
}

TEST_F(DriverTest, ObjectShowsComponentsAndFindListsInactiveOnesToo) {
  const Json object = Request({{"cmd", "object"}, {"path", "Button"}})["object"];
  EXPECT_EQ(object["tap"], "TestHandlers.Ping");
  EXPECT_EQ(object["components"][0]["type"], "Image");
  EXPECT_EQ(object["rect"]["size"], Json::array({200.0, 100.0}));
  const Json found = Request({{"cmd", "find"}, {"component", "Recorder"}})["objects"];
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1]["path"], "A/B");
  EXPECT_EQ(found[1]["active"], false);
  EXPECT_EQ(found[1]["fields"]["label"], "b");
}

TEST_F(DriverTest, PrefsRoundTripEveryKind) {
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "i"}, {"type", "int"}, {"value", -7}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "f"}, {"type", "float"}, {"value", 0.75}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "s"}, {"type", "string"}, {"value", "é"}})["ok"]);
  EXPECT_FALSE(Request({{"cmd", "prefs.set"}, {"key", "x"}, {"type", "int"}, {"value", "seven"}})["ok"]);
  const Json prefs = Request({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["i"], (Json{{"type", "int"}, {"value", -7}}));
  EXPECT_EQ(prefs["f"]["value"], 0.75);
  EXPECT_EQ(prefs["s"]["value"], "é");
  EXPECT_FALSE(prefs.contains("x"));
  EXPECT_TRUE(Request({{"cmd", "prefs.clear"}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs"}})["prefs"].empty());
}

}  // namespace
}  // namespace pelloran::testing
