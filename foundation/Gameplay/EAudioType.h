// SPDX-License-Identifier: MIT
// The sound kinds the game plays.
#pragma once

#include <cstdint>

// Numbers the kinds of sound that both ISoundService::Play and IMusicService::Play take, so
// effects and music share one list. The values are written out, so reordering the entries changes
// no number, and a zero-initialised EAudioType is None.
enum class EAudioType : std::int32_t {
  None = 0,
  ButtonClick = 1,
  PlayerHit = 2,
  ShieldHit = 3,
  DieWithExplosion = 4,
  PropCollide = 5,
  RocketFly = 6,
  RocketExplosion = 7,
  BreakingGlass = 8,
  CollideGlass = 9,
  HitCar = 10,
  SignalingOfCar = 11,
  FillingSkinProgress = 12,
  AvailableItem = 13,
  BreakingWalls = 14,
  OpenInGameShop = 15,
  CloseInGameShop = 16,
  BuyButtonClick = 17,
  EndLevel = 18,
  GetLevelItem = 19,
  BossFightTitleShowing = 20,
  HelicopterFlying = 21,
  ExplosionHelicopter = 22,
  SpawnUnitInPortal = 23,
  PlayerHitRocket = 24,
  Jump = 25,
  JumpEnd = 26,
  MenuMusic = 27,
  LevelMusic = 28,
  InGameShopMusic = 29,
  BossFightLevelMusic = 30,
  Wind = 31,
};
