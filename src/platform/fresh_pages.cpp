// Zeroed blocks mapped from the system, aligned to and advised onto huge pages.
#include "platform/fresh_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace sorvela {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedToHugePages(std::size_t size) {
  return (size + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* MapFreshPages(std::size_t size) {
  const std::size_t rounded = RoundedToHugePages(size);
  // One huge page more than needed, so that an aligned block lies within; the rest goes back.
  void* mapped = ::mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned != start) {
    ::munmap(mapped, aligned - start);
  }
  const std::uintptr_t end = aligned + rounded;
  if (start + rounded + kHugePage != end) {
    ::munmap(reinterpret_cast<void*>(end), start + rounded + kHugePage - end);
  }
  // Only advice: without huge pages the block is filled a small page at a time, as before.
  ::madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void AdviseHugePages(void* block, std::size_t size) noexcept {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t end = (start + size) / kHugePage * kHugePage;
  if (first < end) {
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  }
}

void UnmapFreshPages(void* block, std::size_t size) noexcept {
  ::munmap(block, RoundedToHugePages(size));
}

}  // namespace sorvela
