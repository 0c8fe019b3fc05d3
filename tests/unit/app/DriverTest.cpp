/*
 * Sends JSON requests to the driver and checks both the answers and the state they leave in the
 * engine, the random queue and the prefs. Requests go through the fixture's Request helper, except
 * where the exact text matters: there the tests hand a raw line to driver_->HandleLine and parse
 * the reply themselves. The tests share the Lifecycle scene loaded in SetUp and the static journal
 * in which its components record calls. Two parameterised suites hold tables of refused calls and
 * malformed lines, and check that a refusal leaves the state alone or the driver still answering.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/StatusGold.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

class DriverTest : public EngineFixture {
 protected:
  // The order matters: the base fixture brings up the engine, the test content must be chosen
  // before a scene is loaded from it, and the journal is emptied last.
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    LoadScene("Lifecycle");
    // The journal is static and may already hold calls made while the scene loaded. Clearing it
    // here lets the tests count entries and read the last one without an offset.
    Recorder::Journal().clear();
  }
};

TEST_F(DriverTest, AdvanceRunsSixtyFramesAndFiftyFixedStepsPerSecondWithoutDrift) {
  const int64_t frames = Engine::Get().FrameCount();
  // A seventh of a second is 60/7 = 8.57 frames and 50/7 = 7.14 fixed steps, so the remainder has
  // to be carried from one request to the next. Dropping it each time would give 7 * 8 = 56 frames
  // and 7 * 7 = 49 steps.
  for (int i = 0; i < 7; ++i) Request({{"cmd", "advance"}, {"seconds", 1.0 / 7}});
  EXPECT_EQ(Engine::Get().FrameCount() - frames, 60);
  // The comparison is exact: the seven parts must add up to one whole second on the game clock.
  EXPECT_EQ(Now(), StartTime().AddSeconds(1));
  const auto& journal = Recorder::Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 50);
}

TEST_F(DriverTest, RandomQueueScriptsTheNextDraws) {
  // Both ends of the 0 to 1 range are accepted, and the draws below consume the values in the
  // order they were queued.
  ASSERT_EQ(Request({{"cmd", "random"}, {"queue", {0.0, 1.0, 0.5, 1.0}}})["queued"], 4);
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  // The third value, 0.5, lands on 10 + 0.5 * 10 = 15.
  EXPECT_EQ(Random::Range(10, 20), 15);
  // A draw of 1.0 would reach 10 + 1.0 * 10 = 20, but the integer range excludes its upper end, so
  // the result stays at 19.
  EXPECT_EQ(Random::Range(10, 20), 19);
  EXPECT_FALSE(Request({{"cmd", "random"}, {"queue", {1.5}}})["ok"]);
}

// A handler name picks a target only when it is unambiguous. Two active matches are refused with
// their count in the error, and so is a name that matches nothing. Tapping by path is refused for
// A/B, which the find test below shows to be inactive.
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
  // The handler has already run by the time the answer arrives, so no advance is needed before
  // reading the journal.
  EXPECT_EQ(Recorder::Journal().back(), "TestHandlers.Ping");
  // A touch that lands on nothing answers with a null path.
  EXPECT_TRUE(Request({{"cmd", "touch"}, {"at", {1000, 1800}}})["path"].is_null());
}

TEST_F(DriverTest, ObjectShowsComponentsAndFindListsInactiveOnesToo) {
  const Json object = Request({{"cmd", "object"}, {"path", "Button"}})["object"];
  EXPECT_EQ(object["tap"], "TestHandlers.Ping");
  EXPECT_EQ(object["components"][0]["type"], "Image");
  EXPECT_EQ(object["rect"]["size"], Json::array({200.0, 100.0}));
  const Json found = Request({{"cmd", "find"}, {"component", "Recorder"}})["objects"];
  // This must be an ASSERT: indexing a const JSON array past its end is undefined, so the checks
  // below may not run on a shorter list.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1]["path"], "A/B");
  EXPECT_EQ(found[1]["active"], false);
  EXPECT_EQ(found[1]["fields"]["label"], "b");
}

TEST_F(DriverTest, PrefsRoundTripEveryKind) {
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "i"}, {"type", "int"}, {"value", -7}})["ok"]);
  // 0.75 has an exact binary form, so it survives the trip through float and compares equal as a
  // double below.
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "f"}, {"type", "float"}, {"value", 0.75}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "s"}, {"type", "string"}, {"value", "é"}})["ok"]);
  // Text is not converted to a number, and the refused key must not appear in the listing read
  // next.
  EXPECT_FALSE(Request({{"cmd", "prefs.set"}, {"key", "x"}, {"type", "int"}, {"value", "seven"}})["ok"]);
  const Json prefs = Request({{"cmd", "prefs"}})["prefs"];
  // The extra parentheses keep the macro from splitting the braced value at its commas.
  EXPECT_EQ(prefs["i"], (Json{{"type", "int"}, {"value", -7}}));
  EXPECT_EQ(prefs["f"]["value"], 0.75);
  EXPECT_EQ(prefs["s"]["value"], "é");
  EXPECT_FALSE(prefs.contains("x"));
  EXPECT_TRUE(Request({{"cmd", "prefs.clear"}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs"}})["prefs"].empty());
}

TEST_F(DriverTest, AdvanceSaysHowManyFramesAndFixedStepsItRan) {
  const Json first = Request({{"cmd", "advance"}, {"seconds", 0.5}});
  // Half a second is 60 * 0.5 = 30 frames and 50 * 0.5 = 25 fixed steps, with no remainder left to
  // affect the next request.
  EXPECT_EQ(first["frames"], 30);
  EXPECT_EQ(first["fixedSteps"], 25);
  // 0.01 s is shorter than a frame (1/60 s) and a fixed step (1/50 s), so the request succeeds in
  // passing time but runs neither.
  const Json none = Request({{"cmd", "advance"}, {"seconds", 0.01}});
  EXPECT_EQ(none["frames"], 0);
  EXPECT_EQ(none["fixedSteps"], 0);
}

TEST_F(DriverTest, RandomQueueIsReadAndClearedAndARefusedRequestChangesNothing) {
  Request({{"cmd", "random"}, {"queue", {0.25, 0.5}}});
  // Asking without a queue or clear only reads: the two values are still there afterwards.
  EXPECT_EQ(Request({{"cmd", "random"}})["queue"], Json::array({0.25, 0.5}));
  // The first value is valid and the second is not. The whole list has to be checked before
  // anything is cleared or queued, or the two older values would be lost.
  EXPECT_FALSE(Request({{"cmd", "random"}, {"clear", true}, {"queue", {0.5, 2.0}}})["ok"]);
  EXPECT_EQ(Random::QueuedCount(), 2u);
  // Clearing comes before queueing: the answer is 1, not 2 + 1 = 3 and not 0.
  const Json replaced = Request({{"cmd", "random"}, {"clear", true}, {"queue", {0.75}}});
  EXPECT_EQ(replaced["queued"], 1);
  EXPECT_EQ(Request({{"cmd", "random"}, {"clear", true}})["queued"], 0);
  EXPECT_EQ(Random::QueuedCount(), 0u);
}

TEST_F(DriverTest, CallRunsAClassWideOperationWithItsArguments) {
  const Json set = Request({{"cmd", "call"}, {"name", "StatusGold.SetPlayerLevel"}, {"args", {12}}});
  ASSERT_TRUE(set["ok"]) << set;
  // An operation that returns nothing answers with a null result.
  EXPECT_TRUE(set["result"].is_null());
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 12);
  EXPECT_EQ(Prefs::GetInt("playerLevel"), 12);

  // For an operation without parameters the args may be left out, as here, or given as an empty
  // list, as in the next request.
  ASSERT_TRUE(Request({{"cmd", "call"}, {"name", "StatusGold.ResetUserData"}})["ok"]);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
  const Json id = Request({{"cmd", "call"}, {"name", "StatusGold.GetPlayerId"}, {"args", Json::array()}});
  EXPECT_EQ(id["result"], StatusGold::GetPlayerId());
  EXPECT_EQ(id["result"].get<std::string>().size(), 36u);

  ASSERT_TRUE(Request({{"cmd", "call"}, {"name", "DebugButton.ClickButton"}})["ok"]);
  EXPECT_TRUE(Prefs::Store().All().empty());
  const Json list = Request({{"cmd", "calls"}})["calls"];
  // The listing shows parameter types after the name, while a call request gives the bare name.
  EXPECT_NE(std::find(list.begin(), list.end(), "GameWrapper.TriggerRandomBox(bool)"), list.end());
}

// The label becomes the test's name, the request leaves out "cmd" because the test adds it, and
// the error is compared as a whole, not searched for a part.
struct BadCall {
  const char* label;
  Json request;
  const char* error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCall.
// Failures then show the label.
void PrintTo(const BadCall& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one DriverTest already has.
class DriverBadCall : public DriverTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(DriverBadCall, AnswersAnErrorNamingTheOperationAndChangesNothing) {
  // No case below passes 3, so a call that slipped through with its argument would change the
  // level and be noticed.
  StatusGold::SetPlayerLevel(3);
  Json request = GetParam().request;
  request["cmd"] = "call";
  const Json answer = Request(request);
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(answer["error"], GetParam().error);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 3);
}

// The two range cases sit one step outside a 32-bit int: 2147483648 and -2147483649. Text,
// fractions and numbers for a bool are refused, not converted. Errors about the argument count
// quote the signature with its types, while errors about a value quote the bare name and the
// argument's position, counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverBadCall,
    ::testing::Values(
        BadCall{"UnknownName", {{"name", "StatusGold.Fly"}}, "no callable operation \"StatusGold.Fly\""},
        BadCall{"NoName", Json::object(), "missing \"name\""},
        BadCall{"TooFewArguments",
                {{"name", "StatusGold.SetPlayerLevel"}},
                "StatusGold.SetPlayerLevel(int) takes 1 argument"},
        BadCall{"TooManyArguments",
                {{"name", "StatusGold.SetPlayerLevel"}, {"args", {1, 2}}},
                "StatusGold.SetPlayerLevel(int) takes 1 argument"},
        BadCall{"ArgumentsNotAList", {{"name", "StatusGold.SetPlayerLevel"}, {"args", 12}}, "\"args\" must be a list"},
        BadCall{"TextForAnInt",
                {{"name", "StatusGold.SetPlayerLevel"}, {"args", {"12"}}},
                "argument 1 of StatusGold.SetPlayerLevel must be an int, got \"12\""},
        BadCall{"FractionForAnInt",
                {{"name", "StatusGold.SetPlayerLevel"}, {"args", {1.5}}},
                "argument 1 of StatusGold.SetPlayerLevel must be an int, got 1.5"},
        BadCall{"IntBeyondTheRange",
                {{"name", "StatusGold.SetPlayerLevel"}, {"args", {2147483648LL}}},
                "argument 1 of StatusGold.SetPlayerLevel must be an int, got 2147483648"},
        BadCall{"IntBelowTheRange",
                {{"name", "StatusGold.SetPlayerLevel"}, {"args", {-2147483649LL}}},
                "argument 1 of StatusGold.SetPlayerLevel must be an int, got -2147483649"},
        BadCall{"NumberForABool",
                {{"name", "GameWrapper.TriggerRandomBox"}, {"args", {1}}},
                "argument 1 of GameWrapper.TriggerRandomBox must be a bool, got 1"}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(DriverTest, FieldReadsTheStoresKeyNames) {
  EXPECT_EQ(Request({{"cmd", "field"}, {"name", "StatusGold.DataStorageKeys.playerCoinCount"}})["value"],
            "playerCoinCount");
  EXPECT_EQ(Request({{"cmd", "field"}, {"name", "StatusGold.DataStorageKeys.firstLoad"}})["value"], "firstLoad");
  EXPECT_FALSE(Request({{"cmd", "field"}, {"name", "StatusGold.DataStorageKeys.nothing"}})["ok"]);
}

TEST_F(DriverTest, PrefsSetRefusesValuesThatDoNotFitTheirKind) {
  // The last value is the largest unsigned 64-bit number. Read as a signed 64-bit number it would
  // turn into -1, which fits an int, so the unsigned case needs its own range check.
  for (const Json& value : {Json(2147483648LL), Json(-2147483649LL), Json(18446744073709551615ULL)})
    EXPECT_FALSE(Request({{"cmd", "prefs.set"}, {"key", "i"}, {"type", "int"}, {"value", value}})["ok"]) << value;
  // 1e300 fits a double but is far beyond the largest float, about 3.4e38.
  EXPECT_FALSE(Request({{"cmd", "prefs.set"}, {"key", "f"}, {"type", "float"}, {"value", 1e300}})["ok"]);
  EXPECT_TRUE(Request({{"cmd", "prefs.set"}, {"key", "i"}, {"type", "int"}, {"value", 2147483647}})["ok"]);
  EXPECT_EQ(Prefs::GetInt("i"), 2147483647);
  EXPECT_FALSE(Prefs::HasKey("f"));
}

struct BadLine {
  const char* label;
  std::string line;
};
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.label; }

class DriverBadLine : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverBadLine, GetsOneWellFormedErrorAnswer) {
  const std::string answer = driver_->HandleLine(GetParam().line);
  // With exceptions turned off, a malformed answer gives a discarded value that the next line can
  // report together with the text.
  const Json parsed = Json::parse(answer, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << answer;
  EXPECT_EQ(parsed["ok"], false);
  EXPECT_TRUE(parsed["error"].is_string());
  // An answer has to stay on one line, so a line break inside it would split it in two.
  EXPECT_EQ(answer.find('\n'), std::string::npos);
  // The driver must still serve an ordinary request after the bad line.
  EXPECT_TRUE(Request({{"cmd", "scene"}})["ok"]);
}

// The first literal is split because a hex escape takes every hex digit that follows: "\xfe"
// directly before "ene" would swallow the "e". 1e400 overflows a double, 1e300 overflows just a
// float, and the seed is 2 to the power 64, one more than an unsigned 64-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverBadLine,
    ::testing::Values(BadLine{"InvalidUtf8InAText",
                              "{\"cmd\":\"sc\xff\xfe"
                              "ene\"}"},
                      BadLine{"InvalidUtf8OutsideTexts", "{\"cmd\"\xc3:1}"},
                      BadLine{"TruncatedUtf8", "{\"cmd\":\"tap\",\"path\":\"\xe2\x82\"}"},
                      BadLine{"NumberBeyondTheDoubleRange", R"({"cmd":"advance","seconds":1e400})"},
                      BadLine{"NegativeNumberBeyondTheDoubleRange", R"({"cmd":"slide","path":"A","value":-1e400})"},
                      BadLine{"PointBeyondTheFloatRange", R"({"cmd":"touch","at":[1e300,5]})"},
                      BadLine{"SecondsNotANumber", R"({"cmd":"advance","seconds":"1"})"},
                      BadLine{"SeedBeyondTheRange", R"({"cmd":"random","seed":18446744073709551616})"},
                      BadLine{"QueueNotAList", R"({"cmd":"random","queue":0.5})"},
                      BadLine{"ClearNotABool", R"({"cmd":"random","clear":"yes"})"},
                      BadLine{"DeepNesting", std::string(5000, '[') + std::string(5000, ']')}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(DriverTest, StoredTextsThatAreNotUtf8AreAnsweredWithTheBadBytesReplaced) {
  // The byte ff never occurs in UTF-8, and the JSON library's default dump throws on such text, so
  // the driver has to replace it when it writes the answer.
  Prefs::SetString("name", "Bob\xff");
  Engine::Get().FindByPath("A")->GetComponent<Recorder>()->label = "a\xc3";
  for (const Json& request : {Json{{"cmd", "prefs"}}, Json{{"cmd", "find"}, {"component", "Recorder"}}}) {
    const Json answer = Json::parse(driver_->HandleLine(request.dump()), nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << request;
    EXPECT_EQ(answer["ok"], true) << request;
  }
  const Json prefs = Json::parse(driver_->HandleLine(R"({"cmd":"prefs"})"));
  // The three bytes are the UTF-8 form of U+FFFD, the replacement character, standing in for the
  // single bad byte.
  EXPECT_EQ(prefs["prefs"]["name"]["value"], "Bob\xef\xbf\xbd");
}

}  // namespace
}  // namespace pelloran::testing
