// SPDX-License-Identifier: MIT
// The link opener and the advertising identifier: which links are opened, that an opened link
// reaches the desktop's opener program as one argument (never through a shell), that headless
// runs only record, and the scripted advertising-identifier answers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using namespace platform;
using sdk_test::SdkTest;

namespace {

// Checks the link filter alone through UrlOpenRefusal, then the path through OpenURL, where a link
// is refused, only recorded, or handed to a program that is started with it. The outcome is read
// from the return value, from the call record that Calls() gives and from opened.txt, which the
// fake opener writes in dir_. That program runs as a process of its own, so a test must call
// WaitForUrlOpenerPrograms before it looks at opened.txt. The last test drives the advertising
// identifier by configuration and counted frames instead.
class UrlOpenerTest : public SdkTest {
 protected:
  // An opener program that writes how many arguments it got and each of them, one a line.
  std::filesystem::path FakeOpener() {
    const auto script = dir_ / "fake-opener";
    // The count comes first, so a link passed whole gives "1\n<link>\n", while one split in two
    // would start with 2. The output path stands in single quotes, so dir_ must not contain one.
    // Each run replaces what the previous one wrote.
    test_support::WriteFile(script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                                        (dir_ / "opened.txt").string() + "'\n");
    chmod(script.c_str(), 0755);
    return script;
  }
  std::string Opened() const { return test_support::ReadFile(dir_ / "opened.txt"); }
  // The empty check comes first because back() on an empty list is undefined; a test that recorded
  // nothing gets a null value and fails on its comparison instead.
  nlohmann::json LastCall() const { return Calls().empty() ? nlohmann::json() : Calls().back(); }
};

TEST(UrlOpenRefusalTest, OnlyWellFormedMailAndWebLinksMayBeOpened) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // Schemes match in any letter case, and a web link needs "//" and a host after it. Spaces, line
  // breaks and non-ASCII bytes are refused raw but pass when percent-encoded, as in the first
  // case. The last link is 20 characters of prefix plus kMaxOpenedUrlLength, so 20 over the limit.
  const Case cases[] = {
      {"mailto:help@example.com?subject=Swing%20Route&body=%0a%0aDevice%3a%20n%2fa", true},
      {"https://store.example.com/app?id=1#top", true},
      {"HTTP://Example.com", true},
      {"MailTo:help@example.com", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"xdg-open", false},
      {"-h", false},
      {"--help=https://example.com", false},
      {"https:", false},
      {"https://", false},
      {"https:///path", false},
      {"http:example.com", false},
      {"mailto:", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"https://example.com/\xc3\xa9", false},
      {"https://example.com/" + std::string(kMaxOpenedUrlLength, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 80));
    EXPECT_EQ(UrlOpenRefusal(c.url).empty(), c.allowed) << UrlOpenRefusal(c.url);
  }
}

TEST_F(UrlOpenerTest, HeadlessRunsRecordTheLinkAndStartNothing) {
  ScopedLogCapture log(true);
  ASSERT_EQ(Sdk::UrlOpenerProgram(), "") << "no opener program unless the windowed player sets one";
  // Recording counts as success for the caller, so this is true although no program is started.
  // The refused link returns false but is recorded too, which makes two calls.
  EXPECT_TRUE(Sdk::UrlOpener().OpenURL("https://store.example.com/app"));
  EXPECT_FALSE(Sdk::UrlOpener().OpenURL("file:///etc/passwd"));

  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["service"], "urlOpener");
  EXPECT_EQ(calls[0]["call"], "OpenURL");
  EXPECT_EQ(calls[0]["args"]["url"], "https://store.example.com/app");
  EXPECT_EQ(calls[0]["args"]["result"], "recorded");
  EXPECT_EQ(calls[1]["args"]["result"], "refused");
  EXPECT_TRUE(log.Contains("Open URL: https://store.example.com/app"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused to open the link 'file:///etc/passwd'"));
}

TEST_F(UrlOpenerTest, TheDesktopOpenerGetsTheLinkAsItsOneArgumentAndNoShellReadsIt) {
  Sdk::SetUrlOpenerProgram(FakeOpener().string());
  // Everything a shell would act on: command separators, substitutions, quotes, globs.
  const std::string marker = (dir_ / "pwned").string();
  // ${IFS} takes the place of a space, since a real space would have the link refused before it
  // reached the program. If a shell read the link, one of the touch commands could create the
  // marker file.
  const std::string link =
      "https://example.com/a;touch${IFS}" + marker + "&$(touch${IFS}" + marker + ")`touch${IFS}" + marker + "`|'\"*?<>";
  ASSERT_TRUE(UrlOpenRefusal(link).empty());
  EXPECT_TRUE(Sdk::UrlOpener().OpenURL(link));
  Sdk::WaitForUrlOpenerPrograms();
  EXPECT_EQ(Opened(), "1\n" + link + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(LastCall()["args"]["result"], "opened");

  // The same program, again: a second tap opens the page again.
  std::filesystem::remove(dir_ / "opened.txt");
  // opened.txt was removed just before, so the text read below can only come from this second
  // start.
  EXPECT_TRUE(Sdk::UrlOpener().OpenURL("mailto:help@example.com?subject=Hi"));
  Sdk::WaitForUrlOpenerPrograms();
  EXPECT_EQ(Opened(), "1\nmailto:help@example.com?subject=Hi\n");
}

TEST_F(UrlOpenerTest, ARefusedLinkNeverStartsTheOpenerAndAMissingOpenerIsReported) {
  Sdk::SetUrlOpenerProgram(FakeOpener().string());
  for (const char* url : {"file:///etc/passwd", "-h", "javascript:alert(1)", "https://example.com/a b"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Sdk::UrlOpener().OpenURL(url));
    EXPECT_EQ(LastCall()["args"]["result"], "refused");
  }
  // Without this wait, a program started by mistake might not have written its file yet, and the
  // check for its absence would pass too early.
  Sdk::WaitForUrlOpenerPrograms();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "opened.txt"));

  Sdk::SetUrlOpenerProgram((dir_ / "no-such-opener").string());
  ScopedLogCapture log(true);
  // The link itself is acceptable here, so the result is "failed" and not "refused". The caller
  // learns of the failed start from the return value, without waiting.
  EXPECT_FALSE(Sdk::UrlOpener().OpenURL("https://example.com/"));
  EXPECT_EQ(LastCall()["args"]["result"], "failed");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot start"));
}

TEST_F(SdkTest, TheAdvertisingIdIsRefusedByDefaultOrAnsweredAsScripted) {
  EXPECT_FALSE(Sdk::AdvertisingId().RequestAdvertisingIdentifierAsync([](auto&&...) { FAIL() << "no answer"; }));

  Configure(R"({"advertisingId": {"supported": true, "id": "ad-1", "trackingEnabled": true, "answerAfterMs": 100}})");
  // "none" differs from both expected answers, so the empty error at the end proves that the
  // callback ran.
  std::string id = "none";
  bool tracking = false;
  std::string error = "none";
  EXPECT_TRUE(Sdk::AdvertisingId().RequestAdvertisingIdentifierAsync(
      [&](const std::string& i, bool t, const std::string& e) { id = i, tracking = t, error = e; }));
  // Five frames of 1/60 s make about 83 ms, short of the 100 ms set in answerAfterMs; the sixth
  // reaches it.
  Frames(5);
  EXPECT_EQ(id, "none");
  Frames(1);  // 100 ms after frame 6
  EXPECT_EQ(id, "ad-1");
  EXPECT_TRUE(tracking);
  EXPECT_EQ(error, "");
  EXPECT_EQ(Calls().back()["service"], "advertisingId");
}

}  // namespace
