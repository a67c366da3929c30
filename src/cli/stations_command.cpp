// The stations command: naming its line, its answer, its text and JSON.
#include "cli/stations_command.h"

#include <CLI/App.hpp>

#include "cli/commands.h"
#include "cli/network_loading.h"
#include "cli/place_syntax.h"
#include "cli/reporting.h"
#include "core/pickers/picker_rows.h"
#include "core/text/number_parsing.h"

namespace sorvela {

// Turns the line the user typed into an index, then lists that line's stations as text or JSON.
// RunLoaded drives it: ResolveLine gives the index, or reports the problem and returns 0,
// AnswerStations collects the names, and PrintAnswer takes the result. Line indices count from 1,
// which leaves 0 free to mean failure, while the row vectors count from 0, hence the line - 1.
// AnswerStations does not check its index, so it needs one that ResolveLine accepted.
StationsAnswer AnswerStations(const Network& network, int16_t line) {
  return {
      .line = MakeLineEntry(
          network, line, LineRows(network, TextLength::kWhole)[static_cast<std::size_t>(line - 1)]),
      .names = StationRows(network, line, TextLength::kWhole)};
}

std::string RenderText(const StationsAnswer& answer) {
  std::string text;
  for (std::size_t k = 0; k < answer.names.size(); ++k) {
    text += std::to_string(k + 1) + "\t" + answer.names[k] + "\n";
  }
  return text;
}

Json RenderJson(const StationsAnswer& answer) {
  Json stations = Json::array();
  for (std::size_t k = 0; k < answer.names.size(); ++k) {
    stations.push_back({{"index", k + 1}, {"name", answer.names[k]}});
  }
  return {{"line", LineJson(answer.line)}, {"stations", stations}};
}

int16_t ResolveLine(std::ostream& err, const Network& network, const std::string& text) {
  // Text that reads as a number is taken as an index and never tried as a name, so 0 or an index
  // past LineCount ends here with the valid range.
  if (const std::optional<int> index = ParseNumber(text)) {
    if (*index >= 1 && *index <= network.LineCount) {
      return static_cast<int16_t>(*index);
    }
    UsageError(err, "there is no line " + text + "; the lines are 1 to " +
                        std::to_string(network.LineCount));
    return 0;
  }
  std::vector<int16_t> named;
  // The split is at the first slash, so "A/B/C" means operator A and line B/C. Both parts must
  // match exactly, and the scan goes on after a match so that duplicates are noticed.
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
      if (line.OperatorName == text.substr(0, slash) && line.LineName == text.substr(slash + 1)) {
        named.push_back(l);
      }
    }
  }
  if (named.size() == 1) {
    return named.front();
  }
  if (named.empty()) {
    UsageError(err, "there is no line " + text + "; name it as INDEX or OPERATOR/LINE");
    return 0;
  }
  UsageError(err, "\"" + text + "\" names " + std::to_string(named.size()) +
                      " lines; give the index of one");
  std::vector<std::string> candidates;
  const std::vector<std::string> rows = LineRows(network, TextLength::kWhole);
  // At most kMaxListedCandidates rows are built, but ListCandidates is also given the full number
  // of matches.
  for (std::size_t k = 0; k < named.size() && k < kMaxListedCandidates; ++k) {
    candidates.push_back(std::to_string(named[k]) + "  " +
                         rows[static_cast<std::size_t>(named[k] - 1)]);
  }
  ListCandidates(err, candidates, named.size());
  return 0;
}

namespace {

constexpr CommandTexts kStationsTexts = {
    .name = "stations",
    .synopsis = "stations LINE",
    .summary = "every station of a line: index and name",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] stations LINE

Prints every station of LINE in order along the line: its index, a tab, and
its name. LINE is an index that "lines" shows, or OPERATOR/LINE.
)"};

class StationsCommand : public LoadingCommand {
 public:
  const CommandTexts& Texts() const override { return kStationsTexts; }
  void Declare(CLI::App& subcommand) override { subcommand.add_option("LINE", line_)->required(); }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    const int16_t line = ResolveLine(invocation.err, program.network, line_);
    // ResolveLine has already written the reason, so only the exit code remains.
    if (line == 0) {
      return kExitUsage;
    }
    PrintAnswer(invocation, AnswerStations(program.network, line));
    return kExitSuccess;
  }

 private:
  // Kept as text because it may be an index or a pair of names; parsing fills it through the
  // reference bound in Declare.
  std::string line_;
};

}  // namespace

std::unique_ptr<Command> MakeStationsCommand() {
  return std::make_unique<StationsCommand>();
}

}  // namespace sorvela
