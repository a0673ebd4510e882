// SPDX-License-Identifier: MIT
// The field registry: describe a type once, read and write it anywhere.
#pragma once

#include "platform/DateTime.h"
#include "platform/OrderedDictionary.h"
#include "platform/TypeDesc.h"
#include "platform/TypeOf.h"
#include "platform/TypeRegistry.h"
#include "platform/TypeTags.h"
