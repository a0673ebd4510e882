// SPDX-License-Identifier: MIT
// The current engine's sound output: the voices that sources play, the game's mixer, and the
// backend that turns voices into sound.
//
// Sound runs on the real clock (kClock): a playing voice moves on by real (unscaled) time, also
// while Time::TimeScale is 0. The silent backend (headless, the default) moves voices on by each
// frame's real length at the start of the frame, so that IsPlaying and the end of a
// clip come exactly as they would with sound; the SDL device backend mixes them on the audio
// thread. Either way, voices that reached their end are dropped once per frame.
//
// There is one per engine, made on first use and gone with the engine.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"

namespace platform {

enum class AudioBackend {
  Silent,     // no sound; voices move on by frame time
  SdlDevice,  // the default sound device through SDL
};

class VoiceTable;
class SdlAudioOutput;

class AudioSystem {
 public:
  /// The order of the frame hook (Input phase, after the touches) that moves voices on.
  static constexpr int kFrameHookOrder = -900;
  /// The clock every source plays on: sounds keep their pitch and pace in slow motion and pause.
  static constexpr Clock kClock = Clock::Real;

  /// The current engine's system, made on first use with the silent backend (needs an engine).
  static AudioSystem& Current();
  /// The current engine's system if it was made, else null.
  static AudioSystem* Find();

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Switches the output; playing voices carry on. SdlDevice opens the default sound device;
  /// when it cannot, an error goes to the log, the silent backend stays, and the result is false.
  bool UseBackend(AudioBackend backend);
  AudioBackend Backend() const { return backend_; }

  /// The game's mixer (AudioMixer::CreateDefault): groups "Master", "SFX" and "Music", parameters
  /// "Master.Volume", "SFX.Volume" and "Music.Volume".
  const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }

  /// Voices that exist now (playing, paused, or finished since the last frame).
  std::size_t VoiceCount() const;
  /// Mixes the playing voices into `out` (interleaved frames of `channels` at `rate` frames per
  /// second, overwritten) and moves them on: what the device backend does on the audio thread.
  /// For offline rendering; not together with a running device.
  void Render(std::span<float> out, int channels, int rate);

 private:
  friend class AudioSource;
  VoiceTable& Voices() { return *voices_; }
  AudioSystem();
  void FrameUpdate();

  std::unique_ptr<VoiceTable> voices_;
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<SdlAudioOutput> device_;  // after voices_: closed before them
  AudioBackend backend_ = AudioBackend::Silent;
};

}  // namespace platform
