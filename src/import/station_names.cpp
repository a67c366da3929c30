// Written station names that keep distinct stations apart.
#include "import/station_names.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "core/text/width_folding.h"

namespace sorvela {
namespace {

bool ShareALine(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] == b[j]) {
      return true;
    }
    a[i] < b[j] ? ++i : ++j;
  }
  return false;
}

}  // namespace

void MakeStationNamesDistinct(const std::vector<PlannedLine>& lines, const Feed& feed,
                              const std::vector<int32_t>& placeOf, ImportNames& names,
                              ImportReport& report) {
  std::vector<int32_t> order;  // stations in the order the lines reach them
  std::unordered_map<int32_t, std::vector<int32_t>> linesOf;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Where the report says a station stands: the first line that reaches it, as the lines
    // will be named.
    const FeedRoute& route = feed.routes[static_cast<std::size_t>(lines[l].route)];
    const FeedAgency& agency = feed.agencies[static_cast<std::size_t>(route.agency)];
    const std::string where =
        names.Written("operator", agency.name, "", agency.id.empty() ? "?" : agency.id) + " " +
        (!route.shortName.empty()  ? route.shortName
         : !route.longName.empty() ? route.longName
                                   : route.id);
    for (const int32_t station : lines[l].pattern.stations) {
      names.NoteWhere(station, where);
      std::vector<int32_t>& on = linesOf[station];
      if (on.empty()) {
        order.push_back(station);
      }
      if (on.empty() || on.back() != static_cast<int32_t>(l)) {
        on.push_back(static_cast<int32_t>(l));
      }
    }
  }
  std::unordered_map<std::string, std::vector<int32_t>> holders;  // written name -> stations
  std::unordered_map<std::string, int32_t> nextNumber;
  // (place, feed name) -> the name its first station was written with.
  std::map<std::pair<int32_t, std::string>, std::string> placeNames;
  // Written name by its form without spaces and widths: two names of one form are taken for one
  // by the data check, and by a rider.
  std::unordered_map<std::string, std::string> spellings;
  const auto clashes = [&](int32_t station, const std::string& text) {
    const auto spelled = spellings.find(FoldSpacesAndWidth(text));
    if (spelled != spellings.end() && spelled->second != text) {
      return true;
    }
    const auto held = holders.find(text);
    if (held == holders.end()) {
      return false;
    }
    const FeedStop& stop = feed.stops[static_cast<std::size_t>(station)];
    return std::any_of(held->second.begin(), held->second.end(), [&](int32_t other) {
      return placeOf[static_cast<std::size_t>(other)] !=
                 placeOf[static_cast<std::size_t>(station)] &&
             (feed.stops[static_cast<std::size_t>(other)].name != stop.name ||
              ShareALine(linesOf[other], linesOf[station]));
    });
  };
  for (const int32_t station : order) {
    const std::string base = names.StationText(station);
    const auto spelled = spellings.find(FoldSpacesAndWidth(base));
    const std::string alike = spelled != spellings.end() ? spelled->second : base;
    const FeedStop& stop = feed.stops[static_cast<std::size_t>(station)];
    // Stations of one place and name keep one name: another of them may have been given one.
    const std::pair<int32_t, std::string> ofPlace(placeOf[static_cast<std::size_t>(station)],
                                                  stop.name);
    if (!clashes(station, base)) {
      holders[base].push_back(station);
      spellings.emplace(FoldSpacesAndWidth(base), base);
      placeNames.emplace(ofPlace, base);
      continue;
    }
    std::string text;
    std::string by = "its stop code";
    if (const auto given = placeNames.find(ofPlace);
        given != placeNames.end() && !clashes(station, given->second)) {
      text = given->second;
      by = "the name of its place";
    } else if (!stop.code.empty()) {
      text = names.Writable(base + " (" + stop.code + ")");
    }
    if (text.empty() || clashes(station, text)) {
      by = "a number";
      int32_t& n = nextNumber.try_emplace(base, 2).first->second;
      do {
        text = names.Writable(base + " " + std::to_string(n++));
      } while (clashes(station, text));
    }
    holders[text].push_back(station);
    spellings.emplace(FoldSpacesAndWidth(text), text);
    placeNames.emplace(ofPlace, text);
    names.SetStationText(station, text);
    report.changedNames.push_back(
        {"station",
         stop.name,
         text,
         names.WhereOf(station),
         {},
         "another station would be written \"" + alike + "\": told apart by " + by});
  }
}

}  // namespace sorvela
