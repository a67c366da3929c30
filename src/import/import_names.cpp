// Written names and the report of those changed on the way.
#include "import/import_names.h"

#include <map>

namespace sorvela {

const std::string& ImportNames::Written(std::string_view kind, const std::string& name,
                                        const std::string& where, std::string fallback) {
  const bool unnamed = name.empty();
  const WritableName& written = writer_.Write(unnamed ? fallback : name);
  const bool changed = unnamed || written.wasMarker || written.quotesReplaced ||
                       written.spacesChanged || written.controlsDropped ||
                       !written.replaced.empty();
  if (changed && noted_.emplace(std::string(kind), name + '\0' + fallback).second) {
    std::string reason;
    if (unnamed) {
      reason = "the feed gives no name";
    } else if (written.controlsDropped) {
      reason = "control characters left out: they would act on a terminal that shows the name";
    } else if (written.wasMarker) {
      reason = "a name alone of \"/\", \"//\" or \"+\" would be a marker";
    } else if (written.quotesReplaced) {
      reason = "a name in quotes cannot hold '\"'";
    } else if (written.spacesChanged) {
      reason = "white space at its ends, or a run of it inside, would read as another name";
    }
    report_.changedNames.push_back(
        {std::string(kind), name, written.text, where, written.replaced, reason});
  }
  return written.text;
}

const std::string& ImportNames::StationText(int32_t station) {
  if (const auto own = distinct_.find(station); own != distinct_.end()) {
    return own->second;
  }
  const FeedStop& stop = feed_.stops[static_cast<std::size_t>(station)];
  return Written("station", stop.name, stationWhere_[station], stop.id);
}

void NameLines(std::vector<PlannedLine>& lines, const Feed& feed, ImportNames& names,
               ImportReport& report) {
  std::map<std::pair<std::string, std::string>, int32_t> takenBy;  // -> route
  std::map<int32_t, std::size_t> splitOf;                          // route -> splitRoutes
  for (PlannedLine& line : lines) {
    const FeedRoute& route = feed.routes[line.route];
    const FeedAgency& agency = feed.agencies[route.agency];
    line.operatorName =
        names.Written("operator", agency.name, "", agency.id.empty() ? "?" : agency.id);
    std::string base = !route.shortName.empty()  ? route.shortName
                       : !route.longName.empty() ? route.longName
                                                 : route.id;
    // Noted before the StationText calls below: StationText may look the note up with [], which
    // leaves an empty one when there is none, and NoteWhere does not replace an existing note.
    for (const int32_t station : line.pattern.stations) {
      names.NoteWhere(station, line.operatorName + " " + base);
    }
    std::string name = base;
    if (line.split) {
      const std::string& first = names.StationText(line.pattern.stations.front());
      const std::string& last = names.StationText(line.pattern.stations.back());
      name += line.pattern.loop ? " (loop from " + first + ")" : " (" + first + " - " + last + ")";
    }
    std::string written = names.Written("line", name);
    // Written texts are compared, since two names can become one when written. With "5" taken by
    // route r1, route r2 gets "5 (r2)"; a second "5 (A - B)" of r1 itself skips this step and
    // becomes "5 (A - B) 2" in the loop.
    if (takenBy.contains({line.operatorName, written}) &&
        takenBy[{line.operatorName, written}] != line.route) {
      written = names.Written("line", name + " (" + route.id + ")");
    }
    for (int n = 2; takenBy.contains({line.operatorName, written}); ++n) {
      written = names.Written("line", name + " " + std::to_string(n));
    }
    takenBy[{line.operatorName, written}] = line.route;
    line.lineName = written;
    if (line.split) {
      // The size before the push is the index the new entry will get. For a route already seen,
      // emplace keeps the old index, so its lines gather in one entry.
      auto [at, added] = splitOf.emplace(line.route, report.splitRoutes.size());
      if (added) {
        report.splitRoutes.push_back({route.id, base, {}});
      }
      report.splitRoutes[at->second].lines.push_back(written);
    }
  }
}

}  // namespace sorvela
