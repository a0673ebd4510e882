// SPDX-License-Identifier: MIT
// Runs the real `game` executable headless, as a player's first and later starts would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/DataFolderLock.h"
#include "test_support/TempDir.h"
#include "tests/app/GameRun.h"

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace {

using app_test::LastLine;
using app_test::PlayFromTheMainScreen;
using app_test::RunGame;
using app_test::RunResult;
using app_test::SavedCoins;
using app_test::SavedLevelIndex;
using app_test::SetSavedLevelIndex;
using app_test::SwipesAcrossTheMiddle;

// Runs the game executable and judges it from outside, by its exit code, its log and the files it
// leaves behind. A test prepares saves, scripts, SDK settings or a copy of the assets in a
// temporary folder, passes them as arguments and reads the results back. The combat tests start
// the game twice on one folder: a short run creates the saves, the saved level index is then
// changed, and the long run plays that level. UnwritableFolder provides the folder for the case
// where saving must fail.
std::string HeadlessArgs(const TempDir& dir, int frames) {
  return "--headless --data-dir '" + dir.Path().string() + "' --frames " + std::to_string(frames);
}

// Compared byte for byte, with indentation and final newline, so a new member, another default or
// a different layout in the save writer means changing this text as well.
constexpr const char* kFreshSettings = R"({
  "$type": "UserProfile.PlayerSettingsData",
  "selectedWeaponIndex": 0
}
)";

// Counts occurrences anywhere in the text, not whole lines. The search moves on by one character,
// so overlapping matches count too: "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

// A folder to which nothing can be added: read-only permissions, and for the superuser, whom
// those do not stop, the immutable attribute as well. Writable again when it goes.
class UnwritableFolder {
 public:
  // Takes write permission away first and tries the immutable attribute only if a file can still
  // be added. Neither step is sure to work, so the user of this class has to ask CanAddFiles
  // afterwards.
  explicit UnwritableFolder(fs::path path) : path_(std::move(path)) {
    fs::create_directories(path_);
    ::chmod(path_.c_str(), 0555);
    if (!CanAddFiles()) return;
    SetImmutable(true);
    // SetImmutable reports no failure, so a second probe decides whether the attribute took
    // effect.
    immutable_ = !CanAddFiles();
  }
  // The attribute has to go first: Linux refuses to change the mode of an immutable folder, and
  // the temporary folder around it could then not be removed.
  ~UnwritableFolder() {
    if (immutable_) SetImmutable(false);
    ::chmod(path_.c_str(), 0755);
  }
  // A copy's destructor would make the folder writable while the original still counts on it being
  // closed.
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // Tries it out instead of reading the permission bits, which do not bind the superuser. The
  // probe file is removed again, so the folder must not hold a file of its own by that name.
  bool CanAddFiles() const {
    const fs::path probe = path_ / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }

 private:
  // Reads the present flags and changes a single bit, so the folder's other attributes stay as
  // they were. Any failure is silent, for instance on a file system without these flags or for a
  // user without the privilege.
  void SetImmutable(bool on) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }

  fs::path path_;
  bool immutable_ = false;
};

}  // namespace

TEST(GameHeadless, FirstStartCreatesTheSaveFilesAndExitsCleanly) {
  TempDir dir;
  const auto r = RunGame(HeadlessArgs(dir, 10));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The last line shows that the frame limit ended the run, not something earlier.
  EXPECT_EQ(LastLine(r.output), "Quit after 10 frames") << r.output;
  EXPECT_EQ(ReadFile(dir / "Saves/PlayerSettingsData.sav"), kFreshSettings);
}

TEST(GameHeadless, LaterStartKeepsWhatTheFileHolds) {
  TempDir dir;
  // Index 4 differs from the fresh value 0, so finding it afterwards proves the file was read. The
  // unknown member proves the opposite direction: it can only vanish if the file was written
  // again.
  WriteFile(dir / "Saves/PlayerSettingsData.sav",
            "{\"$type\": \"UserProfile.PlayerSettingsData\", \"selectedWeaponIndex\": 4, \"dropped\": 1}");
  const auto r = RunGame(HeadlessArgs(dir, 3));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string text = ReadFile(dir / "Saves/PlayerSettingsData.sav");
  EXPECT_NE(text.find("\"selectedWeaponIndex\": 4"), std::string::npos) << text;
  EXPECT_EQ(text.find("dropped"), std::string::npos) << "members the record does not have go with the next save";
}

TEST(GameHeadless, CorruptSaveFileDoesNotStopTheStart) {
  TempDir dir;
  // The text breaks off after the colon, so it is not valid JSON.
  WriteFile(dir / "Saves/PlayerSettingsData.sav", "{\"selectedWeaponIndex\": ");
  const auto r = RunGame(HeadlessArgs(dir, 3));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("PlayerSettingsData.sav"), std::string::npos) << "the log names the bad file\n" << r.output;
  EXPECT_EQ(ReadFile(dir / "Saves/PlayerSettingsData.sav"), kFreshSettings);
  // The name's ending varies, so the folder is searched by prefix. Exactly one copy must exist,
  // and it must hold the broken text unchanged.
  int keptAside = 0;
  for (const auto& entry : fs::directory_iterator(dir / "Saves"))
    if (entry.path().filename().string().starts_with("PlayerSettingsData.sav.corrupt-")) {
      ++keptAside;
      EXPECT_EQ(ReadFile(entry.path()), "{\"selectedWeaponIndex\": ");
    }
  EXPECT_EQ(keptAside, 1);
}

TEST(GameHeadless, ASecondGameOnTheSameDataFolderRefusesToStart) {
  TempDir dir;
  {
    // The lock is held by the test process and released at the end of this block.
    const auto running = platform::DataFolderLock::Acquire(dir.Path());  // as a running game holds it
    const auto r = RunGame(HeadlessArgs(dir, 3));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("in use by another running game"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "Saves")) << "it touched no save";
  }
  // The same folder starts once the lock is gone, so the refused run left nothing that blocks a
  // later one.
  const auto r = RunGame(HeadlessArgs(dir, 3));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(GameHeadless, HelpListsTheOptionsAndBadOptionsFail) {
  const auto help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--frame-seconds", "--assets", "--touch-script",
                             "--sdk-config", "--screenshot"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  const auto bad = RunGame("--no-such-option");
  // A wrong command line ends with 2, while the runs that fail on bad files or failed loads end
  // with 1.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("unknown option '--no-such-option'"), std::string::npos);
}

TEST(GameHeadless, BadSdkSettingsNameTheKeyAndStopTheStart) {
  TempDir dir;
  // The key lacks the "Ms" that the other tests write in answerAfterMs; the message has to give
  // its whole dotted path.
  WriteFile(dir / "sdk.json", R"({"remoteConfig": {"answerAfter": 5}})");
  const auto r = RunGame(HeadlessArgs(dir, 3) + " --sdk-config '" + (dir / "sdk.json").string() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("remoteConfig.answerAfter"), std::string::npos) << r.output;
}

// A folder given where a file is expected, or a file where a folder is, stops the run with a
// message naming it; the settings and the script are checked before any record is made.
TEST(GameHeadless, APathOfTheWrongKindStopsTheStart) {
  TempDir dir;
  fs::create_directories(dir / "folder.json");
  WriteFile(dir / "exports.csv", "id\r\nstring\r\n");
  const std::string folder = (dir / "folder.json").string();
  const std::string file = (dir / "exports.csv").string();
  const struct {
    std::string args;
    std::string message;
    // True where the run must stop before the Saves folder appears. For the tables' folder the
    // test makes no claim either way.
    bool beforeRecords;
  } cases[] = {
      {"--sdk-config '" + folder + "'", "SDK settings file '" + folder + "' is a folder, not a file", true},
      {"--touch-script '" + folder + "'", folder + ": is a folder, not a touch script file", true},
      {"--import-tables '" + file + "'", "the exports folder '" + file + "' is a file, not a folder", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunGame(HeadlessArgs(dir, 3) + " " + c.args);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    if (c.beforeRecords) {
      EXPECT_FALSE(fs::exists(dir / "Saves")) << r.output;
    }
  }
}

TEST(GameHeadless, StartUpChainRunsThroughTheLoadingScene) {
  TempDir dir;
  // With -1 the remote configuration does not answer, so the loading flow has to get through by
  // its timeouts.
  WriteFile(dir / "never.json", R"({"remoteConfig": {"answerAfterMs": -1}})");
  const auto r = RunGame(HeadlessArgs(dir, 700) + " --sdk-config '" + (dir / "never.json").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The newline is part of the searched text, so a longer number beginning with 200 would not be
  // counted.
  EXPECT_EQ(Count(r.output, "LOADING: timeout 200\n"), 45);
  const char* inOrder[] = {"LOADING: RunSceneFlow",   "LOADING: 0.3",          "LOADING: 0.9",
                           "LOADING: load game step", "LOADING: load ui step", "Scene 'Game' loaded",
                           "Scene 'Ui' loaded",       "LOADING: 1!",           "Scene 'Loading' unloaded"};
  // Each search starts where the previous line was found, so other output may lie between the
  // lines but their order is fixed.
  std::size_t at = 0;
  for (const char* line : inOrder) {
    at = r.output.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing or out of order\n" << r.output;
  }
}

TEST(GameHeadless, FailingLoadingFlowStopsAHeadlessRunWithItsCause) {
  TempDir dir;
  // The test overwrites a scene, so it works on a copy and leaves the shared assets untouched.
  fs::copy(ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
  // The scene is valid JSON, but it names a component type that does not exist, so the failure
  // comes from building the scene within the loading flow.
  WriteFile(dir / "assets/Scenes/Ui.scene.json", R"({"objects": [{"components": [{"$type": "No.Such.Component"}]}]})");
  const auto r = RunGame(HeadlessArgs(dir, 600) + " --assets '" + (dir / "assets").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("LOADING: the loading flow failed"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("No.Such.Component"), std::string::npos) << r.output;
}

TEST(GameImport, TablesAreRefilledFromExportsAndBadExportsLeaveThemAlone) {
  TempDir dir;
  fs::copy(ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
  const auto levels = dir / "assets/Resources/Data/LevelEntityData.json";
  const auto weapons = dir / "assets/Resources/Data/WeaponsEntityData.json";
  const std::string weaponsBefore = ReadFile(weapons);
  // The export has a row of column names, a row of types, then the data. Level_2 stands before
  // Level_1 on purpose, to show that the table takes the export's row order.
  WriteFile(dir / "exports/LevelEntityData.csv",
            "sceneName,reward.money,isBossFight\r\nstring,int,bool\r\nLevel_2,70,false\r\nLevel_1,80,true\r\n");
  // The second column matches no field of the table, which makes the whole export unusable.
  WriteFile(dir / "exports/WeaponsEntityData.csv", "id,nosuchfield\r\nstring,int\r\nw,1\r\n");
  // No frame limit is given, as the import ends the run by itself.
  const auto r = RunGame("--headless --data-dir '" + dir.Path().string() + "' --assets '" + (dir / "assets").string() +
                         "' --import-tables '" + (dir / "exports").string() + "'");
  // The exit code reports the bad export even though the good one has been applied.
  EXPECT_EQ(r.exitCode, 1) << "one export could not be applied\n" << r.output;
  const std::string text = ReadFile(levels);
  EXPECT_LT(text.find("\"Level_2\""), text.find("\"Level_1\"")) << text;
  EXPECT_NE(text.find("\"money\": 80"), std::string::npos) << text;
  EXPECT_EQ(ReadFile(weapons), weaponsBefore);
  EXPECT_NE(r.output.find("Data/WeaponsEntityData"), std::string::npos) << r.output;
}

TEST(GameHeadless, AutostartStartsThePlayOnceTheLevelHasLoaded) {
  TempDir dir;
  const auto r = RunGame(HeadlessArgs(dir, 120) + " --autostart");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto loaded = r.output.find("Scene 'Level_1' loaded");
  const auto started = r.output.find("Autostart: starting the play of Level_1");
  ASSERT_NE(loaded, std::string::npos) << r.output;
  ASSERT_NE(started, std::string::npos) << r.output;
  EXPECT_LT(loaded, started);
  // The play must be started once, not again in later frames.
  EXPECT_EQ(Count(r.output, "Autostart: starting"), 1);
}

TEST(GameHeadless, ARunThatCouldNotSaveOrLoadEndsNonZeroAndItsLastLineSaysWhy) {
  const struct {
    const char* name;
    // Runs before the saves folder is closed, so it can still write what its case needs.
    std::function<std::string(const TempDir&)> prepare;  // gives the arguments beyond the usual ones
    bool savesReadOnly;
    const char* says;  // after "game: exit 1: " in the last line
  } cases[] = {
      {"data folder that is a file",
       [](const TempDir& dir) {
         // The run below takes this path as its data folder, and finds a file there.
         WriteFile(dir / "data", "not a folder");
         return std::string();
       },
       false, "cannot use the data folder '"},
      {"level that fails to load",
       [](const TempDir& dir) {
         fs::copy(ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
         WriteFile(dir / "assets/Scenes/Level_1.scene.json",
                   R"({"objects": [{"components": [{"$type": "No.Such.Component, Game"}]}]})");
         return " --assets '" + (dir / "assets").string() + "'";
       },
       false, "1 level load failed (level 0 (scene 'Level_1'): "},
      {"read-only saves folder (last: it may be skipped)", [](const TempDir&) { return std::string(); }, true,
       " saves failed ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string extra = c.prepare(dir);
    // Declared after the temporary folder and so destroyed before it: the saves folder is writable
    // again by the time its parent is removed.
    std::optional<UnwritableFolder> saves;
    if (c.savesReadOnly) {
      saves.emplace(dir / "data/Saves");
      // Skipping leaves the whole test, not just this round of the loop, so a case placed after
      // this one would be lost.
      if (saves->CanAddFiles()) GTEST_SKIP() << "this user can add files to a read-only folder";
    }
    const auto r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --frames 120" + extra);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::string last = LastLine(r.output);
    // The reason has to be in the very last line, so output added after it at exit would break
    // this check.
    EXPECT_TRUE(last.starts_with("Error: game: exit 1: ")) << last;
    EXPECT_NE(last.find(c.says), std::string::npos) << last;
  }
}

// A combat level is won by a player who keeps swiping across the middle of the screen, and lost
// by one who does nothing: the characters reach the player and strike.
TEST(GameHeadless, ACombatLevelIsWonBySwipingAndLostByDoingNothing) {
  constexpr int kCombatLevel = 3;  // the fourth row of the level table: characters at wait points
  constexpr int kFrames = 7200;
  struct Case {
    const char* name;
    bool swipes;
    int levelIndexAfter;
  };
  // Winning raises the saved index from 3 to 4; losing leaves it at 3, so the same level would
  // come up again.
  for (const Case& c : {Case{"swiping", true, kCombatLevel + 1}, Case{"doing nothing", false, kCombatLevel}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // This short run creates the save files that the next line changes.
    ASSERT_EQ(RunGame(HeadlessArgs(dir, 3)).exitCode, 0);
    // A fatal failure inside the helper only ends the helper, so the macro is needed to stop the
    // test here.
    ASSERT_NO_FATAL_FAILURE(SetSavedLevelIndex(dir, kCombatLevel));
    std::string args = HeadlessArgs(dir, kFrames) + " --autostart";
    if (c.swipes) {
      WriteFile(dir / "swipes.txt", SwipesAcrossTheMiddle(kFrames));
      args += " --touch-script '" + (dir / "swipes.txt").string() + "'";
    }
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
    EXPECT_EQ(SavedLevelIndex(dir), c.levelIndexAfter) << r.output;
  }
}

// A combat level played from the main screen as a person would: a tap starts it, swipes win it,
// the success window's claim pays its reward, the level reward window's claim the reward of the
// level's row, and the next level opens behind the main screen. With the rewarded advertisement scripted to be shown,
// x2 pays three times the reward, once.
TEST(GameHeadless, ACombatLevelIsPlayedFromTheMainScreenToItsRewardAndTheNextLevel) {
  constexpr int kCombatLevel = 3;  // Level_4: five characters, 15 coins each
  constexpr int kFrames = 9000;
  constexpr double kLevelReward = 120;  // row 3's reward, paid by the level reward window's claim
  const struct {
    const char* button;
    const char* sdk;
    // What the result window alone pays: 5 * 15 = 75 for the plain claim and 3 * 75 = 225 for x2.
    // The level reward of 120 is added in the check, which gives 195 and 345 in all.
    double coins;
  } cases[] = {
      {"ClaimButton", R"({"ads": {"rewarded": "unavailable", "interstitial": "unavailable"}})", 5 * 15},
      {"ClaimX2Button", R"({"ads": {"rewarded": "shown", "interstitial": "unavailable", "answerAfterMs": 500}})",
       3 * 5 * 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TempDir dir;
    ASSERT_EQ(RunGame(HeadlessArgs(dir, 3)).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(SetSavedLevelIndex(dir, kCombatLevel));
    // Read before the play, so the check measures only what this level paid, whatever a fresh
    // profile starts with.
    const double before = SavedCoins(dir);
    // After the result window, the level reward window (row 3 pays 120 coins) waits for its claim.
    std::string script = PlayFromTheMainScreen(kFrames, c.button);
    // The frame in which the window opens is not fixed, so the tap is repeated every 30 frames,
    // from 4500 to 8910, the last step that leaves more than 60 frames to the end.
    for (int frame = kFrames / 2; frame + 60 < kFrames; frame += 30)
      script += fmt::format("frame {} tapui 2 LevelReward/ClaimButton\n", frame);
    WriteFile(dir / "play.txt", script);
    WriteFile(dir / "sdk.json", c.sdk);
    const auto r = RunGame(HeadlessArgs(dir, kFrames) + " --touch-script '" + (dir / "play.txt").string() +
                           "' --sdk-config '" + (dir / "sdk.json").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error: "), std::string::npos) << r.output;
    // An exact sum: despite the repeated taps, each reward may be paid only once.
    EXPECT_EQ(SavedCoins(dir), before + c.coins + kLevelReward) << r.output;
    EXPECT_EQ(SavedLevelIndex(dir), kCombatLevel + 1) << r.output;
    // The next level is open, the level reward was claimed, and the main screen is the last
    // window shown.
    EXPECT_NE(r.output.find("Window shown: UI::Windows::LevelRewardWindow::LevelRewardWindowController"),
              std::string::npos)
        << r.output;
    const auto claimed = r.output.find("Window shown: UI::Windows::ResultWindows::ResultSuccessWindowController");
    ASSERT_NE(claimed, std::string::npos) << r.output;
    // The search begins at the success window, so the next level counts only if it was loaded
    // after the win.
    EXPECT_NE(r.output.find("Scene 'Level_5' loaded", claimed), std::string::npos) << r.output;
    EXPECT_EQ(r.output.rfind("Window shown: "),
              r.output.rfind("Window shown: UI::MainScreen::MainScreenWindowController"))
        << r.output;
  }
}
