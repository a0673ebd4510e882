// SPDX-License-Identifier: MIT
#include "gameplay/Game/Audio/AudioConfig.h"

#include "platform/Assets.h"
#include "platform/AudioSystem.h"
#include "platform/Log.h"

// Gives the sound kinds their names for the type system, finds the settings entry of a kind and
// loads its clips on first request. AudioController goes from Find to LoadedClips, so the files of
// a kind are not read until that kind is first asked for. A new kind needs its own Value line here
// to have a name.
void Describe(platform::EnumBuilder<EAudioType>& e) {
  e.Name("Game.Audio.EAudioType", "Game")
      .Value("None", EAudioType::None)
      .Value("ButtonClick", EAudioType::ButtonClick)
      .Value("PlayerHit", EAudioType::PlayerHit)
      .Value("ShieldHit", EAudioType::ShieldHit)
      .Value("DieWithExplosion", EAudioType::DieWithExplosion)
      .Value("PropCollide", EAudioType::PropCollide)
      .Value("RocketFly", EAudioType::RocketFly)
      .Value("RocketExplosion", EAudioType::RocketExplosion)
      .Value("BreakingGlass", EAudioType::BreakingGlass)
      .Value("CollideGlass", EAudioType::CollideGlass)
      .Value("HitCar", EAudioType::HitCar)
      .Value("SignalingOfCar", EAudioType::SignalingOfCar)
      .Value("FillingSkinProgress", EAudioType::FillingSkinProgress)
      .Value("AvailableItem", EAudioType::AvailableItem)
      .Value("BreakingWalls", EAudioType::BreakingWalls)
      .Value("OpenInGameShop", EAudioType::OpenInGameShop)
      .Value("CloseInGameShop", EAudioType::CloseInGameShop)
      .Value("BuyButtonClick", EAudioType::BuyButtonClick)
      .Value("EndLevel", EAudioType::EndLevel)
      .Value("GetLevelItem", EAudioType::GetLevelItem)
      .Value("BossFightTitleShowing", EAudioType::BossFightTitleShowing)
      .Value("HelicopterFlying", EAudioType::HelicopterFlying)
      .Value("ExplosionHelicopter", EAudioType::ExplosionHelicopter)
      .Value("SpawnUnitInPortal", EAudioType::SpawnUnitInPortal)
      .Value("PlayerHitRocket", EAudioType::PlayerHitRocket)
      .Value("Jump", EAudioType::Jump)
      .Value("JumpEnd", EAudioType::JumpEnd)
      .Value("MenuMusic", EAudioType::MenuMusic)
      .Value("LevelMusic", EAudioType::LevelMusic)
      .Value("InGameShopMusic", EAudioType::InGameShopMusic)
      .Value("BossFightLevelMusic", EAudioType::BossFightLevelMusic)
      .Value("Wind", EAudioType::Wind);
}

namespace Game::Audio {

// Const for callers, yet the first call fills the cache. Nothing locks it, so calls must not
// overlap on different threads.
const std::vector<std::shared_ptr<platform::AudioClip>>& AudioInfo::LoadedClips() const {
  if (loaded_) return clips_;
  // Set before the loop, so loading is tried once. A kind whose clips all fail keeps an empty list
  // and does not read the files or log the errors again at each play.
  loaded_ = true;
  // Failed paths leave no gap: if the second of three fails, clips_ holds two entries and index 1
  // is the clip of the third path.
  for (const std::string& path : Clips) {
    std::shared_ptr<platform::AudioClip> clip;
    try {
      clip = platform::AudioClip::LoadWav(platform::Assets::Resolve(path));
    } catch (const platform::AssetError& e) {
      platform::Log::Error("AudioConfig: clip path '{}' refused: {}", path, e.what());
    }
    // LoadWav has logged why a file could not be read; the kind plays its other clips.
    if (clip != nullptr) clips_.push_back(std::move(clip));
  }
  return clips_;
}

std::shared_ptr<AudioConfig> AudioConfig::Load() { return platform::Resources::Load<AudioConfig>(ResourcePath); }

std::shared_ptr<platform::AudioMixer> AudioConfig::Mixer() const {
  // The fallback is looked up on each call and not stored, so it follows the current engine.
  return mixer_ != nullptr ? mixer_ : platform::AudioSystem::Current().Mixer();
}

// The result points into AudioInfoList, so adding or removing entries can invalidate it.
const AudioInfo* AudioConfig::Find(EAudioType type) const {
  for (const AudioInfo& info : AudioInfoList)
    if (info.AudioType == type) return &info;
  return nullptr;
}

}  // namespace Game::Audio
