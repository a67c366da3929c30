// The capacity message texts.
#include "core/network/overflow_codes.h"

#include <array>

namespace sorvela {

std::string_view OverflowText(int16_t code) {
  // Entry 0 only fills the place before code 1, so that a code is its own index. The range test
  // below must match the table's length.
  static constexpr std::array<std::string_view, 7> kTexts = {
      "",
      " 鉄道数ｵｰﾊﾞｰ ",
      " 1路線駅数ｵｰﾊﾞｰ ",
      " 1駅分岐数ｵｰﾊﾞｰ ",
      " 乗換ﾎﾟｲﾝﾄ数ｵｰﾊﾞｰ ",
      " ﾗﾝﾄﾞﾏｰｸ数ｵｰﾊﾞｰ ",
      " 地名数ｵｰﾊﾞｰ ",
  };
  if (code < 1 || code > 6) {
    return {};
  }
  return kTexts[static_cast<std::size_t>(code)];
}

}  // namespace sorvela
