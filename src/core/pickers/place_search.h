// The place-name search: station and landmark names that contain a text, and picking a hit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display_limit.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"
#include "core/pickers/endpoint_picking.h"

namespace sorvela {

struct PlaceSearchOutcome {
  // A 201st hit was met and reported; the hits and the list must stay as they were.
  bool overflowed = false;
  // The list's new rows when the search ran to its end.
  std::vector<std::string> rows;
};

// Finds every station, line by line, and then every landmark whose name contains `text` as
// one unbroken run of characters, compared exactly. An empty text searches for one space.
// The hits replace `places` only when the search runs to its end: meeting a 201st hit reports
// code 6 through `report` and leaves `places` untouched, so the rows still shown keep picking
// the entries they show.
PlaceSearchOutcome SearchPlaceNames(PlaceHitTable& places, const Network& network,
                                    std::string_view text, const OverflowReporter& report,
                                    TextLength length);

// The rows for the hits in `places`: a station's text or a landmark's name, or the single
// row " ありません " when there are none. A row is cut to the display limit, unless `length` asks
// for the whole text.
std::vector<std::string> PlaceHitRows(const PlaceHitTable& places, const Network& network,
                                      TextLength length);

// A click on row `row` of the hit list: picks that hit. The " ありません " row, or any row past
// the hits, picks nothing.
std::optional<EndpointCaption> ClickPlaceHitRow(Endpoints& endpoints, const Network& network,
                                                const PlaceHitTable& places, int row);

}  // namespace sorvela
