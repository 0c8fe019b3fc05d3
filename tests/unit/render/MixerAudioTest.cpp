#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioBackend.h"
#include "platform/sdl/MixerAudio.h"

namespace pelloran::sdl {
namespace {

// SDL's dummy sound driver plays in real time without a sound card.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the device is opened, as SDL picks its driver then; the last argument
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(UseSoundDevice());
  }
  void TearDown() override { CloseSoundDevice(); }
};

TEST_F(MixerAudioTest, PlaysSynthesisedClipsOnVoicesThatCanBeStopped) {
  AudioBackend& audio = AudioBackend::Current();
  const int music = audio.Play("music_loop", 0.5f, true);
  const int effect = audio.Play("box_open", 1.0f, false);
  ASSERT_GT(music, 0);
  ASSERT_GT(effect, 0);
  EXPECT_NE(music, effect);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(effect));
  audio.SetVolume(music, 0.1f);
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  // Stopping one voice leaves the other alone; the clip has to outlast the few calls above.
  EXPECT_TRUE(audio.IsPlaying(effect));
}

// The music takes long to render: its voice waits for it, and what happened to the voice
// meanwhile holds once the clip is handed over.
TEST_F(MixerAudioTest, AVoiceStoppedBeforeItsClipIsReadyNeverStarts) {
  AudioBackend& audio = AudioBackend::Current();
  const int music = audio.Play("music_loop", 0.5f, true);
  audio.Stop(music);
  AwaitClipsAsked();
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, AWaitingVoiceStartsAtTheVolumeItWasLastGiven) {
  AudioBackend& audio = AudioBackend::Current();
  const int music = audio.Play("music_loop", 1.0f, true);
  audio.SetVolume(music, 0.25f);
  AwaitClipsAsked();
  EXPECT_TRUE(audio.IsPlaying(music));
  ASSERT_EQ(Mix_Playing(-1), 1);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel)) {
      EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    }
  }
}

// Voice numbers are positive, so 0 can mean that nothing plays.
TEST_F(MixerAudioTest, AnUnknownClipGetsNoVoice) {
  EXPECT_EQ(AudioBackend::Current().Play("no_such_sound", 1.0f, false), 0);
  EXPECT_FALSE(AudioBackend::Current().IsPlaying(0));
}

}  // namespace
}  // namespace pelloran::sdl
