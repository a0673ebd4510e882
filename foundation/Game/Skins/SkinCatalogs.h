// SPDX-License-Identifier: MIT
// The three skin catalogs: settings assets that map a skin id to the object template of the
// skin ("Game/Weapons/" + the row's object name, and likewise "Game/Hands/", "Game/Trails/").
// Bound in the project context by SkinsDataInstaller, so every consumer gets the same ones.
// An id that no row has, or an empty id, is logged and answers no template (""), as does a
// row whose template file is missing or an empty catalog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TypeOf.h"

namespace Game::Skins {

/// One row: a skin id as the data tables and the progress record use it, and the name of the
/// object template that shows it.
struct SkinData {
  std::string id;
  std::string objectName;

  const std::string& ID() const { return id; }
  const std::string& ObjectName() const { return objectName; }

  static void Describe(platform::ClassBuilder<SkinData>& c);
};

class WeaponSkinData {
 public:
  static constexpr std::string_view kFolder = "Game/Weapons/";
  std::vector<SkinData> skinDatas;
  /// The weapon template for the id (its root carries the weapon component); "" for none.
  std::string GetWeaponController(std::string_view id) const;
  static void Describe(platform::ClassBuilder<WeaponSkinData>& c);
};

class HandSkinData {
 public:
  static constexpr std::string_view kFolder = "Game/Hands/";
  std::vector<SkinData> handSkinDatas;
  std::string GetHandObject(std::string_view id) const;
  static void Describe(platform::ClassBuilder<HandSkinData>& c);
};

class TrailSkinsDatas {
 public:
  static constexpr std::string_view kFolder = "Game/Trails/";
  std::vector<SkinData> trailSkinsDatas;
  std::string GetTrailObject(std::string_view id) const;
  static void Describe(platform::ClassBuilder<TrailSkinsDatas>& c);
};

}  // namespace Game::Skins
