/*
 * Plays synthesised clips through SDL_mixer behind the AudioBackend interface. A clip is rendered
 * and converted to the device's format at its first use and then kept by name, failures included.
 * Callers hold voice numbers, which map to mixer channels through owner_, so a number whose
 * channel has passed to another voice no longer affects anything. The device must be open before
 * the backend object is made, because its constructor asks the mixer for the format.
 */
#include "platform/sdl/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace pelloran::sdl {
namespace {

constexpr int kChannels = 16;

// A synthesised clip in the device's own sample format.
struct Clip {
  // The chunk points into these bytes without copying them. Being declared first, they are
  // destroyed after it.
  std::vector<Uint8> samples;
  std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
};

std::unique_ptr<Clip> Convert(const std::vector<int16_t>& mono, int frequency, Uint16 format, int channels) {
  SDL_AudioCVT cvt;
  // Zero means that no conversion is needed, which is not a failure; the steps below then leave
  // the samples as they are.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, synth::kSampleRate, format, static_cast<Uint8>(channels), frequency) < 0)
    return nullptr;
  auto clip = std::make_unique<Clip>();
  cvt.len = static_cast<int>(mono.size() * sizeof(int16_t));
  // Conversion happens in place and may need more room than the input, so the buffer is len_mult
  // times as large. With 1000 samples, len is 2000 bytes, and a len_mult of 4 asks for 8000.
  clip->samples.resize(static_cast<size_t>(cvt.len) * std::max(1, cvt.len_mult));
  std::memcpy(clip->samples.data(), mono.data(), static_cast<size_t>(cvt.len));
  cvt.buf = clip->samples.data();
  if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
  clip->samples.resize(static_cast<size_t>(cvt.len_cvt));
  clip->chunk.reset(Mix_QuickLoad_RAW(clip->samples.data(), static_cast<Uint32>(clip->samples.size())));
  return clip->chunk ? std::move(clip) : nullptr;
}

class MixerAudio : public AudioBackend {
 public:
  MixerAudio() { Mix_QuerySpec(&frequency_, &format_, &channels_); }
  ~MixerAudio() override {
    // Channels stop first, since they may still be reading clip memory, and the chunks are freed
    // while the mixer is open.
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
  }

  int Play(const std::string& clipName, float volume, bool loop) override {
    Mix_Chunk* chunk = ChunkOf(clipName);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, VolumeOf(volume));
    owner_[channel] = ++lastVoice_;
    return lastVoice_;
  }
  void Stop(int voice) override {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  }
  void SetVolume(int voice, float volume) override {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, VolumeOf(volume));
  }
  bool IsPlaying(int voice) const override {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
  }

 private:
  static int VolumeOf(float volume) {
    // Half volume gives 64 of the mixer's 128 steps; values outside 0 to 1 are clamped.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  // A voice keeps its channel until another voice takes the channel over.
  int ChannelOf(int voice) const {
    // Unused channels hold 0 in owner_, so without the check voice 0 would match one of them.
    for (int channel = 0; channel < kChannels; ++channel)
      if (voice != 0 && owner_[channel] == voice) return channel;
    return -1;
  }
  Mix_Chunk* ChunkOf(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
      const auto samples = synth::Render(name);
      auto clip = samples.empty() ? nullptr : Convert(samples, frequency_, format_, channels_);
      if (!clip) Log::Warning("sound \"" + name + "\" cannot be played");
      // A null is stored too, so a failing name is rendered and warned about once.
      it = clips_.emplace(name, std::move(clip)).first;
    }
    return it->second ? it->second->chunk.get() : nullptr;
  }

  int frequency_ = synth::kSampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  int owner_[kChannels] = {};
  int lastVoice_ = 0;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
};

bool OpenDevice() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  // Opening a device that is not there floods standard error from the sound
  // library below SDL; a system without devices lists none, so ask first.
  if (SDL_GetNumAudioDevices(0) == 0 && std::string(SDL_GetCurrentAudioDriver()) != "dummy") {
    Log::Info(std::string("no sound device on ") + SDL_GetCurrentAudioDriver() + ": the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("the sound device cannot be opened (") + Mix_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  return true;
}

}  // namespace

bool UseSoundDevice() {
  if (!OpenDevice()) return false;
  AudioBackend::Use(std::make_unique<MixerAudio>());
  return true;
}

void CloseSoundDevice() {
  // The backend goes first, because its destructor still needs the mixer and SDL's audio.
  AudioBackend::Use(nullptr);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pelloran::sdl
