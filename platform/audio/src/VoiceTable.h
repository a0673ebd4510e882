// SPDX-License-Identifier: MIT
// The sounds playing now, shared by the main thread (sources start, change and stop them) and the
// output (the audio thread mixes them, or the silent backend moves them on by frame time). One
// mutex guards the table; every operation holds it briefly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixerGroup.h"

namespace platform {

using VoiceId = std::uint64_t;  // 0 is "none"; ids are never reused

struct VoiceSettings {
  float gain = 1.f;
  float pitch = 1.f;
  bool loop = false;
  std::shared_ptr<const AudioMixerGroup> group;
};

struct VoiceStatus {
  bool finished = false;  // reached the end of a clip that does not loop
  bool paused = false;
  double frame = 0.0;  // play position in the clip's sample frames
};

class VoiceTable {
 public:
  VoiceId Start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings, double startFrame);
  void Stop(VoiceId id);
  void Change(VoiceId id, const VoiceSettings& settings);
  void SetPaused(VoiceId id, bool paused);
  void Seek(VoiceId id, double frame);
  /// Empty once the voice was stopped or removed.
  std::optional<VoiceStatus> Status(VoiceId id) const;
  std::size_t Count() const;

  /// Moves every playing voice on by `seconds` of playing time, without sound.
  void Advance(double seconds);
  /// Mixes the playing voices into `out` (`frames` interleaved frames of `channels` at `rate`
  /// frames per second; overwritten) and moves them on.
  void Render(float* out, int frames, int channels, int rate);
  /// Drops voices that finished; returns how many.
  std::size_t RemoveFinished();

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double frame;
    bool paused = false;
    bool finished = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static void MoveOn(Voice& v, double frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace platform
