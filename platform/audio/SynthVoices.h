#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks of the synthesiser: a float mix buffer, deterministic noise
// and additive tones whose envelopes start and end at exactly zero.
namespace pelloran::synth {

using Buffer = std::vector<float>;

Buffer MakeBuffer(double seconds);
std::size_t SampleIndex(double seconds);

// Fixed-seed linear congruential generator: noise that is the same on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

struct Partial {
  double ratio;
  double amplitude;
};

// Linear attack, exponential decay, linear release over the note's last seconds.
struct Timbre {
  std::vector<Partial> partials;
  double attack;
  double decay;
  double release;
};

struct Note {
  double start;
  double length;
  double frequency;
  double gain;
};

// The instruments the effects share.
inline const Timbre kBell{{{1.0, 1.0}, {2.0, 0.5}, {2.76, 0.35}, {5.4, 0.15}, {8.93, 0.06}}, 0.004, 0.22, 0.05};
inline const Timbre kKnock{{{1.0, 1.0}, {1.5, 0.3}, {2.3, 0.12}}, 0.002, 0.03, 0.02};
inline const Timbre kSparkle{{{1.0, 1.0}, {2.0, 0.4}, {3.01, 0.2}, {4.2, 0.1}}, 0.003, 0.18, 0.04};

double MidiToHz(int midi);

// Envelope value at time t into a note of the given length.
double Envelope(const Timbre& timbre, double t, double length);

// Mixes the note into the buffer; samples past the buffer's end are dropped.
void AddTone(Buffer& buffer, const Note& note, const Timbre& timbre);

// A sine whose pitch slides from `from` Hz towards `to` Hz (time constant `tau` seconds)
// under the timbre's envelope; its partials are ignored.
struct Glide {
  double start;
  double length;
  double from;
  double to;
  double tau;
  double gain;
};
void AddGlide(Buffer& buffer, const Glide& glide, const Timbre& shape);

// Scales the buffer so its largest magnitude is `peak` (full scale 1) and
// converts it to 16-bit PCM.
std::vector<int16_t> ToPcm(Buffer buffer, float peak);

}  // namespace pelloran::synth
