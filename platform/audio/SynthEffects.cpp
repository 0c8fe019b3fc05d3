#include <cmath>
#include <numbers>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipes.h"

namespace pelloran::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Noise through a one-pole low-pass whose cutoff falls: the air of a lid flying open.
void AddWhoosh(Buffer& buffer, double length) {
  Noise noise(0x5A17u);
  const Timbre shape{{}, 0.02, 0.09, 0.05};
  float low = 0.0f;
  for (std::size_t i = 0; i < SampleIndex(length) && i < buffer.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double cutoff = 500.0 + 5500.0 * std::exp(-t / 0.08);
    const auto alpha = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate));
    low += alpha * (noise.Next() - low);
    buffer[i] += static_cast<float>(0.6 * Envelope(shape, t, length)) * low;
  }
}

// A sine whose pitch drops quickly: the pop of the lid.
void AddPop(Buffer& buffer, double length) {
  AddGlide(buffer, {0.0, length, 520.0, 180.0, 0.03, 1.0}, {{}, 0.003, 0.06, 0.04});
}

}  // namespace

void RenderBoxOpen(Buffer& buffer) {
  AddWhoosh(buffer, 0.35);
  AddPop(buffer, 0.25);
}

void RenderLuckyBox(Buffer& buffer) {
  const int arpeggio[] = {81, 85, 88, 93, 97, 100, 105};  // A major, up three octaves
  for (int i = 0; i < 7; ++i) {
    AddTone(buffer, {0.08 * i, 0.45, MidiToHz(arpeggio[i]), 0.5}, kSparkle);
  }
  for (int midi : {93, 100, 105}) AddTone(buffer, {0.6, 0.6, MidiToHz(midi), 0.35}, kBell);
}

void RenderLevelUp(Buffer& buffer) {
  const int fanfare[] = {79, 83, 86};  // G major, rising
  for (int i = 0; i < 3; ++i) AddTone(buffer, {0.1 * i, 0.16, MidiToHz(fanfare[i]), 0.55}, kBell);
  for (int midi : {79, 83, 86, 91}) AddTone(buffer, {0.32, 0.68, MidiToHz(midi), 0.3}, kBell);
  AddTone(buffer, {0.36, 0.5, MidiToHz(98), 0.25}, kSparkle);
}

// A short wooden tick that falls in pitch, quiet enough to follow every tap.
void RenderButtonTap(Buffer& buffer) {
  AddGlide(buffer, {0.0, 0.12, 1140.0, 620.0, 0.015, 0.5}, {{}, 0.002, 0.04, 0.03});
}

// A short, bright pluck: the answer to a tap on a control.
void RenderTap(Buffer& buffer) {
  AddTone(buffer, {0.0, 0.08, MidiToHz(88), 1.0}, kKnock);
  AddTone(buffer, {0.0, 0.05, MidiToHz(100), 0.3}, kKnock);
}

// Two low, dull knocks falling a fourth: something is still locked.
void RenderLock(Buffer& buffer) {
  AddTone(buffer, {0.0, 0.12, MidiToHz(57), 1.0}, kKnock);
  AddTone(buffer, {0.13, 0.16, MidiToHz(52), 0.9}, kKnock);
}

void RenderSettingsSample(Buffer& buffer) { AddTone(buffer, {0.0, 0.6, MidiToHz(81), 1.0}, kBell); }

void RenderCoinTap(Buffer& buffer) {
  AddTone(buffer, {0.0, 0.12, MidiToHz(96), 0.8}, kSparkle);
  AddTone(buffer, {0.05, 0.15, MidiToHz(103), 0.6}, kSparkle);
}

}  // namespace pelloran::synth
