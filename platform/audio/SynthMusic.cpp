#include <array>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipes.h"

namespace pelloran::synth {
namespace {

const Timbre kPad{{{1.0, 0.6}, {2.0, 0.25}, {3.0, 0.1}}, 0.4, 8.0, 0.8};
const Timbre kPluck{{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {4.0, 0.05}}, 0.01, 0.35, 0.06};
const Timbre kBass{{{1.0, 1.0}, {2.0, 0.3}}, 0.02, 0.6, 0.1};

struct Chord {
  int root;
  std::array<int, 3> tones;
};

// A desert cadence: A minor, G, F, E major, back to A minor.
constexpr std::array<Chord, 4> kChords{{
    {45, {57, 60, 64}},
    {43, {55, 59, 62}},
    {41, {53, 57, 60}},
    {40, {52, 56, 59}},
}};

struct MelodyNote {
  double beat;
  double beats;
  int midi;
};

constexpr std::array<MelodyNote, 28> kMelody{{
    {0, 1, 76},  {1, 1, 81},  {2, 1, 84},  {3, 1, 83},  {4, 2, 81},    {6, 2, 76},      {8, 1, 74},
    {9, 1, 79},  {10, 1, 83}, {11, 1, 81}, {12, 2, 79}, {14, 2, 74},   {16, 1, 72},     {17, 1, 77},
    {18, 1, 81}, {19, 1, 79}, {20, 1, 77}, {21, 1, 76}, {22, 2, 77},   {24, 1, 71},     {25, 1, 76},
    {26, 1, 80}, {27, 1, 83}, {28, 1, 81}, {29, 1, 80}, {30, 0.5, 76}, {30.5, 0.5, 80}, {31, 0.5, 81},
}};

void AddChords(Buffer& buffer) {
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    const double start = c * 8 * kMusicBeat;
    for (int tone : kChords[c].tones) {
      AddTone(buffer, {start, 8 * kMusicBeat, MidiToHz(tone), 0.18}, kPad);
      AddTone(buffer, {start, 8 * kMusicBeat, MidiToHz(tone) * 1.003, 0.12}, kPad);
    }
    for (int half = 0; half < 2; ++half) {
      AddTone(buffer, {start + half * 4 * kMusicBeat, 3.5 * kMusicBeat, MidiToHz(kChords[c].root), 0.45}, kBass);
    }
  }
}

void AddMelody(Buffer& buffer) {
  for (const MelodyNote& n : kMelody) {
    AddTone(buffer, {n.beat * kMusicBeat, n.beats * kMusicBeat, MidiToHz(n.midi), 0.35}, kPluck);
  }
}

// A soft shaker on every off-beat: high-passed noise with a quick decay.
void AddShaker(Buffer& buffer) {
  Noise noise(0xC0FFEEu);
  const Timbre shape{{}, 0.004, 0.025, 0.02};
  const double length = 0.08;
  for (int beat = 0; beat < 32; ++beat) {
    const std::size_t first = SampleIndex((beat + 0.5) * kMusicBeat);
    float previous = 0.0f;
    for (std::size_t i = 0; i < SampleIndex(length); ++i) {
      const float white = noise.Next();
      const double t = static_cast<double>(i) / kSampleRate;
      buffer[first + i] += static_cast<float>(0.06 * Envelope(shape, t, length)) * (white - previous);
      previous = white;
    }
  }
}

}  // namespace

// Every voice starts from silence and has released to silence by the last beat,
// so the loop joins without a click.
void RenderMusicLoop(Buffer& buffer) {
  AddChords(buffer);
  AddMelody(buffer);
  AddShaker(buffer);
}

}  // namespace pelloran::synth
