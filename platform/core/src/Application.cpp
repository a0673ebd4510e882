// SPDX-License-Identifier: MIT
#include "platform/Application.h"

#include <sys/utsname.h>
#include <cstdlib>

#include "ApplicationState.h"

namespace platform {
namespace {
// Keeps application-wide settings and status in one State record, built on first use and read or
// written through static accessors. Engine writes the same record directly: its constructor resets
// the playing, focus, pause, quit and failure fields, and its notifications update them. Quit and
// the error reports only record what was asked or went wrong; nothing here acts on them.
constexpr const char* kProductFolder = "swing-route";

}  // namespace

std::string DetectOperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

Application::State& Application::S() {
  // Built on the first call, which also runs State's initialisers and so works out the default
  // data path and the operating system's name.
  static State state;
  return state;
}

std::filesystem::path Application::DefaultPersistentDataPath() {
  // A variable set to an empty string counts as unset. With only HOME=/home/u the result is
  // /home/u/.local/share/swing-route; with neither variable the folder goes under the temporary
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / kProductFolder;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / kProductFolder;
  return std::filesystem::temp_directory_path() / kProductFolder;
}

const std::filesystem::path& Application::PersistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { S().dataPath = std::move(path); }
const std::string& Application::ProductName() { return S().product; }
const std::string& Application::Version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }
const std::string& Application::OperatingSystem() { return S().os; }
void Application::SetOperatingSystem(std::string text) { S().os = std::move(text); }
bool Application::IsPlaying() { return S().playing; }
bool Application::HasFocus() { return S().focus; }
bool Application::IsPaused() { return S().paused; }
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::DebugToolsEnabled() { return S().debugTools; }
void Application::SetDebugToolsEnabled(bool enabled) { S().debugTools = enabled; }
void Application::Quit() { S().quitRequested = true; }
bool Application::QuitRequested() { return S().quitRequested; }
void Application::ReportFatalError(std::string message) {
  if (S().fatalError.empty()) S().fatalError = message.empty() ? "unknown failure" : std::move(message);
}
const std::string& Application::FatalError() { return S().fatalError; }
bool Application::HasFatalError() { return !S().fatalError.empty(); }
void Application::ReportFailure(std::string kind, std::string detail) {
  S().failures.push_back(
      {kind.empty() ? "task" : std::move(kind), detail.empty() ? "unknown failure" : std::move(detail)});
}
const std::vector<Application::Failure>& Application::Failures() { return S().failures; }
Event<bool>& Application::FocusChanged() { return S().focusChanged; }
Event<bool>& Application::PauseChanged() { return S().pauseChanged; }
Event<>& Application::Quitting() { return S().quitting; }

}  // namespace platform
