/*
 * Starts the main scene for menu tests and gives them lookups and taps by path.
 */
#include "unit/menus/MainMenuFixture.h"

#include <stdexcept>

#include "account/StatusGold.h"
#include "platform/core/Engine.h"

namespace pelloran::testing {

void MainMenuFixture::SetUp() {
  EngineFixture::SetUp();
  LoadScene("MainScene");
  Advance(0.1);
}

GameObject& MainMenuFixture::Object(const std::string& path) {
  GameObject* object = Engine::Get().FindByPath(path);
  // An assertion cannot leave a function that returns a reference; the exception ends the test at
  // the missing path.
  if (!object) throw std::runtime_error("no object at " + path);
  return *object;
}

int MainMenuFixture::RootsNamed(const std::string& name) {
  int count = 0;
  for (GameObject* root : Engine::Get().Roots()) count += root->name == name;
  return count;
}

void MainMenuFixture::Tap(const std::string& path) {
  std::string error;
  // A failed assertion leaves this method but not the test that called it.
  ASSERT_TRUE(Engine::Get().Tap(Object(path), &error)) << error;
}

void MainMenuFixture::RebuildMenuAtLevel(int level) {
  // The level is set before the load because the buttons read it while the menu is built.
  StatusGold::SetPlayerLevel(level);
  Engine::Get().LoadScene("MainScene");
  Advance(kFrame * 2);
}

}  // namespace pelloran::testing
