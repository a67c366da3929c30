// The structure report: components, cut-off lines, same names no transfer point joins, and the
// stations whose closure splits the network.
#include "core/network/network_structure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/network/cross_reference.h"
#include "core/network/data_loading.h"
#include "support/cp932_encode.h"

namespace sorvela {
namespace {

// A network read from the text of its line and transfer file, and linked.
std::unique_ptr<Network> Load(const std::string& lines, const std::string& transfers = "") {
  // The order matters: linking comes last because it matches the names in the transfer points with
  // the stations of the lines, so both texts must be in the network by then. The empty arguments
  // stand for the overflow callbacks, as these texts stay within the tables.
  auto network = std::make_unique<Network>();
  ReadLineFile(*network, testing::EncodeCp932(lines), {});
  ReadTransferFile(*network, testing::EncodeCp932(transfers), {});
  LinkTransferPoints(*network);
  return network;
}

// Runs the analysis and the text output together, so one expected string checks both. Each report
// line gets a newline, the last one too.
std::string Text(const Network& network) {
  std::string text;
  for (const std::string& line : StructureTextLines(network, AnalyzeNetworkStructure(network))) {
    text += line + "\n";
  }
  return text;
}

TEST(NetworkStructure, ReportsComponentsSameNamesAndSplittingStations) {
  struct Case {
    const char* name;
    std::string lines;
    std::string transfers;
    std::string text;
  };
  // Joined stations count once. In the third case あ-い and い-う-え share い, which makes a chain of
  // four, and 島 brings the total to five. Closing い leaves あ apart from う-え, and closing う leaves
  // え alone; the smaller part is the one cut off, so both show 1 station. A line closed by "//" is
  // a ring, where closing one station leaves the rest connected.
  const Case cases[] = {
      {"one line of three: its middle station cuts one off", "交通,本線,あ,い,う,/\n", "",
       "structure: 1 component; the largest holds 1 line and 3 stations of 3\n"
       "stations whose closure would split the network: 1\n"
       "  交通  本線  い (cuts off 1 station)\n"},
      {"a loop: no station splits it", "交通,環状線,あ,い,う,え,//\n", "",
       "structure: 1 component; the largest holds 1 line and 4 stations of 4\n"},
      {"a line without a transfer point stands apart, however its station is named",
       "交通,本線,あ,い,/\n交通,支線,い,う,え,/\n交通,離島線,島,/\n",
       "交通,本線,い,+,交通,支線,い,/\n",
       "structure: 2 components; the largest holds 2 lines and 4 stations of 5\n"
       "lines cut off from the largest component: 1\n"
       "  交通  離島線 (a component of 1 line and 1 station)\n"
       "stations whose closure would split the network: 2\n"
       "  交通  本線  い = 交通  支線  い (cuts off 1 station)\n"
       "  交通  支線  う (cuts off 1 station)\n"},
      {"one name on two lines, no transfer point: a note, and two components",
       "交通,本線,あ,い,/\n交通,支線,い,う,/\n", "",
       "structure: 2 components; the largest holds 1 line and 2 stations of 4\n"
       "lines cut off from the largest component: 1\n"
       "  交通  支線 (a component of 1 line and 2 stations)\n"
       "note: same-named stations that no transfer point joins: 1\n"
       "  い: 交通  本線  い; 交通  支線  い\n"},
      {"one name twice on one line", "交通,本線,あ,い,あ,/\n", "",
       "structure: 1 component; the largest holds 1 line and 3 stations of 3\n"
       "note: same-named stations that no transfer point joins: 1\n"
       "  あ: 交通  本線  あ; 交通  本線  あ\n"
       "stations whose closure would split the network: 1\n"
       "  交通  本線  い (cuts off 1 station)\n"},
      {"a crossing: closing it leaves four stations alone, three cut off from the one kept",
       "交通,東西線,西,中央,東,/\n交通,南北線,北,中央,南,/\n",
       "交通,東西線,中央,+,交通,南北線,中央,/\n",
       "structure: 1 component; the largest holds 2 lines and 5 stations of 5\n"
       "stations whose closure would split the network: 1\n"
       "  交通  東西線  中央 = 交通  南北線  中央 (cuts off 3 stations)\n"},
      {"no station at all", "交通,本線,/\n", "", "structure: no station on any line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(*Load(c.lines, c.transfers)), c.text);
  }
}

TEST(NetworkStructure, TheLargestComponentComesFirstAndCutOffLinesAreInLineOrder) {
  const auto network =
      Load("交通,一線,a,b,/\n交通,二線,c,d,e,/\n交通,三線,e,f,/\n交通,四線,g,/\n交通,五線,h,i,/\n",
           "交通,二線,e,+,交通,三線,e,/\n");
  const NetworkStructure structure = AnalyzeNetworkStructure(*network);
  // An assertion rather than an expectation, because the lines below index into the components.
  ASSERT_EQ(structure.components.size(), 4u);
  EXPECT_EQ(structure.components[0].lines, (std::vector<int16_t>{2, 3}));
  EXPECT_EQ(structure.components[0].stations, 4);
  EXPECT_EQ(structure.components[1].lines, (std::vector<int16_t>{1}));
  EXPECT_EQ(structure.cutOffLines, (std::vector<int16_t>{1, 4, 5}));
  EXPECT_EQ(structure.stations, 9);
}

// Full capacity: 200 lines of 500 stations in a chain, each joined to the next at its end. The
// walk goes without recursion, so 100 000 stations deep is no deeper for it than three.
TEST(NetworkStructure, AFullSetInOneLongChain) {
  std::string lines;
  std::string transfers;
  for (int l = 1; l <= kMaxLines; ++l) {
    lines += "交通,線" + std::to_string(l);
    for (int s = 1; s <= kMaxStations; ++s) {
      lines += ",駅" + std::to_string(l) + "-" + std::to_string(s);
    }
    lines += ",/\n";
    // The last line has no next one to join. The "-500" below names the last station of a line and
    // has to agree with kMaxStations, or the transfer points would not join the lines end to end.
    if (l < kMaxLines) {
      transfers += "交通,線" + std::to_string(l) + ",駅" + std::to_string(l) + "-500,+,交通,線" +
                   std::to_string(l + 1) + ",駅" + std::to_string(l + 1) + "-1,/\n";
    }
  }
  const auto network = Load(lines, transfers);
  ASSERT_EQ(network->LineCount, kMaxLines);
  const NetworkStructure structure = AnalyzeNetworkStructure(*network);
  // 200 lines of 500 give 100000 stations, and each of the 199 joins makes two of them one, which
  // leaves 99801.
  const int32_t stations = kMaxLines * kMaxStations - (kMaxLines - 1);
  EXPECT_EQ(structure.stations, stations);
  ASSERT_EQ(structure.components.size(), 1u);
  EXPECT_TRUE(structure.sameNames.empty());
  // In a chain every station but the two ends splits it, so 99799 are listed.
  ASSERT_EQ(structure.splitting.size(), static_cast<std::size_t>(stations - 2));
  // The list runs from the greatest loss to the least. The middle station leaves 49900 on either
  // side and comes first; a neighbour of an end cuts off just that end and comes last.
  EXPECT_EQ(structure.splitting.front().cutOff, (stations - 1) / 2);
  EXPECT_EQ(structure.splitting.back().cutOff, 1);
}

}  // namespace
}  // namespace sorvela
