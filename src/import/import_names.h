// The names an import writes: each made fit for the files once, what was changed noted once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "import/name_writing.h"

namespace sorvela {

class ImportNames {
 public:
  ImportNames(const Feed& feed, ImportReport& report) : feed_(feed), report_(report) {}

  // Whether names can be written on this system at all.
  bool Ready() const { return writer_.Ready(); }
  // The written text of `name` (of `fallback` when it is empty); a change is reported once per
  // kind and name, with `where` it stands.
  const std::string& Written(std::string_view kind, const std::string& name,
                             const std::string& where = "", std::string fallback = "");
  // The written name of a station, reported with the first line noted for it; the one given to
  // tell it apart from another station, when it was given one.
  const std::string& StationText(int32_t station);
  // Gives `station` a written name of its own (already writable).
  void SetStationText(int32_t station, std::string text) { distinct_[station] = std::move(text); }
  // Notes the line a station is first seen on, for the report; a later line does not replace it.
  void NoteWhere(int32_t station, std::string where) {
    stationWhere_.emplace(station, std::move(where));
  }
  // The line noted for a station, "OPERATOR LINE".
  const std::string& WhereOf(int32_t station) { return stationWhere_[station]; }
  // The written text of `text`, with no report of what was changed.
  const std::string& Writable(const std::string& text) { return writer_.Write(text).text; }
  // The field of a written text, as the file holds it.
  const std::string& Field(const std::string& text) {
    return writer_.Write(text).field;  // already writable: it reads back as itself
  }

 private:
  const Feed& feed_;
  ImportReport& report_;
  NameWriter writer_;
  std::set<std::pair<std::string, std::string>> noted_;  // (kind, name) already in the report
  std::unordered_map<int32_t, std::string> stationWhere_;
  std::unordered_map<int32_t, std::string> distinct_;
};

// Names the planned lines: the agency's name as operator, the route's as line; the lines of a
// route run several ways are told apart by their ends, a name another route took by the
// route id, then by a number. Split routes go into the report.
void NameLines(std::vector<PlannedLine>& lines, const Feed& feed, ImportNames& names,
               ImportReport& report);

}  // namespace sorvela
