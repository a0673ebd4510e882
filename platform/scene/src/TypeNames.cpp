// SPDX-License-Identifier: MIT
#include "TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform::scene_detail {

// Demangles the compiler's type name through the C++ ABI, whose malloc'ed buffer must go to
// std::free; if demangling fails, the raw name is returned.
std::string ReadableName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace platform::scene_detail
