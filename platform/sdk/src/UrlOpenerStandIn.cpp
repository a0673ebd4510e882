// SPDX-License-Identifier: MIT
#include "UrlOpenerStandIn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "ScriptedAnswer.h"
#include "platform/Log.h"

// Decides whether a link may be opened, records the outcome and, when a program is set, starts it
// with the link. OpenURL asks UrlOpenRefusal first, so Start sees only mailto, http and https
// links. Each started program gets a thread in waiters_ that waits for its end; WaitForPrograms
// joins these threads, and the destructor detaches those that are left. The variable declared here
// passes the game's environment on to the program.
extern char** environ;

namespace platform {
namespace {

// Only the first argument is lowered, so the expected scheme must be given in lower case: "HTTPS"
// matches "https".
bool SchemeIs(std::string_view scheme, std::string_view expected) {
  if (scheme.size() != expected.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    char ch = scheme[i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != expected[i]) return false;
  }
  return true;
}

// A log line never carries a whole long link.
std::string Shortened(std::string_view url) {
  constexpr std::size_t kShown = 200;
  if (url.size() <= kShown) return std::string(url);
  return std::string(url.substr(0, kShown)) + "...";
}

}  // namespace

// Returns the reason for a refusal, or an empty text when the link may be opened.
std::string UrlOpenRefusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxOpenedUrlLength)
    return "the link is longer than " + std::to_string(kMaxOpenedUrlLength) + " bytes";
  for (const char ch : url) {
    const auto byte = static_cast<unsigned char>(ch);
    // Other characters must arrive percent-encoded: "%C3%BC" passes, the raw bytes do not.
    if (byte <= 0x20 || byte >= 0x7f) return "the link holds a blank, a control character or a non-ASCII byte";
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return "the link has no scheme";
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 1);
  if (SchemeIs(scheme, "mailto")) {
    if (rest.empty()) return "the mail link has no address";
    return "";
  }
  if (SchemeIs(scheme, "http") || SchemeIs(scheme, "https")) {
    if (!rest.starts_with("//")) return "the web link has no host";
    // In "//host:8080/x" the next slash is at 11, so 9 characters are taken: "host:8080". With no
    // delimiter the count is huge and substr stops at the end.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty() || authority.find_first_not_of("@:") == std::string_view::npos)
      return "the web link has no host";
    return "";
  }
  return "links of the scheme '" + Shortened(scheme) + "' are not opened (only mailto, http and https)";
}

namespace detail {

UrlOpenerStandIn::UrlOpenerStandIn(std::string program, std::shared_ptr<SdkCallLog> log)
    : program_(std::move(program)), log_(std::move(log)) {}

UrlOpenerStandIn::~UrlOpenerStandIn() {
  // A browser started by the opener may run for long; its waiting thread reaps it whenever it
  // ends and touches nothing of ours.
  for (auto& waiter : waiters_)
    if (waiter.joinable()) waiter.detach();
}

bool UrlOpenerStandIn::OpenURL(std::string_view url) {
  RequireMainThread("OpenURL");
  const std::string refusal = UrlOpenRefusal(url);
  if (!refusal.empty()) {
    // The call record keeps the whole link; only the log line is shortened.
    log_->Record("urlOpener", "OpenURL", {{"url", std::string(url)}, {"result", "refused"}});
    Log::Error("Refused to open the link '{}': {}", Shortened(url), refusal);
    return false;
  }
  const std::string link(url);
  if (program_.empty()) {
    log_->Record("urlOpener", "OpenURL", {{"url", link}, {"result", "recorded"}});
    Log::Info("Open URL: {}", link);
    return true;
  }
  // True means that the program was started, not that it succeeded in showing the link.
  const bool started = Start(link);
  log_->Record("urlOpener", "OpenURL", {{"url", link}, {"result", started ? "opened" : "failed"}});
  if (started) Log::Info("Open URL: {}", link);
  return started;
}

bool UrlOpenerStandIn::Start(const std::string& url) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    Log::Error("Cannot start '{}' to open a link: no spawn actions", program_);
    return false;
  }
  // The opener reads nothing from the game's input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The argument vector needs writable characters, hence the local copies, which must live until
  // the spawn call returns.
  std::string program = program_;
  std::string link = url;
  // argv[1] is the link alone: it starts with its scheme's letter, so no program reads it as
  // an option, and no shell ever splits or expands it.
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not in errno. A program name without a slash is
  // looked up in PATH.
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error("Cannot start '{}' to open a link: {}", program_, std::strerror(error));
    return false;
  }
  // Captures only the process id, so the thread can outlive this object.
  waiters_.emplace_back([pid] {
    int status = 0;
    // A signal can interrupt the wait; without the retry the ended program would stay a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  });
  return true;
}

// Blocks for as long as the slowest program runs.
void UrlOpenerStandIn::WaitForPrograms() {
  for (auto& waiter : waiters_)
    if (waiter.joinable()) waiter.join();
  waiters_.clear();
}

}  // namespace detail
}  // namespace platform
