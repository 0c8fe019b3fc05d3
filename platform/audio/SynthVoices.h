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

double MidiToHz(int midi);

// Envelope value at time t into a note of the given length.
double Envelope(const Timbre& timbre, double t, double length);

// Mixes the note into the buffer; samples past the buffer's end are dropped.
void AddTone(Buffer& buffer, const Note& note, const Timbre& timbre);

// Scales the buffer so its largest magnitude is `peak` (full scale 1) and
// converts it to 16-bit PCM.
std::vector<int16_t> ToPcm(Buffer buffer, float peak);

}  // namespace pelloran::synth
