// The find command: its answer, its text and JSON.
#include "cli/find_command.h"

#include <CLI/App.hpp>

#include "cli/commands.h"
#include "cli/network_loading.h"
#include "cli/reporting.h"
#include "core/pickers/place_search.h"

namespace sorvela {

// Runs the place-name search and turns its result into one FindAnswer, which the text and the JSON
// are both rendered from. The search leaves the hits in program.places and their rows in its
// outcome, and AnswerFind pairs the two by position. When there are too many hits, rows and hits
// both stay empty, so the exit status is the same as for no hit and only the outcome in the JSON
// tells them apart.
FindAnswer AnswerFind(Program& program, const std::string& text, const OverflowReporter& report) {
  const PlaceHitTable& places = program.places;
  PlaceSearchOutcome outcome =
      SearchPlaceNames(program.places, program.network, text, report, TextLength::kWhole);
  FindAnswer answer{.text = text, .tooManyHits = outcome.overflowed, .rows = {}, .hits = {}};
  if (outcome.overflowed) {
    return answer;
  }
  // The table counts from 1 and the rows from 0: hit 1 goes with rows[0].
  for (int16_t k = 1; k <= places.PlaceHitCount; ++k) {
    const PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(k)];
    // A place is filled on one side only: a station has landmark 0, a landmark has line and
    // station 0.
    answer.hits.push_back({.place = hit.HitKind == kStationHit
                                        ? Place{hit.HitLineIndex, hit.HitStationIndex, 0}
                                        : Place{0, 0, hit.HitLandmarkIndex},
                           .row = outcome.rows[static_cast<std::size_t>(k - 1)]});
  }
  // Moved only after the loop, which still copies single rows out of it.
  answer.rows = std::move(outcome.rows);
  return answer;
}

std::string RenderText(const FindAnswer& answer) {
  // Must be tested before the empty hits below: after an overflow there are no rows either, and
  // front() on an empty vector is undefined.
  if (answer.tooManyHits) {
    return {};
  }
  // With no hit the search's single row is printed alone, without kind or index columns.
  if (answer.hits.empty()) {
    return answer.rows.front() + "\n";
  }
  std::string text;
  for (const PlaceHit& hit : answer.hits) {
    text += std::string(hit.place.IsLandmark() ? "landmark" : "station") + "\t" +
            PlaceIndexText(hit.place) + "\t" + hit.row + "\n";
  }
  return text;
}

// The keys are the same in each case; after an overflow "rows" and "hits" are empty arrays.
Json RenderJson(const FindAnswer& answer) {
  Json hits = Json::array();
  for (const PlaceHit& hit : answer.hits) {
    if (hit.place.IsLandmark()) {
      hits.push_back({{"kind", "landmark"}, {"landmark", hit.place.landmark}, {"row", hit.row}});
    } else {
      hits.push_back({{"kind", "station"},
                      {"line", hit.place.line},
                      {"station", hit.place.station},
                      {"row", hit.row}});
    }
  }
  return {{"text", answer.text},
          {"outcome", answer.tooManyHits ? "too-many-place-hits" : "complete"},
          {"rows", answer.rows},
          {"hits", hits}};
}

namespace {

constexpr CommandTexts kFindTexts = {
    .name = "find",
    .synopsis = "find TEXT",
    .summary = "the place-name search's rows for TEXT",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] find TEXT

Runs the place-name search for TEXT: every station whose name contains TEXT,
line by line, then every landmark whose name contains it. Each row is the kind
("station" or "landmark"), a tab, the place as LINE:STATION or @LANDMARK, a
tab, and the row the search list shows. Characters are compared exactly; an
empty TEXT searches for one space. With no hit the one row is " ありません "
and the exit status is 1.
)"};

class FindCommand : public LoadingCommand {
 public:
  const CommandTexts& Texts() const override { return kFindTexts; }
  void Declare(CLI::App& subcommand) override { subcommand.add_option("TEXT", text_)->required(); }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    // The reporter writes to err, so an overflow message stays out of the answer's text or JSON.
    const FindAnswer answer = AnswerFind(program, text_, OverflowToStderr(invocation.err));
    PrintAnswer(invocation, answer);
    return answer.hits.empty() ? kExitNothingFound : kExitSuccess;
  }

 private:
  std::string text_;
};

}  // namespace

std::unique_ptr<Command> MakeFindCommand() {
  return std::make_unique<FindCommand>();
}

}  // namespace sorvela
