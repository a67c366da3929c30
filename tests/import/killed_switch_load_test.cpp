// The importer's switch and the loads' completion of it agree: a set killed anywhere in its
// switch is read by the next load as the old or the new set whole, never mixed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/network/data_loading.h"
#include "import/output_directory.h"
#include "platform/data_files.h"
#include "support/case_name.h"
#include "support/cp932_encode.h"
#include "support/example_network.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;
using testing::TempDir;

std::string Renamed(std::string text) {
  const std::string from = "こもれび交通";
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), "ひだまり交通");
  }
  return EncodeCp932(text);
}

// "old", "new", or "mixed" when the files came from both sets (nothing links then).
std::string WhichSet(const Network& network) {
  const bool linked =
      network.Lines[1].XferPoint[3] != 0 && network.Landmarks[2].AccessLineIndex[1] != 0;
  return !linked ? "mixed" : network.Lines[1].OperatorName == "こもれび交通" ? "old" : "new";
}

struct KillCase {
  const char* name;
  const char* step;  // the import is killed as it reaches this step
  const char* loaded;
};

class KilledSwitch : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledSwitch, IsReadWholeByTheNextLoad) {
  const KillCase& c = GetParam();
  TempDir dir;
  dir.WriteCp932("NUVA.EKI", testing::kExampleLines);
  dir.WriteCp932("NUVA.CHG", testing::kExampleTransfers);
  dir.WriteCp932("NUVA.LND", testing::kExampleLandmarks);
  const std::string eki = Renamed(testing::kExampleLines);
  const std::string chg = Renamed(testing::kExampleTransfers);
  const std::string lnd = Renamed(testing::kExampleLandmarks);

  const pid_t child = ::fork();
  if (child == 0) {
    const std::string step = c.step;
    OutputDirectory output(dir.path(), "NUVA", [&](std::string_view reached) {
      if (reached == step) {
        ::_exit(9);  // as a SIGKILL would: nothing more of this import runs
      }
    });
    std::string error;
    std::vector<std::string> written;
    output.Take(error);
    output.Write({{"NUVA.EKI", &eki}, {"NUVA.CHG", &chg}, {"NUVA.LND", &lnd}}, written, error);
    ::_exit(0);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ASSERT_TRUE(WIFEXITED(wait));
  ASSERT_EQ(WEXITSTATUS(wait), 9) << "the step was never reached";

  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(dir.path()), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(WhichSet(*network), c.loaded);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / ".NUVA.journal"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledSwitch,
    ::testing::Values(KillCase{"BeforeTheJournal", "parts written", "old"},
                      KillCase{"AfterTheJournal", "journal written", "new"},
                      KillCase{"AfterTheLineFile", "renamed NUVA.EKI", "new"},
                      KillCase{"AfterTheTransferFile", "renamed NUVA.CHG", "new"},
                      KillCase{"AfterTheLandmarkFile", "renamed NUVA.LND", "new"}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela
