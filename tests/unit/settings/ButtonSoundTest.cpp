/*
 * Checks the shared tick that answers a tap on a button without a sound of its own. A small scene
 * is built by hand: the ticking object, a plain button, a button with its own clip and a picture
 * that does not react. Each test taps an object by path and compares the complete list of sounds,
 * so an extra sound fails just like a missing one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/StorageKeys.h"
#include "menus/TapFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "settings/ButtonSound.h"
#include "settings/VolumeButton.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

AudioSource* AddSource(GameObject& object, const std::string& clip) {
  auto* source = object.AddComponent<AudioSource>();
  source->clip = clip;
  return source;
}

// The tick's player, a button that answers only with motion, one with its own clink and a
// picture that nothing reacts to.
class ButtonSoundTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine& engine = Engine::Get();
    ticker_ = engine.CreateObject("ButtonSound");
    // The source and its clip are in place before ButtonSound is added next to them.
    AddSource(*ticker_, "button_tap");
    ticker_->AddComponent<ButtonSound>();
    engine.CreateObject("Plain")->AddComponent<TapFeedback>();
    GameObject* clinking = engine.CreateObject("Clinking");
    AddSource(*clinking, "coin_tap");
    clinking->AddComponent<TapFeedback>();
    engine.CreateObject("Picture")->AddComponent<Image>();
    // One half is exact in binary, so the volumes can be compared with plain equality.
    Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, 0.5f);
    // A frame lets the new components start, and their events are then dropped so that each test
    // begins with an empty queue.
    Advance(1.0 / 60);
    PlatformEvents::Take();
  }
  // The clips a tap on that object played, with their volumes.
  static std::vector<std::pair<std::string, float>> TapAndListen(const std::string& path) {
    // The path must name an existing object, as the result of the search is used unchecked.
    Engine::Get().Tap(*Engine::Get().FindByPath(path));
    std::vector<std::pair<std::string, float>> heard;
    for (const Json& e : PlatformEvents::Take())
      if (e["type"] == "sound") heard.emplace_back(e["clip"], e["volume"]);
    return heard;
  }
  GameObject* ticker_ = nullptr;
};

using Heard = std::vector<std::pair<std::string, float>>;

TEST_F(ButtonSoundTest, TicksForAButtonWithoutASoundOfItsOwnAndOnlyThen) {
  EXPECT_EQ(TapAndListen("Plain"), (Heard{{"button_tap", 0.5f}}));
  EXPECT_EQ(TapAndListen("Clinking"), (Heard{{"coin_tap", 0.5f}})) << "the clink alone, not a tick over it";
  EXPECT_EQ(TapAndListen("Picture"), Heard{}) << "nothing reacts, so nothing is heard";
}

TEST_F(ButtonSoundTest, IsSilentWithSoundSwitchedOff) {
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
  // The switch is held in memory too; emptying it makes the stored 0 count.
  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  EXPECT_EQ(TapAndListen("Plain"), Heard{});
}

TEST_F(ButtonSoundTest, StopsListeningOnceDestroyed) {
  Engine::Get().Destroy(ticker_);
  // The destroyed object gets a frame to go away before the tap; a listener left behind would
  // still tick.
  Advance(1.0 / 60);
  EXPECT_EQ(TapAndListen("Plain"), Heard{});
}

}  // namespace
}  // namespace pelloran::testing
