/*
 * Turns a sound's name into 16-bit samples through one table that pairs each name with a length
 * and a mixing function. Render sizes a buffer from the length, lets the function mix into it and
 * hands the result to ToPcm. SampleCount reads the same length, so both go by one figure. Nothing
 * is cached: each Render call mixes afresh.
 */
#include "platform/audio/Synth.h"

#include <utility>

#include "platform/audio/SynthRecipes.h"

namespace pelloran::synth {
namespace {

// Headroom below full scale so mixing in the engine does not clip.
constexpr float kPeak = 0.8f;

// A sound's length stands beside its mix, so that it is known without mixing.
struct Recipe {
  const char* name;
  double seconds;
  void (*mix)(Buffer&);
};

// Names gives this order. If two rows shared a name, Find would return the first.
constexpr Recipe kRecipes[] = {
    {"box_open", 0.35, RenderBoxOpen},
    {"lucky_box", 1.2, RenderLuckyBox},
    {"settings_sample", 0.6, RenderSettingsSample},
    {"button_tap", 0.12, RenderButtonTap},
    {"music_loop", kMusicLoopSeconds, RenderMusicLoop},
    {"level_up", 1.0, RenderLevelUp},
    {"coin_tap", 0.2, RenderCoinTap},
    {"tap", 0.08, RenderTap},
    {"lock", 0.3, RenderLock},
    {"miss", 0.32, RenderMiss},
    {"win_small", 0.5, RenderWinSmall},
    {"win_medium", 0.9, RenderWinMedium},
    {"win_big", 1.6, RenderWinBig},
    {"coin_tick", 0.05, RenderCoinTick},
    {"purchase", 0.8, RenderPurchase},
    {"notice", 0.4, RenderNotice},
};

const Recipe* Find(const std::string& name) {
  for (const Recipe& r : kRecipes) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

}  // namespace

std::vector<int16_t> Render(const std::string& name) {
  const Recipe* recipe = Find(name);
  if (recipe == nullptr) return {};
  Buffer buffer = MakeBuffer(recipe->seconds);
  recipe->mix(buffer);
  return ToPcm(std::move(buffer), kPeak);
}

std::size_t SampleCount(const std::string& name) {
  const Recipe* recipe = Find(name);
  // The silent backend takes 0 as a clip it cannot play.
  return recipe ? SampleIndex(recipe->seconds) : 0;
}

bool IsKnown(const std::string& name) { return Find(name) != nullptr; }

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Recipe& r : kRecipes) names.emplace_back(r.name);
  return names;
}

}  // namespace pelloran::synth
