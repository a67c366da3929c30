// Test helper: temporary data directories.
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "support/cp932_encode.h"

namespace sorvela::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sorvela-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the name of the directory it
  // made.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed for " << pattern;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  // Links are removed themselves, not what they point to.
  std::filesystem::remove_all(path_, ignored);
}

// The name may contain a directory, as in "v1.2/x.eki", but that directory must exist already,
// because opening the stream creates only the file.
std::filesystem::path TempDir::WriteBytes(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    ADD_FAILURE() << "could not write " << file;
  }
  return file;
}

std::filesystem::path TempDir::WriteCp932(std::string_view name, std::string_view text) const {
  return WriteBytes(name, EncodeCp932(text));
}

}  // namespace sorvela::testing
