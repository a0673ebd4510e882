// SPDX-License-Identifier: MIT
#include "platform/AudioClip.h"

#include <stdexcept>

#include "platform/Log.h"
#include "platform/WavFile.h"

namespace platform {

// Builds clips from interleaved float samples and converts them back to WAV data. Both ways of
// making a clip run the same checks, which throw std::invalid_argument for a bad channel count,
// sample rate or sample total. Loading from disk turns such exceptions into a log entry and a null
// result.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (channels < 1 || channels > 8)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels (1 to 8 allowed)");
  if (frequency < 1 || frequency > 384000)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(frequency) +
                                " out of range");
  // The channel check above keeps this division from being by 0. Seven samples in 2 channels leave
  // 1 over and are refused, while an empty vector passes.
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(samples.size()) +
                                " samples are not whole frames of " + std::to_string(channels) + " channels");
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  // Catches WavError from the reader as well as the argument errors of Create, so callers need
  // only test for null.
  try {
    WavData wav = WavFile::Read(path);
    return Create(path.stem().string(), std::move(wav.samples), wav.channels, wav.frequency);
  } catch (const std::exception& e) {
    Log::Error("Cannot load audio clip: {}", e.what());
    return nullptr;
  }
}

WavData AudioClip::ToWav() const { return WavData{channels_, frequency_, samples_}; }

}  // namespace platform
