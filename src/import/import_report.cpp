// The import report as text for a person and as JSON.
#include "import/import_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {
namespace {

using Json = nlohmann::ordered_json;

// The text lists at most this many entries of a kind; the JSON has them all.
constexpr std::size_t kListed = 20;

// Turns the result of an import into a report, as plain text for a person and as JSON for a
// script. For an import that succeeds, CountWritten first adds the counts of the finished plan to
// the report that earlier steps have filled. Both renderers then read that report without changing
// it. The text leaves out many sections that have nothing to say and shortens long lists, while
// the JSON keeps nearly all its keys even when they are empty. A failed import is a single message
// in the text but still a full JSON document.
std::string_view RouteTypeName(int32_t type) {
  switch (type) {
    case 0:
      return "tram";
    case 1:
      return "subway";
    case 2:
      return "rail";
    case 3:
      return "bus";
    case 4:
      return "ferry";
    case 5:
      return "cable tram";
    case 6:
      return "aerial lift";
    case 7:
      return "funicular";
    case 11:
      return "trolleybus";
    case 12:
      return "monorail";
    default:
      break;
  }
  // The extended route types, by their hundreds.
  if (type >= 100 && type <= 1799) {
    // Integer division finds the hundred: 109 gives 1, "railway", and 1702 gives 17,
    // "miscellaneous". Hundreds 3 and 16 have no case here and fall through to the empty name.
    switch (type / 100) {
      case 1:
        return "railway";
      case 2:
        return "coach";
      case 4:
        return "urban railway";
      case 5:
        return "metro";
      case 6:
        return "underground";
      case 7:
        return "bus";
      case 8:
        return "trolleybus";
      case 9:
        return "tram";
      case 10:
        return "water transport";
      case 11:
        return "air";
      case 12:
        return "ferry";
      case 13:
        return "aerial lift";
      case 14:
        return "funicular";
      case 15:
        return "taxi";
      case 17:
        return "miscellaneous";
      default:
        break;
    }
  }
  // An empty name means the type is not known here. The text report then prints the number without
  // brackets, and the JSON has an empty "name".
  return "";
}

std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// `unlisted` more items than `items` holds were only counted.
template <typename T, typename F>
void List(std::string& text, const std::vector<T>& items, F line, int64_t unlisted = 0) {
  for (std::size_t k = 0; k < items.size() && k < kListed; ++k) {
    text += "    " + line(items[k]) + "\n";
  }
  // The smaller of size and limit is what was printed above, so the unsigned subtraction cannot
  // wrap for a short list. With 45 items and 10 unlisted, 20 are printed and 45 - 20 + 10 = 35 are
  // announced as more; with 20 items and none unlisted the closing line is left out.
  const int64_t more =
      static_cast<int64_t>(items.size() - std::min(items.size(), kListed)) + unlisted;
  if (more > 0) {
    text += "    ... and " + std::to_string(more) + " more\n";
  }
}

// Empty text stands for "no item yet", which keeps a separator from leading the result. An empty
// first item therefore gets no separator after it either.
std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    text += (text.empty() ? "" : std::string(separator)) + item;
  }
  return text;
}

// Named as the other documents name how they ended, so a script needs no table of numbers.
const char* OutcomeName(int status) {
  // A status that is neither of the two named ones counts as a failure, kImportFailed among them.
  switch (status) {
    case kImportDone:
      return "imported";
    case kImportNothing:
      return "nothing-to-import";
    default:
      return "failed";
  }
}

// Gives, for example, "OPERATOR LINE (route r1, 1 trip, 12 stations)"; the operator and line names
// are the written ones, while the route id is the feed's.
std::string LineText(const ReportedLine& line) {
  return line.operatorName + " " + line.lineName + " (route " + line.routeId + ", " +
         Plural(static_cast<std::size_t>(line.trips), "trip", "trips") + ", " +
         Plural(static_cast<std::size_t>(line.stations), "station", "stations") + ")";
}

// The landmark table is the answer for a code that matches neither case. CountWritten adds just
// three codes to fullTables, so there the remaining one is kTooManyLandmarks.
std::string TableName(int16_t code) {
  switch (code) {
    case kTooManyLines:
      return "the line table (200 lines)";
    case kTooManyXferPoints:
      return "the transfer table (300 points)";
    default:
      break;
  }
  return "the landmark table (200 landmarks)";
}

// The number held comes from the kWritten constants, one below the capacity, but the capacity
// itself is spelled out in the text. A change to kMaxLines, kMaxXferPoints or kMaxLandmarks has to
// be carried into these texts and those of TableName by hand.
std::string CappedText(int16_t code) {
  switch (code) {
    case kTooManyLines:
      return "the line table holds " + std::to_string(kWrittenLines) + " lines of its 200";
    case kTooManyXferPoints:
      return "the transfer table holds " + std::to_string(kWrittenXferPoints) +
             " points of its 300";
    default:
      break;
  }
  return "the landmark table holds " + std::to_string(kWrittenLandmarks) + " landmarks of its 200";
}

}  // namespace

// Several totals are added to what the report already holds and lists are appended to, so this is
// to be called once per report. It reads the plan after all cuts, and needs the lines named, since
// operators and one-way loops are listed by their written names.
void CountWritten(const ImportPlan& plan, ImportReport& report) {
  std::set<int32_t> stations;
  for (const PlannedLine& line : plan.lines) {
    // The list is searched rather than kept as a set so that operators stay in the order of their
    // first line. Agencies whose written names are equal count as one operator.
    if (std::find(report.agencies.begin(), report.agencies.end(), line.operatorName) ==
        report.agencies.end()) {
      report.agencies.push_back(line.operatorName);
    }
    report.loops += line.pattern.loop ? 1 : 0;
    if (line.pattern.loop && line.pattern.oneWay) {
      report.oneWayLoops.push_back(line.operatorName + " " + line.lineName);
    }
    // Here a station counts once for each line it is on, while the set below counts it once in
    // all. Lines with stations 1, 2, 3 and 3, 4 give 5 stations on the lines but 4 distinct ones.
    report.lineStations += static_cast<int32_t>(line.pattern.stations.size());
    stations.insert(line.pattern.stations.begin(), line.pattern.stations.end());
  }
  report.lines = static_cast<int32_t>(plan.lines.size());
  report.stations = static_cast<int32_t>(stations.size());
  report.transferPoints = static_cast<int32_t>(plan.points.size());
  for (const PlannedPoint& point : plan.points) {
    report.branches += static_cast<int32_t>(point.branches.size());
  }
  report.landmarks = static_cast<int32_t>(plan.landmarks.size());
  // The comparison is with the full capacity, not with kWrittenLines, so a table left one record
  // short is not listed as full. The same holds for the two tables below.
  if (report.lines == kMaxLines) {
    report.fullTables.push_back(kTooManyLines);
  }
  if (report.transferPoints == kMaxXferPoints) {
    report.fullTables.push_back(kTooManyXferPoints);
  }
  if (report.landmarks == kMaxLandmarks) {
    report.fullTables.push_back(kTooManyLandmarks);
  }
}

namespace {

// `text` with each control character but the line break shown as \xNN: a feed's names and ids
// reach the terminal through the report, and must not move its cursor or change its colours.
std::string ShownSafely(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                    static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
      const std::size_t length = c1 ? 2 : 1;
      for (std::size_t k = 0; k < length; ++k) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[at + k])));
        shown += escaped;
      }
      at += length - 1;
      continue;
    }
    shown += text[at];
  }
  return shown;
}

void AddTimetableText(const ReportedTimetable& timetable, std::string& text) {
  text += "  timetable: " + Plural(static_cast<std::size_t>(timetable.trips), "trip", "trips") +
          " (every one of the routes taken), " +
          Plural(static_cast<std::size_t>(timetable.stopTimes), "stop time", "stop times") + ", " +
          Plural(static_cast<std::size_t>(timetable.stops), "stop", "stops") + ", " +
          Plural(static_cast<std::size_t>(timetable.services), "service", "services") + ", " +
          Plural(static_cast<std::size_t>(timetable.frequencies), "frequency", "frequencies") +
          ", " + Plural(static_cast<std::size_t>(timetable.transfers), "transfer", "transfers") +
          "; time zone " + (timetable.timeZone.empty() ? "not given" : timetable.timeZone) + "\n";
  if (!timetable.otherTimeZone.empty()) {
    text += "    the agencies give more than one time zone (" + timetable.otherTimeZone +
            " too): every time is taken as " + timetable.timeZone + "'s\n";
  }
  if (timetable.untimedStopTimes > 0) {
    text += "    stop times without a time, between timed ones: " +
            std::to_string(timetable.untimedStopTimes) + "\n";
  }
  if (timetable.tripsWithUntimedEnds > 0) {
    text +=
        "    trips without a time at their first or last stop, whose stops before the first "
        "time or after the last are left out: " +
        std::to_string(timetable.tripsWithUntimedEnds) + "\n";
  }
  if (timetable.untimedTrips > 0) {
    text += "    trips left out of the timetable, with fewer than two stops with a time: " +
            std::to_string(timetable.untimedTrips) + "\n";
  }
  if (timetable.noCalendar) {
    text +=
        "    the feed has neither calendar.txt nor calendar_dates.txt: no trip runs on any "
        "day\n";
  }
  if (timetable.namesWithoutControls > 0) {
    text += "    names taken without their control characters: " +
            std::to_string(timetable.namesWithoutControls) + "\n";
  }
}

std::string ReportText(const ImportReport& report) {
  std::string text;
  if (report.status == kImportFailed) {
    return "import: " + report.error + "\n";
  }
  text += "Feed " + report.feed + "\n";
  text += "  routes: " + std::to_string(report.routes) + " in the feed, " +
          std::to_string(report.routesChosen) + " taken\n";
  if (!report.skippedByType.empty()) {
    std::string types;
    for (const auto& [type, count] : report.skippedByType) {
      const std::string_view name = RouteTypeName(type);
      types += (types.empty() ? "" : ", ") + std::string("type ") + std::to_string(type) +
               (name.empty() ? "" : " (" + std::string(name) + ")") + " " + std::to_string(count);
    }
    text += "  routes of other types, left (see --route-type): " + types + "\n";
  }
  if (report.skippedByChoice > 0) {
    text += "  left by --agency or --route: " + std::to_string(report.skippedByChoice) + "\n";
  }
  text += "  trips: " + std::to_string(report.trips) + " taken";
  if (report.shortTrips > 0) {
    text += ", " + std::to_string(report.shortTrips) + " with fewer than two stations left";
  }
  text += "\n";
  if (report.status == kImportNothing) {
    text += "  " + report.error + "\n";
  } else {
    text += "  operators: " + std::to_string(report.agencies.size()) + " (" +
            Joined(report.agencies, ", ") + ")\n";
    text += "  lines: " + std::to_string(report.lines) + " written, " +
            std::to_string(report.loops) + " of them loops\n";
    if (!report.splitRoutes.empty()) {
      text += "  routes with branches, one line for each: " +
              std::to_string(report.splitRoutes.size()) + "\n";
      List(text, report.splitRoutes, [](const SplitRoute& split) {
        return split.name + " (route " + split.routeId + "): " + Joined(split.lines, ", ");
      });
    }
    text += "  stations: " + std::to_string(report.stations) + " (" +
            std::to_string(report.lineStations) + " on the lines)\n";
    text += "  transfer points: " + std::to_string(report.transferPoints) + " (" +
            std::to_string(report.branches) + " branches)\n";
    text += "  landmarks: " + std::to_string(report.landmarks) + "\n";
    AddTimetableText(report.timetable, text);
  }
  if (!report.leftOutLines.empty()) {
    text += "  over " + std::to_string(kWrittenLines) +
            " lines, left out: " + std::to_string(report.leftOutLines.size()) +
            (report.lineRule == "trips"
                 ? " (--keep trips: the lines with the most trips stay)\n"
                 : " (--keep coverage: the lines that reach those kept and add the most "
                   "stations stay, then those with the most trips)\n");
    List(text, report.leftOutLines, LineText);
  }
  if (!report.shortenedLines.empty()) {
    text += "  over 500 stations, cut to the first 500: " +
            std::to_string(report.shortenedLines.size()) + "\n";
    List(text, report.shortenedLines, LineText);
  }
  if (!report.cutTransferPoints.empty()) {
    text +=
        "  over 10 branches, cut to those of the lines with the fewest other transfer points, "
        "then the most trips: " +
        std::to_string(report.cutTransferPoints.size()) + "\n";
    List(text, report.cutTransferPoints, [](const ReportedTransferPoint& point) {
      return point.station + " (" + std::to_string(point.branches) + " branches)";
    });
  }
  if (!report.leftOutTransferPoints.empty()) {
    text += "  over " + std::to_string(kWrittenXferPoints) +
            " transfer points, left out, fewest branches first (every line keeps one first): " +
            std::to_string(report.leftOutTransferPoints.size()) + "\n";
    List(text, report.leftOutTransferPoints, [](const ReportedTransferPoint& point) {
      return point.station + " (" + std::to_string(point.branches) + " branches)";
    });
  }
  if (!report.strandedLines.empty()) {
    text +=
        "  lines left without a transfer point, more lines than a point has branches "
        "meeting where they have no other: " +
        std::to_string(report.strandedLines.size()) + "\n";
    List(text, report.strandedLines, [](const std::string& line) { return line; });
  }
  if (report.ambiguousBranches > 0) {
    text += "  branches left out, their line having a station of that name in another point: " +
            std::to_string(report.ambiguousBranches) + "\n";
  }
  if (!report.landmarkNotes.empty()) {
    text += "  landmarks: " + std::to_string(report.landmarkNotes.size()) + " notes\n";
    List(text, report.landmarkNotes,
         [](const LandmarkNote& note) { return note.landmark + ": " + note.reason; });
  }
  for (const int16_t code : report.cappedTables) {
    text += "  " + CappedText(code) + ": one short of full, so that the program loads it " +
            "without saying \"" + std::string(OverflowText(code)) + "\"\n";
  }
  if (!report.oneWayLoops.empty()) {
    text += "  loops whose trips all run one way, written as lines that run both: " +
            std::to_string(report.oneWayLoops.size()) + "\n";
    List(text, report.oneWayLoops, [](const std::string& line) { return line; });
  }
  for (const int16_t code : report.fullTables) {
    text += "  " + TableName(code) + " is exactly full: the program loads it all and says \"" +
            std::string(OverflowText(code)) + "\" once\n";
  }
  const NameTranslations& translated = report.translations;
  if (!translated.language.empty()) {
    text += "  names in " + translated.language + " (agency_jp.txt, translations.txt): " +
            Plural(static_cast<std::size_t>(translated.operators), "operator", "operators") + ", " +
            Plural(static_cast<std::size_t>(translated.lines), "line", "lines") + ", " +
            Plural(static_cast<std::size_t>(translated.stations), "stop", "stops") + "\n";
    List(text, translated.notes, [](const std::string& note) { return note; });
  }
  if (!report.changedNames.empty()) {
    text += "  names written otherwise: " + std::to_string(report.changedNames.size()) + "\n";
    List(text, report.changedNames, [](const ChangedName& name) {
      std::string line = name.kind + " \"" + name.name + "\"";
      if (!name.where.empty()) {
        line += " on " + name.where;
      }
      line += " as \"" + name.written + "\"";
      if (!name.replaced.empty()) {
        line += ": " + Joined(name.replaced, ", ");
      }
      if (!name.reason.empty()) {
        line += ": " + name.reason;
      }
      return line;
    });
  }
  if (!report.skippedRows.empty()) {
    text += "  rows skipped: " +
            std::to_string(static_cast<int64_t>(report.skippedRows.size()) +
                           report.skippedRowsUnlisted) +
            "\n";
    List(
        text, report.skippedRows,
        [](const SkippedRow& row) {
          return row.table + ":" + std::to_string(row.line) + ": " + row.reason;
        },
        report.skippedRowsUnlisted);
  }
  for (const std::string& line : report.connectivity) {
    text += "  " + line + "\n";
  }
  const SearchReview& review = report.searchReview;
  if (review.pairs > 0) {
    text += "  searches between " + std::to_string(review.pairs) +
            " station pairs drawn at random, one route each (単一路):\n";
    const auto outcomes = [&](std::string_view kind, const SearchOutcomes& counts) {
      text += "    " + std::string(kind) + ": " + std::to_string(counts.found) + " found, " +
              std::to_string(counts.cutShort) +
              " stopped by the search's limits first (\" 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ \"), " +
              std::to_string(counts.noRoute) + " without a route\n";
    };
    outcomes("最短路", review.shortest);
    outcomes("最少乗換", review.fewestTransfers);
  }
  if (report.completedInterrupted) {
    text +=
        "An import into this directory that was stopped while it put its files in place was "
        "completed first\n";
  }
  if (!report.files.empty()) {
    text += "Wrote " + Joined(report.files, ", ") + "\n";
  }
  return text;
}

}  // namespace

std::string ImportReportText(const ImportReport& report) {
  return ShownSafely(ReportText(report));
}

Json ImportReportJson(const ImportReport& report) {
  Json skippedByType = Json::array();
  for (const auto& [type, count] : report.skippedByType) {
    skippedByType.push_back({{"type", type}, {"name", RouteTypeName(type)}, {"routes", count}});
  }
  Json splitRoutes = Json::array();
  for (const SplitRoute& split : report.splitRoutes) {
    splitRoutes.push_back(
        {{"routeId", split.routeId}, {"name", split.name}, {"lines", split.lines}});
  }
  const auto lines = [](const std::vector<ReportedLine>& list) {
    Json json = Json::array();
    for (const ReportedLine& line : list) {
      json.push_back({{"operatorName", line.operatorName},
                      {"lineName", line.lineName},
                      {"routeId", line.routeId},
                      {"trips", line.trips},
                      {"stations", line.stations}});
    }
    return json;
  };
  const auto points = [](const std::vector<ReportedTransferPoint>& list) {
    Json json = Json::array();
    for (const ReportedTransferPoint& point : list) {
      json.push_back({{"station", point.station}, {"branches", point.branches}});
    }
    return json;
  };
  Json landmarkNotes = Json::array();
  for (const LandmarkNote& note : report.landmarkNotes) {
    landmarkNotes.push_back({{"landmark", note.landmark}, {"reason", note.reason}});
  }
  Json fullTables = Json::array();
  for (const int16_t code : report.fullTables) {
    fullTables.push_back({{"code", code}, {"text", OverflowText(code)}});
  }
  Json cappedTables = Json::array();
  for (const int16_t code : report.cappedTables) {
    cappedTables.push_back({{"code", code}, {"text", OverflowText(code)}});
  }
  const auto outcomes = [](const SearchOutcomes& counts) {
    return Json{
        {"found", counts.found}, {"cutShort", counts.cutShort}, {"noRoute", counts.noRoute}};
  };
  Json changedNames = Json::array();
  for (const ChangedName& name : report.changedNames) {
    changedNames.push_back({{"kind", name.kind},
                            {"name", name.name},
                            {"written", name.written},
                            {"where", name.where},
                            {"replaced", name.replaced},
                            {"reason", name.reason}});
  }
  Json skippedRows = Json::array();
  for (const SkippedRow& row : report.skippedRows) {
    skippedRows.push_back({{"table", row.table}, {"line", row.line}, {"reason", row.reason}});
  }
  // The error, when there is one, follows the outcome it explains.
  Json json = {{"outcome", OutcomeName(report.status)}};
  if (!report.error.empty()) {
    json["error"] = report.error;
  }
  json.update(Json{{"feed", report.feed},
                   {"files", report.files},
                   {"operators", report.agencies},
                   {"routes",
                    {{"inFeed", report.routes},
                     {"taken", report.routesChosen},
                     {"skippedByType", skippedByType},
                     {"skippedByChoice", report.skippedByChoice}}},
                   {"trips", {{"taken", report.trips}, {"tooShort", report.shortTrips}}},
                   {"lines",
                    {{"written", report.lines},
                     {"loops", report.loops},
                     {"splitRoutes", splitRoutes},
                     {"keptBy", report.lineRule},
                     {"leftOut", lines(report.leftOutLines)},
                     {"shortened", lines(report.shortenedLines)}}},
                   {"stations", {{"distinct", report.stations}, {"onLines", report.lineStations}}},
                   {"transferPoints",
                    {{"written", report.transferPoints},
                     {"branches", report.branches},
                     {"cut", points(report.cutTransferPoints)},
                     {"leftOut", points(report.leftOutTransferPoints)},
                     {"ambiguousBranches", report.ambiguousBranches}}},
                   {"landmarks", {{"written", report.landmarks}, {"notes", landmarkNotes}}},
                   {"fullTables", fullTables},
                   {"cappedTables", cappedTables},
                   {"strandedLines", report.strandedLines},
                   {"oneWayLoops", report.oneWayLoops},
                   {"timetable",
                    {{"file", report.timetable.file},
                     {"stops", report.timetable.stops},
                     {"trips", report.timetable.trips},
                     {"stopTimes", report.timetable.stopTimes},
                     {"untimedStopTimes", report.timetable.untimedStopTimes},
                     {"services", report.timetable.services},
                     {"frequencies", report.timetable.frequencies},
                     {"transfers", report.timetable.transfers},
                     {"tripsWithUntimedEnds", report.timetable.tripsWithUntimedEnds},
                     {"untimedTrips", report.timetable.untimedTrips},
                     {"namesWithoutControls", report.timetable.namesWithoutControls},
                     {"timeZone", report.timetable.timeZone},
                     {"otherTimeZone", report.timetable.otherTimeZone},
                     {"noCalendar", report.timetable.noCalendar}}},
                   {"translations",
                    {{"language", report.translations.language},
                     {"operators", report.translations.operators},
                     {"lines", report.translations.lines},
                     {"stops", report.translations.stations},
                     {"notes", report.translations.notes}}},
                   {"changedNames", changedNames},
                   {"skippedRows", skippedRows},
                   {"structure",
                    {{"components", report.components},
                     {"cutOffLines", report.cutOffLines},
                     {"sameNamedStations", report.sameNamedStations},
                     {"splittingStations", report.splittingStations}}},
                   {"searches",
                    {{"pairs", report.searchReview.pairs},
                     {"shortest", outcomes(report.searchReview.shortest)},
                     {"fewestTransfers", outcomes(report.searchReview.fewestTransfers)}}}});
  if (report.skippedRowsUnlisted > 0) {
    json["skippedRowsUnlisted"] = report.skippedRowsUnlisted;
  }
  if (report.completedInterrupted) {
    json["completedInterrupted"] = true;
  }
  return json;
}

}  // namespace sorvela
