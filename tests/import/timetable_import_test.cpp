// The timetable an import keeps: every chosen trip with its times, services, frequencies and
// timed transfers, read from small inline feeds and shown as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_feed.h"
#include "import/gtfs_import.h"
#include "import/timetable_planning.h"
#include "import/timetable_tables.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "timetable/timetable_reading.h"

namespace sorvela {
namespace {

using testing::FeedTables;
using testing::TempDir;

std::string Clock(int32_t seconds) {
  if (seconds == timetable::kUntimed) {
    return "-";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// One line per stop, trip, service, frequency and transfer, indices by the stops' ids.
std::string TimetableText(const timetable::TimetableInput& input) {
  std::string text = "zone " + input.timeZone + "\n";
  const auto id = [&](int32_t stop) { return input.stops[static_cast<std::size_t>(stop)].id; };
  for (const timetable::InputStop& stop : input.stops) {
    text += "stop " + stop.id + " " + stop.name;
    if (stop.parent >= 0) {
      text += " in " + id(stop.parent);
    }
    text += stop.hasPosition ? "" : " (no position)";
    text += "\n";
  }
  for (const timetable::InputTrip& trip : input.trips) {
    text += "trip " + trip.id + " " + trip.route + " \"" + trip.headsign + "\" " +
            input.services[static_cast<std::size_t>(trip.service)].id + ":";
    for (const timetable::InputStopTime& time : trip.stopTimes) {
      text += " " + id(time.stop) + " " + Clock(time.arrival) + "/" + Clock(time.departure);
      if (time.pickup != 0 || time.dropOff != 0) {
        text += " p" + std::to_string(time.pickup) + "d" + std::to_string(time.dropOff);
      }
    }
    text += "\n";
  }
  for (const timetable::InputService& service : input.services) {
    text += "service " + service.id + " " + std::to_string(service.startDate) + "-" +
            std::to_string(service.endDate) + " days " + std::to_string(service.weekdays);
    for (const auto& [date, type] : service.exceptions) {
      text += (type == 1 ? " +" : " -") + std::to_string(date);
    }
    text += "\n";
  }
  for (const timetable::InputFrequency& frequency : input.frequencies) {
    text += "every " + std::to_string(frequency.headway) + " s " + Clock(frequency.start) + "-" +
            Clock(frequency.end) + " " + input.trips[static_cast<std::size_t>(frequency.trip)].id +
            "\n";
  }
  for (const timetable::InputTransfer& transfer : input.transfers) {
    text += "transfer " + id(transfer.fromStop) + " " + id(transfer.toStop) + " type " +
            std::to_string(transfer.type) + " " + std::to_string(transfer.minSeconds) + " s\n";
  }
  return text;
}

// The agency, routes and stops every case shares: a rail route R1 and a bus route B1; a station
// S with two platforms, and stops a, b, c, and x that no trip serves.
FeedTables Base() {
  return {{"agency.txt", "agency_id,agency_name,agency_timezone\nK,こもれび交通,Asia/Tokyo\n"},
          {"routes.txt",
           "route_id,agency_id,route_short_name,route_long_name,route_type\n"
           "R1,K,本線,,2\nR2,K,,山の手快速,2\nB1,K,1系統,,3\n"},
          {"stops.txt",
           "stop_id,stop_name,location_type,parent_station,stop_lat,stop_lon\n"
           "S,中央,1,,35.0,139.0\n"
           "S1,中央 1番線,0,S,35.0,139.0\n"
           "S2,中央 2番線,0,S,35.0,139.0001\n"
           "a,あさひ,0,,35.01,139.0\n"
           "b,みどり,0,,35.02,139.0\n"
           "c,さくら,0,,,\n"
           "x,どこにも,0,,35.5,139.5\n"
           "n,なし,0,,nan,139.0\n"
           "f,はるか,0,,95.0,1e300\n"}};
}

FeedTables With(FeedTables tables, const FeedTables& more) {
  for (const auto& table : more) {
    bool replaced = false;
    for (auto& given : tables) {
      if (given.first == table.first) {
        given.second = table.second;
        replaced = true;
      }
    }
    if (!replaced) {
      tables.push_back(table);
    }
  }
  return tables;
}

const char* const kTrips =
    "route_id,service_id,trip_id,trip_headsign\n"
    "R1,weekday,t1,みどり行\n"
    "B1,weekday,bus,\n";

const char* const kCalendar =
    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
    "weekday,1,1,1,1,1,0,0,20270101,20271231\n";

struct PlanCase {
  const char* name;
  FeedTables tables;                 // besides Base()
  const char* text;                  // the timetable as TimetableText shows it
  std::vector<std::string> skipped;  // "TABLE:LINE: why" of the rows skipped
  int64_t untimed = 0;               // stop times without a time between timed ones
  int32_t untimedEnds = 0;           // trips without a time at an end
  int32_t untimedTrips = 0;          // trips left out for want of two times
};

class PlansTheTimetable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlansTheTimetable, OfEveryChosenTripAsTheFeedGivesIt) {
  const PlanCase& c = GetParam();
  TempDir dir;
  testing::WriteTables(dir.path(), With(Base(), c.tables));
  std::string error;
  const std::optional<FeedSource> source = FeedSource::Open(dir.path(), error);
  ASSERT_TRUE(source) << error;
  FeedReading reading = ReadFeed(*source, {{{0, 3}}, {}, {}}, false);
  ASSERT_TRUE(reading.feed) << reading.error;
  ReportedTimetable counts;
  const timetable::TimetableInput input = PlanTimetable(*reading.feed, 400, counts);
  EXPECT_EQ(TimetableText(input), c.text);
  EXPECT_EQ(input.joinWithinMetres, 400);
  std::vector<std::string> skipped;
  for (const SkippedRow& row : reading.feed->skipped) {
    skipped.push_back(row.table + ":" + std::to_string(row.line) + ": " + row.reason);
  }
  EXPECT_EQ(skipped, c.skipped);
  EXPECT_EQ(counts.untimedStopTimes, c.untimed);
  EXPECT_EQ(counts.tripsWithUntimedEnds, c.untimedEnds);
  EXPECT_EQ(counts.untimedTrips, c.untimedTrips);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, PlansTheTimetable,
    ::testing::Values(
        // Stops in stop_sequence order whatever the file's order; a stop with one time has it
        // both ways; pickup and drop-off types kept; the platform's station comes along, the
        // stop no trip serves does not; a trip past midnight keeps its hours.
        PlanCase{"TimesInSequenceOrder",
                 {{"trips.txt", kTrips},
                  {"calendar.txt", kCalendar},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,"
                   "drop_off_type\n"
                   "t1,24:10:00,24:10:00,b,30,1,0\n"
                   "t1,23:58:00,23:59:30,S1,10,0,1\n"
                   "t1,,24:05:00,a,20,,\n"
                   "bus,7:00:00,7:00:00,a,1,0,0\n"
                   "bus,07:04:00,07:04:00,c,2,0,0\n"}},
                 "zone Asia/Tokyo\n"
                 "stop S 中央\n"
                 "stop S1 中央 1番線 in S\n"
                 "stop a あさひ\n"
                 "stop b みどり\n"
                 "stop c さくら (no position)\n"
                 "trip t1 本線 \"みどり行\" weekday: S1 23:58:00/23:59:30 p0d1 a 24:05:00/24:05:00 "
                 "b 24:10:00/24:10:00 p1d0\n"
                 "trip bus 1系統 \"\" weekday: a 07:00:00/07:00:00 c 07:04:00/07:04:00\n"
                 "service weekday 20270101-20271231 days 31\n",
                 {}},
        // Stops without times stay untimed, for the timetable to time between timed ones or
        // leave out past them; a trip with one timed stop cannot be ridden and stays out.
        PlanCase{
            "UntimedStopsBetweenTimedOnes",
            {{"trips.txt", std::string(kTrips) + "R1,weekday,once,\n"},
             {"calendar.txt", kCalendar},
             {"stop_times.txt",
              "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
              "t1,08:00:00,08:00:00,a,1\n"
              "t1,,,S1,2\n"
              "t1,08:10:00,08:10:00,b,3\n"
              "bus,09:00:00,09:00:00,a,1\n"
              "bus,,,S2,2\n"
              "bus,09:10:00,09:10:00,b,3\n"
              "bus,,,c,4\n"
              "once,10:00:00,10:00:00,a,1\n"
              "once,,,b,2\n"}},
            "zone Asia/Tokyo\n"
            "stop S 中央\n"
            "stop S1 中央 1番線 in S\n"
            "stop S2 中央 2番線 in S\n"
            "stop a あさひ\n"
            "stop b みどり\n"
            "stop c さくら (no position)\n"
            "trip t1 本線 \"みどり行\" weekday: a 08:00:00/08:00:00 S1 -/- b 08:10:00/08:10:00\n"
            "trip bus 1系統 \"\" weekday: a 09:00:00/09:00:00 S2 -/- b 09:10:00/09:10:00 c -/-\n"
            "service weekday 20270101-20271231 days 31\n",
            {},
            2,
            1,
            1},
        // Only calendar_dates.txt: the service is its dates; a route's long name stands in for
        // a short one it lacks.
        PlanCase{"OnlyCalendarDates",
                 {{"trips.txt", "route_id,service_id,trip_id\nR2,holiday,h1\n"},
                  {"calendar_dates.txt",
                   "service_id,date,exception_type\n"
                   "holiday,20270101,1\n"
                   "holiday,20270102,1\n"
                   "other,20270103,1\n"
                   "holiday,2027-01-04,1\n"
                   "holiday,20270105,3\n"},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                   "h1,10:00:00,10:00:00,a,1\n"
                   "h1,10:05:00,10:05:00,b,2\n"}},
                 "zone Asia/Tokyo\n"
                 "stop a あさひ\n"
                 "stop b みどり\n"
                 "trip h1 山の手快速 \"\" holiday: a 10:00:00/10:00:00 b 10:05:00/10:05:00\n"
                 "service holiday 0-0 days 0 +20270101 +20270102\n",
                 {"calendar_dates.txt:5: date is no date YYYYMMDD",
                  "calendar_dates.txt:6: exception_type is neither 1 nor 2"}},
        // A calendar with a day removed and one added; frequencies of a chosen trip.
        PlanCase{"ExceptionsAndFrequencies",
                 {{"trips.txt", kTrips},
                  {"calendar.txt", kCalendar},
                  {"calendar_dates.txt",
                   "service_id,date,exception_type\nweekday,20270111,2\nweekday,20270109,1\n"},
                  {"frequencies.txt",
                   "trip_id,start_time,end_time,headway_secs\n"
                   "t1,06:00:00,09:00:00,600\n"
                   "t1,09:00:00,08:00:00,600\n"
                   "t1,10:00:00,11:00:00,0\n"
                   "nobody,06:00:00,07:00:00,60\n"},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                   "t1,06:00:00,06:00:00,a,1\n"
                   "t1,06:07:00,06:07:00,b,2\n"}},
                 "zone Asia/Tokyo\n"
                 "stop a あさひ\n"
                 "stop b みどり\n"
                 "trip t1 本線 \"みどり行\" weekday: a 06:00:00/06:00:00 b 06:07:00/06:07:00\n"
                 "service weekday 20270101-20271231 days 31 -20270111 +20270109\n"
                 "every 600 s 06:00:00-09:00:00 t1\n",
                 {"frequencies.txt:3: end_time is not after start_time",
                  "frequencies.txt:4: headway_secs is no number of seconds from 1 up",
                  "frequencies.txt:5: trip_id nobody is in no row of trips.txt"}},
        // Types 2 and 3 between stops are kept; a recommended one (0) and one for some trips
        // alone are no rule between stops; a rule to a stop no trip serves goes with the stop.
        PlanCase{"TimedTransfers",
                 {{"trips.txt", kTrips},
                  {"calendar.txt", kCalendar},
                  {"transfers.txt",
                   "from_stop_id,to_stop_id,transfer_type,min_transfer_time,from_trip_id\n"
                   "S1,a,2,300,\n"
                   "a,b,3,,\n"
                   "b,a,0,,\n"
                   "a,S1,2,60,t1\n"
                   "a,x,3,,\n"},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                   "t1,08:00:00,08:00:00,S1,1\n"
                   "t1,08:05:00,08:05:00,a,2\n"
                   "t1,08:10:00,08:10:00,b,3\n"}},
                 "zone Asia/Tokyo\n"
                 "stop S 中央\n"
                 "stop S1 中央 1番線 in S\n"
                 "stop a あさひ\n"
                 "stop b みどり\n"
                 "trip t1 本線 \"みどり行\" weekday: S1 08:00:00/08:00:00 a 08:05:00/08:05:00 b "
                 "08:10:00/08:10:00\n"
                 "service weekday 20270101-20271231 days 31\n"
                 "transfer S1 a type 2 300 s\n"
                 "transfer a b type 3 0 s\n",
                 {}},
        // A position off the earth is none: no distance is measured from it.
        PlanCase{"PositionsOffTheEarth",
                 {{"trips.txt", kTrips},
                  {"calendar.txt", kCalendar},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                   "t1,08:00:00,08:00:00,n,1\n"
                   "t1,08:10:00,08:10:00,f,2\n"}},
                 "zone Asia/Tokyo\n"
                 "stop n なし (no position)\n"
                 "stop f はるか (no position)\n"
                 "trip t1 本線 \"みどり行\" weekday: n 08:00:00/08:00:00 f 08:10:00/08:10:00\n"
                 "service weekday 20270101-20271231 days 31\n",
                 {}},
        // A time that is none skips its row, as any broken row.
        PlanCase{"BrokenTimes",
                 {{"trips.txt", kTrips},
                  {"calendar.txt", kCalendar},
                  {"stop_times.txt",
                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                   "t1,08:00:00,08:00:00,a,1\n"
                   "t1,8h10,08:10:00,S1,2\n"
                   "t1,08:61:00,08:20:00,S2,3\n"
                   "t1,08:30:00,08:30:00,b,4\n"}},
                 "zone Asia/Tokyo\n"
                 "stop a あさひ\n"
                 "stop b みどり\n"
                 "trip t1 本線 \"みどり行\" weekday: a 08:00:00/08:00:00 b 08:30:00/08:30:00\n"
                 "service weekday 20270101-20271231 days 31\n",
                 {"stop_times.txt:3: arrival_time is no time H:MM:SS",
                  "stop_times.txt:4: arrival_time is no time H:MM:SS"}}),
    testing::CaseName());

// The whole import of a feed with untimed stops: the trip is in the timetable's file, each of
// its stops timed, and the report counts them.
TEST(UntimedStops, AreReadAndKeptInTheTimetablesFile) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip",
                    With(Base(), {{"trips.txt", kTrips},
                                  {"calendar.txt", kCalendar},
                                  {"stop_times.txt",
                                   "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                   "t1,08:00:00,08:00:00,a,1\n"
                                   "t1,,,S1,2\n"
                                   "t1,,,S2,3\n"
                                   "t1,08:12:00,08:12:00,b,4\n"}}));
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(report.timetable.untimedStopTimes, 2);
  EXPECT_NE(ImportReportText(report).find("stop times without a time, between timed ones: 2\n"),
            std::string::npos);
  const timetable::TimetableRead read =
      timetable::ReadTimetable(testing::ReadBytes(dir.path() / "out" / "NUVA.TTB"));
  ASSERT_TRUE(read.timetable) << read.error;
  ASSERT_EQ(read.timetable->trips.size(), 1U);
  ASSERT_EQ(read.timetable->times.size(), 4U);
  std::vector<int32_t> arrivals;
  for (const timetable::StopTime& time : read.timetable->times) {
    arrivals.push_back(time.arrival);
  }
  EXPECT_TRUE(std::is_sorted(arrivals.begin(), arrivals.end()));
  EXPECT_EQ(arrivals.front(), 8 * 3600);
  EXPECT_EQ(arrivals.back(), 8 * 3600 + 12 * 60);
}

TEST(FeedTimes, AreHoursMinutesAndSecondsOfTheServiceDay) {
  EXPECT_EQ(ParseFeedTime("00:00:00"), 0);
  EXPECT_EQ(ParseFeedTime("7:05:09"), 7 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(ParseFeedTime("25:10:00"), 90600);
  EXPECT_EQ(ParseFeedTime("100:00:00"), 360000);
  for (const char* bad : {"", "7:5:00", "07:60:00", "07:00:60", "07:00", "-1:00:00", "07:00:00 ",
                          "ab:00:00", "0700:00:00"}) {
    EXPECT_EQ(ParseFeedTime(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseFeedDate("20270104"), 20270104);
  for (const char* bad : {"2027014", "20271304", "20270100", "2027-1-4", ""}) {
    EXPECT_EQ(ParseFeedDate(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace sorvela
