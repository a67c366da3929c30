// What the drive, directory and file lists show: volumes, paths, patterns and listings.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

// Each rule has its own rows. The /home row appears twice with different devices and gives one
// entry. The tmpfs on /tmp stays, while those on /dev/shm, /run and /run/user/1000 go. /boot/efi
// shows up under both autofs and vfat and is listed once. "short line" has only two fields, and
// the last row has a mount point that doesn't start with a slash, so neither gives a volume.
TEST(VolumesInMountTable, KeepsTheVolumesOfFilesOnceEachAndInOrder) {
  const char* table =
      "proc /proc proc rw,relatime 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "/dev/sda2 / ext4 rw 0 0\n"
      "devtmpfs /dev devtmpfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /run/user/1000 tmpfs rw 0 0\n"
      "/dev/sdb1 /run/media/ai/USB\\040STICK vfat rw 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "systemd-1 /boot/efi autofs rw 0 0\n"
      "/dev/sda1 /boot/efi vfat rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "binfmt_misc /srv/binfmt binfmt_misc rw 0 0\n"
      "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
      "server:/data /mnt/my\\040data\\134x nfs4 rw 0 0\n"
      "/dev/sda4 /home ext4 rw 0 0\n"
      "short line\n"
      "\n"
      "none relative ext4 rw 0 0\n";
  // The result is sorted by path, not kept in table order: /run/media/ai/USB STICK comes before
  // /boot/efi in the table but after it here. Mount tables write a blank as \040 and a backslash
  // as \134, so /mnt/my\040data\134x has to come out as "/mnt/my data\x".
  EXPECT_EQ(VolumesInMountTable(table),
            (Names{"/", "/boot/efi", "/home", "/media/cdrom", "/mnt/my data\\x",
                   "/run/media/ai/USB STICK", "/tmp"}));
}

// An empty table has no row for the root, so "/" must be supplied without one.
TEST(VolumesInMountTable, TheRootIsAlwaysThere) {
  EXPECT_EQ(VolumesInMountTable(""), Names{"/"});
}

struct VolumeCase {
  const char* path;
  const char* volume;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// VolumeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* out) {
  *out << c.path;
}

class VolumeOfTest : public ::testing::TestWithParam<VolumeCase> {};

// A root counts only when it ends at a path separator or at the end of the path.
// "/home/ai/diskette" begins with the characters of "/home/ai/disk" but is not under it, so it
// falls back to "/home"; in the same way "/homes" belongs to "/".
TEST_P(VolumeOfTest, IsTheDeepestRootAboveThePath) {
  const Names volumes = {"/", "/home", "/home/ai/disk", "/media/cd"};
  EXPECT_EQ(VolumeOf(GetParam().path, volumes), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Paths, VolumeOfTest,
                         ::testing::Values(VolumeCase{"/", "/"}, VolumeCase{"/etc/x", "/"},
                                           VolumeCase{"/home", "/home"},
                                           VolumeCase{"/home/ai", "/home"},
                                           VolumeCase{"/home/ai/disk/a", "/home/ai/disk"},
                                           VolumeCase{"/home/ai/diskette", "/home"},
                                           VolumeCase{"/homes", "/"},
                                           VolumeCase{"/media/cd", "/media/cd"}));

// With no root above the path the answer is the front of the list, and with an empty list it is an
// empty string, so the lookup needs no error value.
TEST(VolumeOf, WithoutAVolumeAboveThePathIsTheFirstOne) {
  EXPECT_EQ(VolumeOf("/x", {"/a", "/b"}), "/a");
  EXPECT_EQ(VolumeOf("/x", {}), "");
}

struct PathCase {
  const char* path;
  const char* base;
  const char* normal;
  // Every directory from the root down to the path itself; for "/" that is one entry, not two.
  Names chain;
  const char* leaf;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.path << " in " << c.base;
}

class DirectoryPathTest : public ::testing::TestWithParam<PathCase> {};

// The chain and the leaf are computed from the normalised path, not from the raw input, so they
// are tested only on paths without a trailing slash, "." or "..". A wrong normal form will usually
// fail the later checks too.
TEST_P(DirectoryPathTest, NormalChainAndLeaf) {
  const PathCase& c = GetParam();
  const std::string normal = NormalDirectoryPath(c.path, c.base);
  EXPECT_EQ(normal, c.normal);
  EXPECT_EQ(PathChain(normal), c.chain);
  EXPECT_EQ(PathLeaf(normal), c.leaf);
}

// The base matters only for relative input: "sub" in /x/y becomes /x/y/sub, while "/a" ignores /x.
// In "/a//b/./c/.." the doubled slash and the "." vanish and ".." takes away "c", which leaves
// /a/b. At the root ".." has nothing to remove, so "/.." stays "/".
INSTANTIATE_TEST_SUITE_P(
    Paths, DirectoryPathTest,
    ::testing::Values(
        PathCase{"/", "/x", "/", {"/"}, "/"}, PathCase{"/a", "/x", "/a", {"/", "/a"}, "a"},
        PathCase{"/a/b/", "/x", "/a/b", {"/", "/a", "/a/b"}, "b"},
        PathCase{"/a//b/./c/..", "/x", "/a/b", {"/", "/a", "/a/b"}, "b"},
        PathCase{"/..", "/x", "/", {"/"}, "/"},
        PathCase{"sub", "/x/y", "/x/y/sub", {"/", "/x", "/x/y", "/x/y/sub"}, "sub"},
        PathCase{"..", "/x/y", "/x", {"/", "/x"}, "x"},
        PathCase{"/路線/データ", "/", "/路線/データ", {"/", "/路線", "/路線/データ"}, "データ"}));

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* out) {
  *out << c.name << " ~ " << c.pattern;
}

class MatchesPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MatchesPatternTest, Matches) {
  EXPECT_EQ(MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches);
}

// "?" stands for one character, not one byte: 東 takes three bytes in UTF-8 and still fits "a?c".
// "*" may stand for nothing, as in ".eki", and has to be retried with longer runs: in "abxbc"
// against "a*bc" the first "b" is followed by "x", so the star must grow to "bx" before the rest
// fits.
INSTANTIATE_TEST_SUITE_P(
    Names, MatchesPatternTest,
    ::testing::Values(PatternCase{"NUVA.EKI", "*.eki", true},
                      PatternCase{"nuva.eki", "*.eki", true},
                      PatternCase{"Nuva.Eki", "*.eki", true}, PatternCase{"a.b.eki", "*.eki", true},
                      PatternCase{".eki", "*.eki", true}, PatternCase{"東京.EKI", "*.eki", true},
                      PatternCase{"NUVA.EKIX", "*.eki", false},
                      PatternCase{"NUVA.CHG", "*.eki", false}, PatternCase{"eki", "*.eki", false},
                      PatternCase{"NUVA.EKI.bak", "*.eki", false},
                      PatternCase{"x.eki.eki", "*.eki", true}, PatternCase{"", "*", true},
                      PatternCase{"abc", "a?c", true}, PatternCase{"a東c", "a?c", true},
                      PatternCase{"ac", "a?c", false}, PatternCase{"abc", "a*b*c", true},
                      PatternCase{"abxbc", "a*bc", true}, PatternCase{"東京", "東*", true},
                      PatternCase{"東京", "とう*", false}));

class ListingTest : public ::testing::Test {
 protected:
  // The entries are picked to be mistaken for each other: c.eki is a directory whose name fits the
  // file pattern, .h.eki fits but is hidden, and z.ekix only begins like a match.
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* directory : {"b", "A", "c.eki", ".hidden", "関西", "old"}) {
      fs::create_directory(dir.path() / directory);
    }
    fs::create_directory_symlink(dir.path() / "b", dir.path() / "link");
    for (const char* file : {"x.eki", "Y.EKI", "z.ekix", "w.CHG", ".h.eki", "東京.eki"}) {
      dir.WriteBytes(file, "");
    }
    fs::create_symlink(dir.path() / "x.eki", dir.path() / "l.eki");
    // The target is not created, so this name fits "*.eki" but leads to no file; the listing must
    // leave it out while keeping l.eki, whose target exists.
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling.eki");
  }

  // GoogleTest builds a new fixture object for each test, so each one gets its own directory,
  // deleted with the fixture.
  TempDir dir;
};

TEST_F(ListingTest, SubdirectoriesInNameOrderWithoutHiddenOnes) {
  EXPECT_EQ(ListSubdirectories(dir.path().string()),
            (Names{"A", "b", "c.eki", "link", "old", "関西"}));
}

// The order ignores case as well: by plain bytes "Y.EKI" would come before "l.eki" and "x.eki".
// Names are returned as they are on disk, whatever the case of the pattern.
TEST_F(ListingTest, FilesMatchingThePatternInEitherCase) {
  EXPECT_EQ(ListFiles(dir.path().string(), "*.eki"),
            (Names{"l.eki", "x.eki", "Y.EKI", "東京.eki"}));
  EXPECT_EQ(ListFiles(dir.path().string(), "*.chg"), Names{"w.CHG"});
}

// No value is not the same as an empty list: a returned empty vector would fail these comparisons.
// A regular file given as the directory counts as unlistable too.
TEST_F(ListingTest, ADirectoryThatCannotBeListedGivesNothing) {
  const std::string gone = (dir.path() / "gone").string();
  EXPECT_EQ(ListSubdirectories(gone), std::nullopt);
  EXPECT_EQ(ListFiles(gone, "*"), std::nullopt);
  const std::string file = (dir.path() / "x.eki").string();
  EXPECT_EQ(ListSubdirectories(file), std::nullopt);
}

}  // namespace
}  // namespace sorvela
