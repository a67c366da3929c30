// The screen texts of the data-file window and the name pattern of its file list.
#pragma once

#include <string_view>

namespace sorvela {

inline constexpr std::string_view kDataFileCaption = "データファイル";
inline constexpr std::string_view kLoadCaption = "ﾛｰﾄﾞ";

// The file list offers line files only; the other two files of a set follow from its name.
inline constexpr std::string_view kLineFilePattern = "*.eki";

// The message box for a drive (on this platform: a volume) whose root cannot be listed.
inline constexpr std::string_view kDriveNotReadyMessage = "ﾄﾞﾗｲﾌﾞが用意されていません";
inline constexpr std::string_view kErrorCaption = "エラー";

}  // namespace sorvela
