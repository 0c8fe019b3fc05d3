/*
 * Renders sounds by name and checks the samples, then writes samples to WAV files and checks the
 * bytes. A table of names and lengths in seconds feeds the parameterised tests, and Peak measures
 * loudness over a stretch of samples for them and for the tests of single sounds. The file tests
 * share a fixture that owns one temporary path: a test writes there, reads the bytes back, and
 * decodes them with Field and Tag at fixed header offsets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/audio/Synth.h"

namespace pelloran::synth {
namespace {

struct SoundCase {
  const char* name;
  double seconds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundCase; failures then show the name instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

// Covers from up to but not including to, and gives 0 for an empty range. The work is done in int,
// where the absolute value of -32768 fits. Nothing checks to against the size, so callers must
// keep it in range.
int Peak(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

class SynthSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthSound, HasItsLengthAndIsLoudWithoutClipping) {
  const std::vector<int16_t> s = Render(GetParam().name);
  // Rounded, not truncated: a product such as 0.35 * 44100 may land just below 15435 in floating
  // point and lose a sample.
  ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(GetParam().seconds * kSampleRate)));
  const int peak = Peak(s, 0, s.size());
  EXPECT_GT(peak, 20000);
  // Full scale is 32767, so a clipped sound would fail here.
  EXPECT_LT(peak, 32000);
}

TEST_P(SynthSound, StartsAndEndsAtSilence) {
  const std::vector<int16_t> s = Render(GetParam().name);
  // front() and back() are undefined on an empty vector, so the test must stop here.
  ASSERT_FALSE(s.empty());
  EXPECT_LT(std::abs(s.front()), 100);
  EXPECT_LT(std::abs(s.back()), 100);
}

TEST_P(SynthSound, RendersTheSameSamplesEveryTime) { EXPECT_EQ(Render(GetParam().name), Render(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Synth, SynthSound,
                         ::testing::Values(SoundCase{"box_open", 0.35}, SoundCase{"lucky_box", 1.2},
                                           SoundCase{"settings_sample", 0.6}, SoundCase{"button_tap", 0.12},
                                           SoundCase{"music_loop", 16.0}, SoundCase{"level_up", 1.0},
                                           SoundCase{"coin_tap", 0.2}, SoundCase{"tap", 0.08}, SoundCase{"lock", 0.3},
                                           SoundCase{"miss", 0.32}, SoundCase{"win_small", 0.5},
                                           SoundCase{"win_medium", 0.9}, SoundCase{"win_big", 1.6},
                                           SoundCase{"coin_tick", 0.05}, SoundCase{"purchase", 0.8},
                                           SoundCase{"notice", 0.4}),
                         [](const auto& sound) { return std::string(sound.param.name); });

TEST(SynthMusic, LoopSeamIsNoLargerThanAnOrdinaryStep) {
  const std::vector<int16_t> s = Render("music_loop");
  ASSERT_FALSE(s.empty());
  // When the loop repeats, the last sample is followed by the first, so a large difference between
  // them would be heard as a click.
  const int seam = std::abs(s.front() - s.back());
  EXPECT_LT(seam, 50);
  EXPECT_LT(std::abs(s[1] - s[0]), 50);
}

TEST(SynthMusic, EverySecondOfTheLoopIsAudible) {
  const std::vector<int16_t> s = Render("music_loop");
  // The 16 is the length of music_loop in the table above; change the two together, since Peak
  // reads exactly the range it is given.
  for (std::size_t second = 0; second < 16; ++second) {
    EXPECT_GT(Peak(s, second * kSampleRate, (second + 1) * kSampleRate), 3000) << "second " << second;
  }
}

TEST(SynthEffects, BoxOpenFadesOutAfterItsPop) {
  const std::vector<int16_t> s = Render("box_open");
  ASSERT_FALSE(s.empty());
  // Compares the first quarter with the last: of 15435 samples, 0 to 3857 against 11576 to 15434.
  EXPECT_GT(Peak(s, 0, s.size() / 4), 4 * Peak(s, 3 * s.size() / 4, s.size()));
}

// A bigger win rings longer, and keeps ringing after the smaller one has gone quiet.
TEST(SynthEffects, WinJinglesGrowWithTheTier) {
  const std::vector<int16_t> small = Render("win_small");
  const std::vector<int16_t> medium = Render("win_medium");
  const std::vector<int16_t> big = Render("win_big");
  // The strict order of sizes also keeps the ranges below from being empty: each covers only what
  // the longer jingle plays after the shorter one has ended.
  ASSERT_LT(small.size(), medium.size());
  ASSERT_LT(medium.size(), big.size());
  EXPECT_GT(Peak(medium, small.size(), medium.size()), 3000);
  EXPECT_GT(Peak(big, medium.size(), big.size()), 3000);
}

// Heard a dozen times a second, the tick is over before the next one and never sharp.
TEST(SynthEffects, CoinTickIsShortAndStartsSoftly) {
  const std::vector<int16_t> s = Render("coin_tick");
  ASSERT_EQ(s.size(), static_cast<std::size_t>(0.05 * kSampleRate));
  // Twenty samples at 44100 a second are under half a millisecond.
  EXPECT_LT(Peak(s, 0, 20), 8000) << "an attack this steep would click";
}

TEST(SynthNames, ListsEveryKnownSoundAndRefusesOthers) {
  const std::vector<std::string> expected{
      "box_open", "lucky_box", "settings_sample", "button_tap", "music_loop", "level_up",  "coin_tap", "tap",
      "lock",     "miss",      "win_small",       "win_medium", "win_big",    "coin_tick", "purchase", "notice"};
  // Vectors compare element by element, so the order of the names counts too.
  EXPECT_EQ(Names(), expected);
  for (const std::string& name : expected) EXPECT_TRUE(IsKnown(name)) << name;
  // Near misses in case, length and trailing space: a name must match exactly.
  for (const std::string name : {"", "Box_Open", "music", "box_open "}) {
    EXPECT_FALSE(IsKnown(name)) << '"' << name << '"';
    EXPECT_TRUE(Render(name).empty()) << '"' << name << '"';
  }
}

// The silent backend times every clip by its recipe alone, so the recipe's length must be
// the length of what the device plays.
TEST(SynthNames, EverySoundsLengthIsKnownWithoutRenderingIt) {
  for (const std::string& name : Names()) EXPECT_EQ(SampleCount(name), Render(name).size()) << name;
  EXPECT_EQ(SampleCount("no_such_sound"), 0u);
}

class SynthWav : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time from sharing a file.
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("pelloran_synth_" + std::to_string(::getpid()) + ".wav");
  // Removing a file that was never created is no error, so a test that writes nothing passes
  // through here too.
  void TearDown() override { std::filesystem::remove(path_); }

  // Stream buffer iterators keep whitespace bytes, which formatted reading would skip. A file that
  // cannot be opened gives an empty vector, which the size checks in the tests catch.
  std::vector<unsigned char> ReadBack() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Decodes a little-endian number of up to four bytes, starting from the last, most significant
// one. For 22050 the bytes are 0x22, 0x56, 0, 0, and the loop builds 0x56, then 0x5622.
uint32_t Field(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
  return value;
}

std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

TEST_F(SynthWav, WritesAMonoPcmHeaderAndLittleEndianSamples) {
  const std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768};
  ASSERT_TRUE(WriteWav(path_, samples, 22050));
  const std::vector<unsigned char> b = ReadBack();
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 54 - 8 = 46.
  EXPECT_EQ(Field(b, 4, 4), 36u + 10u);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(Field(b, 16, 4), 16u);
  EXPECT_EQ(Field(b, 20, 2), 1u);
  EXPECT_EQ(Field(b, 22, 2), 1u);
  EXPECT_EQ(Field(b, 24, 4), 22050u);
  // Bytes per second: 22050 samples of one channel at two bytes each.
  EXPECT_EQ(Field(b, 28, 4), 44100u);
  EXPECT_EQ(Field(b, 32, 2), 2u);
  EXPECT_EQ(Field(b, 34, 2), 16u);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(Field(b, 40, 4), 10u);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The cast brings back the sign: -1000 is stored as 0xFC18, which Field returns as 64536.
    EXPECT_EQ(static_cast<int16_t>(Field(b, 44 + 2 * i, 2)), samples[i]) << "sample " << i;
  }
}

TEST_F(SynthWav, DefaultRateIsTheSynthesisersRate) {
  ASSERT_TRUE(WriteWav(path_, Render("settings_sample")));
  const std::vector<unsigned char> b = ReadBack();
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(Field(b, 24, 4), 44100u);
  EXPECT_EQ(Field(b, 28, 4), 88200u);
  EXPECT_EQ(Field(b, 40, 4), 2u * Render("settings_sample").size());
}

// The parent folder does not exist, and WriteWav is expected to report that, not to create it.
TEST_F(SynthWav, RefusesAPathItCannotCreate) { EXPECT_FALSE(WriteWav(path_ / "no_such_dir" / "x.wav", {1, 2, 3})); }

}  // namespace
}  // namespace pelloran::synth
