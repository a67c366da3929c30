// A route search by typed names: both ends resolved, or what is wrong with one, and the picks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_resolver.h"
#include "core/search/search_conditions.h"

namespace sorvela {

inline constexpr std::string_view kRouteSearchCaption = "経路検索";
inline constexpr std::string_view kTypedOriginCaption = "出発";
inline constexpr std::string_view kTypedViaCaption = "経由";
inline constexpr std::string_view kTypedDestinationCaption = "到着";
inline constexpr std::string_view kSwapCaption = "⇅";
// Before the nearest names on the line that says a typed name names nothing.
inline constexpr std::string_view kNearNamesText = "。近い名前: ";

struct TypedEnds {
  std::optional<ResolvedPlace> origin;
  std::optional<ResolvedPlace> destination;
  // When one end names no place: which, and a line saying why ("到着: 「品川」はありません").
  std::optional<Endpoint> wrongEnd;
  std::string problem;
};

// Resolves the two typed names, the origin's first.
TypedEnds ResolveTypedEnds(const Network& network, std::string_view origin,
                           std::string_view destination);

struct TypedVia {
  // The via place the text names: a name alone stands for every station of it (as sorvela-cli
  // route --via takes one), a landmark for its stations, "name (operator line)" and
  // OPERATOR/LINE/STATION for that one station. None for an empty text.
  std::optional<ConditionPlace> place;
  // When the text names no one place, the line saying why ("経由: 「品川」は…"); else empty.
  std::string problem;
};

// Resolves a typed via name, as the ends' names are resolved; an empty text is no via place.
TypedVia ResolveTypedVia(const Network& network, std::string_view text);

}  // namespace sorvela
