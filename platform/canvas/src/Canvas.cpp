// SPDX-License-Identifier: MIT
#include "platform/Canvas.h"
