// Landmarks from a list of names and station names: each linked to the lines' stations of those
// names.
#include "import/landmark_planning.h"

#include <map>
#include <set>

#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"
#include "import/csv_table.h"
#include "import/feed_source.h"

namespace sorvela {

// Indexes the lines' stations by name, then streams the list through a CSV row callback that looks
// up each row's station names in that index and appends at most one landmark per row. A row that
// cannot be used, or only in part, leaves a note in the report and reading goes on; only a failed
// read returns false. The lines must already be final, since each link is a pair of line index and
// station position.
bool PlanLandmarks(const std::filesystem::path& list, std::uint64_t limit, const Feed& feed,
                   const std::vector<PlannedLine>& lines, ImportNames& names, ImportReport& report,
                   std::vector<PlannedLandmark>& landmarks, std::string& error) {
  // Where each station name stands on the lines, by the feed's name and by the written one.
  std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> byName;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Stations& stations = lines[l].pattern.stations;
    for (std::size_t k = 0; k < stations.size(); ++k) {
      // Positions count from 1, so the third station of the first line is (0, 3); the lookup below
      // subtracts 1 again.
      const std::pair<int32_t, int32_t> at(static_cast<int32_t>(l), static_cast<int32_t>(k + 1));
      byName[feed.stops[stations[k]].name].push_back(at);
      if (names.StationText(stations[k]) != feed.stops[stations[k]].name) {
        byName[names.StationText(stations[k])].push_back(at);
      }
    }
  }
  CsvRows rows([&](std::span<const std::string> fields, int32_t line) {
    const std::string where = "line " + std::to_string(line) + ": ";
    if (fields.size() < 2 || fields[0].empty()) {
      report.landmarkNotes.push_back(
          {fields.empty() ? "" : fields[0], where + "no name and station: left out"});
      return;
    }
    PlannedLandmark landmark{fields[0], {}};
    std::set<std::pair<int32_t, std::string>> seen;
    std::size_t found = 0;
    for (std::size_t f = 1; f < fields.size(); ++f) {
      const auto at = byName.find(fields[f]);
      if (at == byName.end()) {
        report.landmarkNotes.push_back(
            {fields[0], where + "no line serves a station named " + fields[f]});
        continue;
      }
      for (const auto& [l, k] : at->second) {
        const std::string& name =
            names.StationText(lines[l].pattern.stations[static_cast<std::size_t>(k - 1)]);
        if (seen.emplace(l, name).second) {
          // Counted even when the list is full, so that the note can give the whole number.
          ++found;
          if (landmark.access.size() < static_cast<std::size_t>(kMaxAccess)) {
            landmark.access.emplace_back(l, k);
          }
        }
      }
    }
    if (found > landmark.access.size()) {
      report.landmarkNotes.push_back({fields[0], where + std::to_string(found) +
                                                     " stations serve it: the first " +
                                                     std::to_string(kMaxAccess) + " kept"});
    }
    if (landmark.access.empty()) {
      report.landmarkNotes.push_back({fields[0], where + "no station left: left out"});
      return;
    }
    // Tested last, so a row without any station takes no place and gets its own note.
    if (landmarks.size() == static_cast<std::size_t>(kWrittenLandmarks)) {
      report.landmarkNotes.push_back(
          {fields[0],
           where + "over " + std::to_string(kWrittenLandmarks) + " landmarks: left out"});
      // Looking at the last entry is enough to add the code once, as nothing else is appended
      // during this read.
      if (report.cappedTables.empty() || report.cappedTables.back() != kTooManyLandmarks) {
        report.cappedTables.push_back(kTooManyLandmarks);
      }
      return;
    }
    landmarks.push_back(std::move(landmark));
  });
  if (!ReadLimitedFile(
          list, limit, [&](std::string_view chunk) { rows.Feed(chunk); }, error,
          "the " + SizeText(limit) + " a landmark list may have")) {
    error = "the landmark list: " + error;
    // Rows read before the failure may have added landmarks; their notes stay in the report.
    landmarks.clear();
    return false;
  }
  rows.Finish();
  return true;
}

}  // namespace sorvela
