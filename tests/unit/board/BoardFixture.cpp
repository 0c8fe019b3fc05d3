/*
 * Builds a game board in code from a BoardConfig and gives board tests short ways to act on it.
 * BuildBoard has CreateBoard put the whole object tree together while its root is inactive, then
 * activates it and lets time pass. After that, Box, Label, TapBox and ShowPrize reach into the
 * running board. EnterGame is the other route, loading a real game scene instead of building one.
 */
#include "unit/board/BoardFixture.h"

#include "account/StatusGold.h"
#include "board/Pirate.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"

namespace pelloran::testing {

void BoardFixture::SetUp() {
  EngineFixture::SetUp();
  StatusGold::LoadUserData();
}

// Returns the board still inactive. A caller that does not go through BuildBoard has to activate
// it.
GameObject& BoardFixture::CreateBoard(const BoardConfig& config) {
  Engine& engine = Engine::Get();
  GameObject* root = engine.CreateObject("Game");
  // The root stays inactive while the settings, labels and boxes below are filled in, so the board
  // does not come to life half configured.
  root->SetActive(false);
  auto* wrapper = root->AddComponent<GameWrapper>();
  wrapper->GameId = config.gameId;
  wrapper->item1Probability = config.itemProbability[0];
  wrapper->item2Probability = config.itemProbability[1];
  wrapper->item3Probability = config.itemProbability[2];
  wrapper->item4Probability = config.itemProbability[3];
  wrapper->itemBombProbability = config.bombProbability;
  wrapper->itemSpecialProbability = config.specialProbability;
  wrapper->winAmount1 = config.winAmount[0];
  wrapper->winAmount2 = config.winAmount[1];
  wrapper->winAmount3 = config.winAmount[2];
  wrapper->winAmount4 = config.winAmount[3];
  wrapper->winAmount5 = config.winAmount[4];
  wrapper->EnableBomb = config.enableBomb;
  wrapper->EnableSideCharacter = config.enableSideCharacter;
  wrapper->EnableCharacter = config.enableCharacter;
  wrapper->EnablePowerUpBar = config.enablePowerUpBar;
  wrapper->EnablePowerUpBar2 = config.enablePowerUpBar2;
  wrapper->specialItemCount = config.specialItemCount;
  wrapper->boxClosed = {"Sprites/Board/box_closed"};
  wrapper->boxItem1 = {"Sprites/Games/Game1/item1"};
  wrapper->boxItem2 = {"Sprites/Games/Game1/item2"};
  wrapper->boxItem3 = {"Sprites/Games/Game1/item3"};
  wrapper->boxItem4 = {"Sprites/Games/Game1/item4"};
  wrapper->boxItemSpecial = {"Sprites/Board/special_item"};
  wrapper->boxItemBomb = {"Sprites/Board/bomb"};
  for (const char* name : {"NiceLabel", "GreatLabel", "WinLabel"})
    engine.CreateObject(name, root)->AddComponent<Image>();
  wrapper->niceLabel = root->FindChild("NiceLabel");
  wrapper->greatLabel = root->FindChild("GreatLabel");
  wrapper->winLabel = root->FindChild("WinLabel");
  // The box whose id equals silentBox is built without the prefab. A value outside the valid ids,
  // such as -1, leaves every box with it.
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) AddBox(*root, id, id != config.silentBox);
  if (config.withSlots) AddSlots(*root, *wrapper);
  if (config.withPirate) AddPirate(*root);
  if (config.withMummy) AddMummy(*root, *wrapper);
  return *root;
}

void BoardFixture::AddSlots(GameObject& root, GameWrapper& wrapper) {
  Engine& engine = Engine::Get();
  wrapper.spcecialItemClosed = {"Sprites/Board/special_slot_empty"};
  // Pointers to the five separate fields let the loop fill them by index: slot k goes into entry k
  // - 1.
  Ref<Image>* slots[] = {&wrapper.specialItem1, &wrapper.specialItem2, &wrapper.specialItem3, &wrapper.specialItem4,
                         &wrapper.specialItem5};
  for (int k = 1; k <= 5; ++k) {
    GameObject* slot = engine.Instantiate("BoardSlot", &root);
    slot->name = "Slot" + std::to_string(k);
    // Five slot objects are created in any case, but the fourth and fifth are linked to the
    // wrapper only if the count reaches them. With a count of 4, slots 1 to 4 are linked and
    // specialItem5 stays unset.
    if (k <= 3 || k <= wrapper.specialItemCount) *slots[k - 1] = slot->GetComponent<Image>();
  }
}

void BoardFixture::AddPirate(GameObject& root) {
  GameObject* pirate = Engine::Get().CreateObject("Pirate", &root);
  pirate->rect.pivot = {0.5f, 1};
  pirate->AddComponent<SpriteRenderer>();
  pirate->AddComponent<Animator>()->controller = "hero";
  pirate->AddComponent<Pirate>();
}

void BoardFixture::AddMummy(GameObject& root, GameWrapper& wrapper) {
  Engine& engine = Engine::Get();
  engine.Instantiate("BoardMummy", &root);
  // The progress slider sits on a track object of its own, so the wrapper has to be given it here.
  wrapper.mummyProgressSlider = engine.Instantiate("BoardMummyTrack", &root)->GetComponent<Slider>();
}

void BoardFixture::AddBox(GameObject& root, int id, bool withSound) {
  Engine& engine = Engine::Get();
  GameObject* box = nullptr;
  if (withSound) {
    box = engine.Instantiate("Box", &root);
  } else {
    // Puts together a box by hand, with an image, the box component and an animated child, but
    // with no sound component.
    box = engine.CreateObject("Box", &root);
    box->AddComponent<Image>();
    box->AddComponent<GameBoxBase>();
    GameObject* animation = engine.CreateObject("Animation", box);
    animation->AddComponent<SpriteRenderer>();
    animation->AddComponent<Animator>();
  }
  // Both kinds of box need these two: the name gives paths such as "Game/Box3", and the id tells
  // the boxes apart.
  box->name = "Box" + std::to_string(id);
  box->GetComponent<GameBoxBase>()->boxId = id;
}

void BoardFixture::BuildBoard(const BoardConfig& config) {
  board_ = &CreateBoard(config);
  board_->SetActive(true);
  // Gives the newly activated board 0.6 s, or 36 frames at 60 per second, before the test goes on.
  Advance(0.6);
}

// Finds the box through GameWrapper's register, so the board must be running. The exception ends
// the test with the id in its message, where a null pointer would crash it.
GameBoxBase& BoardFixture::Box(int id) {
  GameBoxBase* box = GameWrapper::Box(id);
  if (!box) throw std::runtime_error("box " + std::to_string(id) + " is not registered");
  return *box;
}

GameObject& BoardFixture::Label(const char* name) {
  // The path depends on the root being named "Game", as CreateBoard does.
  GameObject* label = Engine::Get().FindByPath(std::string("Game/") + name);
  if (!label) throw std::runtime_error(std::string("no label ") + name);
  return *label;
}

void BoardFixture::TapBox(int id, double v) {
  // Must come before the tap, so that the first random draw the tap makes takes this value. If the
  // tap draws nothing, the value stays queued for a later draw.
  Random::Queue({v});
  Engine::Get().Tap(Box(id).gameObject());
}

void BoardFixture::EnterGame(int game) {
  LoadScene("MainScene");
  // Lets the main scene run for a few frames before the game scene replaces it. For game 3 the
  // next scene is "Game3Scene".
  Advance(0.1);
  LoadScene("Game" + std::to_string(game) + "Scene");
  Advance(0.6);
}

// Writes the two fields directly, so the box shows as an opened prize without a tap or a random
// draw.
void BoardFixture::ShowPrize(int id, int level) {
  Box(id).state = GameBoxBase::State::OpenedPrize;
  Box(id).prizeLevel = level;
}

}  // namespace pelloran::testing
