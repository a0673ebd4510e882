// SPDX-License-Identifier: MIT
#include "foundation/Game/Skins/SkinCatalogs.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Templates.h"

namespace Game::Skins {
namespace {

// The lookup all three catalogs share: the first row with exactly this id names the template
// under `folder`. Every miss is logged and answers "", so that a caller shows nothing rather
// than some other skin.
std::string FindTemplate(std::string_view catalog, std::string_view folder, const std::vector<SkinData>& rows,
                         std::string_view id) {
  // Checked apart from the missing-id case so that the log tells an empty catalog from an unknown
  // skin.
  if (rows.empty()) {
    platform::Log::Error("{} has no rows; the skin '{}' has no object", catalog, id);
    return {};
  }
  // Tested before the search, since an empty id would otherwise match a row whose own id is blank.
  if (id.empty()) {
    platform::Log::Error("{}: an empty skin id names no skin object", catalog);
    return {};
  }
  // The comparison is exact and case-sensitive; of several rows with the same id the first one
  // wins.
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const SkinData& r) { return r.id == id; });
  if (row == rows.end()) {
    platform::Log::Error("{} has no row for the skin '{}'; it has no object", catalog, id);
    return {};
  }
  // Without this test the path would be the bare folder.
  if (row->objectName.empty()) {
    platform::Log::Error("{}: the row of the skin '{}' names no object", catalog, id);
    return {};
  }
  // Joined with no separator added, so the folder text has to end with its own.
  std::string path = std::string(folder) + row->objectName;
  // A row may name a template that is not there; testing here means a non-empty result names a
  // template that existed at the time of the call.
  if (!platform::Templates::Exists(path)) {
    platform::Log::Error("{}: the object template '{}' of the skin '{}' does not exist ({})", catalog, path, id,
                         platform::Templates::AssetPath(path));
    return {};
  }
  return path;
}

}  // namespace

// Ties each field to the name it has in the type description; a field added to the struct stays
// unknown to that description until it is listed here.
void SkinData::Describe(platform::ClassBuilder<SkinData>& c) {
  c.Name("Game.Skins.SkinData", "Game");
  c.Field("id", &SkinData::id);
  c.Field("objectName", &SkinData::objectName);
}

// Returns the template's path, not an object, and an empty string on any miss, so callers must
// test for empty before using it.
std::string WeaponSkinData::GetWeaponController(std::string_view id) const {
  return FindTemplate("WeaponSkinData", kFolder, skinDatas, id);
}

void WeaponSkinData::Describe(platform::ClassBuilder<WeaponSkinData>& c) {
  c.Name("Game.Skins.WeaponSkinData", "Game");
  c.Field("skinDatas", &WeaponSkinData::skinDatas);
}

// Searches only the hand rows, so the same id may stand for a different object in another catalog.
std::string HandSkinData::GetHandObject(std::string_view id) const {
  return FindTemplate("HandSkinData", kFolder, handSkinDatas, id);
}

void HandSkinData::Describe(platform::ClassBuilder<HandSkinData>& c) {
  c.Name("Game.Skins.HandSkinData", "Game");
  c.Field("handSkinDatas", &HandSkinData::handSkinDatas);
}

// Follows the same rules as the other two catalogs; the catalog name passed here only serves the
// log messages.
std::string TrailSkinsDatas::GetTrailObject(std::string_view id) const {
  return FindTemplate("TrailSkinsDatas", kFolder, trailSkinsDatas, id);
}

void TrailSkinsDatas::Describe(platform::ClassBuilder<TrailSkinsDatas>& c) {
  c.Name("Game.Skins.TrailSkinsDatas", "Game");
  c.Field("trailSkinsDatas", &TrailSkinsDatas::trailSkinsDatas);
}

}  // namespace Game::Skins
