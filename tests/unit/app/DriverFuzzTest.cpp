/*
 * Feeds the driver two kinds of hostile input and requires that it keeps answering. One test
 * damages request lines as text and sends them raw, which exercises parsing and argument checks.
 * The other sends well-formed requests whose integers are extreme and then runs frames, which
 * exercises the game's arithmetic. Both draw from a generator with a fixed seed, so a failure can
 * be repeated, and both check the driver again after each input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

// Requests of every command, the seeds that the mutations start from.
const std::vector<std::string> kSeeds = {
    R"({"cmd":"advance","seconds":0.1})",
    R"({"cmd":"clock","set":"2026-12-24T08:00:00"})",
    R"({"cmd":"random","queue":[0.5,1],"seed":3,"clear":false})",
    R"({"cmd":"tap","path":"MainMenuScreen/Games/Game1"})",
    R"({"cmd":"tap","handler":"StatusGold.OnTap"})",
    R"({"cmd":"touch","at":[270,480]})",
    R"({"cmd":"drag","path":"MainMenuScreen/Games","position":[0.5,0]})",
    R"({"cmd":"text","path":"CanvasPopups/Profile/Name","value":"Ann"})",
    R"({"cmd":"slide","path":"CanvasPopups/Settings/Music","value":0.3})",
    R"({"cmd":"object","path":"CanvasPopups"})",
    R"({"cmd":"find","component":"Text"})",
    R"({"cmd":"tree"})",
    R"({"cmd":"field","name":"StatusGold.coinTargetCount"})",
    R"({"cmd":"prefs"})",
    R"({"cmd":"prefs.set","key":"k","type":"int","value":7})",
    R"({"cmd":"prefs.set","key":"s","type":"string","value":"é"})",
    R"({"cmd":"call","name":"StatusGold.SetPlayerLevel","args":[12]})",
    R"({"cmd":"call","name":"GameWrapper.FindRandBoxBox","args":[3]})",
    R"({"cmd":"events"})",
    R"({"cmd":"log"})",
};

// Pieces that have broken parsers: extreme numbers, bytes that are not UTF-8, escapes, structure.
const std::vector<std::string> kPieces = {
    "1e400",
    "-1e400",
    "1e308",
    "18446744073709551616",
    "-9223372036854775809",
    "4294967296",
    "2147483648",
    "-0",
    "NaN",
    "\xff",
    "\xc3",
    "\xe2\x82",
    "\xed\xa0\x80",
    "\\ud800",
    "\\u0000",
    "\"",
    "\\",
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "null",
    "true",
    "[[[[[[[[[[",
    "\"cmd\"",
    "\"path\"",
    "\"args\"",
    "\"seconds\"",
    "\"value\"",
    "\"\"",
};

// Makes request lines by damaging a seed several times over. The same generator seed repeats the
// same lines with the same standard library; the way its distributions use the generator is not
// fixed by the language.
class LineMutator {
 public:
  explicit LineMutator(uint32_t seed) : generator_(seed) {}

  std::string Next() {
    std::string line = Pick(kSeeds);
    // Zero to three changes. Lines with none stay valid, so successful requests are mixed in with
    // the broken ones.
    const int mutations = Below(4);
    for (int i = 0; i < mutations; ++i) Mutate(line);
    return line;
  }

 private:
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    // The list must not be empty, since Below needs at least one value to choose from.
    return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
  }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }
  // Includes the position after the last character. The added one also keeps the range valid for a
  // line that an earlier cut left empty.
  size_t Position(const std::string& line) { return static_cast<size_t>(Below(static_cast<int>(line.size()) + 1)); }

  void Mutate(std::string& line) {
    switch (Below(5)) {
      case 0:
        line.insert(Position(line), Pick(kPieces));
        break;
      case 1:
        // Any byte value, so control characters, zero bytes and broken UTF-8 can all appear.
        line.insert(Position(line), 1, static_cast<char>(Below(256)));
        break;
      case 2: {
        const size_t at = Position(line);
        // Removes up to seven bytes. Near the end of the line erase stops at the end by itself.
        line.erase(at, static_cast<size_t>(Below(8)));
        break;
      }
      case 3:
        // The position is never beyond the length, so this only cuts the line off, as in a request
        // that arrives incomplete.
        line.resize(Position(line));
        break;
      default:
        ReplaceNumber(line);
    }
  }

  void ReplaceNumber(std::string& line) {
    // Searches from a random place so that later numbers get their turn; with no digit after it
    // the line stays as it is.
    const size_t at = line.find_first_of("0123456789", Position(line));
    if (at == std::string::npos) return;
    // Starting on the 0 of "seconds":0.1} the run ends before the brace, and the line can become
    // "seconds":1e400}. Starting after the point, only the 1 is replaced, giving 0.1e400. A
    // leading minus sign is left standing, because the run begins at a digit.
    const size_t end = line.find_first_not_of("0123456789.e-", at);
    line.replace(at, end == std::string::npos ? std::string::npos : end - at, Pick(kPieces));
  }

  std::mt19937 generator_;
};

// Long advances are correct but slow; the fuzzing keeps to short ones so that it stays quick.
bool AdvancesLong(const std::string& line) {
  // Parses without exceptions: a broken line becomes a discarded value, which is not an object, so
  // it is not skipped and still reaches the driver. The object check must come first, as value()
  // throws on other types.
  const Json request = Json::parse(line, nullptr, false);
  return request.is_object() && request.value("cmd", Json()) == "advance" && request.contains("seconds") &&
         request["seconds"].is_number() && request["seconds"].get<double>() > 1;
}

// Whole numbers at and near the ends of the int range, around zero, and large ones between.
const int kExtremeInts[] = {INT_MIN, INT_MIN + 1, -2'000'000'000, -60'000'000,   -1,          0,
                            1,       100,         60'000'000,     2'000'000'000, INT_MAX - 1, INT_MAX};

// The game's int operations and stored ints, given extreme values between plays of the board and
// the menus, and a few frames after each: an overflow anywhere stops the sanitizer build.
class ExtremeRequests {
 public:
  explicit ExtremeRequests(uint32_t seed) : generator_(seed) {}

  Json Next() {
    // Ten equally likely choices, the last in the default branch. State changes, stored values,
    // reloads and taps are mixed so that an extreme value set by one request is used by a later
    // one.
    switch (Below(10)) {
      case 0:
        return Call("StatusGold.SetCoinCount", Extreme());
      case 1:
        return Call("StatusGold.SetPlayerLevel", Extreme());
      case 2:
        return Call("StatusGold.IncreasePlayerXpCount", Extreme());
      case 3:
        return Call("GameWrapper.FireWeapon", Extreme());
      case 4:
        // Changes the store behind the game's back; the value matters once something reads it,
        // such as the load in the next case.
        return {{"cmd", "prefs.set"}, {"key", Pick(kStoredInts)}, {"type", "int"}, {"value", Extreme()}};
      case 5:
        return Call("StatusGold.LoadUserData");
      case 6:
        return Call("GameWrapper.TriggerRandomBox", true);
      case 7:
        return Call("MissionPopupWrapper.CollectCompletedMissions");
      case 8:
        return {{"cmd", "tap"}, {"path", "MainMenuScreen/Games/Game" + std::to_string(1 + Below(7))}};
      default:
        // Returns from a game to the menu, so that the game tiles can be tapped again.
        return {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}};
    }
  }
  // From 1/60 s to 30/60 s, that is one to thirty frames at 60 a second.
  double FrameTime() { return (1 + Below(30)) / 60.0; }

 private:
  static constexpr const char* kStoredInts[] = {"playerCoinCount",
                                                "playerXpCount",
                                                "playerWeaponSelectedId",
                                                "mission_CollectGold_counter",
                                                "mission_CollectGold_target",
                                                "mission_CollectGold_reward_factor",
                                                "mission_WinRounds_reward_factor",
                                                "mission_PlayRounds_counter",
                                                "weaponCharged",
                                                "ProgressArea_PROGRESS_COUNTER"};

  static Json Call(const char* name) { return {{"cmd", "call"}, {"name", name}}; }
  static Json Call(const char* name, const Json& argument) {
    // Names the array explicitly, because a braced list with a single JSON value can also be taken
    // as a copy of that value.
    return {{"cmd", "call"}, {"name", name}, {"args", Json::array({argument})}};
  }
  int Extreme() {
    // One draw in four comes from the whole int range, the others from the listed extremes, where
    // overflows are most likely.
    return Below(4) == 0 ? std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(generator_) : Pick(kExtremeInts);
  }
  template <class T, size_t N>
  const T& Pick(const T (&from)[N]) {
    return from[static_cast<size_t>(Below(static_cast<int>(N)))];
  }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

  std::mt19937 generator_;
};

class DriverFuzzTest : public EngineFixture {};

TEST_F(DriverFuzzTest, EveryMutatedLineGetsOneWellFormedAnswerAndTheGameKeepsAnswering) {
  LoadScene("MainScene");
  LineMutator mutator(20261223);
  int refused = 0;
  for (int i = 0; i < 5000; ++i) {
    const std::string line = mutator.Next();
    if (AdvancesLong(line)) continue;
    // Goes to the driver as raw text, since a request built as JSON could not carry a malformed
    // line.
    const std::string answer = driver_->HandleLine(line);
    const Json parsed = Json::parse(answer, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "line " << i << ": " << answer;
    // The object check guards the lookup by key; a missing "ok" reads as null and fails the
    // boolean check.
    ASSERT_TRUE(parsed.is_object() && parsed["ok"].is_boolean()) << answer;
    if (parsed["ok"] == false) {
      ASSERT_TRUE(parsed["error"].is_string()) << answer;
      ++refused;
    }
    // A plain request after each line shows that the damage did not linger in the driver or the
    // game.
    ASSERT_EQ(Request({{"cmd", "scene"}})["ok"], true) << "after line " << i;
  }
  // The mutations reach the error paths, not just the happy ones.
  EXPECT_GT(refused, 100);
}

TEST_F(DriverFuzzTest, ExtremeNumbersGivenToTheGameThenFramesKeepItAnswering) {
  GiveTodaysDailyBonus();
  LoadScene("MainScene");
  ExtremeRequests requests(20261224);
  for (int i = 0; i < 600; ++i) {
    const Json request = requests.Next();
    const Json answer = Request(request);
    // A refusal is acceptable here, for instance a tap on something that is not on screen; only
    // the form of the answer counts.
    ASSERT_TRUE(answer.is_object() && answer["ok"].is_boolean()) << request.dump() << " -> " << answer.dump();
    // The frames must succeed, because an extreme value may do its harm only when an update uses
    // it. The request is printed on failure to show what came just before.
    ASSERT_EQ(Request({{"cmd", "advance"}, {"seconds", requests.FrameTime()}})["ok"], true) << request.dump();
  }
}

}  // namespace
}  // namespace pelloran::testing
