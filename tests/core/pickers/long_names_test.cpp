// Names of any length: every window text is cut to the display limit, the data, the searches and
// the whole texts asked for by the command line keep them whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/display/route_detail.h"
#include "core/display_limit.h"
#include "core/pickers/picker_rows.h"
#include "core/pickers/pickers_fixture.h"
#include "core/pickers/place_search.h"

namespace sorvela {
namespace {

using testing::AddLandmark;
using testing::AddLine;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t k = 0; k < times; ++k) {
    text += piece;
  }
  return text;
}

TEST(CutForDisplay, KeepsAtMostTheLimitInCharacters) {
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"empty", "", ""},
      {"short", "みなと", "みなと"},
      {"exactly the limit", Repeat("駅", 1000), Repeat("駅", 1000)},
      {"one more", Repeat("駅", 1001), Repeat("駅", 999) + "…"},
      {"a megabyte of ASCII", std::string(1 << 20, 'a'), std::string(999, 'a') + "…"},
      {"mixed widths", Repeat("aé駅", 400), Repeat("aé駅", 333) + "…"},
      // Bytes that are no UTF-8 count one character each; the cut never splits a character.
      {"undecodable bytes", std::string(1500, '\xFF'), std::string(999, '\xFF') + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutForDisplay(c.text, TextLength::kShown), c.shown);
    EXPECT_EQ(CutForDisplay(c.text, TextLength::kWhole), c.text);
  }
}

// Every text a window shows of a name comes cut; asked for whole, it is whole.
TEST(LongNames, WindowTextsAreCutAndWholeTextsAreWhole) {
  const std::string longName = Repeat("長", 1 << 18);  // 768 KiB of UTF-8
  auto network = testing::EmptyNetwork();
  AddLine(*network, "社", longName, {"東", longName});
  AddLandmark(*network, longName, {{1, 2}});
  const std::string cut = Repeat("長", 999) + "…";

  EXPECT_EQ(LineRows(*network, TextLength::kShown),
            std::vector<std::string>{"社  " + Repeat("長", 996) + "…"});
  EXPECT_EQ(LineRows(*network, TextLength::kWhole), std::vector<std::string>{"社  " + longName});
  EXPECT_EQ(StationRows(*network, 1, TextLength::kShown), (std::vector<std::string>{"東", cut}));
  EXPECT_EQ(StationRows(*network, 1, TextLength::kWhole),
            (std::vector<std::string>{"東", longName}));
  EXPECT_EQ(LandmarkRows(*network, TextLength::kShown),
            std::vector<std::string>{" " + Repeat("長", 998) + "…"});
  EXPECT_EQ(StationText(*network, 1, 1, TextLength::kShown), "社  " + Repeat("長", 996) + "…");
  EXPECT_EQ(StationText(*network, 1, 2, TextLength::kWhole), "社  " + longName + "  " + longName);

  Endpoints endpoints;
  endpoints.PickState = 1;
  const std::optional<EndpointCaption> picked = ClickLandmarkRow(endpoints, *network, 0);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->caption, cut);

  // The search compares the whole names.
  PlaceHitTable places;
  const std::string tail = Repeat("長", 10);
  const PlaceSearchOutcome shown = SearchPlaceNames(places, *network, tail, {}, TextLength::kShown);
  ASSERT_EQ(places.PlaceHitCount, 2);
  EXPECT_EQ(shown.rows, (std::vector<std::string>{"社  " + Repeat("長", 996) + "…", cut}));
  EXPECT_EQ(PlaceHitRows(places, *network, TextLength::kWhole),
            (std::vector<std::string>{"社  " + longName + "  " + longName, longName}));

  RoutePathTable routePath{};
  routePath[1] = {1, 1, 0};
  routePath[2] = {1, 2, 0};
  endpoints.OriginLandmark = 0;
  endpoints.DestLandmark = 1;
  const RouteDetailView route = ListRoute(*network, endpoints, routePath, 2, TextLength::kShown);
  ASSERT_EQ(route.rows.size(), 3u);
  for (const std::string& row : route.rows) {
    EXPECT_TRUE(row.ends_with("…")) << row.substr(0, 40);
  }
  const RouteDetailView whole = ListRoute(*network, endpoints, routePath, 2, TextLength::kWhole);
  EXPECT_TRUE(whole.rows[1].ends_with(longName + "  " + longName));
  EXPECT_EQ(whole.rows[2], "     " + longName);
}

}  // namespace
}  // namespace sorvela
