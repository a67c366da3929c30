// Which endpoint the next pick sets, the picks themselves, and the text a station is shown by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colours.h"
#include "core/display_limit.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/network/station_text.h"

namespace sorvela {

// A frame caption colour of the origin/destination window. Red marks the endpoint the next
// pick sets; unmarked, the origin frame is cyan and the destination frame green.
enum class FrameColour { kUnchanged, kRedCaption, kCyanCaption, kGreenCaption };

// The RGB value of a colour to apply; kUnchanged has none and must not be applied.
std::optional<Rgb> RgbOf(FrameColour colour);

// What the window must do to its two frames, the origin's (Frame1) and the destination's (Frame2).
struct FrameColours {
  FrameColour origin = FrameColour::kUnchanged;
  FrameColour destination = FrameColour::kUnchanged;
  friend bool operator==(const FrameColours&, const FrameColours&) = default;
};

// Beside the red caption, the frame of the endpoint the next pick sets shows this mark before
// its caption, in bold, and tells screen readers so.
inline constexpr std::string_view kNextPickMark = "▶";
inline constexpr std::string_view kNextPickDescription = "次に選ぶ端";

// The colours the frames have when the window is loaded.
inline constexpr FrameColours kLoadedFrameColours{FrameColour::kCyanCaption,
                                                  FrameColour::kGreenCaption};

// The two ends of a route; the window shows the origin in Label1, the destination in Label2.
enum class Endpoint { kOrigin, kDestination };

// The caption the window must show for one endpoint after a pick.
struct EndpointCaption {
  Endpoint endpoint = Endpoint::kOrigin;
  std::string caption;
  friend bool operator==(const EndpointCaption&, const EndpointCaption&) = default;
};

// A press of any opener: 0 -> 1 and 1 -> 2 -> 1 ... ; any other value stays as it is.
FrameColours AdvancePickState(Endpoints& endpoints);

// A click on Label1 makes the next pick set the origin, on Label2 the destination.
FrameColours ClickEndpointLabel(Endpoints& endpoints, Endpoint endpoint);

// Sets the endpoint PickState selects to one station; nothing with any other PickState.
// Entries 2..10 of the candidate tables are left as they are.
std::optional<EndpointCaption> PickStation(Endpoints& endpoints, const Network& network,
                                           int16_t line, int16_t station);

// Sets the endpoint PickState selects to a landmark, then refills both endpoints' candidates
// whatever PickState is. The caption is cut to the display limit.
std::optional<EndpointCaption> PickLandmark(Endpoints& endpoints, const Network& network,
                                            int16_t landmark, std::string_view caption);

// Sets the endpoint PickState selects to a group of stations (at most kMaxCandidates are
// taken), shown by `caption`; nothing with any other PickState.
std::optional<EndpointCaption> PickGroup(Endpoints& endpoints, const std::vector<StationRef>& group,
                                         std::string_view caption);

// Origin and destination change places, landmarks and groups with their candidates.
void SwapEnds(Endpoints& endpoints);

// What the origin/destination window shows for an endpoint as it stands: its landmark's name,
// its group's caption (GroupCaption), or its station's text; empty before it is picked.
std::string EndpointText(const Network& network, const Endpoints& endpoints, Endpoint endpoint);

// A group shown by its station name and the number of its lines: "新宿 (3路線)".
std::string GroupCaption(std::string_view stationName, int16_t lineCount);

// Copies the access stations of each landmark endpoint into its candidate tables.
void RefillLandmarkCandidates(Endpoints& endpoints, const Network& network);

}  // namespace sorvela
