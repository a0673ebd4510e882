// SPDX-License-Identifier: MIT
// A settings asset that another asset refers to: the engine's one asset reference
// (platform::AssetRef), written as the asset's path ("Resources/Data/LevelEntityData.json"). The
// referred asset is loaded through the assets folder on first use and shared with every other
// reference to the same path; a reference made in code may hold an asset without a path.
#pragma once

#include "platform/AssetRef.h"
#include "platform/Assets.h"
#include "platform/TypeOf.h"

namespace Dependencies::DataEntities {

template <class T>
using AssetReference = platform::AssetRef<T>;

}  // namespace Dependencies::DataEntities
