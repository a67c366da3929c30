// The data files on disk: finding a set's files, reading them safely, and the set a path names.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_source.h"

namespace sorvela {

// The data file `name` in `directory`; when no file has exactly that name, the one whose name
// differs only in the case of its letters (NUVA.CHG finds nuva.chg). A name with a "/" is a path
// from `directory`, its last part looked for in the directory it names.
std::filesystem::path FindDataFile(const std::filesystem::path& directory, std::string_view name);

// Reads the regular file at `path` whole. It is opened without waiting and looked at before
// anything is read, so a FIFO or a device is refused at once, and so is a file larger than
// kMaxDataFileBytes; the memory taken is the file's size. The content's path is `path`. Throws
// nothing.
DataFileContent ReadDataFile(const std::filesystem::path& path) noexcept;

// The files of a set in one directory, as FindDataFile finds them and ReadDataFile reads them.
// Never a mixed set: before each file, an import's switch that a kill left unfinished in its
// directory is completed (FinishInterruptedSwitch), and a switch under way, or one that cannot
// be completed there, or a file read before in the same load that has been replaced since,
// makes the file kBeingReplaced. A file read again begins another load.
class DirectoryFiles : public DataFileSource {
 public:
  explicit DirectoryFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}
  DataFileContent Read(std::string_view name) const override;

 private:
  struct ReadFile {
    std::filesystem::path path;
    dev_t device;
    ino_t inode;
  };
  bool ReplacedSinceRead() const;

  std::filesystem::path directory_;
  mutable std::vector<ReadFile> read_;  // the files read so far, as they were
};

// A set as the loads take it: the directory and the name of the line file in it.
struct NamedSet {
  std::filesystem::path directory;
  std::string lineFileName;
};

// The set a path on the program's command line names. A directory names its default set
// (kDefaultLineFileName). Any other path names itself as the line file, in its own directory: a
// missing or unreadable one is then told by the load as any missing or unreadable line file. A
// relative path is taken from the current directory.
NamedSet SetNamedByPath(const std::filesystem::path& path);

}  // namespace sorvela
