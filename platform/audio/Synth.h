#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The game's own sound synthesiser: every sound effect and the music are
// rendered from code, so the game ships no recorded audio.
namespace pelloran::synth {

constexpr int kSampleRate = 44100;

// Mono 16-bit PCM at kSampleRate for a named sound; empty for an unknown name.
// The same name always renders the same samples.
std::vector<int16_t> Render(const std::string& name);

// How many samples Render gives for the name, known without rendering; 0 for an unknown name.
std::size_t SampleCount(const std::string& name);

bool IsKnown(const std::string& name);

// The names Render knows, in a fixed order.
std::vector<std::string> Names();

// Writes a mono 16-bit PCM RIFF WAV file; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace pelloran::synth
