// A route search by typed names: both ends resolved, or what is wrong with one, and the picks.
#include "core/pickers/typed_route.h"

namespace sorvela {
namespace {

// Nothing when `text` names one place; otherwise the line that says why not.
std::optional<std::string> Problem(const PlaceResolution& resolution, std::string_view role,
                                   std::string_view text) {
  const std::string quoted = "「" + std::string(text) + "」";
  switch (resolution.outcome) {
    case ResolveOutcome::kFound:
      return std::nullopt;
    case ResolveOutcome::kAmbiguous:
      return std::string(role) + ": " + quoted + "は " + std::to_string(resolution.choices.size()) +
             " 駅あります。候補から選んでください";
    // Leaves the switch for the wording below, which tells an empty box from a name that was not
    // found.
    case ResolveOutcome::kUnknown:
      break;
  }
  if (text.empty()) {
    return std::string(role) + "を入力してください";
  }
  return std::string(role) + ": " + quoted + "という駅・ランドマークはありません";
}

}  // namespace

// Stops at the first end with a problem, so when both are wrong only the origin is reported and
// the destination is not even looked up. The two places are filled in together at the end: a good
// origin with a bad destination leaves both empty, and a caller can go by `wrongEnd` alone.
TypedEnds ResolveTypedEnds(const Network& network, std::string_view origin,
                           std::string_view destination) {
  TypedEnds ends;
  const PlaceResolution from = ResolvePlaceName(network, origin);
  if (const std::optional<std::string> problem = Problem(from, kTypedOriginCaption, origin)) {
    ends.wrongEnd = Endpoint::kOrigin;
    ends.problem = *problem;
    return ends;
  }
  const PlaceResolution to = ResolvePlaceName(network, destination);
  if (const std::optional<std::string> problem =
          Problem(to, kTypedDestinationCaption, destination)) {
    ends.wrongEnd = Endpoint::kDestination;
    ends.problem = *problem;
    return ends;
  }
  ends.origin = from.place;
  ends.destination = to.place;
  return ends;
}

TypedPicks PickTypedEnds(Endpoints& endpoints, const Network& network, const ResolvedPlace& origin,
                         const ResolvedPlace& destination) {
  TypedPicks picks;
  // Each label click must come directly before its pick, since it selects the end that the pick
  // sets. The colours this first click returns are dropped, because the second click's are the
  // ones to show.
  ClickEndpointLabel(endpoints, Endpoint::kOrigin);
  picks.origin = PickPlace(endpoints, network, origin);
  picks.colours = ClickEndpointLabel(endpoints, Endpoint::kDestination);
  picks.destination = PickPlace(endpoints, network, destination);
  return picks;
}

}  // namespace sorvela
