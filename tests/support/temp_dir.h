// Test helper: a fresh directory for data files, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string_view>

namespace sorvela::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` as they are into the file `name` of this directory.
  std::filesystem::path WriteBytes(std::string_view name, std::string_view bytes) const;
  // Writes UTF-8 `text` encoded to code page 932.
  std::filesystem::path WriteCp932(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace sorvela::testing
