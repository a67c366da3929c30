// Test helper: networks, endpoints and searches written compactly, and found routes as text.
#include "network_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "core/search/search_command.h"

namespace sorvela::testing {
namespace {

// Turns a short network description into filled tables, and a finished search back into text a
// test can compare. ParseNetworkSpec, GridSpec and RandomLinesAndPoints produce a NetworkSpec,
// which BuildNetwork copies from vectors counted from 0 into tables counted from 1. The landmark
// setters read access stations from those tables, so they need a built network. World::Run passes
// network, endpoints and search state to the search command, and RouteChain then follows the
// records' parent links for RouteText to format. The comparisons and printers at the end serve the
// assertions.
At ParseAt(const std::string& token) {
  const auto dot = token.find('.');
  if (dot == std::string::npos) {
    ADD_FAILURE() << "not line.station: " << token;
    return {};
  }
  return At{static_cast<int16_t>(std::stoi(token.substr(0, dot))),
            static_cast<int16_t>(std::stoi(token.substr(dot + 1)))};
}

}  // namespace

NetworkLayout ParseNetworkLayout(std::string_view description) {
  NetworkLayout layout;
  std::stringstream clauses{std::string(description)};
  std::string clause;
  while (std::getline(clauses, clause, ';')) {
    std::stringstream words(clause);
    std::string keyword;
    if (!(words >> keyword)) {
      continue;
    }
    std::vector<std::string> items;
    for (std::string word; words >> word;) {
      items.push_back(word);
    }
    if (keyword == "lines") {
      for (const std::string& item : items) {
        const bool loop = item.back() == 'o';
        layout.lines.push_back(LineLayout{static_cast<int16_t>(std::stoi(item)), loop});
      }
    } else if (keyword == "xfer" || keyword == "landmark") {
      std::vector<At> stations;
      for (const std::string& item : items) {
        stations.push_back(ParseAt(item));
      }
      (keyword == "xfer" ? layout.xferPoints : layout.landmarks).push_back(stations);
    } else {
      ADD_FAILURE() << "unknown clause: " << clause;
    }
  }
  return layout;
}

std::unique_ptr<Network> BuildNetwork(const NetworkLayout& layout) {
  auto network = std::make_unique<Network>();
  network->LineCount = static_cast<int16_t>(layout.lines.size());
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    LineRecord& line = network->Lines[l];
    line.OperatorName = "Op" + std::to_string(l);
    line.LineName = "Line" + std::to_string(l);
    line.StationCount = layout.lines[l - 1].stationCount;
    line.IsLoop = layout.lines[l - 1].isLoop ? 1 : 0;
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      line.StationName[s] = "L" + std::to_string(l) + "S" + std::to_string(s);
    }
  }
  network->XferPointCount = static_cast<int16_t>(layout.xferPoints.size());
  for (int16_t p = 1; p <= network->XferPointCount; ++p) {
    TransferPointRecord& point = network->XferPoints[p];
    const auto& branches = layout.xferPoints[p - 1];
    point.BranchCount = static_cast<int16_t>(branches.size());
    for (int16_t b = 1; b <= point.BranchCount; ++b) {
      const At at = branches[b - 1];
      point.BranchLineIndex[b] = at.line;
      point.BranchStationIndex[b] = at.station;
      if (at.line != 0 && at.station != 0) {
        network->Lines[at.line].XferPoint[at.station] = p;
        network->Lines[at.line].XferSlot[at.station] = b;
      }
    }
  }
  network->LandmarkCount = static_cast<int16_t>(layout.landmarks.size());
  for (int16_t m = 1; m <= network->LandmarkCount; ++m) {
    LandmarkRecord& landmark = network->Landmarks[m];
    const auto& access = layout.landmarks[m - 1];
    landmark.LandmarkName = "Landmark" + std::to_string(m);
    landmark.AccessCount = static_cast<int16_t>(access.size());
    for (int16_t i = 1; i <= landmark.AccessCount; ++i) {
      landmark.AccessLineIndex[i] = access[i - 1].line;
      landmark.AccessStationIndex[i] = access[i - 1].station;
    }
  }
  return network;
}

std::unique_ptr<Network> BuildNetwork(std::string_view description) {
  return BuildNetwork(ParseNetworkLayout(description));
}

NetworkLayout GridLayout(int16_t lines, int16_t stations, int16_t groups, int16_t branches) {
  NetworkLayout layout;
  layout.lines.assign(static_cast<std::size_t>(lines), LineLayout{stations, false});
  const int pointsPerGroup = lines / branches;
  for (int g = 0; g < groups; ++g) {
    for (int j = 0; j < pointsPerGroup; ++j) {
      std::vector<At> point;
      for (int b = 0; b < branches; ++b) {
        point.push_back(At{static_cast<int16_t>((j * branches + b + g * 7) % lines + 1),
                           static_cast<int16_t>(g + 1)});
      }
      layout.xferPoints.push_back(point);
    }
  }
  return layout;
}

Endpoints StationEndpoints(At origin, At dest) {
  Endpoints endpoints;
  endpoints.OriginLine[1] = origin.line;
  endpoints.OriginStation[1] = origin.station;
  endpoints.DestLine[1] = dest.line;
  endpoints.DestStation[1] = dest.station;
  return endpoints;
}

namespace {

// Writes slots 1..AccessCount and leaves later slots as they were. Slot 1 of an earlier station
// pick is thereby replaced once the landmark has an access station.
void CopyAccess(const Network& network, int16_t landmark, Table<int16_t, kMaxCandidates>& lines,
                Table<int16_t, kMaxCandidates>& stations) {
  const LandmarkRecord& record = network.Landmarks[landmark];
  for (int16_t i = 1; i <= record.AccessCount; ++i) {
    lines[i] = record.AccessLineIndex[i];
    stations[i] = record.AccessStationIndex[i];
  }
}

}  // namespace

void SetOriginLandmark(Endpoints& endpoints, const Network& network, int16_t landmark) {
  endpoints.OriginLandmark = landmark;
  CopyAccess(network, landmark, endpoints.OriginLine, endpoints.OriginStation);
}

void SetDestLandmark(Endpoints& endpoints, const Network& network, int16_t landmark) {
  endpoints.DestLandmark = landmark;
  CopyAccess(network, landmark, endpoints.DestLine, endpoints.DestStation);
}

// The search works on this world's own tables, so the marks it leaves are still there at the next
// Run; RouteMode::None starts from them.
FoundRoutesView World::Run(SearchKind kind, RouteMode mode, int16_t multiplicity) {
  return RunSearchCommand(*network, endpoints, *search, multiplicity, kind, mode);
}

std::vector<int16_t> RouteChain(const SearchState& search, int16_t route) {
  std::vector<int16_t> chain;
  int16_t index = search.FoundRoutes[route].LastRecord;
  while (index != 0 && chain.size() <= kMaxLevels) {
    // The links lead from the last stop back to the seed, so each index goes in at the front.
    chain.insert(chain.begin(), index);
    // Parent may be negative and only its size is the record index: -3 leads to record 3. A Parent
    // of 0 marks the seed and ends the walk.
    index = static_cast<int16_t>(std::abs(search.SearchRecords[index].Parent));
  }
  return chain;
}

std::string RouteText(const SearchState& search, int16_t route) {
  std::string text;
  for (int16_t index : RouteChain(search, route)) {
    const SearchRecord& record = search.SearchRecords[index];
    text += text.empty() ? "" : " ";
    text += record.XferFlag == 1 ? "~" : "";
    text += std::to_string(record.Line) + "." + std::to_string(record.Station);
  }
  return text;
}

std::vector<std::string> RouteTexts(const SearchState& search) {
  std::vector<std::string> texts;
  for (int16_t k = 1; k <= search.FoundCount && k <= kMaxFoundRoutes; ++k) {
    texts.push_back(RouteText(search, k));
  }
  return texts;
}

std::vector<SearchRecord> UsedRecords(const SearchState& search) {
  // A search stopped by a full table leaves the count one past the capacity, so without the
  // minimum the copy would read beyond the last record.
  const int count = std::min<int>(search.SearchRecordCount, kMaxSearchRecords);
  return {search.SearchRecords.begin() + 1, search.SearchRecords.begin() + 1 + count};
}

NetworkLayout RandomLinesAndPoints(std::mt19937& rng, int maxLines, int maxPoints) {
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  NetworkLayout layout;
  const int lineCount = 1 + below(maxLines);
  for (int l = 0; l < lineCount; ++l) {
    layout.lines.push_back(LineLayout{static_cast<int16_t>(1 + below(9)), below(10) < 3});
  }
  std::vector<std::vector<bool>> taken(lineCount);
  for (int l = 0; l < lineCount; ++l) {
    taken[l].assign(layout.lines[l].stationCount + 1, false);
  }
  const int pointCount = below(maxPoints);
  for (int p = 0; p < pointCount; ++p) {
    std::vector<int> lines(lineCount);
    for (int l = 0; l < lineCount; ++l) {
      lines[l] = l;
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    lines.resize(1 + below(std::min(lineCount, 4)));
    std::vector<At> point;
    for (int l : lines) {
      const int s = 1 + below(layout.lines[l].stationCount);
      if (!taken[l][s]) {
        taken[l][s] = true;
        point.push_back(At{static_cast<int16_t>(l + 1), static_cast<int16_t>(s)});
      }
    }
    if (!point.empty()) {
      layout.xferPoints.push_back(point);
    }
  }
  return layout;
}

}  // namespace sorvela::testing

namespace sorvela {

bool operator==(const SearchRecord& a, const SearchRecord& b) {
  return a.Line == b.Line && a.Station == b.Station && a.Direction == b.Direction &&
         a.Parent == b.Parent && a.XferFlag == b.XferFlag && a.Depth == b.Depth;
}

bool operator==(const FoundRoute& a, const FoundRoute& b) {
  return a.LastRecord == b.LastRecord && a.Depth == b.Depth;
}

// GoogleTest calls PrintTo when an assertion fails, so the message shows named fields.
void PrintTo(const SearchRecord& r, std::ostream* os) {
  *os << "{Line " << r.Line << ", Station " << r.Station << ", Direction " << r.Direction
      << ", Parent " << r.Parent << ", XferFlag " << r.XferFlag << ", Depth " << r.Depth << "}";
}

void PrintTo(const FoundRoute& route, std::ostream* os) {
  *os << "{LastRecord " << route.LastRecord << ", Depth " << route.Depth << "}";
}

}  // namespace sorvela
