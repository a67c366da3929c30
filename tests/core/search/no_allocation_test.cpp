// A search allocates nothing: counted by replacing the global allocation functions in this test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/search/fewest_transfers_search.h"
#include "core/search/search_command.h"
#include "core/search/search_reset.h"
#include "core/search/shortest_search.h"
#include "network_builder.h"

namespace {
// Counts the calls that reach the replaced operator new and checks that the count stands still
// while a search is reset, seeded and run. The network, endpoints and search state are built
// before the first reading, so their own allocations stay outside the measured stretch.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  // malloc may return null for size 0, which would be taken for exhausted memory, so one byte is
  // requested instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
// GCC cannot see that these free what the operator new above took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace sorvela::testing {
namespace {

TEST(NoAllocation, ResetSeedingAndBothSearches) {
  struct Case {
    const char* name;
    SearchKind kind;
    RouteMode mode;
  };
  const Case cases[] = {
      {"shortest, filling the record table", SearchKind::Shortest, RouteMode::WeakMultiple},
      {"fewest transfers, with promotions", SearchKind::FewestTransfers, RouteMode::WeakMultiple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkLayout layout = GridLayout(100, 6, 6, 10);
    layout.lines.push_back(LineLayout{1, false});
    World world{BuildNetwork(layout), StationEndpoints({1, 1}, {101, 1})};
    const long before = allocations.load();
    ResetSearch(*world.search, c.mode, 10);
    SeedOrigin(*world.network, world.endpoints, *world.search);
    if (c.kind == SearchKind::Shortest) {
      SearchShortest(*world.network, world.endpoints, *world.search, 10);
    } else {
      SearchFewestTransfers(*world.network, world.endpoints, *world.search, 10);
    }
    EXPECT_EQ(allocations.load(), before);
    EXPECT_GT(world.search->SearchRecordCount, 1000) << "the search did some work";
  }
}

}  // namespace
}  // namespace sorvela::testing
