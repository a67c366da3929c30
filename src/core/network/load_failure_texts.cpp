// The texts that tell why a load stopped.
#include "core/network/load_failure_texts.h"

#include "core/display_limit.h"

namespace sorvela {
namespace {

std::string LimitText() {
  return std::to_string(kMaxDataFileBytes >> 20) + " MB";
}

}  // namespace

std::string LoadFailureMessage(const LoadOutcome& result) {
  if (result.Complete()) {
    return {};
  }
  const std::string& file = result.path;
  if (result.end != LoadEnd::kUnreadable) {
    const std::string line = std::to_string(result.line);
    return CutForDisplay(result.end == LoadEnd::kEndsInRecord
                             ? file + " は " + line + " 行目のレコードの途中で終わっています。"
                             : file + " は " + line + " 行目で表の容量を超えています。",
                         TextLength::kShown);
  }
  switch (result.fileError) {
    case FileError::kNoName:
      return "ファイル名がありません。";
    case FileError::kNotFound:
      return CutForDisplay(file + " が見つかりません。", TextLength::kShown);
    case FileError::kNoPermission:
      return CutForDisplay(file + " を読む権限がありません。", TextLength::kShown);
    case FileError::kDirectory:
      return CutForDisplay(file + " はディレクトリです。", TextLength::kShown);
    case FileError::kNotRegularFile:
      return CutForDisplay(file + " は通常のファイルではありません。", TextLength::kShown);
    case FileError::kTooLarge:
      return CutForDisplay(file + " は大きすぎます（" + std::to_string(result.fileSize) +
                               " バイト、上限 " + LimitText() + "）。",
                           TextLength::kShown);
    case FileError::kOutOfMemory:
      return CutForDisplay(file + " を読むためのメモリが足りません。", TextLength::kShown);
    case FileError::kNone:
    case FileError::kReadError:
      break;
  }
  return CutForDisplay(file + " を読み込めませんでした。", TextLength::kShown);
}

std::string LoadFailureReason(const LoadOutcome& result) {
  if (result.Complete()) {
    return {};
  }
  if (result.end != LoadEnd::kUnreadable) {
    const std::string line = "(line " + std::to_string(result.line) + ")";
    return result.end == LoadEnd::kEndsInRecord ? "ends inside a record " + line
                                                : "has no room for a value " + line;
  }
  switch (result.fileError) {
    case FileError::kNoName:
      return "has no name";
    case FileError::kNotFound:
      return "was not found";
    case FileError::kNoPermission:
      return "may not be read (permission denied)";
    case FileError::kDirectory:
      return "is a directory";
    case FileError::kNotRegularFile:
      return "is not a regular file (a FIFO, a device or a socket)";
    case FileError::kTooLarge:
      return "is too large (" + std::to_string(result.fileSize) + " bytes; at most " + LimitText() +
             ")";
    case FileError::kOutOfMemory:
      return "needs more memory than there is";
    case FileError::kNone:
    case FileError::kReadError:
      break;
  }
  return "gave an I/O error";
}

}  // namespace sorvela
