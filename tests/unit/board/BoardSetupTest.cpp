/*
 * Follows a board from creation to a full registry, then checks the seven real game scenes against
 * the same class-wide state. Activating the root copies the configuration into GameWrapper's
 * statics, the first frame starts the board and hides its labels, and the boxes register half a
 * second after their own start. Tests that look between these stages use CreateBoard and advance
 * time themselves, while the others use BuildBoard or Enter, which run past the registration.
 * Several tests put wrong values into the statics first, so that a reset can be told from a
 * default.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "account/StatusGold.h"
#include "board/ButtonPlay.h"
#include "board/WeaponIcon.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

class BoardSetupTest : public BoardFixture {};

// The checks come in two groups around one frame: what activation alone has copied, then what the
// start adds.
TEST_F(BoardSetupTest, CreationCopiesTheConfigurationAndStartHidesTheLabels) {
  BoardConfig config;
  config.gameId = 6;
  config.winAmount = {11, 22, 33, 44, 55};
  config.enableBomb = true;
  config.specialItemCount = 5;
  GameObject& root = CreateBoard(config);
  // A leftover from an earlier board; the zero expected after activation proves that the board
  // clears it.
  GameWrapper::statics.mummyProgressCount = 7;
  root.SetActive(true);
  const auto& s = GameWrapper::statics;
  EXPECT_EQ(s.GameIdStatic, 6);
  EXPECT_EQ(s.winAmount1Static, 11);
  EXPECT_EQ(s.winAmount5Static, 55);
  EXPECT_FLOAT_EQ(s.itemBombProbabilityStatic, 0.05f);
  EXPECT_TRUE(s.EnableBombStatic);
  EXPECT_FALSE(s.EnableCharacterStatic);
  EXPECT_EQ(s.boxItem3Static.path, "Sprites/Games/Game1/item3");
  EXPECT_EQ(s.mummyProgressCount, 0);
  // Start fields wait for the start.
  EXPECT_EQ(s.specialItemCountStatic, 0);
  EXPECT_FALSE(s.boxStateDictionary.has_value());

  Advance(kFrame);
  EXPECT_EQ(s.specialItemCountStatic, 5);
  EXPECT_EQ(s.winLabelStatic.get(), root.FindChild("WinLabel"));
  for (const char* name : {"NiceLabel", "GreatLabel", "WinLabel"}) EXPECT_FALSE(root.FindChild(name)->activeSelf());
  EXPECT_EQ(WeaponIcon::statics.gameWrapper.get(), root.GetComponent<GameWrapper>());
  ASSERT_TRUE(s.boxStateDictionary.has_value());
  // The registry exists from the start on but is still empty, because the boxes wait half a second
  // before they enter it.
  EXPECT_TRUE(s.boxStateDictionary->empty());
}

TEST_F(BoardSetupTest, BoxesEnterTheRegistryHalfASecondAfterTheyStart) {
  GameObject& root = CreateBoard({});
  root.SetActive(true);
  Advance(kFrame);
  GameBoxBase* box = root.FindChild("Box9")->GetComponent<GameBoxBase>();
  EXPECT_EQ(box->state, State::Init);
  EXPECT_EQ(box->image.get(), box->gameObject().GetComponent<Image>());
  // One range for each of the four prizes, then the bomb and the special item, laid end to end.
  // With the defaults the prizes fill 0 to 0.4, the bomb 0.4 to 0.45 and the special item 0.45 to
  // 0.5, so a draw above that wins nothing.
  ASSERT_EQ(box->listProbabilities.size(), 6u);
  EXPECT_FLOAT_EQ(box->listProbabilities[4].Down, 0.4f);
  EXPECT_FLOAT_EQ(box->listProbabilities[5].Up, 0.5f);
  // Together with the first frame this makes about 0.497 s, just short of the half second; the
  // next 0.04 s crosses it.
  Advance(0.48);
  EXPECT_EQ(GameWrapper::RegisteredBoxCount(), 0);
  Advance(0.04);
  EXPECT_EQ(GameWrapper::RegisteredBoxCount(), 15);
  EXPECT_EQ(box->state, State::Unopened);
  EXPECT_EQ(GameWrapper::Box(9), box);
}

TEST_F(BoardSetupTest, ABoxWhoseIdIsTakenStaysUnusable) {
  GameObject& root = CreateBoard({});
  // The id has to change while the root is inactive, before either box can register. Box3 then
  // keeps id 3, and Box4 is left out rather than replacing it.
  root.FindChild("Box4")->GetComponent<GameBoxBase>()->boxId = 3;
  root.SetActive(true);
  // Far longer than the registration delay, so a late second attempt by Box4 would show as well.
  Advance(3.0);
  EXPECT_EQ(GameWrapper::RegisteredBoxCount(), 14);
  EXPECT_EQ(GameWrapper::Box(3), root.FindChild("Box3")->GetComponent<GameBoxBase>());
  EXPECT_EQ(root.FindChild("Box4")->GetComponent<GameBoxBase>()->state, State::Init);
}

TEST_F(BoardSetupTest, ABoardWithTheMummyShowsItsProgressAtZero) {
  BoardConfig config;
  config.enableSideCharacter = true;
  GameObject& root = CreateBoard(config);
  GameObject* track = Engine::Get().CreateObject("MummyTrack", &root);
  auto* slider = track->AddComponent<Slider>();
  slider->maxValue = 10;
  // Both the slider and the counter start at 6, so a zero after the first frame can only come from
  // the board itself.
  slider->SetValue(6);
  root.GetComponent<GameWrapper>()->mummyProgressSlider = slider;
  GameWrapper::statics.mummyProgressCount = 6;
  root.SetActive(true);
  Advance(kFrame);
  EXPECT_EQ(slider->value(), 0);
}

// The registry and the copied configuration are class-wide, so a second board must replace them
// and not add to them.
TEST_F(BoardSetupTest, TheNextBoardBringsItsOwnConfigurationAndRegistry) {
  BuildBoard();
  GameWrapper::statics.mummyState = GameWrapper::MummyState::Walking;
  GameWrapper::statics.mummyDateTime = Now().AddSeconds(60);
  Engine::Get().Destroy(board_);
  Advance(kFrame);
  BoardConfig second;
  second.gameId = 2;
  // One prize with a share of 0.3 moves the start of the second range from 0.1 to 0.3, which shows
  // that the boxes computed their ranges from the new configuration.
  second.itemProbability = {0.3f, 0, 0, 0};
  second.winAmount = {500, 1, 1, 1, 1};
  BuildBoard(second);
  EXPECT_EQ(GameWrapper::statics.GameIdStatic, 2);
  EXPECT_EQ(GameWrapper::statics.winAmount1Static, 500);
  EXPECT_EQ(GameWrapper::RegisteredBoxCount(), 15);
  // The count of 15 would also fit a registry still pointing at the destroyed boxes; the parent
  // shows that the entries belong to the second board.
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) EXPECT_EQ(Box(id).gameObject().parent(), board_);
  EXPECT_FLOAT_EQ(Box(0).listProbabilities[1].Down, 0.3f);
  // Runtime state other than the mummy's progress carries over.
  EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Walking);
}

// Before any board loads, the board's class-wide state holds its class-initialisation values.
TEST_F(BoardSetupTest, EveryClassWideFieldStartsAtItsInitialValue) {
  // The delay fields are expected to equal the current time, which holds because no frame has run
  // and the clock has not moved. Advancing time before the comparison would break it.
  Json expected = {
      {"GameIdStatic", 0},
      {"specialItemCountStatic", 0},
      {"EnableCharacterStatic", true},
      {"EnableSideCharacterStatic", false},
      {"EnableProgressAreaStatic", false},
      {"EnableBombStatic", false},
      {"EnablePowerUpBarStatic", false},
      {"EnablePowerUpBarStatic2", false},
      {"boxStateDictionary", nullptr},
      {"mummyProgressCount", 0},
      {"mummyDateTime", Encode(DateTime::MinValue())},
      {"mummyState", "Idle"},
      {"fadeOutWinLabel", false},
      {"delay", Encode(Now())},
      {"delayForAnimation", Encode(Now())},
      {"labelIndex", 0},
      {"resetSpecialItem", false},
      {"delaySpecial", Encode(Now())},
  };
  for (const char* label : {"winLabelStatic", "niceLabelStatic", "greatLabelStatic", "mummyProgressSliderStatic"})
    expected[label] = nullptr;
  for (int i = 1; i <= 5; ++i) {
    expected["specialItem" + std::to_string(i) + "Static"] = nullptr;
    expected["winAmount" + std::to_string(i) + "Static"] = 0;
  }
  for (const char* face : {"boxClosedStatic", "boxItem1Static", "boxItem2Static", "boxItem3Static", "boxItem4Static",
                           "boxItemSpecialStatic", "boxItemBombStatic", "spcecialItemClosedStatic"})
    expected[face] = "";
  for (const char* share : {"item1ProbabilityStatic", "item2ProbabilityStatic", "item3ProbabilityStatic",
                            "item4ProbabilityStatic", "itemSpecialProbabilityStatic", "itemBombProbabilityStatic"})
    expected[share] = 0;
  // The whole object is compared, so a field added to the class state without an entry above fails
  // here too.
  EXPECT_EQ(ClassState::ReadClass("GameWrapper"), expected);
}

TEST_F(BoardSetupTest, TheDriverReadsTheBoardFieldsByName) {
  BuildBoard();
  EXPECT_EQ(ClassState::Read("GameWrapper.winAmount3Static"), Json(10000));
  EXPECT_EQ(ClassState::Read("GameWrapper.mummyState"), Json("Idle"));
  EXPECT_EQ(ClassState::Read("GameWrapper.EnablePowerUpBarStatic2"), Json(false));
  const auto registry = ClassState::Read("GameWrapper.boxStateDictionary");
  ASSERT_TRUE(registry.has_value());
  // A box reads as its path in the object tree, and its id becomes a text key.
  EXPECT_EQ((*registry)["14"], Json("Game/Box14"));
}

// The seven game scenes, as the game loads them from the main menu.
class GameScenesTest : public EngineFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Goes through the main menu first, then waits 0.6 s so that the boxes, which register after
  // half a second, are in the registry when the checks begin.
  void Enter(int game) {
    LoadScene("MainScene");
    Advance(0.1);
    LoadScene("Game" + std::to_string(game) + "Scene");
    Advance(0.6);
  }
  static GameObject* Find(const std::string& path) { return Engine::Get().FindByPath(path); }
};

TEST_P(GameScenesTest, EachGameHasItsBoardOfFifteenBoxesInThreeRowsOfFive) {
  Enter(GetParam());
  const auto& s = GameWrapper::statics;
  EXPECT_EQ(s.GameIdStatic, GetParam());
  ASSERT_EQ(GameWrapper::RegisteredBoxCount(), 15);
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) {
    const Vec2 at = GameWrapper::Box(id)->gameObject().rect.anchoredPosition;
    // Ids run along a row in order of x, and each following row has a greater y. Box 7, for
    // instance, must lie to the right of box 6 and above box 2.
    if (id % 5 != 0) {
      EXPECT_GT(at.x, GameWrapper::Box(id - 1)->gameObject().rect.anchoredPosition.x) << id;
    }
    if (id >= 5) {
      EXPECT_GT(at.y, GameWrapper::Box(id - 5)->gameObject().rect.anchoredPosition.y) << id;
    }
  }
  EXPECT_EQ(Find("Game")->rect.sizeDelta, (Vec2{0, 0}));
  EXPECT_GE(s.specialItemCountStatic, 3);
  EXPECT_LE(s.specialItemCountStatic, 5);
  EXPECT_EQ(Find("Game/SpecialItems")->childCount(), static_cast<size_t>(s.specialItemCountStatic));
  for (const auto& slot : {s.specialItem1Static, s.specialItem2Static, s.specialItem3Static}) EXPECT_TRUE(slot);
  // The comparison works both ways: a fifth slot must exist with a count of 5 and must be absent
  // with 3 or 4.
  EXPECT_EQ(static_cast<bool>(s.specialItem5Static), s.specialItemCountStatic == 5);
  for (const auto& label : {s.niceLabelStatic, s.greatLabelStatic, s.winLabelStatic}) {
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->activeSelf());
  }
  EXPECT_EQ(s.boxItem1Static.path, "Sprites/Games/Game" + std::to_string(GetParam()) + "/item1");
  EXPECT_NE(Find("Game/Spin")->GetComponent<ButtonPlay>(), nullptr);
  EXPECT_EQ(Find("Game/HomeButton")->tapHandler, "HomeButton.HomeClick");
}

// Each switch is compared for equality with the presence of its object, so an object left in a
// scene whose switch is off fails just like a switch without its object.
TEST_P(GameScenesTest, TheSwitchesOfEachGameComeWithTheirObjects) {
  Enter(GetParam());
  const auto& s = GameWrapper::statics;
  EXPECT_EQ(static_cast<bool>(s.mummyProgressSliderStatic), s.EnableSideCharacterStatic);
  EXPECT_EQ(Find("Game/Mummy") != nullptr, s.EnableSideCharacterStatic);
  if (s.EnableSideCharacterStatic) {
    EXPECT_EQ(s.mummyProgressSliderStatic->value(), 0);
  }
  EXPECT_EQ(Find("Game/Pirate") != nullptr, s.EnableCharacterStatic);
  EXPECT_EQ(Find("Game/PowerUpBar") != nullptr, s.EnablePowerUpBarStatic);
  EXPECT_EQ(Find("Game/PowerUpBar2") != nullptr, s.EnablePowerUpBarStatic2);
  EXPECT_EQ(Find("Game/ProgressArea") != nullptr, s.EnableProgressAreaStatic);
  if (s.EnableProgressAreaStatic) {
    for (const char* row : {"Game/ProgressArea/Row1", "Game/ProgressArea/Row2", "Game/ProgressArea/Row3"})
      EXPECT_GT(Find(row)->childCount(), 0u) << row;
  }
  // A bomb share without the switch, or the switch with a share of zero, fails here.
  EXPECT_EQ(s.itemBombProbabilityStatic > 0, s.EnableBombStatic);
}

// The upper bound of Range is exclusive, so this gives games 1 to 7.
INSTANTIATE_TEST_SUITE_P(SevenGames, GameScenesTest, ::testing::Range(1, 8));

using GameSetTest = GameScenesTest;

// Visits the seven games in one test, since it compares them with each other. Enter takes the game
// as an argument, so the parameterised fixture works under TEST_F as long as nothing calls
// GetParam.
TEST_F(GameSetTest, TheSevenGamesDifferAndCoverEverySlotCountAndSwitch) {
  std::set<std::tuple<float, float, int, int>> configurations;
  std::set<int> slotCounts;
  int bombs = 0, mummies = 0, bars = 0, bars2 = 0, areas = 0;
  for (int game = 1; game <= 7; ++game) {
    Enter(game);
    const auto& s = GameWrapper::statics;
    configurations.insert({s.item1ProbabilityStatic, s.item3ProbabilityStatic, s.winAmount1Static, s.winAmount4Static});
    slotCounts.insert(s.specialItemCountStatic);
    // The switches are bools and add 0 or 1, so each sum is the number of games that use the
    // feature.
    bombs += s.EnableBombStatic;
    mummies += s.EnableSideCharacterStatic;
    bars += s.EnablePowerUpBarStatic;
    bars2 += s.EnablePowerUpBarStatic2;
    areas += s.EnableProgressAreaStatic;
  }
  // Seven entries in the set mean that no two games agree in all four values; sharing some of them
  // is allowed.
  EXPECT_EQ(configurations.size(), 7u);
  EXPECT_EQ(slotCounts, (std::set<int>{3, 4, 5}));
  for (int uses : {bombs, mummies, bars, bars2, areas}) EXPECT_GE(uses, 1);
}

}  // namespace
}  // namespace pelloran::testing
