// The landmarks command: its answer, its text and JSON.
#include "cli/landmarks_command.h"

#include "cli/network_loading.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/picker_rows.h"

namespace sorvela {
namespace {

// Collects the landmarks of a loaded network with the stations that serve them, and renders them
// as tabbed text or JSON. AnswerLandmarks walks the landmark table, calling MakeAccessEntry for
// each access station; the renderers then work from the answer alone, without the network.
// MakeLandmarksCommand hands AnswerLandmarks to ListingCommand, which loads the files and prints
// the result.
AccessEntry MakeAccessEntry(const Network& network, const LandmarkRecord& landmark, int16_t a) {
  const auto slot = static_cast<std::size_t>(a);
  AccessEntry entry{.place = {landmark.AccessLineIndex[slot], landmark.AccessStationIndex[slot], 0},
                    .operatorName = landmark.AccessOperator[slot],
                    .lineName = landmark.AccessLine[slot],
                    .stationName = landmark.AccessStation[slot],
                    .text = {}};
  entry.text = entry.place.line != 0
                   ? StationText(network, entry.place.line, entry.place.station, TextLength::kWhole)
                   : entry.operatorName + "  " + entry.lineName + "  " + entry.stationName;
  return entry;
}

}  // namespace

LandmarksAnswer AnswerLandmarks(const Network& network) {
  LandmarksAnswer answer;
  const std::vector<std::string> rows = LandmarkRows(network, TextLength::kWhole);
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[static_cast<std::size_t>(m)];
    // Landmarks count from 1 and the rows from 0, so landmark 1 takes rows[0]. This relies on
    // LandmarkRows giving one row per landmark, in table order.
    LandmarkEntry entry{.index = m,
                        .name = landmark.LandmarkName,
                        .row = rows[static_cast<std::size_t>(m - 1)],
                        .access = {}};
    for (int16_t a = 1; a <= landmark.AccessCount; ++a) {
      entry.access.push_back(MakeAccessEntry(network, landmark, a));
    }
    answer.landmarks.push_back(std::move(entry));
  }
  return answer;
}

std::string RenderText(const LandmarksAnswer& answer) {
  std::string text;
  for (const LandmarkEntry& landmark : answer.landmarks) {
    text += std::to_string(landmark.index) + "\t" + landmark.name + "\n";
    for (const AccessEntry& access : landmark.access) {
      text += "\t" + PlaceIndexText(access.place) + "\t" + access.text + "\n";
    }
  }
  return text;
}

Json RenderJson(const LandmarksAnswer& answer) {
  Json landmarks = Json::array();
  for (const LandmarkEntry& landmark : answer.landmarks) {
    Json access = Json::array();
    for (const AccessEntry& station : landmark.access) {
      // A list of pairs that each begin with a string becomes a JSON object, and ordered_json
      // keeps the keys in the order written here.
      access.push_back({{"line", station.place.line},
                        {"station", station.place.station},
                        {"operatorName", station.operatorName},
                        {"lineName", station.lineName},
                        {"stationName", station.stationName},
                        {"text", station.text}});
    }
    landmarks.push_back({{"index", landmark.index},
                         {"name", landmark.name},
                         {"row", landmark.row},
                         {"access", access}});
  }
  return {{"landmarks", landmarks}};
}

namespace {

constexpr CommandTexts kLandmarksTexts = {
    .name = "landmarks",
    .synopsis = "landmarks",
    .summary = "every landmark: index, name and the stations that serve it",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] landmarks

Prints every landmark: its index, a tab and its name; then one row for each
station that serves it: a tab, the station as LINE:STATION, a tab, and its
operator, line and station name. A station that the landmark file names but
the line file has not stands as 0:0 with the names the landmark file gives.
)"};

}  // namespace

std::unique_ptr<Command> MakeLandmarksCommand() {
  // The kLandmarkFile argument makes the command fail, after printing what there is, when loading
  // stopped in that file or before it.
  return std::make_unique<ListingCommand<AnswerLandmarks, DataFile::kLandmarkFile>>(kLandmarksTexts,
                                                                                    "landmark");
}

}  // namespace sorvela
