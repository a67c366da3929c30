// The structure report as text and as JSON.
#include "cli/structure_report.h"

namespace sorvela {
namespace {

// Renders an already computed NetworkStructure, either as newline-ended text or as nested JSON,
// without changing it or the network. The text form joins lines made elsewhere, while
// StructureJson walks the structure itself and uses LineJson and PlacesJson to attach names to the
// bare indices. Those indices go into the network's tables unchecked, so the structure must belong
// to the network passed with it.
Json LineJson(const Network& network, int16_t line) {
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  return {{"line", line}, {"operatorName", record.OperatorName}, {"lineName", record.LineName}};
}

Json PlacesJson(const Network& network, const std::vector<StationPlace>& places) {
  Json json = Json::array();
  for (const StationPlace& place : places) {
    // The braces make a list of one, so each place gets its own text instead of one text for the
    // whole group.
    json.push_back({{"line", place.line},
                    {"station", place.station},
                    {"text", StructureStationText(network, {place})}});
  }
  return json;
}

}  // namespace

std::string StructureText(const Network& network, const NetworkStructure& structure) {
  std::string text;
  for (const std::string& line : StructureTextLines(network, structure)) {
    text += line + "\n";
  }
  return text;
}

Json StructureJson(const Network& network, const NetworkStructure& structure) {
  // Starting from an explicit array keeps the value an array when nothing is added to it.
  Json components = Json::array();
  for (const StructureComponent& component : structure.components) {
    Json lines = Json::array();
    for (const int16_t line : component.lines) {
      lines.push_back(LineJson(network, line));
    }
    components.push_back({{"lines", lines}, {"stations", component.stations}});
  }
  Json cutOff = Json::array();
  for (const int16_t line : structure.cutOffLines) {
    cutOff.push_back(LineJson(network, line));
  }
  Json sameNames = Json::array();
  for (const SameNamedStations& same : structure.sameNames) {
    Json stations = Json::array();
    // One station can have several places, so this is an array of arrays: two stations of one
    // name, at two places and one, give [[P, P], [P]].
    for (const std::vector<StationPlace>& places : same.stations) {
      stations.push_back(PlacesJson(network, places));
    }
    sameNames.push_back({{"name", same.name}, {"stations", stations}});
  }
  Json splitting = Json::array();
  for (const SplittingStation& station : structure.splitting) {
    splitting.push_back(
        {{"places", PlacesJson(network, station.places)}, {"cutOff", station.cutOff}});
  }
  return {{"stations", structure.stations},
          {"components", components},
          {"cutOffLines", cutOff},
          {"sameNames", sameNames},
          {"splitting", splitting}};
}

}  // namespace sorvela
