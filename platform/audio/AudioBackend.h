#pragma once
#include <memory>
#include <string>

namespace pelloran {

// Where sounds go. Headless runs use a silent backend that keeps the timing of
// each clip on the game's clock; the window uses the sound device when one exists.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip on a new voice and returns its handle (0 when it cannot play).
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;

  static AudioBackend& Current();
  // nullptr → the silent backend.
  static void Use(std::unique_ptr<AudioBackend> backend);
};

}  // namespace pelloran
