// A real published feed (the npm package sample-gtfs-feed): imported, checked and routed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "support/temp_dir.h"
#include "timetable/timetable_reading.h"

namespace sorvela {
namespace {

// Set by the test set-up, which installs the package when npm can reach its registry.
std::filesystem::path SampleFeed() {
  const char* path = std::getenv("SORVELA_SAMPLE_FEED");
  // getenv returns null when the variable is unset, and a path cannot be built from a null
  // pointer; unset and empty both give an empty path.
  return path != nullptr ? path : "";
}

TEST(SampleFeed, ImportsChecksAndRoutes) {
  const std::filesystem::path feed = SampleFeed();
  if (feed.empty() || !std::filesystem::exists(feed)) {
    GTEST_SKIP() << "sample-gtfs-feed is not installed (npm missing or unreachable): " << feed;
  }
  testing::TempDir dir;
  ImportOptions options;
  options.feed = feed;
  options.out = dir.path();
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  std::cout << ImportReportText(report);

  const testing::WrittenFiles files = testing::ReadWritten(dir.path());
  // The bus route stays out; the airport's platforms are the airport.
  EXPECT_EQ(files.eki,
            "Full Transit Agency,Babbage,International Airport (ABC),Lake,City Center,/\n"
            "Minimal Transit Agency,Cerf,International Airport (ABC),Awesome Museum,"
            "International Airport (ABC),City Center,/\n"
            "Full Transit Agency,DST,International Airport (ABC),City Center,/\n");
  EXPECT_EQ(files.chg,
            "Full Transit Agency,Babbage,International Airport (ABC),+,"
            "Minimal Transit Agency,Cerf,International Airport (ABC),+,"
            "Full Transit Agency,DST,International Airport (ABC),/\n"
            "Full Transit Agency,Babbage,City Center,+,Minimal Transit Agency,Cerf,City Center,+,"
            "Full Transit Agency,DST,City Center,/\n");
  EXPECT_EQ(report.skippedByType, (std::map<int32_t, int32_t>{{3, 1}}));
  EXPECT_EQ(report.skippedRows.size(), 0U);

  const testing::RoundTrip trip = testing::LoadWritten(dir.path());
  EXPECT_TRUE(trip.complete);
  EXPECT_EQ(trip.overflows, std::vector<int16_t>());
  EXPECT_EQ(trip.problems, std::vector<std::string>());
  // The timetable: the eight trips of the three rail routes with their frequencies, read back.
  EXPECT_EQ(report.timetable.trips, 8);
  EXPECT_EQ(report.timetable.frequencies, 2);
  EXPECT_EQ(report.timetable.timeZone, "Europe/Warsaw");
  EXPECT_EQ(report.timetable.otherTimeZone, "Europe/Berlin");
  const timetable::TimetableRead read =
      timetable::ReadTimetable(testing::ReadBytes(dir.path() / "NUVA.TTB"));
  ASSERT_TRUE(read.timetable) << read.error;
  EXPECT_EQ(read.timetable->trips.size(), 8U);
  EXPECT_EQ(read.timetable->frequencies.size(), 2U);
  EXPECT_EQ(read.timetable->services.size(), 4U);
  EXPECT_EQ(testing::RouteStops(dir.path(), "Lake", "Awesome Museum"),
            (std::vector<std::string>{"Babbage Lake", "Babbage International Airport (ABC)",
                                      "Cerf International Airport (ABC)", "Cerf Awesome Museum"}));
}

}  // namespace
}  // namespace sorvela
