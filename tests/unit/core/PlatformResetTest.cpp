#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/services/ShareSheet.h"
#include "support/PlatformReset.h"

namespace pelloran::testing {
namespace {

// A backend that says it plays any clip, even one that does not exist: it shows whether it is still installed.
class AlwaysPlaying : public AudioBackend {
 public:
  int Play(const std::string&, float, bool) override { return 1; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return true; }
};

TEST(PlatformReset, LeavesNothingOfTheServicesThatATestInstalled) {
  int presented = 0;
  int drawn = 0;
  ShareSheet::SetPresenter([&](const std::string&, const std::string&) { ++presented; });
  Engine::Get().SetDrawHook([&] { ++drawn; });
  AudioBackend::Use(std::make_unique<AlwaysPlaying>());
  Log::SetEcho(false);
  Random::Queue({0.5});

  ResetPlatformServices();
  // Sharing and running a frame would each raise a counter if the presenter or the draw hook had
  // survived the reset.
  ShareSheet::Share("subject", "text");
  Engine::Get().Frame(Engine::kFixedStepTicks);
  EXPECT_EQ(presented, 0);
  EXPECT_EQ(drawn, 0);
  EXPECT_FALSE(AudioBackend::Current().IsPlaying(AudioBackend::Current().Play("no_such_clip", 1, false)));
  EXPECT_TRUE(Log::Echoes());
  EXPECT_EQ(Random::QueuedCount(), 0u);
}

TEST(QuietLogTest, SilencesTheEchoWhileItLivesAndRestoresWhatWasBefore) {
  {
    QuietLog outer;
    EXPECT_FALSE(Log::Echoes());
    { QuietLog inner; }
    // The inner scope must put back the silence it found. Turning the echo on regardless would
    // pass the last check but fail here.
    EXPECT_FALSE(Log::Echoes());
  }
  EXPECT_TRUE(Log::Echoes());
}

}  // namespace
}  // namespace pelloran::testing
