// A game scene that would give an unplayable or wrong board is refused when it
// loads: one error names the file, the object and the field, and the scene that
// was showing stays.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

namespace fs = std::filesystem;

// One way to break a good board: "what" describes it and also yields the test's name, "spoil"
// edits the board in place, and every text in "mentions" must occur in the error.
struct BoardFault {
  const char* what;
  std::function<void(Json& board)> spoil;
  std::vector<std::string> mentions;
};

void PrintTo(const BoardFault& fault, std::ostream* os) { *os << fault.what; }

// Relies on the layout of SmallBoard.json, where the first component of the first object is the
// GameWrapper. The reference points into the board, so assigning through it changes the board
// itself.
Json& Wrapper(Json& board) { return board["objects"][0]["components"][0]; }
// Children 0 to 14 are the boxes in the order of their ids, and child 15 is the spin button.
Json& Child(Json& board, int index) { return board["objects"][0]["children"][index]; }

class BoardCheckTest : public EngineFixture, public ::testing::WithParamInterface<BoardFault> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The seed and the hash of the description give each case its own directory, so that cases do
    // not read each other's Bad.json.
    dir_ = fs::temp_directory_path() /
           ("pelloran-boards-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(std::hash<std::string>{}(GetParam().what)));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
    fs::create_directories(dir_ / "animations");
    // The setting is static and would outlast the test, so TearDown has to switch it back on.
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    fs::remove_all(dir_);
    EngineFixture::TearDown();
  }
  static Json SmallBoard() {
    std::ifstream in(fs::path(PELLORAN_TEST_DATA_DIR) / "scenes" / "SmallBoard.json");
    return Json::parse(in);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // engine reads it.
  void Write(const fs::path& file, const Json& json) const { std::ofstream(dir_ / file) << json.dump(1); }

  fs::path dir_;
};

TEST_P(BoardCheckTest, TheSpoiledBoardIsRefusedNamingWhereAndTheOldSceneStays) {
  UseTestContent();
  // This scene comes from the normal test content, so it must be loaded before the content
  // directory is changed below.
  LoadScene("Other");
  // Written for every case, though just the last fault refers to it.
  Write("animations/flicker_without_sprites.json",
        {{"defaultState", "A"}, {"states", {{"A", {{"frames", {"Sprites/Nowhere/frame0"}}}}}}});
  Json board = SmallBoard();
  // The good copy has to be written first, because spoil changes the board in place.
  Write("scenes/Good.json", board);
  GetParam().spoil(board);
  Write("scenes/Bad.json", board);
  // From here on scenes are looked up in the temporary directory, while Other stays loaded in
  // memory.
  Engine::Get().SetContentDirectory(dir_);

  std::string error;
  EXPECT_FALSE(Engine::Get().LoadSceneNow("Bad", &error));
  for (const std::string& mention : GetParam().mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
  EXPECT_EQ(Engine::Get().CurrentScene(), "Other");
  // The scene's name alone would not show that its objects survived, so one of them is looked up
  // too.
  EXPECT_NE(Engine::Get().Find("Keeper"), nullptr);
  // The same board unspoiled loads.
  EXPECT_TRUE(Engine::Get().LoadSceneNow("Good", &error)) << error;
}

const BoardFault kFaults[] = {
    {"no game number", [](Json& b) { Wrapper(b).erase("GameId"); }, {"Bad.json", "\"Game\"", "GameWrapper", "GameId"}},
    {"a negative probability",
     [](Json& b) { Wrapper(b)["item2Probability"] = -0.1; },
     {"\"Game\"", "GameWrapper", "item2Probability"}},
    {"a probability above one",
     [](Json& b) { Wrapper(b)["itemBombProbability"] = 1.5; },
     {"\"Game\"", "itemBombProbability"}},
    {"probabilities that sum above one",
     [](Json& b) {
       // Each value is in range by itself, so only a check on the total can refuse the board.
       // These two already make up 1 before any other probability is added.
       Wrapper(b)["item1Probability"] = 0.6;
       Wrapper(b)["item2Probability"] = 0.4;
     },
     {"\"Game\"", "GameWrapper", "sum", "more than 1"}},
    {"a missing box",
     [](Json& b) { b["objects"][0]["children"].erase(7); },
     {"\"Game\"", "14 of its fifteen", "boxId 7"}},
    {"two boxes with one id",
     [](Json& b) { Child(b, 4)["components"][0]["boxId"] = 3; },
     {"\"Game/Box3\"", "\"Game/Box4\"", "boxId"}},
    {"a box id beyond the board",
     [](Json& b) { Child(b, 14)["components"][0]["boxId"] = 15; },
     {"\"Game/Box14\"", "boxId", "15"}},
    {"no spin button", [](Json& b) { b["objects"][0]["children"].erase(15); }, {"\"Game\"", "spin button"}},
    {"an unknown sound",
     [](Json& b) {
       // The clip is box_open with two letters swapped, so the error must quote the wrong name as
       // it was written.
       Child(b, 0)["components"].push_back({{"type", "AudioSource"}, {"clip", "box_opne"}});
     },
     {"Bad.json", "\"Game/Box0\"", "AudioSource", "clip", "box_opne"}},
    {"an animation frame that is no sprite",
     [](Json& b) {
       // The controller's file exists, so the check has to look inside it: the error must name
       // both the file and the frame that has no sprite.
       Child(b, 0)["components"].push_back({{"type", "Animator"}, {"controller", "flicker_without_sprites"}});
     },
     {"\"Game/Box0\"", "Animator", "controller", "flicker_without_sprites.json", "Sprites/Nowhere/frame0"}},
};

// "no game number" → "NoGameNumber".
std::string FaultName(const ::testing::TestParamInfo<BoardFault>& info) {
  std::string name;
  // Starts as true so that the first word is capitalised like the later ones.
  bool upper = true;
  for (const char* c = info.param.what; *c; ++c) {
    if (*c == ' ') {
      upper = true;
    } else if (std::isalnum(static_cast<unsigned char>(*c))) {
      // GoogleTest allows just letters, digits and underscores in these names, so other characters
      // are dropped. The character functions are undefined for negative values, hence the casts to
      // unsigned char.
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, BoardCheckTest, ::testing::ValuesIn(kFaults), FaultName);

}  // namespace
}  // namespace pelloran::testing
