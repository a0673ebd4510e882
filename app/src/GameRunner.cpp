// SPDX-License-Identifier: MIT
#include "GameRunner.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Autostart.h"
#include "DesktopWindow.h"
#include "PictureRenderer.h"
#include "foundation/Dependencies/DataEntities/DataEntityGenerator/DataTablesImporter.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/DataFolderLock.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProjectContext.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SdkSettingsError.h"
#include "platform/SignalBus.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "startup/Core/Startup/GameStartup.h"

namespace app {
namespace {

constexpr int kWindowWidth = 405;  // a phone's portrait aspect, 9:16
constexpr int kWindowHeight = 720;

// Every run that does not end cleanly says why in its last log line, and exits 1.
int ExitWith(const std::string& why) {
  platform::Log::Error("game: exit 1: {}", why);
  return 1;
}

// "2 saves failed (UserProgressData: ...); 1 level load failed (...)": each kind of failure the
// run went on from, in the order of its first report, counted and with its first detail.
std::string DescribeFailures(const std::vector<platform::Application::Failure>& failures) {
  std::vector<std::pair<const platform::Application::Failure*, int>> kinds;
  for (const auto& failure : failures) {
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first->kind == failure.kind; });
    if (it == kinds.end())
      kinds.emplace_back(&failure, 1);
    else
      ++it->second;
  }
  std::string text;
  for (const auto& [first, count] : kinds) {
    if (!text.empty()) text += "; ";
    text += fmt::format("{} {}{} failed ({})", count, first->kind, count == 1 ? "" : "s", first->detail);
  }
  return text;
}

// Why the run must end with a non-zero status; empty when it ended cleanly.
std::string RunFailure() {
  std::string why;
  if (platform::Application::HasFatalError()) why = platform::Application::FatalError();
  const std::string failures = DescribeFailures(platform::Application::Failures());
  if (!failures.empty()) why += (why.empty() ? "" : "; ") + failures;
  return why;
}

// The preferences are written once at the end; the saved records are written by the
// application controller when the project context ends.
void SavePreferences() {
  try {
    platform::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    platform::Log::Error("Saving the preferences failed: {}", e.what());
    platform::Application::ReportFailure("preferences save", e.what());
  }
}

using Dependencies::DataEntities::DataEntityGenerator::DataTablesImporter;
using Dependencies::DataEntities::DataEntityGenerator::TableImportOutcome;

// Prints what an import did; true when nothing failed.
bool Report(const std::vector<TableImportOutcome>& outcomes) {
  bool ok = true;
  for (const auto& o : outcomes) {
    platform::Log::Info("{}: {}", o.table, o.message);
    if (o.failed) ok = false;
  }
  return ok;
}

// The authoring commands: they need the project context (the signal bus, the tables) but no
// scene, and end the run when the import is over.
int RunImport(const Options& options, platform::Engine& engine, platform::ProjectContext& project) {
  auto& bus = project.Container().Resolve<platform::SignalBus>();
  try {
    DataTablesImporter importer;
    if (options.importTablesFrom)
      return Report(importer.ImportFromFolder(*options.importTablesFrom, bus)) ? 0 : ExitWith("a table import failed");
    std::optional<std::vector<TableImportOutcome>> outcomes;
    importer.ImportFromSpreadsheets(bus, [&](std::vector<TableImportOutcome> o) { outcomes = std::move(o); });
    constexpr int kMaxFrames = 60 * 120;  // two minutes of downloads at the most
    engine.RunUntil([&] { return outcomes.has_value(); }, kMaxFrames, options.frameSeconds);
    if (!outcomes) return ExitWith("import: the downloads did not end in time");
    return Report(*outcomes) ? 0 : ExitWith("a table import failed");
  } catch (const std::exception& e) {
    return ExitWith(std::string("import failed: ") + e.what());
  }
}

}  // namespace

int RunGame(const Options& options) {
  const auto dataDir = options.dataDir.value_or(platform::Application::DefaultPersistentDataPath());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return ExitWith(fmt::format("cannot use the data folder '{}': {}", dataDir.string(), ec.message()));
  // One running game per data folder: two would write over each other's saves.
  platform::DataFolderLock dataFolderLock;
  try {
    dataFolderLock = platform::DataFolderLock::Acquire(dataDir);
  } catch (const platform::DataFolderInUse& e) {
    return ExitWith(e.what());
  } catch (const std::exception& e) {
    platform::Log::Error("The data folder cannot be locked ({}); going on without the lock", e.what());
  }
  platform::Application::SetPersistentDataPath(dataDir);
  platform::Application::SetDebugToolsEnabled(options.debugTools);
  platform::PlayerPrefs::Reset();
  if (options.assetsDir) platform::Assets::SetRoot(*options.assetsDir);

  platform::Engine engine;
  DesktopWindow window;
  // Declared after the engine: it puts the null backend back before the engine goes.
  std::unique_ptr<PictureRenderer> pictures;
  const bool importing = options.importTablesFrom || options.importSpreadsheets;
  const bool windowless = RunsWithoutWindow(options);
  if (!windowless && !importing) {
    std::string error;
    if (!window.Open(platform::Application::ProductName(), kWindowWidth, kWindowHeight, error))
      return ExitWith(fmt::format("cannot open a window ({}); use --headless --frames N to run without one", error));
  }
  if (options.screenshot && !importing) {
    // The screen the window opens with, drawn on a hidden context.
    SetGameScreen(kWindowWidth, kWindowHeight);
    std::string error;
    pictures = PictureRenderer::Start(platform::Screen::Width(), platform::Screen::Height(), error);
    if (!pictures) return ExitWith(fmt::format("cannot take pictures: no OpenGL context ({})", error));
  }

  try {
    auto sdkSettings = platform::SdkSettings::Load(options.sdkConfig.value_or(platform::SdkSettings::DefaultPath()));
    // Headless and picture runs stay deterministic and off the outside network: the stand-in
    // network answers the connectivity check unless the file says otherwise.
    if (!sdkSettings.network.probe)
      sdkSettings.network.probe =
          windowless ? platform::SdkSettings::Network::Probe::Answered : platform::SdkSettings::Network::Probe::Real;
    platform::Sdk::Configure(std::move(sdkSettings));
  } catch (const std::exception& e) {
    return ExitWith(e.what());
  }
  // Only a person at a window gets links opened in the desktop's programs; headless runs record
  // them in the calls file.
  if (!windowless && !importing) platform::Sdk::SetUrlOpenerProgram("xdg-open");

  if (options.touchScript) {
    try {
      auto script = platform::TouchScriptSource::Install(*options.touchScript);
      // Scripts are written for the headless screen; a picture's screen is smaller.
      if (options.screenshot) script->ScaleFrom(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
    } catch (const platform::TouchScriptError& e) {
      return ExitWith(e.what());
    }
  }

  platform::ProjectContext* project = nullptr;
  std::unique_ptr<Autostart> autostart;
  try {
    project = &Core::Startup::StartGame(!importing);
    if (importing) return RunImport(options, engine, *project);
    if (options.autostart) autostart = std::make_unique<Autostart>(engine);
  } catch (const std::exception& e) {
    return ExitWith(std::string("start-up failed: ") + e.what());
  }

  long frame = 0;
  if (windowless) {
    while (frame < options.frames && !platform::Application::QuitRequested() &&
           !platform::Application::HasFatalError()) {
      engine.Step(options.frameSeconds);
      ++frame;
    }
  } else {
    while (window.PumpEvents() && (options.frames == 0 || frame < options.frames)) {
      engine.Step(window.FrameSeconds());
      window.Present();
      ++frame;
    }
  }

  // The picture is the last frame drawn (frame N unless the run stopped before it).
  std::string pictureFailure;
  if (pictures) {
    std::string error;
    if (pictures->WriteLastFrame(*options.screenshot, error))
      platform::Log::Info("Picture of frame {} written to {}", frame, options.screenshot->string());
    else
      pictureFailure = "the picture was not written: " + error;
  }

  engine.NotifyQuit();
  // Scenes end before the project context: their objects and contexts may still talk to the
  // project's services (the signal bus, the save container) while they are destroyed.
  for (platform::Scene* scene : engine.Scenes()) engine.UnloadScene(*scene);
  engine.FlushDestroys();
  project->Dispose();
  SavePreferences();
  platform::Log::Info("Quit after {} frames", frame);
  // Read after the project context has ended: its last save counts too.
  std::string failure = RunFailure();
  if (!pictureFailure.empty()) failure = pictureFailure + (failure.empty() ? "" : "; " + failure);
  return failure.empty() ? 0 : ExitWith(failure);
}

}  // namespace app
