// The rows of the line, station and landmark pickers, and what a click on a row picks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/display_limit.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"

namespace sorvela {

// Row r (from 0) of every picker list is table entry r + 1; rows are never sorted. A row is cut
// to the display limit, unless `length` asks for the whole text.

// One row per line: operator and line name joined by two spaces.
std::vector<std::string> LineRows(const Network& network, TextLength length);

// One row per station of `line`, the name alone; none for a line outside the table.
std::vector<std::string> StationRows(const Network& network, int16_t line, TextLength length);

// One row per landmark: a space, then the name.
std::vector<std::string> LandmarkRows(const Network& network, TextLength length);

// A click on row `row` of the line list: chooses that line and returns the station picker's
// new rows. A row outside the table chooses nothing and returns no rows.
std::optional<std::vector<std::string>> ClickLineRow(Endpoints& endpoints, const Network& network,
                                                     int row);

// A click on row `row` of the station list: picks that station of the chosen line.
std::optional<EndpointCaption> ClickStationRow(Endpoints& endpoints, const Network& network,
                                               int row);

// A click on row `row` of the landmark list: picks that landmark under its bare name.
std::optional<EndpointCaption> ClickLandmarkRow(Endpoints& endpoints, const Network& network,
                                                int row);

}  // namespace sorvela
