// SPDX-License-Identifier: MIT
// Plain log lines to stderr, with sinks that tests can attach to capture them.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// The engine's log. Info lines are written as they are; warnings and errors get a
/// "Warning: " / "Error: " prefix on stderr (sinks receive the bare message). Thread-safe.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Exception(const std::exception& e);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Warning(std::string_view(fmt::format(f, std::forward<A>(a)...)));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
  }

  /// Adds a sink that sees every line; returns an id for RemoveSink.
  static std::uint64_t AddSink(Sink sink);
  static void RemoveSink(std::uint64_t id);
  /// Turns the stderr copy on or off (tests that capture many lines keep stderr quiet).
  static void SetStderrEnabled(bool enabled);
};

/// Collects every log line written while it lives.
class ScopedLogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit ScopedLogCapture(bool quiet = false);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  /// Number of lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  /// True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::uint64_t sinkId_ = 0;
  bool quiet_ = false;
};

}  // namespace platform
