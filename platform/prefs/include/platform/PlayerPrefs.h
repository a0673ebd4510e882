// SPDX-License-Identifier: MIT
// The key-value preference store: 32-bit integers, floats and strings under text keys, kept in
// one file, "prefs.json", in Application::PersistentDataPath().
//
// The file is read at the first use (and again whenever the data folder has changed since).
// Changes stay in memory until Save, or until the application quits (Application::Quitting),
// which saves what changed. Writes go through the crash-safe file layer (platform/SafeFile.h):
// the file is replaced whole or not at all. A file whose content cannot be used is kept aside as
// "prefs.json.corrupt-<UTC time>" with a warning in the log, and the store starts empty. A file
// that exists but cannot be opened or read (an input/output error) is left where it is: the store
// starts empty, an error is logged, and Save refuses to write over that file until the store is
// read again (Reset, or another data folder).
//
// A key holds one kind of value; Set of another kind replaces it, and Get of the wrong kind
// gives the default. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PlayerPrefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes the store to its file now. Throws std::runtime_error when the file cannot be written,
  /// or when it could not be read at load (the store keeps its values and stays unsaved).
  static void Save();
  /// Forgets the store in memory without saving; the next use reads the file again.
  static void Reset();
  /// The file of the current data folder.
  static std::filesystem::path FilePath();
};

}  // namespace platform
