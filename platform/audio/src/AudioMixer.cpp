// SPDX-License-Identifier: MIT
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

// Keeps a tree of groups under one root, and a map from parameter names to the groups whose
// decibel volume they control. The root is made in the constructor, so groups added without a
// parent have one to hang from. Setting or reading a parameter goes straight to its group's
// volume; the mixer holds no second copy. Mistakes in setup throw, but an unknown parameter in
// SetFloat or GetFloat just returns false.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(this, "Master", nullptr)));
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
  auto mixer = std::make_shared<AudioMixer>(std::move(name));
  mixer->ExposeVolume("Master.Volume", mixer->Master());
  mixer->ExposeVolume("SFX.Volume", mixer->AddGroup("SFX"));
  mixer->ExposeVolume("Music.Volume", mixer->AddGroup("Music"));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
  // Names are unique across the whole mixer, not per parent, because FindGroup searches one flat
  // list.
  if (FindGroup(name)) throw std::invalid_argument("mixer '" + name_ + "' already has a group '" + name + "'");
  if (!parent) parent = Master();
  // Gains multiply up the parent chain, so a foreign parent would let another mixer's volumes
  // scale this group.
  if (parent->Mixer() != this)
    throw std::invalid_argument("group '" + parent->Name() + "' is not in mixer '" + name_ + "'");
  groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(this, std::move(name), std::move(parent))));
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->Name() == name) return g;
  return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  if (!group || group->Mixer() != this)
    throw std::invalid_argument("the group of '" + parameter + "' is not in mixer '" + name_ + "'");
  if (parameters_.contains(parameter))
    throw std::invalid_argument("mixer '" + name_ + "' already exposes '" + parameter + "'");
  parameters_.emplace(std::move(parameter), group);
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const {
  const auto it = parameters_.find(parameter);
  return it == parameters_.end() ? nullptr : it->second.get();
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
  AudioMixerGroup* group = Exposed(parameter);
  // NaN is refused here because SetVolumeDb drops it silently and the caller would be told true.
  if (!group || std::isnan(dB)) return false;
  group->SetVolumeDb(dB);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const AudioMixerGroup* group = Exposed(parameter);
  if (!group) return false;
  value = group->VolumeDb();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.f); }

float AudioMixer::DecibelsToLinear(float dB) {
  // Written as a negated test so that NaN also gives silence. At the floor the gain is exactly 0.
  if (!(dB > kMinDecibels)) return 0.f;
  // 0 dB gives 1 and 20 dB gives 10.
  return std::pow(10.f, dB / 20.f);
}

float AudioMixer::LinearToDecibels(float gain) {
  // Keeps zero, negative and NaN gains away from log10.
  if (!(gain > 0.f)) return kMinDecibels;
  return std::max(kMinDecibels, 20.f * std::log10(gain));
}

}  // namespace platform
