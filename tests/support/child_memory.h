// Test helper: a memory limit for a forked child, so a test sees what a command does when memory
// runs out without timing anything.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVELA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SORVELA_ASAN 1
#endif

namespace sorvela::testing {

// Lets the calling process's address space grow by `extra` bytes beyond what it has now.
// AddressSanitizer reserves terabytes up front, so its builds run without the limit.
inline void LimitAddressSpaceGrowth([[maybe_unused]] rlim_t extra) {
#ifndef SORVELA_ASAN
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extra;
  const rlimit memory{limit, limit};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
}

}  // namespace sorvela::testing
