// SPDX-License-Identifier: MIT
#include "test_support/TempDir.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace test_support {

// Makes a new folder under the system's temporary directory, or under GAME_TEST_TMP when that is
// set and not empty, and deletes it with the object. Process id, counter and random number keep
// names apart between processes and within one.
TempDir::TempDir() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (const char* env = std::getenv("GAME_TEST_TMP"); env && *env) base = env;
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (;;) {
    std::ostringstream name;
    name << "t" << getpid() << "-" << counter++ << "-" << rd() % 100000;
    path_ = base / name.str();
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    // False when the folder already exists, so another name is tried and no folder is shared.
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace test_support
