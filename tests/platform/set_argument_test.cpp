// The set a command-line path names: a directory's default set, or a line file in its directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;

TEST(SetNamedByPath, ADirectoryNamesItsDefaultSetAndAnythingElseALineFile) {
  const TempDir scratch;
  std::filesystem::create_directory(scratch.path() / "kansai");
  scratch.WriteBytes("kansai/kansai.eki", "");
  const std::filesystem::path root = scratch.path();

  struct Case {
    std::string path;
    std::filesystem::path directory;
    std::string lineFileName;
  };
  const std::vector<Case> cases = {
      {root.string(), root, "NUVA.EKI"},
      {(root / "kansai/").string(), root / "kansai", "NUVA.EKI"},
      {(root / "kansai/kansai.eki").string(), root / "kansai", "kansai.eki"},
      // The case as given: the load finds the file whatever the case of its name.
      {(root / "kansai/KANSAI.EKI").string(), root / "kansai", "KANSAI.EKI"},
      // Missing: named all the same, for the load to tell.
      {"/nonexistent", "/", "nonexistent"},
      {(root / "kansai/kansai.eki/").string(), root / "kansai/kansai.eki", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const NamedSet set = SetNamedByPath(c.path);
    EXPECT_EQ((set.directory / "").lexically_normal(), (c.directory / "").lexically_normal());
    EXPECT_EQ(set.lineFileName, c.lineFileName);
  }
}

TEST(SetNamedByPath, ARelativePathIsTakenFromTheCurrentDirectory) {
  const NamedSet set = SetNamedByPath("data/NUVA.EKI");
  EXPECT_EQ(set.directory, std::filesystem::current_path() / "data");
  EXPECT_EQ(set.lineFileName, "NUVA.EKI");
}

}  // namespace
}  // namespace sorvela
