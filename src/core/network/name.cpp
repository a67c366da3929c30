// Where names keep their text: blocks of 64 KiB filled front to back, each freed when the last
// of its names lets go of it, and a block of its own, just large enough, for each long text.
#include "core/network/name.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <ostream>

namespace sorvela {
namespace {

static_assert(sizeof(void*) == 8, "a Name keeps a 48-bit address");

// A shared block is aligned to its size, so the block of a short text is found from the text's
// address.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
// A longer text gets a block of its own rather than waste the rest of a shared one. That block
// is not aligned (an aligned one would take 64 KiB more than the text); its header lies right in
// front of the text, and a length above this one in a name's bits says so.
constexpr std::size_t kLongestShared = kBlockBytes / 16;
static_assert(kLongestShared < 0xFFFF, "a length above kLongestShared marks a long text");
// While a thread still stores into a block, its count of names carries this bias, so that the
// names let go of meanwhile cannot bring it to 0.
constexpr int64_t kStoring = int64_t{1} << 40;

struct alignas(16) Block {
  std::atomic<int64_t> names;  // names whose text is here (plus kStoring while in use)
  std::size_t length;          // a block of one long text: its length
  Block* previous;             // every block is listed, so that a leak checker sees each one
  Block* next;                 // held, though the names hold them only by a tagged address
};

char* TextOf(Block* block) {
  return reinterpret_cast<char*>(block) + sizeof(Block);
}

struct Registry {
  std::mutex mutex;
  Block* first = nullptr;
  std::size_t count = 0;
};

Registry& Blocks() {
  static Registry* const registry = new Registry;  // never destroyed: names outlive statics
  return *registry;
}

// A shared block for short texts, or (`aligned` false) the block of one long text.
Block* NewBlock(std::size_t bytes, int64_t names, bool aligned) {
  void* memory = nullptr;
  if (aligned) {
    if (posix_memalign(&memory, kBlockBytes, bytes) != 0) {
      throw std::bad_alloc();
    }
  } else if ((memory = std::malloc(bytes)) == nullptr) {
    throw std::bad_alloc();
  }
  if ((reinterpret_cast<uintptr_t>(memory) >> 48) != 0) {
    std::abort();  // no address of a user process on Linux goes beyond 48 bits
  }
  Block* block = new (memory) Block{{names}, 0, nullptr, nullptr};
  Registry& registry = Blocks();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  block->next = registry.first;
  if (registry.first != nullptr) {
    registry.first->previous = block;
  }
  registry.first = block;
  ++registry.count;
  return block;
}

void FreeBlock(Block* block) {
  {
    Registry& registry = Blocks();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    (block->previous != nullptr ? block->previous->next : registry.first) = block->next;
    if (block->next != nullptr) {
      block->next->previous = block->previous;
    }
    --registry.count;
  }
  block->~Block();
  std::free(block);
}

void LetGo(Block* block, int64_t names) {
  if (block->names.fetch_sub(names, std::memory_order_acq_rel) == names) {
    FreeBlock(block);
  }
}

// The block this thread stores short texts into, one after another.
struct Storing {
  Block* block = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  int64_t stored = 0;  // names stored into the block, not yet added to its count

  ~Storing() { Retire(); }

  void Retire() {
    if (block != nullptr) {
      LetGo(block, kStoring - stored);
      block = nullptr;
      stored = 0;  // the next block counts its own names
    }
  }

  // Gives back the end of the text taken last, which kept only `used` of its `length` bytes.
  void GiveBack(std::size_t length, std::size_t used) {
    next -= length - used;
    if (used == 0) {
      --stored;
    }
  }

  char* Take(std::size_t length) {
    if (block == nullptr || static_cast<std::size_t>(end - next) < length) {
      // A block whose names have all let go starts again from its front; that is the usual
      // case when a load empties the tables and fills them anew.
      if (block != nullptr && block->names.load(std::memory_order_acquire) == kStoring - stored) {
        block->names.fetch_add(stored, std::memory_order_relaxed);
        stored = 0;
        next = TextOf(block);
      } else {
        Retire();
        block = NewBlock(kBlockBytes, kStoring, true);
        next = TextOf(block);
        end = reinterpret_cast<char*>(block) + kBlockBytes;
      }
    }
    char* text = next;
    next += length;
    ++stored;
    return text;
  }
};

thread_local Storing storing;

Block* BlockOf(uint64_t bits) {
  const uint64_t address = bits & ((uint64_t{1} << 48) - 1);
  if ((bits >> 48) > kLongestShared) {
    return reinterpret_cast<Block*>(address - sizeof(Block));  // a long text's own block
  }
  return reinterpret_cast<Block*>(address & ~(kBlockBytes - 1));
}

}  // namespace

uint64_t Name::Store(std::string_view text) {
  const std::size_t length = text.size();
  if (length == 0) {
    return 0;
  }
  char* place = nullptr;
  if (length <= kLongestShared) {
    place = storing.Take(length);
  } else {
    Block* block = NewBlock(sizeof(Block) + length, 1, false);
    block->length = length;
    place = TextOf(block);
  }
  std::memcpy(place, text.data(), length);
  // A long text is told by its length alone: no short one has a length above kLongestShared.
  const uint64_t tag = length < kLengthElsewhere ? length : kLengthElsewhere;
  return reinterpret_cast<uintptr_t>(place) | (tag << kAddressBits);
}

char* Name::Reserve(std::size_t most) {
  return most <= kLongestShared ? storing.Take(most) : nullptr;
}

uint64_t Name::Commit(char* place, std::size_t most, std::size_t used) {
  storing.GiveBack(most, used);
  return used == 0 ? 0 : reinterpret_cast<uintptr_t>(place) | (uint64_t{used} << kAddressBits);
}

void Name::Release(uint64_t bits) noexcept {
  if (bits != 0) {
    LetGo(BlockOf(bits), 1);
  }
}

std::size_t Name::LongLength(uint64_t bits) noexcept {
  return BlockOf(bits)->length;
}

std::size_t Name::BlocksHeld() {
  Registry& registry = Blocks();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.count;
}

std::ostream& operator<<(std::ostream& out, const Name& name) {
  return out << name.view();
}

}  // namespace sorvela
