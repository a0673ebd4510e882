// SPDX-License-Identifier: MIT
// The game's sound service: a random clip per sound kind, effects on the shared effects source,
// the level-music playlist, "specific" music (boss fight, in-game shop) in place of it, and the
// effects and music switches as the mixer's "SFX.Volume" and "Music.Volume" (dB). Lives in the
// project context for the whole run. Main thread.
//
// The playlist moves to its next clip on the real clock, as the sources play: pauses and slow
// motion leave no silent gap between clips.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "foundation/Gameplay/IMusicService.h"
#include "foundation/Gameplay/ISoundService.h"
#include "gameplay/Game/Audio/AudioConfig.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Ctor.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace Game::Audio {

namespace detail {
// ISoundService and IMusicService both declare SetState and Play; each gets its own meaning here.
class SoundServicePart : public ISoundService {
 public:
  void SetState(bool isOn) final { SetSoundServiceState(isOn); }
  void Play(EAudioType type) final { PlaySoundServiceType(type); }

 protected:
  virtual void SetSoundServiceState(bool isOn) = 0;
  virtual void PlaySoundServiceType(EAudioType type) = 0;
};
class MusicServicePart : public IMusicService {
 public:
  void SetState(bool isOn) final { SetMusicServiceState(isOn); }
  void Play(EAudioType type) final { PlayMusicServiceType(type); }

 protected:
  virtual void SetMusicServiceState(bool isOn) = 0;
  virtual void PlayMusicServiceType(EAudioType type) = 0;
};
}  // namespace detail

class AudioController : public detail::SoundServicePart, public detail::MusicServicePart {
 public:
  static constexpr const char* SfxVolumeParameter = "SFX.Volume";
  static constexpr const char* MusicVolumeParameter = "Music.Volume";
  static constexpr float OnDecibels = 0.f;
  static constexpr float OffDecibels = -80.f;

  using InjectCtor = platform::Ctor<AudioConfig&>;
  /// Mutes effects and music until the saved settings are applied.
  explicit AudioController(AudioConfig& config);
  ~AudioController() override;
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  void SetSFXAudioOn(bool isOn);
  void SetMusicAudioOn(bool isOn);

  /// A clip of the first entry of the type, drawn at random; false when that entry is missing
  /// or has no clips (later entries of the type are never looked at).
  bool TryGetClipByType(EAudioType type, std::shared_ptr<platform::AudioClip>& clip);
  /// The whole clip list of the first entry of the type; false as above.
  bool TryGetClipsByType(EAudioType type, std::vector<std::shared_ptr<platform::AudioClip>>& clips) const;

  /// A random clip of the type, played once on the effects source; nothing when there is none.
  void PlaySFX(EAudioType type);

  /// Pauses the specific music and plays the next clip of the level-music playlist (in list
  /// order, wrapping), then the next one when it ends, for ever.
  void PlayLevelMusicLoop();
  /// Pauses the playlist (where it is) and plays a random clip of the type once.
  void PlaySpecificMusic(EAudioType type);
  /// Continues the playlist where it was paused and pauses the specific music.
  void UnPauseMusicLoopAndPauseSpecific();
  /// 0 to 1, on the level-music and the specific-music sources (each only if it exists).
  void ChangeMusicVolume(float volume);

  bool IsLevelMusicPlaying() const { return isLevelMusicPlaying_; }
  const std::shared_ptr<platform::AudioClip>& CurrentMusicClip() const { return currentMusicClip_; }

  void SetMusicAudioSource(platform::Ref<platform::AudioSource> source) { musicAS_ = source; }
  void SetSFXAudioSource(platform::Ref<platform::AudioSource> source) { sfxAS_ = source; }
  void SetSpecificMusicAudioSource(platform::Ref<platform::AudioSource> source) { specificMusicAS_ = source; }

  // ISoundService::SetState switches effects, ISoundService::Play is PlaySFX;
  // IMusicService::SetState switches music, IMusicService::Play does nothing.
  using detail::SoundServicePart::Play;
  using detail::SoundServicePart::SetState;

 protected:
  void SetSoundServiceState(bool isOn) override { SetSFXAudioOn(isOn); }
  void PlaySoundServiceType(EAudioType type) override { PlaySFX(type); }
  void SetMusicServiceState(bool isOn) override { SetMusicAudioOn(isOn); }
  void PlayMusicServiceType(EAudioType /*type*/) override {}

 private:
  void PlayNextLevelClip();

  AudioConfig& config_;
  platform::Ref<platform::AudioSource> musicAS_;
  platform::Ref<platform::AudioSource> specificMusicAS_;
  platform::Ref<platform::AudioSource> sfxAS_;
  std::shared_ptr<platform::AudioClip> currentMusicClip_;
  platform::Tween musicLoopTween_;
  bool isLevelMusicPlaying_ = false;
  int currentLevelClipIndex_ = -1;
  std::mt19937 random_{0x5eed};
};

}  // namespace Game::Audio
