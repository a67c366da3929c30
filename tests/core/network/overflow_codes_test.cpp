// The capacity message texts, code by code.
#include "core/network/overflow_codes.h"

#include <gtest/gtest.h>

namespace sorvela {
namespace {

// Pins the exact text of codes 1 to 6, including the space at both ends.
TEST(OverflowText, EachCodeHasItsMessage) {
  EXPECT_EQ(OverflowText(1), " 鉄道数ｵｰﾊﾞｰ ");
  EXPECT_EQ(OverflowText(2), " 1路線駅数ｵｰﾊﾞｰ ");
  EXPECT_EQ(OverflowText(3), " 1駅分岐数ｵｰﾊﾞｰ ");
  EXPECT_EQ(OverflowText(4), " 乗換ﾎﾟｲﾝﾄ数ｵｰﾊﾞｰ ");
  EXPECT_EQ(OverflowText(5), " ﾗﾝﾄﾞﾏｰｸ数ｵｰﾊﾞｰ ");
  EXPECT_EQ(OverflowText(6), " 地名数ｵｰﾊﾞｰ ");
}

TEST(OverflowText, OtherCodesHaveNone) {
  // 0 and 7 lie just outside the valid codes; the others lie far off. All give an empty text.
  for (int16_t code : {int16_t{0}, int16_t{7}, int16_t{-1}, int16_t{32767}}) {
    EXPECT_EQ(OverflowText(code), "") << code;
  }
}

}  // namespace
}  // namespace sorvela
