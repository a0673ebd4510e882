// SPDX-License-Identifier: MIT
#include "VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Frame lengths add up in floating point; a voice this close to its end has reached it.
constexpr double kEndSlack = 1e-3;
}  // namespace

VoiceId VoiceTable::Start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings, double startFrame) {
  std::lock_guard lock(mutex_);
  const VoiceId id = nextId_++;
  // Read before the next line moves `clip` away.
  const double frames = clip->Samples();
  Voice v{id, std::move(clip), std::move(settings), std::clamp(startFrame, 0.0, frames)};
  // A clip without frames starts out finished, so Render never reads its empty data and MoveOn
  // never takes a remainder by 0.
  v.finished = frames <= 0.0;
  voices_.push_back(std::move(v));
  return id;
}

// The caller must hold mutex_. The pointer is good only until voices_ gains or loses an element.
VoiceTable::Voice* VoiceTable::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const {
  for (const auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// An unknown id is ignored here and in Change, SetPaused and Seek, so sources may pass ids of
// voices already dropped.
void VoiceTable::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void VoiceTable::Change(VoiceId id, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings = settings;
}

void VoiceTable::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceTable::Seek(VoiceId id, double frame) {
  std::lock_guard lock(mutex_);
  // A finished voice cannot be revived by seeking; it has to be started again.
  if (Voice* v = Find(id); v && !v->finished)
    v->frame = std::clamp(frame, 0.0, static_cast<double>(v->clip->Samples()));
}

std::optional<VoiceStatus> VoiceTable::Status(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  if (!v) return std::nullopt;
  // Returned as a copy, because the audio thread may move the voice as soon as the lock is
  // released.
  return VoiceStatus{v->finished, v->paused, v->frame};
}

std::size_t VoiceTable::Count() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void VoiceTable::MoveOn(Voice& v, double frames) {
  const double length = v.clip->Samples();
  v.frame += frames;
  if (v.frame + kEndSlack < length) return;
  if (v.settings.loop) {
    // Keeps the overshoot so the loop stays in time: in a clip of 100 frames, 98 plus 5 wraps to
    // 3.
    v.frame = std::fmod(v.frame, length);
    // A position just short of the end, such as 99.9995 of 100, gets here through the slack and is
    // unchanged by fmod, so it is set to the start.
    if (length - v.frame <= kEndSlack) v.frame = 0.0;
  } else {
    v.frame = length;
    v.finished = true;
  }
}

void VoiceTable::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  std::lock_guard lock(mutex_);
  // Half a second of a 44100 Hz clip at pitch 2 moves 44100 frames.
  for (auto& v : voices_)
    if (!v.paused && !v.finished) MoveOn(v, seconds * v.clip->Frequency() * v.settings.pitch);
}

void VoiceTable::Render(float* out, int frames, int channels, int rate) {
  // Voices are added on top of each other below, so the buffer must start at zero.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.f);
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    // At pitch 0 the position would not move and one sample value would repeat as a constant
    // offset, so the voice is skipped.
    if (v.paused || v.finished || !(v.settings.pitch > 0.f)) continue;
    const AudioClip& clip = *v.clip;
    const float* data = clip.Data().data();
    const int clipChannels = clip.Channels();
    const int length = clip.Samples();
    // Read once per voice and call, so a mixer change is heard from the next buffer on.
    const float gain = v.settings.gain * (v.settings.group ? v.settings.group->EffectiveGain() : 1.f);
    // A 22050 Hz clip at pitch 1 moves half a frame per output frame at 44100 Hz.
    const double step = static_cast<double>(clip.Frequency()) * v.settings.pitch / rate;
    for (int i = 0; i < frames && !v.finished; ++i) {
      // Linear interpolation between the two frames around the play position.
      const int at = static_cast<int>(v.frame);
      const float frac = static_cast<float>(v.frame - at);
      // After the last frame a looping clip blends into its first, while others blend towards
      // silence.
      const int next = at + 1 < length ? at + 1 : (v.settings.loop ? 0 : -1);
      for (int c = 0; c < channels; ++c) {
        // Output channels beyond the clip's repeat its last one, so a mono clip sounds on both
        // sides of a stereo output.
        const int source = std::min(c, clipChannels - 1);
        const float a = data[static_cast<std::size_t>(at) * clipChannels + source];
        const float b = next >= 0 ? data[static_cast<std::size_t>(next) * clipChannels + source] : 0.f;
        out[static_cast<std::ptrdiff_t>(i) * channels + c] += gain * (a + (b - a) * frac);
      }
      MoveOn(v, step);
    }
  }
  // Limited only after the sum, as two voices at 0.8 reach 1.6 together.
  for (float* p = out; p != out + static_cast<std::ptrdiff_t>(frames) * channels; ++p) *p = std::clamp(*p, -1.f, 1.f);
}

std::size_t VoiceTable::RemoveFinished() {
  std::lock_guard lock(mutex_);
  return std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

}  // namespace platform
