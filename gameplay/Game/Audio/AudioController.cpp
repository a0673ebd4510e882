// SPDX-License-Identifier: MIT
#include "gameplay/Game/Audio/AudioController.h"

#include "platform/Engine.h"
#include "platform/Sequence.h"

namespace Game::Audio {

// Plays one-shot effects and runs two music sources, one for the level playlist and one for a
// chosen piece. The playlist drives itself: PlayNextLevelClip starts a clip and a timed step of
// the same length, whose callback goes through PlayLevelMusicLoop to the next clip.
// PlaySpecificMusic pauses both the playlist source and that step, and
// UnPauseMusicLoopAndPauseSpecific sets both going again. The on/off switches act on the mixer,
// not on the sources.
AudioController::AudioController(AudioConfig& config) : config_(config) {
  // Effects and music stay off until the saved settings are applied at the end of loading.
  SetSFXAudioOn(false);
  SetMusicAudioOn(false);
}

AudioController::~AudioController() {
  // The pending playlist step calls back into this controller.
  if (platform::Engine::Exists() && musicLoopTween_.IsActive()) musicLoopTween_.Kill();
}

void AudioController::SetSFXAudioOn(bool isOn) {
  if (auto mixer = config_.Mixer()) mixer->SetFloat(SfxVolumeParameter, isOn ? OnDecibels : OffDecibels);
}

void AudioController::SetMusicAudioOn(bool isOn) {
  if (auto mixer = config_.Mixer()) mixer->SetFloat(MusicVolumeParameter, isOn ? OnDecibels : OffDecibels);
}

bool AudioController::TryGetClipByType(EAudioType type, std::shared_ptr<platform::AudioClip>& clip) {
  clip.reset();
  const AudioInfo* info = config_.Find(type);
  if (info == nullptr) return false;
  const auto& clips = info->LoadedClips();
  if (clips.empty()) return false;
  // Both bounds are inclusive, so three clips give 0 to 2. The empty check above keeps size() - 1
  // from wrapping round to a huge index.
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  clip = clips[pick(random_)];
  return true;
}

bool AudioController::TryGetClipsByType(EAudioType type,
                                        std::vector<std::shared_ptr<platform::AudioClip>>& clips) const {
  clips.clear();
  const AudioInfo* info = config_.Find(type);
  if (info == nullptr || info->LoadedClips().empty()) return false;
  clips = info->LoadedClips();
  return true;
}

void AudioController::PlaySFX(EAudioType type) {
  std::shared_ptr<platform::AudioClip> clip;
  if (!TryGetClipByType(type, clip)) return;
  if (platform::AudioSource* source = sfxAS_.Get()) source->PlayOneShot(std::move(clip));
}

void AudioController::PlayLevelMusicLoop() {
  if (platform::AudioSource* specific = specificMusicAS_.Get()) specific->Pause();
  PlayNextLevelClip();
}

void AudioController::PlayNextLevelClip() {
  std::vector<std::shared_ptr<platform::AudioClip>> clips;
  if (!TryGetClipsByType(EAudioType::LevelMusic, clips)) return;
  // Moves on by one and wraps at the end: with three clips, index 2 is followed by 0. A single
  // clip repeats.
  currentLevelClipIndex_ =
      currentLevelClipIndex_ + 1 >= static_cast<int>(clips.size()) ? 0 : currentLevelClipIndex_ + 1;
  currentMusicClip_ = clips[static_cast<std::size_t>(currentLevelClipIndex_)];
  isLevelMusicPlaying_ = true;
  if (platform::AudioSource* music = musicAS_.Get()) {
    music->Stop();
    music->SetClip(currentMusicClip_);
    // The clip must not loop by itself, since the timed step below starts the next one.
    music->SetLoop(false);
    music->Play();
  }
  // A direct call can arrive while a step is still waiting. Left alive, the old step would also
  // fire and cut the new clip short.
  if (platform::Engine::Exists() && musicLoopTween_.IsActive()) musicLoopTween_.Kill();
  // The sources play on the real clock; a delay on game time would leave the music silent for
  // the rest of a pause, and for longer than the clip in slow motion.
  musicLoopTween_ = platform::Sequence::Create()
                        .AppendInterval(currentMusicClip_->Length())
                        .AppendCallback([this] {
                          musicLoopTween_ = platform::Tween();  // this step is over: nothing to kill
                          PlayLevelMusicLoop();
                        })
                        .SetUpdate(platform::Clock::Real);
}

void AudioController::PlaySpecificMusic(EAudioType type) {
  isLevelMusicPlaying_ = false;
  if (platform::AudioSource* music = musicAS_.Get()) music->Pause();
  // The step waits along with the source. If it ran on, its callback would start level music over
  // the specific piece.
  if (musicLoopTween_.IsActive()) musicLoopTween_.Pause();
  std::shared_ptr<platform::AudioClip> clip;
  if (!TryGetClipByType(type, clip)) return;
  if (platform::AudioSource* specific = specificMusicAS_.Get()) {
    specific->SetClip(std::move(clip));
    specific->SetLoop(false);
    specific->Play();
  }
}

void AudioController::UnPauseMusicLoopAndPauseSpecific() {
  isLevelMusicPlaying_ = true;
  if (platform::AudioSource* music = musicAS_.Get()) music->Play();
  if (platform::AudioSource* specific = specificMusicAS_.Get()) specific->Pause();
  if (musicLoopTween_.IsActive()) musicLoopTween_.Play();
}

// Sets the volume of the sources, which is separate from the mixer parameter: a change made while
// music is switched off does not switch it on.
void AudioController::ChangeMusicVolume(float volume) {
  if (platform::AudioSource* music = musicAS_.Get()) music->SetVolume(volume);
  if (platform::AudioSource* specific = specificMusicAS_.Get()) specific->SetVolume(volume);
}

}  // namespace Game::Audio
