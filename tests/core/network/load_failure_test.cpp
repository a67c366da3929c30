// What a load that stops says, and running out of memory as one more way to stop.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "core/display_limit.h"
#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"
#include "core/text/utf8.h"
#include "support/cp932_encode.h"
#include "support/example_network.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;

// The message box names the file and says why, in one sentence.
TEST(LoadFailureMessage, NamesTheFileAndWhy) {
  const auto unreadable = [&](FileError error, std::uintmax_t size = 0) {
    return LoadOutcome{.end = LoadEnd::kUnreadable,
                       .file = DataFile::kLineFile,
                       .path = "/data/NUVA.EKI",
                       .fileError = error,
                       .fileSize = size,
                       .line = 0};
  };
  const auto stopped = [&](LoadEnd end, int32_t line) {
    return LoadOutcome{.end = end,
                       .file = DataFile::kTransferFile,
                       .path = "/data/NUVA.CHG",
                       .fileError = FileError::kNone,
                       .fileSize = 0,
                       .line = line};
  };
  const struct {
    LoadOutcome result;
    const char* message;
    const char* reason;
  } cases[] = {
      {unreadable(FileError::kNoName), "ファイル名がありません。", "has no name"},
      {unreadable(FileError::kNotFound), "/data/NUVA.EKI が見つかりません。", "was not found"},
      {unreadable(FileError::kNoPermission), "/data/NUVA.EKI を読む権限がありません。",
       "may not be read (permission denied)"},
      {unreadable(FileError::kDirectory), "/data/NUVA.EKI はディレクトリです。", "is a directory"},
      {unreadable(FileError::kNotRegularFile), "/data/NUVA.EKI は通常のファイルではありません。",
       "is not a regular file (a FIFO, a device or a socket)"},
      {unreadable(FileError::kTooLarge, 68719476736),
       "/data/NUVA.EKI は大きすぎます（68719476736 バイト、上限 64 MB）。",
       "is too large (68719476736 bytes; at most 64 MB)"},
      {unreadable(FileError::kReadError), "/data/NUVA.EKI を読み込めませんでした。",
       "gave an I/O error"},
      {unreadable(FileError::kOutOfMemory), "/data/NUVA.EKI を読むためのメモリが足りません。",
       "needs more memory than there is"},
      {unreadable(FileError::kSymlinkLoop),
       "/data/NUVA.EKI はシンボリックリンクが循環していて開けません。",
       "cannot be opened (a loop of symbolic links)"},
      {unreadable(FileError::kNameTooLong), "/data/NUVA.EKI は名前が長すぎて開けません。",
       "cannot be opened (its name is too long)"},
      {unreadable(FileError::kBeingReplaced),
       "/data/NUVA.EKI の一式は置き換えの途中のため読み込みませんでした。",
       "belongs to a set that is being replaced (an import's switch of it is unfinished and "
       "cannot be completed there): nothing was loaded"},
      {stopped(LoadEnd::kEndsInRecord, 7),
       "/data/NUVA.CHG は 7 行目のレコードの途中で終わっています。",
       "ends inside a record (line 7)"},
      {stopped(LoadEnd::kNoRoom, 9), "/data/NUVA.CHG は 9 行目で表の容量を超えています。",
       "has no room for a value (line 9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(LoadFailureMessage(c.result), c.message);
    EXPECT_EQ(LoadFailureReason(c.result), c.reason);
  }
}

// A path too long for a window is cut in its middle, so that the file's start, its name and the
// reason stay in the message box.
TEST(LoadFailureMessage, ALongPathIsCutInItsMiddle) {
  // The path has 1 + 3000 + 2 + 2000 + 4 = 5007 characters but 5009 bytes, since 駅 takes three
  // bytes in UTF-8.
  const std::string path = "/" + std::string(3000, 'd') + "/駅" + std::string(2000, 'e') + ".EKI";
  const LoadOutcome result{.end = LoadEnd::kUnreadable,
                           .file = DataFile::kLineFile,
                           .path = path,
                           .fileError = FileError::kNotFound,
                           .fileSize = 0,
                           .line = 0};
  const std::string message = LoadFailureMessage(result);
  const std::string reason = "e.EKI が見つかりません。";
  // The limit counts characters, not bytes, and covers the whole message, cut mark and closing
  // sentence included. Equality means that no more is cut than needed.
  EXPECT_EQ(Utf8CharacterCount(message), kDisplayLimit);
  EXPECT_EQ(message.substr(0, 4), "/ddd");
  EXPECT_EQ(message.substr(message.size() - reason.size()), reason);
  EXPECT_NE(message.find(kCutMark), std::string::npos);
}

// Running out of memory anywhere in the load is one more way for a file to stop it; nothing
// is thrown at the caller.
TEST(LoadFileSet, OutOfMemoryStopsTheLoadAtItsFile) {
  const InMemoryFiles files = {{"NUVA.EKI", EncodeCp932(testing::kExampleLines)},
                               {"NUVA.CHG", EncodeCp932(testing::kExampleTransfers)},
                               {"NUVA.LND", EncodeCp932(testing::kExampleLandmarks)}};
  auto network = std::make_unique<Network>();
  LoadWatch watch;
  // The hook throws from within the load when the transfer file's turn comes, which stands for
  // running out of memory without using any up. The line file has already been read by then.
  watch.reading = [](DataFile file, const std::string&, std::string_view) {
    if (file == DataFile::kTransferFile) {
      throw std::bad_alloc();
    }
  };
  // The exception has to come back as an outcome; if it escaped LoadFileSet, the test would fail
  // here.
  const LoadOutcome result = LoadFileSet(*network, files, "NUVA.EKI", {}, watch);
  EXPECT_EQ(result.end, LoadEnd::kUnreadable);
  EXPECT_EQ(result.file, DataFile::kTransferFile);
  EXPECT_EQ(result.fileError, FileError::kOutOfMemory);
  // The path is the derived name of the file being read, not the line file name that was passed
  // in.
  EXPECT_EQ(result.path, "NUVA.CHG");
  // The three lines read before the stop are kept, and the transfer count is still the 0 of a new
  // network.
  EXPECT_EQ(network->LineCount, 3);
  EXPECT_EQ(network->XferPointCount, 0);
}

}  // namespace
}  // namespace sorvela
