// SPDX-License-Identifier: MIT
#include "platform/AssetRef.h"

#include <stdexcept>

#include "platform/TypeDesc.h"

namespace platform {
namespace {
// Loads the asset behind a reference on first use. SetLoader installs one loader for the whole
// process, and Load hands it the path and class, then keeps the object so that later calls skip
// the loader.
AssetRefBase::Loader& CurrentLoader() {
  static AssetRefBase::Loader loader;
  return loader;
}
}  // namespace

void AssetRefBase::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

bool AssetRefBase::HasLoader() { return static_cast<bool>(CurrentLoader()); }

void* AssetRefBase::Load(const ClassDesc& cls) const {
  if (!object_) {
    if (path_.empty()) return nullptr;
    const Loader& loader = CurrentLoader();
    if (!loader) throw std::logic_error("The asset '" + path_ + "' cannot be loaded: no asset loader is installed");
    object_ = loader(path_, cls);
    // object_ is still null after a failed load, so the next call asks the loader again.
    if (!object_) throw std::runtime_error("The asset '" + path_ + "' was not found");
  }
  return object_.get();
}

void AssetRefBase::RequireSet(const ClassDesc& cls) const {
  if (IsEmpty()) throw std::logic_error("an empty reference to a " + cls.DisplayName());
}

}  // namespace platform
