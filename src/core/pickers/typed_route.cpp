// A route search by typed names: both ends resolved, or what is wrong with one, and the picks.
#include "core/pickers/typed_route.h"

namespace sorvela {
namespace {

// How many near names an unknown name's line offers.
constexpr std::size_t kSuggestedNames = 3;

// Nothing when `text` names one place; otherwise the line that says why not, with the nearest
// names when it names none.
std::optional<std::string> Problem(const Network& network, const PlaceResolution& resolution,
                                   std::string_view role, std::string_view text) {
  const std::string quoted = "「" + std::string(text) + "」";
  switch (resolution.outcome) {
    case ResolveOutcome::kFound:
      return std::nullopt;
    case ResolveOutcome::kAmbiguous:
      return std::string(role) + ": " + quoted + "は " + std::to_string(resolution.choices.size()) +
             " 駅あります。候補から選んでください";
    case ResolveOutcome::kUnknown:
      break;
  }
  if (text.empty()) {
    return std::string(role) + "を入力してください";
  }
  std::string problem = std::string(role) + ": " + quoted + "という駅・ランドマークはありません";
  const std::vector<std::string> near = NearestPlaceNames(network, text, kSuggestedNames);
  for (std::size_t k = 0; k < near.size(); ++k) {
    problem += (k == 0 ? std::string(kNearNamesText) : std::string("、")) + near[k];
  }
  return problem;
}

}  // namespace

TypedEnds ResolveTypedEnds(const Network& network, std::string_view origin,
                           std::string_view destination) {
  TypedEnds ends;
  const PlaceResolution from = ResolvePlaceName(network, origin);
  if (const std::optional<std::string> problem =
          Problem(network, from, kTypedOriginCaption, origin)) {
    ends.wrongEnd = Endpoint::kOrigin;
    ends.problem = *problem;
    return ends;
  }
  const PlaceResolution to = ResolvePlaceName(network, destination);
  if (const std::optional<std::string> problem =
          Problem(network, to, kTypedDestinationCaption, destination)) {
    ends.wrongEnd = Endpoint::kDestination;
    ends.problem = *problem;
    return ends;
  }
  ends.origin = from.place;
  ends.destination = to.place;
  return ends;
}

TypedVia ResolveTypedVia(const Network& network, std::string_view text) {
  TypedVia via;
  if (text.empty()) {
    return via;
  }
  const PlaceResolution resolution = ResolvePlaceName(network, text);
  if (const std::optional<std::string> problem =
          Problem(network, resolution, kTypedViaCaption, text)) {
    via.problem = *problem;
    return via;
  }
  const Place& place = resolution.place->place;
  if (place.IsLandmark()) {
    via.place = ConditionPlace::Landmark(place.landmark);
    return via;
  }
  const StationRef first =
      place.IsGroup() ? place.group.front() : StationRef{place.line, place.station};
  const std::string name = network.Lines[static_cast<std::size_t>(first.line)]
                               .StationName[static_cast<std::size_t>(first.station)];
  // A bare name means the station whichever line it is on; a qualified text means that one.
  if (place.IsGroup() || FoldKana(text) == FoldKana(name)) {
    via.place = ConditionPlace::StationName(name);
  } else {
    via.place = ConditionPlace::Station(first.line, first.station);
  }
  return via;
}

}  // namespace sorvela
