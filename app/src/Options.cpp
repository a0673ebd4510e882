// SPDX-License-Identifier: MIT
#include "Options.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/TouchScript.h"

namespace app {
namespace {

// Turns the command line into an options record, or into an error text for the first argument that
// cannot be used. ParseOptions walks the arguments once, taking an option's value from the
// argument after it and passing numbers through ParseNumber, which accepts a text only if the
// whole of it is a number. Rules that span several options are checked after the walk, so the
// order of the options does not matter to them. HelpText describes the same options in prose that
// is kept by hand, so a change to one has to be repeated in the other.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      // stod stops at the first character it cannot use: for "0.5s" it reports 3 of 4 characters
      // used, and the text is refused. It also reads "inf" and "nan", which the finite test turns
      // away.
      return used == text.size() && std::isfinite(out);
    } catch (...) {
      // stod throws on text that does not begin with a number, the empty text included, and on
      // values beyond a double such as "1e999". Both become a plain refusal here.
      return false;
    }
  } else {
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Reading must succeed and also reach the end: "12x" stops at the x and is refused. Empty
    // text, a leading plus sign, a leading space and a number too large for the type are refused
    // as well.
    return ec == std::errc() && p == end;
  }
}

}  // namespace

std::string HelpText() {
  // A raw string keeps its line breaks and quotes as typed. It ends at the first closing
  // parenthesis directly followed by a double quote, so the text must not contain that pair.
  std::string text = R"(Usage: game [options]

Plays the game in a window (the left mouse button is the finger), or runs it headless.

Options:
  --help                 Show this text and exit.
  --headless             Run without a window: fixed frame steps, no rendering.
  --frames N             Run N frames, then save and quit (required with --headless and
                         --screenshot).
  --frame-seconds S      Length of one headless frame in seconds (default 0.016667).
  --screenshot FILE      Take a picture: run like --headless (fixed frame steps, no window, no
                         sound), drawing each frame with OpenGL on a hidden 405x720 screen (no
                         display needed), and write frame N of --frames N to FILE as a PNG.
                         Works with the other options; a touch script's positions are scaled
                         to that screen. A picture that cannot be written, or no OpenGL, ends
                         the run with exit status 1.
  --data-dir DIR         Keep saves and preferences in DIR instead of the per-user folder
                         ($XDG_DATA_HOME/swing-route, or ~/.local/share/swing-route).
  --assets DIR           Read scenes, templates, settings and tables from DIR
                         (default: the assets folder next to the program's sources).
  --autostart            Start each play through the main screen's own start, as a touch on it
                         would, once the level has loaded and the main screen is shown.
  --debug-tools          Show the controls meant only for testing the game, such as the skin
                         shop's button that grants every skin for free (off by default).
  --import-tables DIR    Refill the data tables from the CSV exports in DIR (LevelEntityData.csv,
                         ...: a name row, a type row, data rows), write them to the assets
                         folder, print what changed and exit. DIR must be a folder; an
                         export that is a folder fails its table.
  --import-spreadsheets  The same from each table's spreadsheet address.
  --touch-script FILE    Headless and picture runs: replay the timed touches of FILE as the
                         finger (format and bounds below); a script that cannot be used stops
                         the run.
  --sdk-config FILE      How the stand-ins of the vendor services behave (remote configuration,
                         store review, install referrer, haptics, advertisements,
                         analytics); default Settings/sdk-config.json in the assets folder.
                         Example:
                         {"remoteConfig": {"answerAfterMs": -1}}
                         makes remote configuration never answer, and
                         {"analytics": {"readyAfterMs": 2000}}
                         makes the analytics service ready after 2 s (-1: never). The
                         "analytics" section also scripts the social app-event SDK
                         (appEventsReadyAfterMs, appEventsFail), the attribution device id
                         (attributionDeviceId) and the event-collection plug-in's batches
                         (eventCollectionBatchSize, eventCollectionMaxBatches,
                         eventCollectionFlushAfterMs), and holds the account settings
                         eventCollectionUrl (https://host[:port]; events are posted to its
                         /events), eventCollectionApiKey and attributionDevKey, which are
                         never written to the log or the calls file. What they were asked is
                         written to sdk-calls.jsonl in the data folder. A file that cannot be used
                         (not JSON, over 16 MiB or 64 levels deep, an unknown key, a value of the
                         wrong kind or out of range, a folder) stops the run with a message naming
                         the file and the key.

The "mediation" section of --sdk-config scripts the ad-mediation SDK (its answers come on later
frames: 0 ms at the next frame, N ms after N ms of real time, -1 never):
  manager                      true (default) or false: no SDK manager, the SDK never starts.
  initAfterMs                  time the SDK takes to start.
  interstitial, rewarded, banner: {"load": "loaded" | "failed" | "never", "loadAfterMs": N}
  interstitial, rewarded       also "show": "shown" | "closedEarly" | "fails", "showAfterMs": N
                               (the time until the close or the failure).
  rewarded.rewardLateMs        0: the reward comes before the close; N: N ms after it.
  loadError, showError         the error texts of failed loads and shows.
  impression                   the revenue record of every shown advertisement: texts
                               impressionId, adGroupName, adGroupId, adGroupType, adUnitName,
                               networkName, networkPlacementId, appVersion, country, currency,
                               precision; priority (whole number or null); revenue (number or
                               null).
Example: {"mediation": {"rewarded": {"show": "closedEarly"}, "interstitial": {"load": "failed"}}}

The "ads" section scripts the same SDK in short, per kind:
  interstitial, rewarded       "shown" (loads; each show plays to the end, a rewarded one with its
                               reward), "failed" (loads; each show fails to play) or
                               "unavailable" (every load fails: none is ever ready).
  answerAfterMs                the time a show takes (-1: it never ends).
The "mediation" keys a file gives (rewarded.load, .show, .showAfterMs, the same of interstitial)
take precedence. Example: {"ads": {"rewarded": "failed", "interstitial": "unavailable"}}

The "network" section scripts the platform's network, which the advertisements' connectivity
check asks (no advertisement is offered while it reports no connection):
  reachable                    true (default) or false: the platform reports no internet.
  probe                        "real": the check's HEAD request goes to the address of
                               Settings/NetworkConnectionSettings.json; "answered": the stand-in
                               network answers it on the next frame; "unanswered": it gets no
                               answer (the check ends unanswered after its time-out). Default:
                               "answered" in --headless and --screenshot runs (they never touch
                               the outside network), "real" in the window. The stand-in's probes
                               are written to sdk-calls.jsonl as service "network".
Example: {"network": {"probe": "unanswered"}}

Exit status: 0 after a clean run; 1 when the run could not start (an unusable data folder, bad
settings, no window), stopped on a fatal failure, or went on past a failure (a save that could not
be written, a level that did not load), with a last log line "game: exit 1: <why>"; 2 for a bad
command line.

)";
  // The touch script's own help follows, so that its format is described by the code that owns it.
  // The blank line at the end of the text above separates the two.
  return text + platform::TouchScript::HelpText();
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Refers to the argument itself, not to the position, so it still names the option after
    // value() has moved the index on.
    const std::string& a = args[i];
    // Fetches the value of the current option. On false the error is already set, and the caller
    // has only to return the result.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = fmt::format("option {} needs a value", a);
        return false;
      }
      // Moving the index makes the loop skip the value. The next argument is taken whatever it
      // looks like: "--data-dir --headless" names a folder "--headless" and does not turn headless
      // on.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option further along still sets an error beside the
      // help flag.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // The number is looked at only if it parsed. Zero passes, and is the same as leaving the
      // option out: the checks after the loop refuse it for headless and picture runs, and the
      // window's loop takes it as no limit.
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        r.error = fmt::format("--frames takes a whole number of frames, not '{}'", v);
        return r;
      }
    } else if (a == "--frame-seconds") {
      if (!value(v)) return r;
      // ParseNumber lets only finite values through, so these two comparisons cover the whole
      // range: 1 is accepted, 0 is refused.
      if (!ParseNumber(v, o.frameSeconds) || o.frameSeconds <= 0.f || o.frameSeconds > 1.f) {
        r.error = fmt::format("--frame-seconds takes a length in seconds above 0 and at most 1, not '{}'", v);
        return r;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot takes the PNG file to write";
        return r;
      }
      o.screenshot = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      // Stored as given, without looking at the disk; a folder that cannot be used is reported
      // when the game starts. An option given twice keeps its last value.
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return r;
      o.assetsDir = v;
    } else if (a == "--import-tables") {
      if (!value(v)) return r;
      // Having a value at all is what makes the run an import. If spreadsheets are asked for too,
      // the runner imports from this folder alone.
      o.importTablesFrom = v;
    } else if (a == "--autostart") {
      o.autostart = true;
    } else if (a == "--debug-tools") {
      o.debugTools = true;
    } else if (a == "--import-spreadsheets") {
      o.importSpreadsheets = true;
    } else if (a == "--sdk-config") {
      if (!value(v)) return r;
      o.sdkConfig = v;
    } else if (a == "--touch-script") {
      if (!value(v)) return r;
      o.touchScript = v;
    } else {
      // The first argument that is not known ends the parsing. A bare word lands here too, since
      // no option takes its value from anywhere but the argument after it.
      r.error = fmt::format("unknown option '{}' (see game --help)", a);
      return r;
    }
  }
  const bool importing = o.importTablesFrom || o.importSpreadsheets;
  // Earlier errors have returned by now, so the error is still empty here. A headless run needs a
  // frame count to end by; an import ends by itself, and help plays nothing.
  if (o.headless && o.frames == 0 && !o.help && !importing) r.error = "--headless needs --frames N";
  // Replaces the message above when both apply, so --headless with --screenshot and no frame count
  // reports the screenshot.
  if (o.screenshot && o.frames == 0 && !o.help && !importing) r.error = "--screenshot needs --frames N";
  // Not waived by --help, unlike the two checks above.
  if (o.screenshot && importing) r.error = "--screenshot does not go with a table import";
  // An empty error means that the options hold together. After an early return they hold just what
  // was read before the bad argument.
  return r;
}

}  // namespace app
