// The texts that tell why a load stopped.
#include "core/network/load_failure_texts.h"

#include <vector>

#include "core/display_limit.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

// Dividing the byte limit by 2 to the power of 20 makes 67108864 bytes read "64 MB"; a limit that
// is no whole number of these units would be rounded down in the text.
std::string LimitText() {
  return std::to_string(kMaxDataFileBytes >> 20) + " MB";
}

// `path` then `after`, the path cut in its middle where the whole would not fit a window, so
// that the reason after it is always shown.
std::string WithPath(const std::string& path, std::string_view after) {
  // Counted in characters, not bytes. `after` must leave at least two: with less, the subtraction
  // could wrap or `tail` be 0, and the index into `starts` below would run past its end.
  const std::size_t room = kDisplayLimit - Utf8CharacterCount(after);
  // The byte offset at which each character of the path begins, so that a cut never splits a
  // multi-byte character.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (!IsUtf8Continuation(path[at])) {
      starts.push_back(at);
    }
  }
  if (starts.size() <= room) {
    return path + std::string(after);
  }
  // One character of the room goes to kCutMark, and the tail gets the odd one left over. With room
  // 10 and a path of 15 characters, head is 4 and tail 5: the cut drops characters 5 to 10.
  const std::size_t head = (room - 1) / 2;
  const std::size_t tail = room - 1 - head;
  return path.substr(0, starts[head]) + std::string(kCutMark) +
         path.substr(starts[starts.size() - tail]) + std::string(after);
}

}  // namespace

std::string LoadFailureMessage(const LoadOutcome& result) {
  if (result.Complete()) {
    return {};
  }
  const std::string& file = result.path;
  if (result.end != LoadEnd::kUnreadable) {
    const std::string line = std::to_string(result.line);
    return WithPath(file, result.end == LoadEnd::kEndsInRecord
                              ? " は " + line + " 行目のレコードの途中で終わっています。"
                              : " は " + line + " 行目で表の容量を超えています。");
  }
  switch (result.fileError) {
    case FileError::kNoName:
      return "ファイル名がありません。";
    case FileError::kNotFound:
      return WithPath(file, " が見つかりません。");
    case FileError::kNoPermission:
      return WithPath(file, " を読む権限がありません。");
    case FileError::kDirectory:
      return WithPath(file, " はディレクトリです。");
    case FileError::kNotRegularFile:
      return WithPath(file, " は通常のファイルではありません。");
    case FileError::kTooLarge:
      return WithPath(file, " は大きすぎます（" + std::to_string(result.fileSize) +
                                " バイト、上限 " + LimitText() + "）。");
    case FileError::kSymlinkLoop:
      return WithPath(file, " はシンボリックリンクが循環していて開けません。");
    case FileError::kNameTooLong:
      return WithPath(file, " は名前が長すぎて開けません。");
    case FileError::kOutOfMemory:
      return WithPath(file, " を読むためのメモリが足りません。");
    case FileError::kBeingReplaced:
      return WithPath(file, " の一式は置き換えの途中のため読み込みませんでした。");
    case FileError::kNone:
    case FileError::kReadError:
      break;
  }
  return WithPath(file, " を読み込めませんでした。");
}

std::string TimetableFailureMessage(const LoadOutcome& unread, const std::string& path,
                                    std::string_view formatError) {
  if (!unread.Complete()) {
    return LoadFailureMessage(unread);
  }
  const std::string withReason = " は時刻表として読めません（" + std::string(formatError) + "）。";
  // A reason that would crowd out the file's name is left to sorvela-cli to give.
  const bool reasonFits = Utf8CharacterCount(withReason) <= kDisplayLimit / 2;
  return WithPath(path, reasonFits ? withReason : " は時刻表として読めません。");
}

std::string NameReadingsFailureMessage(const LoadedNameReadings& readings) {
  if (readings.refusal.empty()) {
    return {};
  }
  if (readings.error != FileError::kNone) {
    LoadOutcome unread;
    unread.end = LoadEnd::kUnreadable;
    unread.path = readings.path;
    unread.fileError = readings.error;
    unread.fileSize = readings.size;
    return LoadFailureMessage(unread);
  }
  return WithPath(readings.path, " は名前の読みとして読めません。");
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
    case FileError::kSymlinkLoop:
      return "cannot be opened (a loop of symbolic links)";
    case FileError::kNameTooLong:
      return "cannot be opened (its name is too long)";
    case FileError::kOutOfMemory:
      return "needs more memory than there is";
    case FileError::kBeingReplaced:
      return "belongs to a set that is being replaced (an import's switch of it is unfinished and "
             "cannot be completed there): nothing was loaded";
    case FileError::kNone:
    case FileError::kReadError:
      break;
  }
  return "gave an I/O error";
}

}  // namespace sorvela
