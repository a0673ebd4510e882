// SPDX-License-Identifier: MIT
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "VoiceTable.h"
#include "platform/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {
namespace {
// Turns a component's calls into voices in the audio system's table, holding their ids: one for
// the main clip and a list for one-shots. Setters store the value and then push fresh settings to
// the held voices, so a change is heard in the middle of a sound. Starting a sound creates the
// audio system if needed, whereas stopping, changing and querying only look for an existing one.
// An id can outlive its voice, because finished voices are dropped by the frame hook without
// telling the source.
constexpr float kMaxPitch = 3.f;

// NaN needs its own test because std::clamp would let it through. The setters pass the current
// value as fallback, so NaN changes nothing.
float Clamped(float v, float lo, float hi, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, lo, hi); }
}  // namespace

AudioSource::~AudioSource() { StopVoices(true); }

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  // A volume of 0.5 with a scale of 0.4 gives a voice gain of 0.2, before any group gain.
  return VoiceSettings{volume_ * volumeScale, pitch_, loop, group_};
}

// A finished voice counts as dead even while it still waits in the table to be dropped.
bool AudioSource::Alive(std::uint64_t voice) const {
  if (voice == 0) return false;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return false;
  const auto status = audio->Voices().Status(voice);
  return status && !status->finished;
}

void AudioSource::Refresh() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  VoiceTable& voices = audio->Voices();
  if (main_) voices.Change(main_, Settings(1.f, loop_));
  // One-shots are sent loop = false, so SetLoop cannot make them repeat.
  for (const auto& shot : oneShots_) voices.Change(shot.voice, Settings(shot.volumeScale, false));
}

void AudioSource::StopVoices(bool oneShotsToo) {
  AudioSystem* audio = AudioSystem::Find();
  if (audio && main_) audio->Voices().Stop(main_);
  main_ = 0;
  mainClip_.reset();
  if (!oneShotsToo) return;
  if (audio)
    for (const auto& shot : oneShots_) audio->Voices().Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  StopVoices(false);
  clip_ = std::move(clip);
  startTime_ = 0.f;
  // The flag covers one-shots too. Clearing it while some are held would leave them paused, since
  // UnPause returns early when it is false.
  if (oneShots_.empty()) paused_ = false;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Refresh();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.f, 1.f, volume_);
  Refresh();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, 0.f, kMaxPitch, pitch_);
  Refresh();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  group_ = std::move(group);
  Refresh();
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("The audio source on '{}' is disabled and cannot play", GetGameObject().Name());
    return;
  }
  // Resumes only if the paused main voice still exists; otherwise a new one starts below.
  if (paused_ && Alive(main_)) {
    UnPause();
    return;
  }
  UnPause();  // one-shots paused with the source go on as well
  StopVoices(false);
  VoiceTable& voices = AudioSystem::Current().Voices();
  // Seconds become clip frames: 1.5 s at 44100 Hz is frame 66150.
  main_ = voices.Start(clip_, Settings(1.f, loop_), static_cast<double>(startTime_) * clip_->Frequency());
  mainClip_ = clip_;
  startTime_ = 0.f;
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Find();
  paused_ = true;
  if (!audio) return;
  if (main_) audio->Voices().SetPaused(main_, true);
  for (const auto& shot : oneShots_) audio->Voices().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  if (main_) audio->Voices().SetPaused(main_, false);
  for (const auto& shot : oneShots_) audio->Voices().SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  StopVoices(true);
  paused_ = false;
  startTime_ = 0.f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot on '{}' was given no clip", GetGameObject().Name());
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("The audio source on '{}' is disabled and cannot play", GetGameObject().Name());
    return;
  }
  // Dead ids are cleared out here, which keeps the list from growing with each shot fired.
  std::erase_if(oneShots_, [this](const OneShot& shot) { return !Alive(shot.voice); });
  // There is no upper limit, so a scale above 1 can make a shot louder than the source's volume.
  // NaN counts as 1.
  const float scale = std::isnan(volumeScale) ? 1.f : std::max(0.f, volumeScale);
  const VoiceId voice = AudioSystem::Current().Voices().Start(std::move(clip), Settings(scale, false), 0.0);
  oneShots_.push_back({voice, scale});
}

bool AudioSource::IsPlaying() const {
  if (paused_) return false;
  if (Alive(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const OneShot& shot) { return Alive(shot.voice); });
}

float AudioSource::Time() const {
  AudioSystem* audio = AudioSystem::Find();
  if (audio && main_ && mainClip_) {
    if (const auto status = audio->Voices().Status(main_); status && !status->finished)
      return static_cast<float>(status->frame / mainClip_->Frequency());
  }
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  if (!clip_ || std::isnan(seconds)) return;
  const float t = std::clamp(seconds, 0.f, clip_->Length());
  AudioSystem* audio = AudioSystem::Find();
  // A live voice moves at once. With none, or a finished one, the time is kept for the next Play.
  if (audio && Alive(main_)) {
    audio->Voices().Seek(main_, static_cast<double>(t) * mainClip_->Frequency());
    return;
  }
  startTime_ = t;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// Stop also clears the pause flag and the stored start time, so enabling again begins afresh.
void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
