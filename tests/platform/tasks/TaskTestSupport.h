// SPDX-License-Identifier: MIT
// Small helpers for the task tests: a lifetime counter to prove frames and captures are freed.
#pragma once

namespace tasks_test {

/// Counts live copies in `*alive`; put one in a coroutine frame to see when the frame is freed.
class Counted {
 public:
  explicit Counted(int& alive) : alive_(&alive) { ++*alive_; }
  Counted(const Counted& other) : alive_(other.alive_) { ++*alive_; }
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --*alive_; }

 private:
  int* alive_;
};

}  // namespace tasks_test
