// The landmarks command: every landmark with the stations that serve it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/place_syntax.h"
#include "core/network/network_tables.h"

namespace sorvela {

// An access station as the landmark file names it, and where linking found it (0:0: nowhere).
struct AccessEntry {
  Place place;
  std::string operatorName;
  std::string lineName;
  std::string stationName;
  std::string text;  // the linked station's text, or the file's names when it is nowhere
};

struct LandmarkEntry {
  int16_t index = 0;
  std::string name;
  std::string row;  // the landmark list's row
  std::vector<AccessEntry> access;
};

struct LandmarksAnswer {
  std::vector<LandmarkEntry> landmarks;
};

LandmarksAnswer AnswerLandmarks(const Network& network);
// "INDEX<tab>NAME" per landmark, then "<tab>LINE:STATION<tab>TEXT" per access station.
std::string RenderText(const LandmarksAnswer& answer);
Json RenderJson(const LandmarksAnswer& answer);

std::unique_ptr<Command> MakeLandmarksCommand();

}  // namespace sorvela
