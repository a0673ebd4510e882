// SPDX-License-Identifier: MIT
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"

#include "platform/TypedJson.h"

namespace QuillonCommon::SaveSystem {

// DynamicRef picks the derived record's own description, so the text holds that class's members
// although the call is made from the base.
std::string SaveableBase::SerializeData() const { return platform::TypedJson::Write(platform::DynamicRef(*this)); }

}  // namespace QuillonCommon::SaveSystem
