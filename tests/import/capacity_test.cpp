// A feed over every capacity of the data files: what is left out, by which rule, and told so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "mini_feed.h"
#include "support/temp_dir.h"
#include "timetable/timetable_reading.h"

namespace sorvela {
namespace {

using ::testing::HasSubstr;
using testing::MiniFeed;
using testing::TempDir;

std::string Numbered(const char* format, int n) {
  char text[16];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// 202 routes; route k runs X(k-1), Y(k-1), X(k), Y(k), so that consecutive lines share two
// stations (398 transfer points among the lines kept); routes 2 to 12 also call at the hub (11
// lines), and route 5 runs on through 496 more stations (501 in all). Routes 0 and 1 run one
// trip, the others two.
MiniFeed OverEveryCapacity() {
  MiniFeed feed;
  feed.stops = "h,ハブ,,,\n";
  for (int k = 0; k <= 201; ++k) {
    feed.stops += "x" + std::to_string(k) + ",X" + std::to_string(k) + ",,,\n";
    feed.stops += "y" + std::to_string(k) + ",Y" + std::to_string(k) + ",,,\n";
  }
  for (int i = 0; i < 496; ++i) {
    feed.stops += "e" + std::to_string(i) + ",E" + std::to_string(i) + ",,,\n";
  }
  for (int k = 0; k <= 201; ++k) {
    const std::string id = Numbered("R%03d", k);
    feed.routes += id + ",K," + Numbered("L%03d", k) + ",,2\n";
    std::vector<std::string> stops;
    if (k >= 1) {
      stops = {"x" + std::to_string(k - 1), "y" + std::to_string(k - 1)};
    }
    stops.push_back("x" + std::to_string(k));
    stops.push_back("y" + std::to_string(k));
    if (k >= 2 && k <= 12) {
      stops.push_back("h");
    }
    if (k == 5) {
      for (int i = 0; i < 496; ++i) {
        stops.push_back("e" + std::to_string(i));
      }
    }
    for (int trip = 0; trip < (k < 2 ? 1 : 2); ++trip) {
      feed.trips.emplace_back(id, stops);
    }
  }
  return feed;
}

TEST(Capacities, WhatDoesNotFitIsLeftOutByItsRuleAndTold) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", OverEveryCapacity().Tables());
  // One landmark with twelve stations, then 201 more.
  std::string landmarks = "Big,X2,X3,X4,X5,X6,X7\n";
  for (int m = 0; m <= 200; ++m) {
    landmarks += "M" + std::to_string(m) + ",X" + std::to_string(m % 100 + 2) + "\n";
  }
  dir.WriteBytes("landmarks.csv", landmarks);
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  options.landmarks = dir.path() / "landmarks.csv";
  // By trips, so that the hub keeps its eleven lines to be cut: by coverage the lines that add
  // no station (two of the hub's among them) would go first.
  options.keep = LineKeeping::kTrips;
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;

  // Each table one short of full: the two one-trip lines go, and the last of the others.
  EXPECT_EQ(report.lines, 199);
  ASSERT_EQ(report.leftOutLines.size(), 3U);
  EXPECT_EQ(report.leftOutLines[0].routeId, "R000");
  EXPECT_EQ(report.leftOutLines[1].routeId, "R001");
  EXPECT_EQ(report.leftOutLines[2].routeId, "R201");
  ASSERT_EQ(report.shortenedLines.size(), 1U);
  EXPECT_EQ(report.shortenedLines[0].routeId, "R005");
  EXPECT_EQ(report.shortenedLines[0].stations, 501);
  ASSERT_EQ(report.cutTransferPoints.size(), 1U);
  EXPECT_EQ(report.cutTransferPoints[0].station, "ハブ");
  EXPECT_EQ(report.cutTransferPoints[0].branches, 11);
  EXPECT_EQ(report.transferPoints, 299);
  EXPECT_EQ(report.leftOutTransferPoints.size(), 98U);
  EXPECT_EQ(report.strandedLines, std::vector<std::string>());
  EXPECT_EQ(report.landmarks, 199);
  EXPECT_EQ(report.fullTables, std::vector<int16_t>());
  EXPECT_EQ(report.cappedTables, (std::vector<int16_t>{1, 4, 5}));
  std::vector<std::string> notes;
  for (const LandmarkNote& note : report.landmarkNotes) {
    notes.push_back(note.landmark + ": " + note.reason);
  }
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Big: line 1: 12 stations serve it: the first 10 kept",
                       "M198: line 200: over 199 landmarks: left out",
                       "M199: line 201: over 199 landmarks: left out",
                       "M200: line 202: over 199 landmarks: left out",
                   }));

  const testing::WrittenFiles files = testing::ReadWritten(dir.path() / "out");
  // The hub keeps the branches of its first ten lines; the long line its first 500 stations.
  EXPECT_NE(files.chg.find("こもれび交通,L011,ハブ,/\n"), std::string::npos);
  EXPECT_EQ(files.chg.find("L012,ハブ"), std::string::npos);
  EXPECT_NE(files.eki.find(",E494,/\n"), std::string::npos);
  EXPECT_EQ(files.eki.find(",E495,"), std::string::npos);

  // The program loads it all without a capacity message (ImportChecked saw to it).
  EXPECT_FALSE(
      testing::RouteStops(dir.path() / "out", "こもれび交通/L003/X3", "こもれび交通/L005/E0")
          .empty());

  EXPECT_THAT(ImportReportText(report),
              HasSubstr("the line table holds 199 lines of its 200: one short of full, so that "
                        "the program loads it without saying \" 鉄道数ｵｰﾊﾞｰ \"\n"));
}

// The timetable is no table of the program's: it keeps every trip the lines' capacity left out,
// and every stop of the line cut to 500 stations.
TEST(Capacities, CutNothingFromTheTimetable) {
  TempDir dir;
  const MiniFeed feed = OverEveryCapacity();
  testing::WriteZip(dir.path() / "feed.zip", feed.Tables());
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  ASSERT_EQ(report.lines, 199);
  ASSERT_FALSE(report.leftOutLines.empty());
  ASSERT_FALSE(report.shortenedLines.empty());
  int64_t stopTimes = 0;
  for (const auto& trip : feed.trips) {
    stopTimes += static_cast<int64_t>(trip.second.size());
  }
  EXPECT_EQ(report.timetable.trips, static_cast<int32_t>(feed.trips.size()));
  EXPECT_EQ(report.timetable.stopTimes, stopTimes);
  EXPECT_EQ(report.timetable.stops, 1 + 2 * 202 + 496);
  // And the file holds them, as the timetable's reader reads it.
  const timetable::TimetableRead read =
      timetable::ReadTimetable(testing::ReadBytes(dir.path() / "out" / "NUVA.TTB"));
  ASSERT_TRUE(read.timetable) << read.error;
  EXPECT_EQ(read.timetable->trips.size(), feed.trips.size());
  EXPECT_EQ(read.timetable->times.size(), static_cast<std::size_t>(stopTimes));
  EXPECT_EQ(read.timetable->stops.size(), static_cast<std::size_t>(report.timetable.stops));
}

}  // namespace
}  // namespace sorvela
