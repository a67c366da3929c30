// Resolving an origin or destination named on the command line.
#include "cli/place_syntax.h"

#include <memory>

#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_resolver.h"
#include "core/pickers/place_search.h"
#include "core/text/number_parsing.h"
#include "core/text/width_folding.h"

namespace sorvela {
namespace {

// How many near names an unknown name's error offers.
constexpr std::size_t kNearestNames = 3;

// Turns the text given for a place into a PlaceLookup: either the place, or an error that may list
// candidates. ResolvePlace tries the forms in a fixed order: LINE:STATION, @LANDMARK, a name as
// ResolvePlaceName reads it, and last a search inside the names. The first form that applies
// decides, even when it ends in an error. PlaceIndexText and PlaceText go the other way and write
// a place as indices, the latter with its name, which is how candidates are listed.
PlaceLookup Found(Place place) {
  PlaceLookup lookup;
  lookup.place = place;
  return lookup;
}

PlaceLookup Failed(std::string error) {
  PlaceLookup lookup;
  lookup.error = std::move(error);
  return lookup;
}

PlaceLookup FailedWith(const Network& network, std::string error,
                       const std::vector<Place>& candidates) {
  PlaceLookup lookup = Failed(std::move(error));
  // The full number, while the list below stops at kMaxListedCandidates, so a caller can tell how
  // many were left out.
  lookup.candidateCount = candidates.size();
  for (std::size_t k = 0; k < candidates.size() && k < kMaxListedCandidates; ++k) {
    lookup.candidates.push_back(PlaceText(network, candidates[k]));
  }
  return lookup;
}

// One place, or an error listing them all.
PlaceLookup OneOf(const Network& network, std::string_view text, const std::vector<Place>& places) {
  if (places.size() == 1) {
    return Found(places.front());
  }
  return FailedWith(network,
                    "\"" + std::string(text) + "\" names " + std::to_string(places.size()) +
                        " places; name one of them",
                    places);
}

PlaceLookup ByIndices(const Network& network, std::string_view text, std::size_t colon) {
  const std::optional<int> line = ParseNumber(text.substr(0, colon));
  const std::optional<int> station = ParseNumber(text.substr(colon + 1));
  if (!line || !station) {
    return Failed("\"" + std::string(text) + "\" is no LINE:STATION");
  }
  if (*line < 1 || *line > network.LineCount) {
    return Failed("there is no line " + std::to_string(*line) + "; the lines are 1 to " +
                  std::to_string(network.LineCount));
  }
  const int16_t count = network.Lines[static_cast<std::size_t>(*line)].StationCount;
  if (*station < 1 || *station > count) {
    return Failed("line " + std::to_string(*line) + " has no station " + std::to_string(*station) +
                  "; its stations are 1 to " + std::to_string(count));
  }
  return Found({static_cast<int16_t>(*line), static_cast<int16_t>(*station), 0});
}

// Expects text that starts with '@', which ResolvePlace has made sure of. The range is checked
// before the number is narrowed, as in ByIndices.
PlaceLookup ByLandmarkIndex(const Network& network, std::string_view text) {
  const std::optional<int> landmark = ParseNumber(text.substr(1));
  if (!landmark) {
    return Failed("\"" + std::string(text) + "\" is no @LANDMARK");
  }
  if (*landmark < 1 || *landmark > network.LandmarkCount) {
    return Failed("there is no landmark " + std::to_string(*landmark) +
                  "; the landmarks are 1 to " + std::to_string(network.LandmarkCount));
  }
  return Found({0, 0, static_cast<int16_t>(*landmark)});
}

// The place a typed name names as the route search window resolves it; nothing when it names
// none, so that the text is searched for.
std::optional<PlaceLookup> ByPlaceName(const Network& network, std::string_view text) {
  const PlaceResolution resolution = ResolvePlaceName(network, text);
  if (resolution.outcome == ResolveOutcome::kUnknown) {
    return std::nullopt;
  }
  if (resolution.place) {
    return Found(AsPlace(*resolution.place));
  }
  std::vector<Place> choices;
  for (const ResolvedPlace& choice : resolution.choices) {
    choices.push_back(AsPlace(choice));
  }
  return OneOf(network, text, choices);
}

// Places whose names contain the text once spaces and width are set aside.
std::vector<Place> ByFoldedText(const Network& network, std::string_view text) {
  std::vector<Place> places;
  const std::string wanted = FoldSpacesAndWidth(text);
  // An empty string is found in every name, so text that folds away to nothing would otherwise
  // match the whole network.
  if (wanted.empty()) {
    return places;
  }
  const auto contains = [&](const std::string& name) {
    return FoldSpacesAndWidth(name).find(wanted) != std::string::npos;
  };
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (contains(line.StationName[s])) {
        places.push_back({l, s, 0});
      }
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    if (contains(network.Landmarks[m].LandmarkName)) {
      places.push_back({0, 0, m});
    }
  }
  return places;
}

PlaceLookup ByText(const Network& network, std::string_view text) {
  const auto places = std::make_unique<PlaceHitTable>();
  bool overflowed = false;
  // Only the hits are used, and the command line keeps names whole.
  SearchPlaceNames(
      *places, network, text, [&](int16_t) { overflowed = true; }, TextLength::kWhole);
  if (overflowed) {
    return Failed("\"" + std::string(text) + "\" names more than " + std::to_string(kMaxPlaceHits) +
                  " places; name one of them");
  }
  std::vector<Place> hits;
  for (int16_t k = 1; k <= places->PlaceHitCount; ++k) {
    const PlaceHitRecord& hit = places->PlaceHits[k];
    if (hit.HitKind == kStationHit) {
      hits.push_back({hit.HitLineIndex, hit.HitStationIndex, 0});
    } else if (hit.HitKind == kLandmarkHit) {
      hits.push_back({0, 0, hit.HitLandmarkIndex});
    }
  }
  if (hits.empty()) {
    std::string error = "no station or landmark name contains \"" + std::string(text) + "\"";
    std::vector<Place> folded = ByFoldedText(network, text);
    // A typo: the names nearest to it, as the route search window offers them.
    const std::vector<std::string> near = NearestPlaceNames(network, text, kNearestNames);
    for (std::size_t k = 0; folded.empty() && k < near.size(); ++k) {
      error += (k == 0 ? "; the nearest names: " : ", ") + near[k];
    }
    return FailedWith(network, error, std::move(folded));
  }
  return OneOf(network, text, hits);
}

}  // namespace

PlaceLookup ResolvePlace(const Network& network, std::string_view text) {
  // A colon counts when a number stands before it. "12:3" is read as indices and "12:x" fails as
  // such, while "A:B" goes on to be looked up as a name.
  if (const std::size_t colon = text.find(':');
      colon != std::string_view::npos && ParseNumber(text.substr(0, colon))) {
    return ByIndices(network, text, colon);
  }
  // Likewise "@5" is a landmark index, but "@" alone or "@x" is treated as a name.
  if (text.size() > 1 && text.front() == '@' && ParseNumber(text.substr(1))) {
    return ByLandmarkIndex(network, text);
  }
  // An ambiguous name ends here with its error; the text search runs when the name is unknown.
  if (std::optional<PlaceLookup> named = ByPlaceName(network, text)) {
    return *std::move(named);
  }
  return ByText(network, text);
}

std::string PlaceIndexText(const Place& place) {
  // Tested first because a group's own line, station and landmark are 0. Its members are joined
  // with a plus sign, as in 2:5+7:1.
  if (place.IsGroup()) {
    std::string text;
    for (const StationRef& ref : place.group) {
      text +=
          (text.empty() ? "" : "+") + std::to_string(ref.line) + ":" + std::to_string(ref.station);
    }
    return text;
  }
  if (place.IsLandmark()) {
    return "@" + std::to_string(place.landmark);
  }
  return std::to_string(place.line) + ":" + std::to_string(place.station);
}

std::string PlaceText(const Network& network, const Place& place) {
  if (place.IsGroup()) {
    // The group goes by the station name of its first member, with its size passed to
    // GroupCaption.
    const StationRef& first = place.group.front();
    return PlaceIndexText(place) + "  " +
           GroupCaption(network.Lines[static_cast<std::size_t>(first.line)]
                            .StationName[static_cast<std::size_t>(first.station)],
                        static_cast<int16_t>(place.group.size()));
  }
  const std::string name =
      place.IsLandmark()
          ? std::string(network.Landmarks[static_cast<std::size_t>(place.landmark)].LandmarkName)
          : StationText(network, place.line, place.station, TextLength::kWhole);
  return PlaceIndexText(place) + "  " + name;
}

}  // namespace sorvela
