#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Plays one clip of the game's sounds ("box_open", "music_loop") at its volume.
// Every play is also reported as a platform event with its volume.
class AudioSource : public Component {
  PELLORAN_COMPONENT(AudioSource)
 public:
  struct Statics {
    int playsStarted = 0;  // plays of every source, to tell whether something answered a tap
    void Visit(FieldVisitor& v) { v.Field("playsStarted", playsStarted); }
  };
  static Statics statics;

  std::string clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();
  void Stop();
  bool isPlaying() const;
  int playCount() const { return playCount_; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { Stop(); }

 private:
  float volume_ = 1;
  int voice_ = 0;
  int playCount_ = 0;
};

inline AudioSource::Statics AudioSource::statics{};

}  // namespace pelloran
