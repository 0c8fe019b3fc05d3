/*
 * The building blocks the recipes mix with: a recipe makes a zeroed buffer, AddTone and AddGlide
 * add shaped sines into it, and ToPcm turns the finished sum into 16-bit samples. Voices add to
 * what is already there, so they may overlap and their sum may pass 1.0 until ToPcm scales it.
 */
#include "platform/audio/SynthVoices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Synth.h"

namespace pelloran::synth {

std::size_t SampleIndex(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

Buffer MakeBuffer(double seconds) { return Buffer(SampleIndex(seconds), 0.0f); }

float Noise::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  // The low 8 bits are dropped as the least random of such a generator; a state of 0x80000000
  // gives exactly 0.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

double MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double Envelope(const Timbre& timbre, double t, double length) {
  if (t < 0.0 || t >= length) return 0.0;
  // With an attack of 0 the test is never true, so nothing is divided by zero.
  const double rise = t < timbre.attack ? t / timbre.attack : 1.0;
  const double fall = std::exp(-std::max(0.0, t - timbre.attack) / timbre.decay);
  const double left = length - t;
  // The last stretch fades linearly towards zero, so a note still ringing at its end does not stop
  // with a click.
  const double release = left < timbre.release ? left / timbre.release : 1.0;
  return rise * fall * release;
}

void AddTone(Buffer& buffer, const Note& note, const Timbre& timbre) {
  const std::size_t first = SampleIndex(note.start);
  const std::size_t count = SampleIndex(note.length);
  const double step = 2.0 * std::numbers::pi * note.frequency / kSampleRate;
  // A note that runs past the end of the buffer is cut there; the buffer never grows.
  for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double level = Envelope(timbre, t, note.length) * note.gain;
    if (level == 0.0) continue;
    double sum = 0.0;
    for (const Partial& p : timbre.partials) sum += p.amplitude * std::sin(step * p.ratio * i);
    buffer[first + i] += static_cast<float>(level * sum);
  }
}

void AddGlide(Buffer& buffer, const Glide& glide, const Timbre& shape) {
  const std::size_t first = SampleIndex(glide.start);
  const std::size_t count = SampleIndex(glide.length);
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < buffer.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    buffer[first + i] += static_cast<float>(glide.gain * Envelope(shape, t, glide.length) * std::sin(phase));
    // The phase is summed sample by sample because the pitch moves; computing it as current
    // frequency times time would bend the glide. From 440 to 262 Hz with tau 0.05, the pitch at
    // 0.05 s is about 327 Hz.
    phase += 2.0 * std::numbers::pi * (glide.to + (glide.from - glide.to) * std::exp(-t / glide.tau)) / kSampleRate;
  }
}

std::vector<int16_t> ToPcm(Buffer buffer, float peak) {
  float largest = 0.0f;
  for (float s : buffer) largest = std::max(largest, std::fabs(s));
  // A silent or empty buffer gets scale 0 instead of a division by zero.
  const float scale = largest > 0.0f ? peak * 32767.0f / largest : 0.0f;
  std::vector<int16_t> pcm(buffer.size());
  std::transform(buffer.begin(), buffer.end(), pcm.begin(),
                 [scale](float s) { return static_cast<int16_t>(std::lround(s * scale)); });
  return pcm;
}

}  // namespace pelloran::synth
