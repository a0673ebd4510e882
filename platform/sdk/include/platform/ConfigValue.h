// SPDX-License-Identifier: MIT
// One remote-configuration value, as the remote-configuration service hands it out: the text
// it holds, readable as a bool, a 64-bit integer or a double, and where it came from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class ConfigValueSource {
  /// No value for the key: the text is empty and every reading gives its type's zero.
  Static,
  /// A default the game set with IRemoteConfig::SetDefaults.
  Default,
  /// A value of the activated remote configuration.
  Remote,
};

const char* ToString(ConfigValueSource source) noexcept;

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string key, std::string text, ConfigValueSource source);

  const std::string& Key() const noexcept { return key_; }
  ConfigValueSource Source() const noexcept { return source_; }

  const std::string& AsString() const noexcept { return text_; }
  /// "true", "t", "yes", "y", "on", "1" are true; "false", "f", "no", "n", "off", "0" and the
  /// empty text false (any letter case). Other text gives false with a warning in the log.
  bool AsBool() const;
  /// The text as a whole decimal number; other text gives 0 with a warning in the log.
  std::int64_t AsLong() const;
  /// The text as a decimal number ("." as the decimal point); other text gives 0 with a warning.
  double AsDouble() const;

  /// The same readings, empty (and silent) when the text does not read as the type.
  std::optional<bool> TryAsBool() const;
  std::optional<std::int64_t> TryAsLong() const;
  std::optional<double> TryAsDouble() const;

 private:
  std::string key_;
  std::string text_;
  ConfigValueSource source_ = ConfigValueSource::Static;
};

}  // namespace platform
