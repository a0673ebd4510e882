// SPDX-License-Identifier: MIT
// The default sound device through SDL: its callback mixes the voice table on the audio thread.
#pragma once

#include <memory>
#include <string>

namespace platform {

class VoiceTable;

class SdlAudioOutput {
 public:
  /// Null (with `error` set) when no device can be opened.
  static std::unique_ptr<SdlAudioOutput> Open(VoiceTable& voices, std::string& error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }

 private:
  explicit SdlAudioOutput(VoiceTable& voices) : voices_(voices) {}
  static void Callback(void* self, unsigned char* stream, int bytes);

  VoiceTable& voices_;
  unsigned int device_ = 0;
  int rate_ = 0;
  int channels_ = 0;
};

}  // namespace platform
