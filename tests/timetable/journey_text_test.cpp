// A journey's row in the windows' list, to the minute, and which journey is the quickest.
#include "timetable/journey_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorvela::timetable {
namespace {

constexpr std::chrono::sys_days kDate{std::chrono::year(2027) / 1 / 4};

Journey Of(int32_t departure, int32_t arrival, int transfers) {
  Journey journey;
  journey.departure = departure;
  journey.arrival = arrival;
  journey.transfers = transfers;
  return journey;
}

struct RowCase {
  const char* name;
  Journey journey;
  const char* row;
};

class JourneyRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(JourneyRows, AreToTheMinuteLeavingNoLaterAndArrivingNoEarlier) {
  EXPECT_EQ(JourneyRowText(kDate, GetParam().journey), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Times, JourneyRows,
    ::testing::Values(RowCase{"WholeMinutes", Of(8 * 3600 + 15 * 60, 8 * 3600 + 52 * 60, 1),
                              "08:15 発 → 08:52 着  37分  乗換1回"},
                      RowCase{"SecondsRounded",
                              Of(8 * 3600 + 5 * 60 + 59, 8 * 3600 + 31 * 60 + 12, 0),
                              "08:05 発 → 08:32 着  27分  乗換0回"},
                      RowCase{"PastMidnight", Of(23 * 3600 + 50 * 60, 24 * 3600 + 20 * 60 + 1, 2),
                              "23:50 発 → 00:21 2027-01-05 着  31分  乗換2回"},
                      RowCase{"TheDayBefore", Of(-10 * 60 - 30, 5 * 60, 0),
                              "23:49 2027-01-03 発 → 00:05 着  16分  乗換0回"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FastestJourney, IsTheLeastTimeThenTheFewestTransfers) {
  const std::vector<Journey> journeys = {Of(0, 1800, 0), Of(600, 1800, 2), Of(700, 1900, 1),
                                         Of(900, 2400, 0)};
  EXPECT_EQ(FastestJourney(journeys), 2u) << "20 minutes with one transfer beats two";
  EXPECT_EQ(FastestJourney({}), 0u) << "none of none";
}

}  // namespace
}  // namespace sorvela::timetable
