/*
 * Exercises the sound settings from the main menu: the two volume sliders, the sound switch, the
 * music player and the sample that previews the effects volume. Tests act through the driver's
 * taps and slides and then read the sounds that were played, with their volumes, beside the stored
 * preferences. Volumes and the switch are also held in memory, so a test that writes a preference
 * directly must reset the held value too. Sounds are consumed by reading, so a bare read marks the
 * start of what a test counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/StorageKeys.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "menus/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "settings/GameMusic.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kPopup = "CanvasPopups/PopupSettings";
constexpr const char* kMusicSlider = "CanvasPopups/PopupSettings/Panel/Music/Slider";
constexpr const char* kEffectsSlider = "CanvasPopups/PopupSettings/Panel/Effects/Slider";
constexpr const char* kSwitch = "CanvasPopups/PopupSettings/Panel/Sound/VolumeButton";

struct Sound {
  std::string clip;
  float volume;
};

class SettingsTest : public MainMenuFixture {
 protected:
  // The sounds played since the last call.
  std::vector<Sound> Sounds() {
    std::vector<Sound> sounds;
    const Json answer = Request({{"cmd", "events"}});
    for (const Json& e : answer["events"])
      if (e["type"] == "sound") sounds.push_back({e["clip"].get<std::string>(), e["volume"].get<float>()});
    return sounds;
  }
  // Counts exact clip names; adding the comparison adds one for each match.
  static int Count(const std::vector<Sound>& sounds, const std::string& clip) {
    int n = 0;
    for (const Sound& s : sounds) n += s.clip == clip;
    return n;
  }
  void OpenSettings() {
    Tap("CanvasMainMenu/MenuButtons/Settings");
    Advance(kFrame * 2);
  }
  // A failed assertion leaves only this helper; the calling test goes on.
  void Slide(const char* path, float value) {
    ASSERT_TRUE(Request({{"cmd", "slide"}, {"path", path}, {"value", value}})["ok"]);
  }
  static float SliderValue(const char* path) { return Object(path).GetComponent<Slider>()->value(); }
  // Needs a living music player, as the static pointer is followed unchecked.
  static AudioSource& Music() { return *GameMusic::statics.audioSourceStatic; }
  static std::string SwitchIcon() { return Object(kSwitch).GetComponent<Image>()->sprite.path; }
};

TEST_F(SettingsTest, AFreshInstallPlaysMusicAtItsDefaultAndOpeningSettingsPlaysNoSample) {
  const std::vector<Sound> atStart = Sounds();
  ASSERT_EQ(Count(atStart, "music_loop"), 1);
  // Expects the music to be the very first sound, at the volume used when nothing is stored.
  EXPECT_FLOAT_EQ(atStart[0].volume, 0.4f);
  EXPECT_TRUE(Music().isPlaying());
  OpenSettings();
  EXPECT_FLOAT_EQ(SliderValue(kMusicSlider), 0.4f);
  EXPECT_FLOAT_EQ(SliderValue(kEffectsSlider), 0.75f);
  // Three seconds are longer than the sample's wait. Setting the sliders to their values on
  // opening must not count as a move by the player.
  Advance(3);
  EXPECT_EQ(Count(Sounds(), "settings_sample"), 0);
  EXPECT_FLOAT_EQ(PopupSettings::GetVolumeEffects(), 0.75f);
}

TEST_F(SettingsTest, SeveralEffectMovesPlayOneSampleAtTheFirstFrameStrictlyLaterThanTheWaitAfterTheLast) {
  OpenSettings();
  Advance(1);
  Sounds();
  for (float value : {0.5f, 0.3f, 0.2f}) {
    Slide(kEffectsSlider, value);
    // The pause is shorter than the wait, so each move has to start the wait anew; a sample in
    // between would be caught by the time check after the loop.
    Advance(0.3);
  }
  Slide(kEffectsSlider, 0.6f);
  const DateTime lastMove = Now();
  std::vector<Sound> heard;
  // Steps one frame at a time to find the exact frame of the sample, and gives up after two
  // seconds if none comes.
  while (heard.empty() && Now() < lastMove.AddSeconds(2)) {
    // Reached only while no sample has been heard, so the time may at most equal the end of the
    // wait; the next frame beyond it must bring the sample.
    EXPECT_TRUE(Now() <= lastMove.AddSeconds(PopupSettings::kSampleDelaySeconds)) << "no sample past the wait";
    Advance(kFrame);
    for (const Sound& s : Sounds())
      if (s.clip == "settings_sample") heard.push_back(s);
  }
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_GT(Now(), lastMove.AddSeconds(PopupSettings::kSampleDelaySeconds));
  // The volume of the last move, not of an earlier one.
  EXPECT_FLOAT_EQ(heard[0].volume, 0.6f);
  // Two more seconds without a sample show that the earlier moves left none pending.
  Advance(2);
  EXPECT_EQ(Count(Sounds(), "settings_sample"), 0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeEffects), 0.6f);
}

TEST_F(SettingsTest, TheMusicSliderMovesTheMusicAtOnce) {
  OpenSettings();
  Slide(kMusicSlider, 0.15f);
  EXPECT_FLOAT_EQ(Music().volume(), 0.15f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeMusic), 0.15f);
}

TEST_F(SettingsTest, SoundOffSilencesEffectsAndMusicButNotTheSampleAndSoundOnRestartsTheMusic) {
  OpenSettings();
  Advance(1);
  Tap(kSwitch);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kVolumeOnOff), 0);
  EXPECT_EQ(SwitchIcon(), VolumeButton::kMuteSprite);
  EXPECT_FALSE(Music().isPlaying());
  // Both sliders are moved while sound is off. The sample must still be heard, and the new values
  // are what the music and effects use after the switch.
  Slide(kEffectsSlider, 0.5f);
  Slide(kMusicSlider, 0.25f);
  Advance(1);
  EXPECT_EQ(Count(Sounds(), "settings_sample"), 1);

  GameScenes::Enter("Game1Scene");
  Advance(1);
  Tap("Game/Board/Box0");
  Advance(0.5);
  // Makes sure that the tap did open a box; otherwise the missing opening sound would prove
  // nothing.
  ASSERT_NE(GameWrapper::Box(0)->state, GameBoxBase::State::Unopened) << "the box opened";
  const std::vector<Sound> inGame = Sounds();
  EXPECT_EQ(Count(inGame, "box_open"), 0);
  EXPECT_EQ(Count(inGame, "music_loop"), 0);

  Engine::Get().LoadScene("MainScene");
  Advance(kFrame * 2);
  OpenSettings();
  // Drops what was played so far, so that the list below holds just the answer to the switch.
  Sounds();
  Tap(kSwitch);
  const std::vector<Sound> restarted = Sounds();
  ASSERT_EQ(Count(restarted, "music_loop"), 1);
  // The music returns at 0.25 and any other sound plays at 0.5, the values set during the silence.
  for (const Sound& s : restarted) EXPECT_FLOAT_EQ(s.volume, s.clip == "music_loop" ? 0.25f : 0.5f) << s.clip;
  EXPECT_EQ(Count(restarted, "tap"), 1) << "the switch answers with a tap once sound is on";
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SettingsTest, AStoredSwitchOtherThanOneIsOffShowsTheMuteIconAndTheNextToggleTurnsSoundOn) {
  // Only a stored 1 means on, so 2 reads as off. The toggle goes by that meaning: the first tap
  // stores 1, the second stores 0.
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 2);
  VolumeButton::statics.musicIsOn.reset();
  EXPECT_FALSE(VolumeButton::VolumeOn());
  OpenSettings();
  EXPECT_EQ(SwitchIcon(), VolumeButton::kMuteSprite);
  Tap(kSwitch);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kVolumeOnOff), 1);
  EXPECT_EQ(SwitchIcon(), VolumeButton::kOnSprite);
  EXPECT_TRUE(VolumeButton::VolumeOn());
  Tap(kSwitch);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kVolumeOnOff), 0);
  EXPECT_FALSE(VolumeButton::VolumeOn());
}

struct StoredVolume {
  const char* name;
  float stored;
  // The stored value limited to the range from 0 to 1.
  float played;
};
void PrintTo(const StoredVolume& v, std::ostream* out) { *out << "stored " << v.stored; }

class StoredVolumeTest : public SettingsTest, public ::testing::WithParamInterface<StoredVolume> {};

TEST_P(StoredVolumeTest, PlaysClampedAndStaysAsStored) {
  Prefs::SetFloat(StorageKeys::kSettingsVolumeMusic, GetParam().stored);
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, GetParam().stored);
  // Without these resets the volumes held from the start of the scene would be used instead of the
  // ones just stored.
  PopupSettings::statics.volumeMusic.reset();
  PopupSettings::statics.volumeEffects.reset();
  Sounds();
  // Starts the music again, which gives a new loop event with the volume now in force.
  GameMusic::ToogleMusicOnOff();
  Tap("CanvasMainMenu/UserInfo");
  Advance(kFrame * 2);
  // Any control that answers with an effect would do; this one plays a single tap, which shows the
  // effects volume.
  Tap("CanvasPopups/UserInfoPopup/ScrollPanel/Contents/Weapon0");
  const std::vector<Sound> sounds = Sounds();
  ASSERT_EQ(Count(sounds, "music_loop"), 1);
  ASSERT_EQ(Count(sounds, "tap"), 1);
  for (const Sound& s : sounds) EXPECT_FLOAT_EQ(s.volume, GetParam().played) << s.clip;
  // The limit applies when the volume is used, so the preference keeps the value outside the
  // range.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeMusic), GetParam().stored);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeEffects), GetParam().stored);
}

// -0.5 is raised to 0, 1.7 is cut to 1, and 0.3 passes unchanged.
INSTANTIATE_TEST_SUITE_P(Volumes, StoredVolumeTest,
                         ::testing::Values(StoredVolume{"BelowZero", -0.5f, 0.0f}, StoredVolume{"AboveOne", 1.7f, 1.0f},
                                           StoredVolume{"Within", 0.3f, 0.3f}),
                         [](const auto& volume) { return std::string(volume.param.name); });

TEST_F(SettingsTest, OnlyOneMusicPlayerSurvivesReturnsToTheMainMenu) {
  GameScenes::Enter("Game1Scene");
  Advance(0.2);
  // Loading the main scene a second time must not add another player to the one from the first
  // visit; the count is taken both by name and by tag.
  Engine::Get().LoadScene("MainScene");
  Advance(0.2);
  EXPECT_EQ(RootsNamed("GameMusic"), 1);
  EXPECT_EQ(Engine::Get().FindGameObjectsWithTag(GameMusic::kTag).size(), 1u);
}

}  // namespace
}  // namespace pelloran::testing
