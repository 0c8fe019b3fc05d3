// The board's and the menus' answers to what the player did: a miss, the three sizes
// of win, the counter's tick, a purchase and a notice.
#include <initializer_list>

#include "platform/audio/SynthRecipes.h"

namespace pelloran::synth {
namespace {

// Notes one after another, `step` seconds apart, each `length` long.
void AddRun(Buffer& buffer, std::initializer_list<int> midis, double start, double step, const Note& shape,
            const Timbre& timbre) {
  double at = start;
  for (int midi : midis) {
    AddTone(buffer, {at, shape.length, MidiToHz(midi), shape.gain}, timbre);
    at += step;
  }
}

// Notes struck together.
void AddChord(Buffer& buffer, std::initializer_list<int> midis, const Note& shape, const Timbre& timbre) {
  for (int midi : midis) AddTone(buffer, {shape.start, shape.length, MidiToHz(midi), shape.gain}, timbre);
}

}  // namespace

// A soft hollow "boop" sliding down a sixth, then a quieter echo: nothing in this box.
void RenderMiss(Buffer& buffer) {
  const Timbre shape{{}, 0.01, 0.08, 0.05};
  AddGlide(buffer, {0.0, 0.18, 440.0, 262.0, 0.05, 0.8}, shape);
  AddGlide(buffer, {0.14, 0.18, 330.0, 196.0, 0.05, 0.35}, shape);
}

// Three quick bright notes up a C-major triad.
void RenderWinSmall(Buffer& buffer) {
  AddRun(buffer, {84, 88, 91}, 0.0, 0.07, {0, 0.3, 0, 0.5}, kSparkle);
  AddTone(buffer, {0.21, 0.29, MidiToHz(96), 0.3}, kBell);
}

// A two-octave run up the triad that lands on a bell chord.
void RenderWinMedium(Buffer& buffer) {
  AddRun(buffer, {72, 76, 79, 84, 88, 91}, 0.0, 0.06, {0, 0.3, 0, 0.45}, kSparkle);
  AddChord(buffer, {84, 88, 91, 96}, {0.38, 0.52, 0, 0.3}, kBell);
}

// A three-octave run, a held bell chord over a low root and a trill of sparkles on top.
void RenderWinBig(Buffer& buffer) {
  AddRun(buffer, {72, 76, 79, 84, 88, 91, 96, 100}, 0.0, 0.055, {0, 0.3, 0, 0.45}, kSparkle);
  AddChord(buffer, {60, 72, 84, 88, 91, 96}, {0.46, 1.14, 0, 0.28}, kBell);
  AddRun(buffer, {103, 108, 103, 108, 103, 108}, 0.6, 0.09, {0, 0.2, 0, 0.2}, kSparkle);
}

// The tiniest coin tick, played many times a second while the counter climbs.
void RenderCoinTick(Buffer& buffer) {
  AddTone(buffer, {0.0, 0.05, MidiToHz(103), 1.0}, kKnock);
  AddTone(buffer, {0.0, 0.03, MidiToHz(110), 0.3}, kKnock);
}

// A shower of four coins falling into a purse, then a warm chord: coins bought.
void RenderPurchase(Buffer& buffer) {
  AddRun(buffer, {96, 100, 98, 103}, 0.0, 0.06, {0, 0.14, 0, 0.5}, kSparkle);
  AddChord(buffer, {79, 84, 88}, {0.28, 0.52, 0, 0.4}, kBell);
}

// Two soft bell notes up a fifth: a notice asks to be read.
void RenderNotice(Buffer& buffer) {
  AddTone(buffer, {0.0, 0.2, MidiToHz(88), 0.6}, kBell);
  AddTone(buffer, {0.1, 0.3, MidiToHz(95), 0.5}, kBell);
}

}  // namespace pelloran::synth
