// Reading calendar.txt, calendar_dates.txt and frequencies.txt, and the feed's times and dates.
#include "import/timetable_tables.h"

#include "core/text/number_parsing.h"
#include "import/csv_table.h"

namespace sorvela {
namespace {

std::optional<int32_t> Digits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  return ParseNumber<int32_t>(text);
}

// Reads `file` when the feed has it, its broken rows noted under its name.
bool ReadOptional(
    const FeedSource& source, std::string_view file, const TableColumns& columns, Feed& feed,
    std::string& error,
    const std::function<void(const TableRow&, const std::function<void(std::string)>&)>& row) {
  if (!source.Has(file)) {
    return true;
  }
  const TableReading reading = ReadTable(
      source, file, columns,
      [&](const TableRow& read) {
        row(read,
            [&](std::string reason) { NoteSkipped(feed, file, read.line, std::move(reason)); });
      },
      [&](int32_t line, std::string reason) { NoteSkipped(feed, file, line, std::move(reason)); });
  error = reading.error;
  return error.empty();
}

constexpr std::string_view kWeekdays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                          "friday", "saturday", "sunday"};

}  // namespace

std::optional<int32_t> ParseFeedTime(std::string_view text) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos || first == 0 || first > 3 || text.size() != first + 6 ||
      text[first + 3] != ':') {
    return std::nullopt;
  }
  const std::optional<int32_t> hours = Digits(text.substr(0, first));
  const std::optional<int32_t> minutes = Digits(text.substr(first + 1, 2));
  const std::optional<int32_t> seconds = Digits(text.substr(first + 4, 2));
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) {
    return std::nullopt;
  }
  return *hours * 3600 + *minutes * 60 + *seconds;
}

std::optional<int32_t> ParseFeedDate(std::string_view text) {
  const std::optional<int32_t> date = text.size() == 8 ? Digits(text) : std::nullopt;
  if (!date) {
    return std::nullopt;
  }
  const int32_t month = *date / 100 % 100;
  const int32_t day = *date % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  return date;
}

bool ReadTimetableTables(const FeedSource& source,
                         const std::unordered_map<std::string, int32_t>& serviceIndex,
                         const std::unordered_map<std::string, int32_t>& tripIndex, Feed& feed,
                         std::string& error) {
  feed.hasCalendar = source.Has("calendar.txt") || source.Has("calendar_dates.txt");
  TableColumns calendarColumns{{"service_id"}, {}};
  for (const std::string_view day : kWeekdays) {
    calendarColumns.required.push_back(day);
  }
  calendarColumns.required.push_back("start_date");
  calendarColumns.required.push_back("end_date");
  const bool calendarRead = ReadOptional(
      source, "calendar.txt", calendarColumns, feed, error, [&](const TableRow& row, auto skip) {
        const auto service = serviceIndex.find(std::string(row.values[0]));
        if (service == serviceIndex.end()) {
          return;  // a service of no chosen trip
        }
        uint8_t weekdays = 0;
        for (std::size_t d = 0; d < std::size(kWeekdays); ++d) {
          const std::string_view runs = row.values[1 + d];
          if (runs != "0" && runs != "1") {
            skip(std::string(kWeekdays[d]) + " is neither 0 nor 1");
            return;
          }
          weekdays = static_cast<uint8_t>(weekdays | (runs == "1" ? 1U << d : 0U));
        }
        const std::optional<int32_t> start = ParseFeedDate(row.values[8]);
        const std::optional<int32_t> end = ParseFeedDate(row.values[9]);
        if (!start || !end) {
          skip(std::string(!start ? "start_date" : "end_date") + " is no date YYYYMMDD");
          return;
        }
        timetable::InputService& entry = feed.services[static_cast<std::size_t>(service->second)];
        if (entry.startDate != 0 || entry.endDate != 0) {
          skip("service_id " + entry.id + " is given twice");
          return;
        }
        entry.startDate = *start;
        entry.endDate = *end;
        entry.weekdays = weekdays;
      });
  if (!calendarRead) {
    return false;
  }
  const bool datesRead = ReadOptional(
      source, "calendar_dates.txt", {{"service_id", "date", "exception_type"}, {}}, feed, error,
      [&](const TableRow& row, auto skip) {
        const auto service = serviceIndex.find(std::string(row.values[0]));
        if (service == serviceIndex.end()) {
          return;
        }
        const std::optional<int32_t> date = ParseFeedDate(row.values[1]);
        if (!date || (row.values[2] != "1" && row.values[2] != "2")) {
          skip(!date ? "date is no date YYYYMMDD" : "exception_type is neither 1 nor 2");
          return;
        }
        feed.services[static_cast<std::size_t>(service->second)].exceptions.emplace_back(
            *date, static_cast<uint8_t>(row.values[2] == "1" ? 1 : 2));
      });
  if (!datesRead) {
    return false;
  }
  return ReadOptional(
      source, "frequencies.txt", {{"trip_id", "start_time", "end_time", "headway_secs"}, {}}, feed,
      error, [&](const TableRow& row, auto skip) {
        const auto trip = tripIndex.find(std::string(row.values[0]));
        if (trip == tripIndex.end()) {
          skip("trip_id " + std::string(row.values[0]) + " is in no row of trips.txt");
          return;
        }
        if (trip->second < 0) {
          return;
        }
        const std::optional<int32_t> start = ParseFeedTime(row.values[1]);
        const std::optional<int32_t> end = ParseFeedTime(row.values[2]);
        const std::optional<int32_t> headway = Digits(row.values[3]);
        if (!start || !end || *end <= *start) {
          skip(!start || !end ? "start_time or end_time is no time H:MM:SS"
                              : "end_time is not after start_time");
          return;
        }
        if (!headway || *headway <= 0) {
          skip("headway_secs is no number of seconds from 1 up");
          return;
        }
        feed.frequencies.push_back({trip->second, *start, *end, *headway});
      });
}

}  // namespace sorvela
