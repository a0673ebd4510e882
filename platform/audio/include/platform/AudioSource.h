// SPDX-License-Identifier: MIT
// A component that plays clips: one main clip (Play, Pause, UnPause, Stop, loop, time) and any
// number of overlapping one-shots (PlayOneShot). Volume and pitch apply to both; the output group
// routes both through a mixer. Playback runs on the real clock (AudioSystem::kClock), so a
// source keeps playing while the game's time scale is 0.
//
// With PlayOnAwake, enabling the component (with its object) plays the clip, as for an ambient
// loop. Disabling the component or deactivating its object stops it; destroying it stops its
// sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixerGroup.h"
#include "platform/Component.h"

namespace platform {

struct VoiceSettings;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  /// Another clip stops the main clip (one-shots play on).
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  /// 0 to 1.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  /// Playback speed factor, 0 to 3 (1 is the clip's own rate; 0 holds the position).
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  /// Null: straight to the output, past every mixer.
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
  /// Plays the clip each time the source becomes enabled; off by default.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  /// Plays the clip from the start (or from the time set while stopped); a paused source
  /// continues where it was instead. Nothing without a clip; a disabled source logs a warning.
  void Play();
  /// Pauses the main clip and the one-shots.
  void Pause();
  /// Continues after Pause; nothing when not paused.
  void UnPause();
  /// Stops the main clip and the one-shots; the time goes back to 0.
  void Stop();
  /// Plays `clip` once on top of whatever plays, at Volume() x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

  /// The main clip or a one-shot is playing (not paused, not at its end).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  /// The main clip's play position in seconds (0 when stopped, unless set).
  float Time() const;
  /// Moves the main clip's play position (clamped to the clip); while stopped, the next Play
  /// starts there.
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    std::uint64_t voice;
    float volumeScale;
  };
  VoiceSettings Settings(float volumeScale, bool loop) const;
  void Refresh();
  bool Alive(std::uint64_t voice) const;
  void StopVoices(bool oneShotsToo);

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> group_;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool paused_ = false;
  float startTime_ = 0.f;  // where the next Play starts
  std::uint64_t main_ = 0;
  std::shared_ptr<const AudioClip> mainClip_;  // the clip main_ plays
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
