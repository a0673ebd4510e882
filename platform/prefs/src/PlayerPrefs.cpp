// SPDX-License-Identifier: MIT
#include "platform/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/BoundedJson.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.json";

using Value = std::variant<std::int32_t, float, std::string>;

struct Store {
  std::map<std::string, Value, std::less<>> entries;  // sorted: the file is stable across saves
  std::filesystem::path path;
  bool loaded = false;
  bool dirty = false;
  bool quitHooked = false;
  /// Why the file could not be read at the last load; while set, Save leaves the file alone.
  std::string readError;
};

Store& S() {
  static Store store;
  return store;
}

// JSON has no NaN or infinity; they travel as text so that every float reads back.
nlohmann::json FloatToJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back to the same float ("0.1", not "0.10000000149011612").
  const std::string text = fmt::format("{}", v);
  double d = v;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

bool FloatFromJson(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    out = static_cast<float>(j.get<double>());
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "NaN")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

// One entry is {"int": 5}, {"float": 0.5} or {"string": "text"}. False for anything else.
bool ParseEntry(const nlohmann::json& j, Value& out) {
  if (!j.is_object() || j.size() != 1) return false;
  const auto item = j.items().begin();
  const std::string& kind = item.key();
  const nlohmann::json& v = item.value();
  if (kind == "int" && v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  if (kind == "float") {
    float f = 0.f;
    if (!FloatFromJson(v, f)) return false;
    out = f;
    return true;
  }
  if (kind == "string" && v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  return false;
}

// A file whose content cannot be used goes aside so that nothing is lost; when it cannot be
// moved, it stays and this run does not save over it.
void KeepAside(Store& s, std::string_view reason) {
  try {
    const auto aside = SafeFile::KeepAside(s.path);
    Log::Warning("PlayerPrefs: '{}' could not be read ({}); kept it as '{}' and started empty", s.path.string(), reason,
                 aside.string());
  } catch (const std::exception& e) {
    s.readError = fmt::format("it cannot be used ({}) and could not be kept aside ({})", reason, e.what());
    Log::Error(
        "PlayerPrefs: '{}' could not be read ({}) nor kept aside ({}); starting empty, and the file is not "
        "saved over in this run",
        s.path.string(), reason, e.what());
  }
}

void SaveAtQuit() {
  if (!S().loaded || !S().dirty) return;
  try {
    PlayerPrefs::Save();
  } catch (const std::exception& e) {
    Log::Error("{}", e.what());
  }
}

void Load(Store& s, const std::filesystem::path& path) {
  s.entries.clear();
  s.path = path;
  s.loaded = true;
  s.dirty = false;
  s.readError.clear();
  if (!s.quitHooked) {
    Application::Quitting().Subscribe(&SaveAtQuit);
    s.quitHooked = true;
  }

  SafeFile::RemoveStaleTemporaries(path);
  FileReadResult file = SafeFile::Read(path);
  switch (file.status) {
    case FileReadResult::Status::Missing:
      return;
    case FileReadResult::Status::Failed:
      // The file may be whole; it could not be read now. It stays, and this run does not save
      // the empty store over it.
      s.readError = fmt::format("it could not be read when the store was loaded ({})", file.error->what());
      Log::Error(
          "PlayerPrefs: '{}' could not be read ({}); it is left as it is, the store starts empty and is not "
          "saved over the file in this run",
          path.string(), file.error->what());
      return;
    case FileReadResult::Status::NotAFile:
      KeepAside(s, "not a regular file");
      return;
    case FileReadResult::Status::Ok:
      break;
  }
  // The same size and depth bounds as every other file the program reads.
  std::string why;
  const auto json = TryParseBoundedJsonObject(file.bytes, &why);
  if (!json) {
    KeepAside(s, why);
    return;
  }
  for (const auto& item : json->items()) {
    Value value;
    if (!ParseEntry(item.value(), value)) {
      s.entries.clear();
      KeepAside(s, fmt::format("bad entry '{}'", item.key()));
      return;
    }
    s.entries.emplace(item.key(), std::move(value));
  }
}

Store& Loaded() {
  Store& s = S();
  const auto path = PlayerPrefs::FilePath();
  if (!s.loaded || s.path != path) Load(s, path);
  return s;
}

template <class T>
const T* Find(std::string_view key) {
  Store& s = Loaded();
  auto it = s.entries.find(key);
  return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
  Store& s = Loaded();
  auto it = s.entries.find(key);
  if (it == s.entries.end())
    s.entries.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  s.dirty = true;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  try {
    SafeFile::Replace(path, bytes);
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("PlayerPrefs: could not write '{}' ({})", path.string(), e.what()));
  }
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Application::PersistentDataPath() / kFileName; }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const auto* v = Find<std::int32_t>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().entries.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  if (auto it = s.entries.find(key); it != s.entries.end()) {
    s.entries.erase(it);
    s.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  if (!s.entries.empty()) s.dirty = true;
  s.entries.clear();
}

void PlayerPrefs::Save() {
  Store& s = Loaded();
  if (!s.readError.empty())
    throw std::runtime_error(
        fmt::format("PlayerPrefs: '{}' is not written: {}; it is left as it is", s.path.string(), s.readError));
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : s.entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      json[key] = {{"int", *i}};
    else if (const auto* f = std::get_if<float>(&value))
      json[key] = {{"float", FloatToJson(*f)}};
    else
      json[key] = {{"string", std::get<std::string>(value)}};
  }
  // Text that is not UTF-8 cannot go into JSON as it is; its bad bytes become U+FFFD.
  Write(s.path, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  s.dirty = false;
}

void PlayerPrefs::Reset() {
  Store& s = S();
  s.entries.clear();
  s.loaded = false;
  s.dirty = false;
}

}  // namespace platform
