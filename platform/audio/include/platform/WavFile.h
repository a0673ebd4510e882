// SPDX-License-Identifier: MIT
// RIFF/WAVE files: reads integer PCM of 8, 16, 24 or 32 bits and 32-bit float; writes 16-bit PCM.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A file that is not a WAV file this reader understands; the message says why.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WavData {
  int channels = 1;
  /// Sample frames per second.
  int frequency = 22050;
  /// Interleaved, in [-1, 1].
  std::vector<float> samples;
};

class WavFile {
 public:
  /// Throws WavError.
  static WavData Decode(std::string_view bytes);
  /// Throws WavError, with the file's name in the message.
  static WavData Read(const std::filesystem::path& path);
  /// 16-bit PCM; samples are clamped to [-1, 1].
  static std::string Encode16(const WavData& data);
  /// Writes Encode16's bytes; throws WavError when the file cannot be written.
  static void Write16(const std::filesystem::path& path, const WavData& data);
};

}  // namespace platform
