#include "platform/sdl/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace pelloran::sdl {
namespace {

constexpr int kChannels = 16;
constexpr int kRenderingNiceness = 10;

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

// A clip that is ready but has no samples could not be made playable.
struct ClipSlot {
  bool ready = false;
  std::unique_ptr<Clip> clip;
};

struct Voice {
  int id;
  float volume;
  bool loop;
};

// A voice whose clip is still being rendered, by the clip's name.
using WaitingVoice = std::pair<std::string, Voice>;

auto IsVoice(int voice) {
  return [voice](const WaitingVoice& waiting) { return waiting.second.id == voice; };
}

// Clips are rendered on a thread of their own when they are first played, so that
// no frame waits for one (the music takes a tenth of a second and more). A voice
// whose clip is not ready waits, counts as playing and starts as soon as it is.
// One mutex guards everything below; rendering itself runs outside it.
class MixerAudio : public AudioBackend {
 public:
  MixerAudio() {
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    renderer_ = std::thread([this] { RenderAskedClips(); });
  }
  ~MixerAudio() override {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    renderer_.join();
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
  }

  int Play(const std::string& clipName, float volume, bool loop) override {
    if (!synth::IsKnown(clipName)) {
      Log::Warning("sound \"" + clipName + "\" cannot be played");
      return 0;
    }
    std::lock_guard lock(mutex_);
    const auto [slot, firstAsked] = clips_.try_emplace(clipName);
    if (firstAsked) {
      asked_.push_back(clipName);
      changed_.notify_all();
    }
    const Voice voice{++lastVoice_, volume, loop};
    if (!slot->second.ready) {
      waiting_.emplace_back(clipName, voice);
      return voice.id;
    }
    return StartVoice(slot->second.clip.get(), voice) ? voice.id : 0;
  }
  void Stop(int voice) override {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, IsVoice(voice));
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  }
  void SetVolume(int voice, float volume) override {
    std::lock_guard lock(mutex_);
    for (auto& waiting : waiting_)
      if (IsVoice(voice)(waiting)) waiting.second.volume = volume;
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, VolumeOf(volume));
  }
  bool IsPlaying(int voice) const override {
    std::lock_guard lock(mutex_);
    if (std::ranges::any_of(waiting_, IsVoice(voice))) return true;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
  }
  void AwaitClipsAsked() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return asked_.empty() && !rendering_; });
  }

 private:
  static int VolumeOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  // A voice keeps its channel until another voice takes the channel over.
  int ChannelOf(int voice) const {
    for (int channel = 0; channel < kChannels; ++channel)
      if (voice != 0 && owner_[channel] == voice) return channel;
    return -1;
  }
  bool StartVoice(const Clip* clip, const Voice& voice) {
    if (!clip) return false;
    const int channel = Mix_PlayChannel(-1, clip->chunk.get(), voice.loop ? -1 : 0);
    if (channel < 0) return false;
    Mix_Volume(channel, VolumeOf(voice.volume));
    owner_[channel] = voice.id;
    return true;
  }

  // The rendering thread: one asked clip after another, until the device closes. On a busy
  // machine it gives way to the game's frames (Linux gives each thread its own niceness).
  void RenderAskedClips() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kRenderingNiceness);
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return closing_ || !asked_.empty(); });
      if (closing_) return;
      const std::string name = std::move(asked_.front());
      asked_.pop_front();
      rendering_ = true;
      lock.unlock();
      auto clip = Convert(synth::Render(name), frequency_, format_, channels_);
      lock.lock();
      rendering_ = false;
      HandOver(name, std::move(clip));
      changed_.notify_all();
    }
  }
  // Makes a rendered clip playable and starts the voices that waited for it.
  void HandOver(const std::string& name, std::unique_ptr<Clip> clip) {
    if (!clip) Log::Warning("sound \"" + name + "\" cannot be played");
    ClipSlot& slot = clips_[name];
    slot.clip = std::move(clip);
    slot.ready = true;
    for (const auto& [clipName, voice] : waiting_)
      if (clipName == name) StartVoice(slot.clip.get(), voice);
    std::erase_if(waiting_, [&name](const auto& w) { return w.first == name; });
  }

  int frequency_ = synth::kSampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int owner_[kChannels] = {};
  int lastVoice_ = 0;
  std::map<std::string, ClipSlot> clips_;
  std::deque<std::string> asked_;
  bool rendering_ = false;
  bool closing_ = false;
  std::vector<WaitingVoice> waiting_;
  std::thread renderer_;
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

void AwaitClipsAsked() {
  if (auto* device = dynamic_cast<MixerAudio*>(&AudioBackend::Current())) device->AwaitClipsAsked();
}

void CloseSoundDevice() {
  // The backend goes first, because its destructor still needs the mixer and SDL's audio.
  AudioBackend::Use(nullptr);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pelloran::sdl
