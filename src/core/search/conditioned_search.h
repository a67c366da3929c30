// The search command under the rider's conditions: closed stations, barred changes, via places
// searched leg by leg, the found routes ordered and thinned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/found_routes_view.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"

namespace sorvela {

// Why a search under conditions did not start.
enum class ConditionRefusal : int8_t {
  kNone,
  kOriginClosed,       // every candidate of the origin is closed by the conditions
  kDestinationClosed,  // the same of the destination
  kViaClosed,          // the same of a via place, or it names no station at all
  kTooManyVia,         // more than kMaxViaPlaces
};

inline constexpr std::string_view kOriginClosedText = " 出発点は条件で使えません ";
inline constexpr std::string_view kDestinationClosedText = " 目的地は条件で使えません ";
inline constexpr std::string_view kViaClosedText = " 経由地は条件で使えません ";
inline constexpr std::string_view kTooManyViaText = " 経由地は3か所までです ";

struct ConditionedSearchResult {
  FoundRoutesView view;
  ConditionRefusal refusal = ConditionRefusal::kNone;
  std::size_t refusedVia = 0;  // with kViaClosed: which via place, from 1
};

// The search command with conditions. Without any, exactly RunSearchCommand, but that from a
// place to itself (both ends the same stations) no route is found, with conditions or without.
//
// Closed stations get a used-up entry allowance after seeding, as if the search had already
// visited them, so no route enters them; an end's closed candidates are left out, and an end
// with none left is refused. A barred station is no transfer point for the length of the
// search. With via places each leg is searched in the chosen kind and mode from where the
// last one ended, the legs are joined at the via station (listed once), and the best joined
// routes by the chosen kind (stops; or transfers, then stops) are written into the search
// state as chains of records, so that they list and show like any found route. A refusal
// leaves the search state empty.
ConditionedSearchResult RunSearchWithConditions(const Network& network, const Endpoints& endpoints,
                                                SearchState& search, int16_t multiplicity,
                                                SearchKind kind, RouteMode mode,
                                                const SearchConditions& conditions);

// The refusal as the found-routes window's status says it.
std::string_view RefusalText(ConditionRefusal refusal);

// How many transfers found route k makes: records on its chain reached by a transfer, but for a
// change at the origin or into the destination (CountTransfers).
int16_t RouteTransfers(const SearchState& search, int16_t route);

// The tooltip of route k's row in the found-routes list: "乗換 2回".
std::string RouteTransfersText(const SearchState& search, int16_t route);

}  // namespace sorvela
