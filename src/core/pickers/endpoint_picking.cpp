// Which endpoint the next pick sets, the picks themselves, and the text a station is shown by.
#include "core/pickers/endpoint_picking.h"

#include <algorithm>
#include <utility>

#include "core/network/station_text.h"
#include "core/window_texts.h"

namespace sorvela {
namespace {

void CopyAccessStations(const Network& network, int16_t landmark,
                        Table<int16_t, kMaxCandidates>& lines,
                        Table<int16_t, kMaxCandidates>& stations) {
  // Landmark 0 means none: the candidates then stay as they are, which lets a station or group
  // pick survive a refill.
  if (landmark <= 0 || landmark > kMaxLandmarks) {
    return;
  }
  const LandmarkRecord& record = network.Landmarks[static_cast<std::size_t>(landmark)];
  // The cap keeps the loop inside the record's access arrays, whatever count the record holds.
  const int16_t count = std::min(record.AccessCount, kMaxAccess);  // read once, before the loop
  for (int16_t i = 1; i <= count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    lines[slot] = record.AccessLineIndex[slot];
    stations[slot] = record.AccessStationIndex[slot];
  }
}

}  // namespace

std::optional<Rgb> RgbOf(FrameColour colour) {
  switch (colour) {
    case FrameColour::kRedCaption:
      return kRed;
    case FrameColour::kCyanCaption:
      return kCyan;
    case FrameColour::kGreenCaption:
      return kGreen;
    case FrameColour::kUnchanged:
      break;
  }
  // No colour tells the caller to leave the caption as it is.
  return std::nullopt;
}

// Goes from 0 to 1 and then alternates between 2 and 1, never back to 0. The first colour is red
// on entering 1 (origin), the second on entering 2 (destination). Any other state is left
// unchanged and yields default colours.
FrameColours AdvancePickState(Endpoints& endpoints) {
  switch (endpoints.PickState) {
    case 0:
      endpoints.PickState = 1;
      return {FrameColour::kRedCaption, FrameColour::kUnchanged};
    case 1:
      endpoints.PickState = 2;
      return {FrameColour::kCyanCaption, FrameColour::kRedCaption};
    case 2:
      endpoints.PickState = 1;
      return {FrameColour::kRedCaption, FrameColour::kGreenCaption};
    default:
      return {};
  }
}

// Sets the state directly, whatever it was. The colours match those AdvancePickState returns for
// the steps from 2 to 1 and from 1 to 2.
FrameColours ClickEndpointLabel(Endpoints& endpoints, Endpoint endpoint) {
  if (endpoint == Endpoint::kOrigin) {
    endpoints.PickState = 1;
    return {FrameColour::kRedCaption, FrameColour::kGreenCaption};
  }
  endpoints.PickState = 2;
  return {FrameColour::kCyanCaption, FrameColour::kRedCaption};
}

std::optional<EndpointCaption> PickStation(Endpoints& endpoints, const Network& network,
                                           int16_t line, int16_t station) {
  if (endpoints.PickState == 1) {
    endpoints.OriginLandmark = 0;
    endpoints.OriginGroup = 0;
    endpoints.OriginGroupStations.clear();
    endpoints.OriginLine[1] = line;
    endpoints.OriginStation[1] = station;
    return EndpointCaption{Endpoint::kOrigin,
                           StationText(network, line, station, TextLength::kShown)};
  }
  if (endpoints.PickState == 2) {
    endpoints.DestLandmark = 0;
    endpoints.DestGroup = 0;
    endpoints.DestGroupStations.clear();
    endpoints.DestLine[1] = line;
    endpoints.DestStation[1] = station;
    return EndpointCaption{Endpoint::kDestination,
                           StationText(network, line, station, TextLength::kShown)};
  }
  return std::nullopt;
}

std::optional<EndpointCaption> PickLandmark(Endpoints& endpoints, const Network& network,
                                            int16_t landmark, std::string_view caption) {
  std::optional<EndpointCaption> shown;
  if (endpoints.PickState == 1) {
    endpoints.OriginLandmark = landmark;
    endpoints.OriginGroup = 0;
    endpoints.OriginGroupStations.clear();
    shown =
        EndpointCaption{Endpoint::kOrigin, CutForDisplay(std::string(caption), TextLength::kShown)};
  } else if (endpoints.PickState == 2) {
    endpoints.DestLandmark = landmark;
    endpoints.DestGroup = 0;
    endpoints.DestGroupStations.clear();
    shown = EndpointCaption{Endpoint::kDestination,
                            CutForDisplay(std::string(caption), TextLength::kShown)};
  }
  RefillLandmarkCandidates(endpoints, network);
  return shown;
}

std::optional<EndpointCaption> PickGroup(Endpoints& endpoints, const std::vector<StationRef>& group,
                                         std::string_view caption) {
  if (endpoints.PickState != 1 && endpoints.PickState != 2) {
    return std::nullopt;
  }
  const bool origin = endpoints.PickState == 1;
  auto& lines = origin ? endpoints.OriginLine : endpoints.DestLine;
  auto& stations = origin ? endpoints.OriginStation : endpoints.DestStation;
  const auto count =
      static_cast<int16_t>(std::min<std::size_t>(group.size(), std::size_t{kMaxCandidates}));
  for (int16_t i = 1; i <= count; ++i) {
    lines[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - 1)].line;
    stations[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - 1)].station;
  }
  (origin ? endpoints.OriginLandmark : endpoints.DestLandmark) = 0;
  (origin ? endpoints.OriginGroup : endpoints.DestGroup) = count;
  (origin ? endpoints.OriginGroupStations : endpoints.DestGroupStations) = group;
  return EndpointCaption{origin ? Endpoint::kOrigin : Endpoint::kDestination,
                         CutForDisplay(std::string(caption), TextLength::kShown)};
}

void SwapEnds(Endpoints& endpoints) {
  std::swap(endpoints.OriginLandmark, endpoints.DestLandmark);
  std::swap(endpoints.OriginGroup, endpoints.DestGroup);
  std::swap(endpoints.OriginLine, endpoints.DestLine);
  std::swap(endpoints.OriginStation, endpoints.DestStation);
  std::swap(endpoints.OriginGroupStations, endpoints.DestGroupStations);
}

std::string GroupCaption(std::string_view stationName, int16_t lineCount) {
  return std::string(stationName) + " (" + std::to_string(lineCount) + "路線)";
}

std::string EndpointText(const Network& network, const Endpoints& endpoints, Endpoint endpoint) {
  const bool origin = endpoint == Endpoint::kOrigin;
  const int16_t landmark = origin ? endpoints.OriginLandmark : endpoints.DestLandmark;
  const int16_t group = origin ? endpoints.OriginGroup : endpoints.DestGroup;
  const int16_t line = origin ? endpoints.OriginLine[1] : endpoints.DestLine[1];
  const int16_t station = origin ? endpoints.OriginStation[1] : endpoints.DestStation[1];
  if (landmark > 0 && landmark <= kMaxLandmarks) {
    return CutForDisplay(network.Landmarks[static_cast<std::size_t>(landmark)].LandmarkName,
                         TextLength::kShown);
  }
  if (line == 0 && station == 0) {
    return {};
  }
  const LineRecord* record = LineAt(network, line);
  if (group > 0 && record != nullptr && station >= 0 && station <= kMaxStations) {
    // A group of more stations than the candidates hold is told by all of them.
    const auto& all = origin ? endpoints.OriginGroupStations : endpoints.DestGroupStations;
    const auto count = static_cast<int16_t>(std::max<std::size_t>(group, all.size()));
    return CutForDisplay(
        GroupCaption(record->StationName[static_cast<std::size_t>(station)].view(), count),
        TextLength::kShown);
  }
  return StationText(network, line, station, TextLength::kShown);
}

// The endpoints hold copies of a landmark's access indexes, so a change in the landmark table
// reaches them only through another call. An end without a landmark is left alone.
void RefillLandmarkCandidates(Endpoints& endpoints, const Network& network) {
  CopyAccessStations(network, endpoints.OriginLandmark, endpoints.OriginLine,
                     endpoints.OriginStation);
  CopyAccessStations(network, endpoints.DestLandmark, endpoints.DestLine, endpoints.DestStation);
}

}  // namespace sorvela
