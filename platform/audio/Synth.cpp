/*
 * Turns a sound name into samples through one constant table that lookup, rendering and listing
 * share. Render runs the matching recipe for an unscaled float mix, then ToPcm scales the mix so
 * that its loudest sample sits at kPeak.
 */
#include "platform/audio/Synth.h"

#include <array>

#include "platform/audio/SynthRecipes.h"

namespace pelloran::synth {
namespace {

// Headroom below full scale so mixing in the engine does not clip.
constexpr float kPeak = 0.8f;

struct Recipe {
  const char* name;
  Buffer (*render)();
};

// A recipe can be reached by name only through a row here, and the row order is the order Names
// returns.
constexpr Recipe kRecipes[] = {
    {"box_open", RenderBoxOpen},
    {"lucky_box", RenderLuckyBox},
    {"settings_sample", RenderSettingsSample},
    {"button_tap", RenderButtonTap},
    {"music_loop", RenderMusicLoop},
    {"level_up", RenderLevelUp},
    {"coin_tap", RenderCoinTap},
    {"tap", RenderTap},
    {"lock", RenderLock},
    {"miss", RenderMiss},
    {"win_small", RenderWinSmall},
    {"win_medium", RenderWinMedium},
    {"win_big", RenderWinBig},
    {"coin_tick", RenderCoinTick},
    {"purchase", RenderPurchase},
    {"notice", RenderNotice},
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
  // With a peak of 0.8 the loudest sample lands near 26214 of 32767, however loud the recipe's own
  // mix was.
  return ToPcm(recipe->render(), kPeak);
}

bool IsKnown(const std::string& name) { return Find(name) != nullptr; }

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Recipe& r : kRecipes) names.emplace_back(r.name);
  return names;
}

}  // namespace pelloran::synth
