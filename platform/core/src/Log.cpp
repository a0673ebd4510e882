// SPDX-License-Identifier: MIT
#include "platform/Log.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

// Sends each log message to stderr and to the registered sinks, all kept in one mutex-guarded
// state that is built on first use. ScopedLogCapture is such a sink: it stores lines from
// construction to destruction and can silence stderr meanwhile, which does not stop sinks from
// receiving messages.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
  std::uint64_t nextId = 1;
  int stderrDisabled = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.stderrDisabled == 0) {
      const char* prefix = level == LogLevel::Warning ? "Warning: " : level == LogLevel::Error ? "Error: " : "";
      // A string_view need not end in a null character, so the length is passed along.
      std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    sinks.reserve(s.sinks.size());
    // Sinks are copied under the lock but called after it is released; the mutex is not recursive,
    // so a sink that logs or removes itself would otherwise deadlock.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, message);
}

void Log::Exception(const std::exception& e) { Error(std::string_view(e.what())); }

std::uint64_t Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  const auto id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(std::uint64_t id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A count rather than a flag, so quiet captures can nest: two raise it to 2, and when one ends
  // it is 1 and stderr stays silent. Surplus enables stop at 0.
  s.stderrDisabled += enabled ? -1 : 1;
  if (s.stderrDisabled < 0) s.stderrDisabled = 0;
}

ScopedLogCapture::ScopedLogCapture(bool quiet) : quiet_(quiet) {
  if (quiet_) Log::SetStderrEnabled(false);
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // removes the sink.
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sinkId_);
  if (quiet_) Log::SetStderrEnabled(true);
}

std::vector<ScopedLogCapture::Line> ScopedLogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> ScopedLogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

int ScopedLogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Counts lines whose whole text matches, unlike Contains, which accepts a fragment.
  for (auto& l : lines_) n += l.text == text ? 1 : 0;
  return n;
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace platform
