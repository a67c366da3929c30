// Blocks of zeroed memory straight from the system, on huge pages where the system gives them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace sorvela {

// A block of at least `size` zeroed bytes, aligned to a huge page (2 MiB) and asked to be on
// huge pages: a table of megabytes is then filled by a few page faults instead of one per 4 KiB.
// Throws std::bad_alloc when the system has no room.
void* MapFreshPages(std::size_t size);
// Gives back a block MapFreshPages gave for the same `size`.
void UnmapFreshPages(void* block, std::size_t size) noexcept;

// Asks that the whole huge pages (2 MiB, aligned) within a block not yet touched be filled as
// huge pages: a buffer of megabytes that is about to be written then takes a few page faults
// instead of one per 4 KiB. Only advice; nothing happens where the system gives none.
void AdviseHugePages(void* block, std::size_t size) noexcept;

// Ends an object made by MakeOnFreshPages and gives its pages back.
template <typename T>
struct FreshPagesRelease {
  void operator()(T* object) const noexcept {
    object->~T();
    UnmapFreshPages(object, sizeof(T));
  }
};
template <typename T>
using FreshPagesPtr = std::unique_ptr<T, FreshPagesRelease<T>>;

// A value-initialised T on fresh pages of its own.
template <typename T>
FreshPagesPtr<T> MakeOnFreshPages() {
  void* block = MapFreshPages(sizeof(T));
  try {
    return FreshPagesPtr<T>(new (block) T());
  } catch (...) {
    UnmapFreshPages(block, sizeof(T));
    throw;
  }
}

}  // namespace sorvela
