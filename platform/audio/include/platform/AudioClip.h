// SPDX-License-Identifier: MIT
// A sound: interleaved float samples with their channel count and rate. Clips never change once
// made, so sources and the audio thread share them through shared_ptr.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WavData;

class AudioClip {
 public:
  /// Throws std::invalid_argument for 0 or more than 8 channels, a rate outside 1..384000, or a
  /// sample count that is not a whole number of frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  /// A clip from a WAV file, named after the file's stem; null (with an error in the log) when the
  /// file cannot be read or is not a WAV file this reader understands.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  /// Sample frames per second.
  int Frequency() const { return frequency_; }
  /// Sample frames (one sample per channel each).
  int Samples() const { return static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_)); }
  /// Seconds.
  float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency_); }
  /// Interleaved, in [-1, 1].
  const std::vector<float>& Data() const { return samples_; }

  /// The clip as WavData (for WavFile::Write16).
  WavData ToWav() const;

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

}  // namespace platform
