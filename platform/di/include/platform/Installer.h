// SPDX-License-Identifier: MIT
// An installer that is a plain object: made by code (or loaded as a settings asset) and added to
// a context or run inside another installer.
#pragma once

#include "platform/InstallerBase.h"

namespace platform {

class Installer : public InstallerBase {};

}  // namespace platform
