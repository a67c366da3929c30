// The zeroed blocks mapped for the program's tables: whole, zeroed, aligned, and given back.
#include "platform/fresh_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace sorvela {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

class FreshPagesSizeTest : public ::testing::TestWithParam<std::size_t> {};

// Every byte asked for is there and zero, the block starts on a huge page, and writing its
// first and last bytes touches nothing beyond it (the sanitizers and a fault would tell).
TEST_P(FreshPagesSizeTest, GivesAZeroedAlignedBlockOfTheSize) {
  const std::size_t size = GetParam();
  auto* block = static_cast<unsigned char*>(MapFreshPages(size));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0U);
  EXPECT_TRUE(std::all_of(block, block + size, [](unsigned char byte) { return byte == 0; }));
  block[0] = 1;
  block[size - 1] = 1;
  UnmapFreshPages(block, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreshPagesSizeTest,
                         ::testing::Values(std::size_t{1}, std::size_t{4096}, kHugePage - 1,
                                           kHugePage, kHugePage + 1, 3 * kHugePage + 12345));

struct Counted {
  static inline int alive = 0;
  std::array<int64_t, 300000> values{};  // larger than a small page, as the program is
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

TEST(FreshPagesTest, AnObjectMadeThereIsValueInitialisedAndEndedWithItsPointer) {
  {
    const FreshPagesPtr<Counted> object = MakeOnFreshPages<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_TRUE(std::all_of(object->values.begin(), object->values.end(),
                            [](int64_t value) { return value == 0; }));
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace sorvela
