#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// Plays nothing, but knows how long each clip lasts on the game's clock, from its
// recipe: a clip that is not heard is never rendered.
class SilentAudio : public AudioBackend {
 public:
  int Play(const std::string& clip, float, bool loop) override {
    const double seconds = ClipSeconds(clip);
    // A clip that renders to no samples has length 0 and takes no handle.
    if (seconds <= 0) return 0;
    voices_[next_] = Voice{Time::Now().AddSeconds(seconds), loop};
    return next_++;
  }
  void Stop(int voice) override { voices_.erase(voice); }
  void SetVolume(int, float) override {}
  bool IsPlaying(int voice) const override {
    auto it = voices_.find(voice);
    // A looping voice ignores its end time and plays until Stop erases it.
    return it != voices_.end() && (it->second.loop || Time::Now() < it->second.end);
  }

 private:
  struct Voice {
    DateTime end;
    bool loop;
  };
  static double ClipSeconds(const std::string& clip) {
    return static_cast<double>(synth::SampleCount(clip)) / synth::kSampleRate;
  }
  std::map<int, Voice> voices_;
  int next_ = 1;
};

std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

// The previous backend is destroyed here, so a reference obtained from Current must not be kept
// across this call.
void AudioBackend::Use(std::unique_ptr<AudioBackend> backend) {
  Slot() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

}  // namespace pelloran
