// SPDX-License-Identifier: MIT
#include "foundation/DateTimeHelper.h"

#include <string>

#include "platform/PlayerPrefs.h"

namespace {
// Splits a 64-bit value over two 32-bit preference entries and joins it again; dates take the same
// path in binary form. Saving and loading share these keys, so a changed suffix would orphan
// stored values.
std::string HighKey(std::string_view key) { return std::string(key) + "1"; }
std::string LowKey(std::string_view key) { return std::string(key) + "2"; }
}  // namespace

void DateTimeHelper::SaveLong(std::string_view key, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // For -2 the high half 0xFFFFFFFF is stored as -1 and the low half 0xFFFFFFFE as -2.
  platform::PlayerPrefs::SetInt(HighKey(key), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
  platform::PlayerPrefs::SetInt(LowKey(key), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
}

std::int64_t DateTimeHelper::LoadLong(std::string_view key) {
  const auto high = static_cast<std::uint32_t>(platform::PlayerPrefs::GetInt(HighKey(key), 0));
  // Without the step through uint32_t, a negative low half would sign-extend and overwrite the
  // high half in the OR.
  const auto low = static_cast<std::uint32_t>(platform::PlayerPrefs::GetInt(LowKey(key), 0));
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

void DateTimeHelper::SaveDateTime(std::string_view key, const platform::DateTime& date) {
  SaveLong(key, date.ToBinary());
}

platform::DateTime DateTimeHelper::LoadDateTime(std::string_view key) {
  return platform::DateTime::FromBinary(LoadLong(key));
}
