// The commands of sorvela-cli over the core: loading, then one answer as text or as JSON.
#include "cli/commands.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/check_report.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/place_syntax.h"
#include "cli/route_query.h"
#include "core/network/data_check.h"
#include "core/network/data_loading.h"
#include "core/network/overflow_codes.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/picker_rows.h"
#include "core/pickers/place_search.h"
#include "core/program.h"

namespace sorvela {
namespace {

using Json = nlohmann::ordered_json;

// Carries one command line from its arguments to an exit status. RunCli parses the arguments,
// finds the command's row in the table, checks options and operands, and then either lets the
// command load for itself or loads a Program and passes it on. The Run functions write their
// answer to out, as text or as one JSON document, while complaints go to err, so the answer can be
// piped on by itself. Searches leave their results in the Program, where the printing code reads
// them. A Context holds references alone and must not outlive the RunCli call that made it.
struct Context {
  const CommandLine& line;
  std::ostream& out;
  std::ostream& err;
};

void PrintJson(std::ostream& out, const Json& document) {
  // Names are UTF-8 from the decoder, but an argument need not be: never fail on one.
  out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// Hands the status back so that a caller can report and return in one statement.
int Fail(std::ostream& err, std::string_view message, int status) {
  err << kProgramName << ": " << message << '\n';
  return status;
}

int UsageError(std::ostream& err, std::string_view message) {
  return Fail(err, message, kExitUsage);
}

std::string SeeHelp(std::string_view command) {
  // Begins with a space, as it is appended to a message. "route" gives " (see sorvela-cli route
  // --help)"; an empty command gives " (see sorvela-cli --help)" without a double space.
  return " (see " + std::string(kProgramName) + " " + std::string(command) +
         (command.empty() ? "" : " ") + "--help)";
}

void Warn(std::ostream& err, std::string_view message) {
  err << kProgramName << ": warning: " << message << '\n';
}

// Candidates after an error line, indented, with how many more there were.
void ListCandidates(std::ostream& err, const std::vector<std::string>& candidates,
                    std::size_t count) {
  for (const std::string& candidate : candidates) {
    err << "  " << candidate << '\n';
  }
  // count is the full number, candidates may be a shortened list: 12 found and 10 listed give "...
  // and 2 more". The comparison comes first because the unsigned subtraction would wrap if count
  // were the smaller.
  if (count > candidates.size()) {
    err << "  ... and " << count - candidates.size() << " more\n";
  }
}

OverflowReporter OverflowToStderr(std::ostream& err) {
  // Holds the stream by reference, so the reporter is good only as long as the stream lives.
  return [&err](int16_t code) {
    err << kProgramName << ": overflow code " << code << ":" << OverflowText(code) << '\n';
  };
}

// --- Loading --------------------------------------------------------------------------------

std::string FileNameOf(const CommandLine& line, DataFile file) {
  // Just the line file's name is given by the user; the other two are derived from it.
  switch (file) {
    case DataFile::kLineFile:
      return line.eki;
    case DataFile::kTransferFile:
      return TransferFileName(line.eki);
    case DataFile::kLandmarkFile:
      break;
  }
  return LandmarkFileName(line.eki);
}

std::string NoLineFileMessage(const CommandLine& line) {
  // Joining as paths puts in the separator where needed, and an absolute file name replaces the
  // directory.
  return "cannot read the line file " + (std::filesystem::path(line.dir) / line.eki).string();
}

// The network as the windows would load it; nothing when there is no line file to read.
std::unique_ptr<Program> LoadProgram(const Context& context) {
  auto program = std::make_unique<Program>();
  // Fills the network in place, so what was read before a stop is still there when the result says
  // that loading is incomplete.
  const LoadResult load = LoadFileSet(program->network, context.line.dir, context.line.eki,
                                      OverflowToStderr(context.err));
  if (load.complete) {
    return program;
  }
  const std::string name = FileNameOf(context.line, load.stoppedIn);
  // Without a line file there is nothing to answer from, so this one case ends the run. Every
  // other stop gives a warning and a partly filled network.
  if (load.unreadable && load.stoppedIn == DataFile::kLineFile) {
    Fail(context.err, NoLineFileMessage(context.line), kExitUsage);
    return nullptr;
  }
  // Three causes are told apart: the file could not be read, it ended in the middle of a record,
  // or a table was full. The last two name the line where reading stood. None of them changes the
  // exit status, which is left to the command.
  if (load.unreadable) {
    Warn(context.err, "cannot read " + name + "; loading stops there");
  } else if (load.reading.status == ReadStatus::kPastEnd) {
    Warn(context.err, name + " ends inside a record (line " + std::to_string(load.reading.line) +
                          "); loading stops there");
  } else {
    Warn(context.err, "no room for line " + std::to_string(load.reading.line) + " of " + name +
                          "; loading stops there");
  }
  return program;
}

// --- lines, stations, landmarks --------------------------------------------------------------

Json LineJson(const Network& network, int16_t index, const std::string& row) {
  // The network's tables count from 1, so index is the number the user sees and can be used here
  // as it is.
  const LineRecord& line = network.Lines[index];
  return {{"index", index},
          {"row", row},
          {"operatorName", line.OperatorName},
          {"lineName", line.LineName},
          {"stationCount", line.StationCount},
          {"isLoop", line.IsLoop != 0}};
}

int RunLines(const Context& context, Program& program) {
  const Network& network = program.network;
  const std::vector<std::string> rows = LineRows(network);
  if (context.line.json) {
    Json lines = Json::array();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      lines.push_back(LineJson(network, static_cast<int16_t>(k + 1), rows[k]));
    }
    PrintJson(context.out, {{"lines", lines}});
    return kExitSuccess;
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    context.out << k + 1 << '\t' << rows[k] << '\n';
  }
  return kExitSuccess;
}

// A line by its index, or by "OPERATOR/LINE"; 0 after reporting why there is none.
int16_t ResolveLine(const Context& context, const Network& network, const std::string& text) {
  // Text that reads as a number is taken as an index and nothing else; if it is out of range, no
  // line of that name is looked for.
  if (const std::optional<int> index = ParseNumber(text)) {
    // The range is checked on the int, before the narrowing to int16_t. It also keeps out 0, which
    // this function returns for "no line".
    if (*index >= 1 && *index <= network.LineCount) {
      return static_cast<int16_t>(*index);
    }
    UsageError(context.err, "there is no line " + text + "; the lines are 1 to " +
                                std::to_string(network.LineCount));
    return 0;
  }
  std::vector<int16_t> named;
  // Splits at the first slash, so "A/B/C" means operator A and line "B/C". Text without a slash
  // leaves the list empty and ends in the error below.
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      // Both names have to match exactly, and the search goes on after a hit, because two lines
      // may carry the same names.
      if (line.OperatorName == text.substr(0, slash) && line.LineName == text.substr(slash + 1)) {
        named.push_back(l);
      }
    }
  }
  if (named.size() == 1) {
    return named.front();
  }
  if (named.empty()) {
    UsageError(context.err, "there is no line " + text + "; name it as INDEX or OPERATOR/LINE");
    return 0;
  }
  UsageError(context.err, "\"" + text + "\" names " + std::to_string(named.size()) +
                              " lines; give the index of one");
  std::vector<std::string> candidates;
  const std::vector<std::string> rows = LineRows(network);
  // The list is cut at kMaxListedCandidates, but the full number goes to ListCandidates, which
  // tells how many are not shown.
  for (std::size_t k = 0; k < named.size() && k < kMaxListedCandidates; ++k) {
    candidates.push_back(std::to_string(named[k]) + "  " +
                         rows[static_cast<std::size_t>(named[k] - 1)]);
  }
  ListCandidates(context.err, candidates, named.size());
  return 0;
}

int RunStations(const Context& context, Program& program) {
  const Network& network = program.network;
  // RunCli has compared the number of operands with the table, so front() has an operand to
  // return.
  const int16_t line = ResolveLine(context, network, context.line.operands.front());
  // ResolveLine has already said why, so nothing more is printed here.
  if (line == 0) {
    return kExitUsage;
  }
  const std::vector<std::string> rows = StationRows(network, line);
  if (context.line.json) {
    Json stations = Json::array();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      stations.push_back({{"index", k + 1}, {"name", rows[k]}});
    }
    PrintJson(
        context.out,
        {{"line", LineJson(network, line, LineRows(network)[static_cast<std::size_t>(line - 1)])},
         {"stations", stations}});
    return kExitSuccess;
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    context.out << k + 1 << '\t' << rows[k] << '\n';
  }
  return kExitSuccess;
}

// An access station as the landmark file names it, and where linking found it (0:0: nowhere).
struct AccessView {
  Place place;
  std::string text;
};

AccessView ViewAccess(const Network& network, const LandmarkRecord& landmark, int16_t a) {
  // The last member of a Place is the landmark's index, 0 for a station.
  const Place place{landmark.AccessLineIndex[a], landmark.AccessStationIndex[a], 0};
  // A line index of 0 marks a station that linking did not find. Its names are then shown as the
  // landmark file spells them, so the user can see what failed to match.
  if (place.line != 0) {
    return {place, StationText(network, place.line, place.station)};
  }
  return {place, landmark.AccessOperator[a] + "  " + landmark.AccessLine[a] + "  " +
                     landmark.AccessStation[a]};
}

int RunLandmarks(const Context& context, Program& program) {
  const Network& network = program.network;
  const std::vector<std::string> rows = LandmarkRows(network);
  // One walk serves both forms: text is written as it goes, while the JSON is collected and
  // printed at the end as a single document.
  Json landmarks = Json::array();
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[m];
    if (!context.line.json) {
      context.out << m << '\t' << landmark.LandmarkName << '\n';
    }
    Json access = Json::array();
    for (int16_t a = 1; a <= landmark.AccessCount; ++a) {
      const AccessView view = ViewAccess(network, landmark, a);
      if (!context.line.json) {
        context.out << '\t' << PlaceIndexText(view.place) << '\t' << view.text << '\n';
      }
      // The names from the file stand beside the linked indexes, so an access station that was not
      // found still shows its names, with line and station 0.
      access.push_back({{"line", view.place.line},
                        {"station", view.place.station},
                        {"operatorName", landmark.AccessOperator[a]},
                        {"lineName", landmark.AccessLine[a]},
                        {"stationName", landmark.AccessStation[a]},
                        {"text", view.text}});
    }
    landmarks.push_back({{"index", m},
                         {"name", landmark.LandmarkName},
                         {"row", rows[static_cast<std::size_t>(m - 1)]},
                         {"access", access}});
  }
  if (context.line.json) {
    PrintJson(context.out, {{"landmarks", landmarks}});
  }
  return kExitSuccess;
}

// --- find ------------------------------------------------------------------------------------

int RunFind(const Context& context, Program& program) {
  const Network& network = program.network;
  const std::string& text = context.line.operands.front();
  PlaceHitTable& places = program.places;
  // The hits themselves land in program.places, and the outcome brings the rows to show for them.
  // Both are needed below and belong to the same search.
  const PlaceSearchOutcome outcome =
      SearchPlaceNames(places, network, text, OverflowToStderr(context.err));

  if (context.line.json) {
    Json hits = Json::array();
    // After an overflow the hits stay an empty array; "overflow" then holds the code, and a 0
    // there means that none occurred.
    if (!outcome.overflowed) {
      for (int16_t k = 1; k <= places.PlaceHitCount; ++k) {
        const PlaceHitRecord& hit = places.PlaceHits[k];
        // Hits count from 1 and rows from 0, so hit k goes with row k - 1.
        const std::string& row = outcome.rows[static_cast<std::size_t>(k - 1)];
        if (hit.HitKind == kStationHit) {
          hits.push_back({{"kind", "station"},
                          {"line", hit.HitLineIndex},
                          {"station", hit.HitStationIndex},
                          {"row", row}});
        } else {
          hits.push_back({{"kind", "landmark"}, {"landmark", hit.HitLandmarkIndex}, {"row", row}});
        }
      }
    }
    PrintJson(context.out, {{"text", text},
                            {"overflow", outcome.overflowed ? kTooManyPlaceHits : 0},
                            {"rows", outcome.rows},
                            {"hits", hits}});
  } else if (!outcome.overflowed) {
    // With no hits the rows still hold one entry, the text to show instead, and front() depends on
    // it. After an overflow the text form prints no rows at all.
    if (places.PlaceHitCount == 0) {
      context.out << outcome.rows.front() << '\n';
    }
    for (int16_t k = 1; k <= places.PlaceHitCount; ++k) {
      const PlaceHitRecord& hit = places.PlaceHits[k];
      const bool station = hit.HitKind == kStationHit;
      // A Place names either a station by line and station or a landmark by its index, and the
      // unused members are 0.
      const Place place = station ? Place{hit.HitLineIndex, hit.HitStationIndex, 0}
                                  : Place{0, 0, hit.HitLandmarkIndex};
      context.out << (station ? "station" : "landmark") << '\t' << PlaceIndexText(place) << '\t'
                  << outcome.rows[static_cast<std::size_t>(k - 1)] << '\n';
    }
  }
  // An overflow counts as nothing found, just like a search without hits, so a script sees status
  // 0 only when there are hits to read.
  return !outcome.overflowed && places.PlaceHitCount > 0 ? kExitSuccess : kExitNothingFound;
}

// --- check -----------------------------------------------------------------------------------

Json ProblemJson(const DataCheckReport& report, const DataProblem& problem) {
  Json json = {{"kind", ProblemKindName(problem.kind)},
               {"file", report.fileNames[static_cast<std::size_t>(problem.file)]},
               {"line", problem.line},
               {"message", ProblemMessage(report, problem)}};
  switch (problem.kind) {
    case ProblemKind::kUndecodableBytes:
      json["count"] = problem.count;
      break;
    case ProblemKind::kCapacity:
      json["code"] = problem.code;
      json["text"] = OverflowText(problem.code);
      json["stopped"] = problem.stopped;
      break;
    case ProblemKind::kUnmatchedBranch:
    case ProblemKind::kUnmatchedAccess:
    case ProblemKind::kStationInSeveralBranches:
      // The record's number goes under the name of its table and the slot under the name of its
      // entries, so a reader can tell a landmark's station from a branch of a transfer point.
      json[problem.kind == ProblemKind::kUnmatchedAccess ? "landmark" : "transferPoint"] =
          problem.record;
      json[problem.kind == ProblemKind::kUnmatchedAccess ? "access" : "branch"] = problem.slot;
      json["operatorName"] = problem.operatorName;
      json["lineName"] = problem.lineName;
      json["stationName"] = problem.stationName;
      if (problem.kind == ProblemKind::kStationInSeveralBranches) {
        json["otherLines"] = problem.otherLines;
      } else {
        json["lineMissing"] = problem.lineMissing;
        json["nearName"] = problem.nearName;
      }
      break;
    case ProblemKind::kNearName:
      json["name"] = problem.name;
      json["nearName"] = problem.nearName;
      json["nearFile"] = report.fileNames[static_cast<std::size_t>(problem.nearFile)];
      json["nearLine"] = problem.nearLine;
      break;
    case ProblemKind::kUnreadableFile:
    case ProblemKind::kReadPastEnd:
    case ProblemKind::kUnfinishedRecord:
      break;
  }
  return json;
}

int RunCheck(const Context& context) {
  // Check fills a network of its own through CheckFileSet rather than LoadProgram, so a stop in
  // loading becomes a problem in the report and not a warning on err.
  const auto network = std::make_unique<Network>();
  const DataCheckReport report = CheckFileSet(*network, context.line.dir, context.line.eki);
  // As in LoadProgram, an unreadable line file is a usage error with status 2. A stop in a later
  // file stays in the report and leads to status 1.
  if (!report.load.complete && report.load.unreadable &&
      report.load.stoppedIn == DataFile::kLineFile) {
    return UsageError(context.err, NoLineFileMessage(context.line));
  }
  if (context.line.json) {
    Json problems = Json::array();
    for (const DataProblem& problem : report.problems) {
      problems.push_back(ProblemJson(report, problem));
    }
    // The fixed indexes 0, 1 and 2 follow the order of DataFile: line, transfer and landmark file.
    // Changing that enumeration would mix up the names here.
    PrintJson(context.out, {{"files",
                             {{"lineFile", report.fileNames[0]},
                              {"transferFile", report.fileNames[1]},
                              {"landmarkFile", report.fileNames[2]}}},
                            {"problems", problems},
                            {"counts",
                             {{"lines", report.lineCount},
                              {"stations", report.stationCount},
                              {"transferPoints", report.xferPointCount},
                              {"landmarks", report.landmarkCount}}}});
  } else {
    for (const DataProblem& problem : report.problems) {
      context.out << ProblemMessage(report, problem) << '\n';
    }
    if (report.problems.empty()) {
      context.out << "no problems found\n";
    }
    context.out << CountsLine(report) << '\n';
  }
  // Any problem gives status 1, even though the report was printed in full.
  return report.problems.empty() ? kExitSuccess : kExitNothingFound;
}

// --- route -----------------------------------------------------------------------------------

std::string_view KindName(SearchKind kind) {
  // The word serves twice: ParseRouteOptions compares the value of --kind with it, and RouteJson
  // prints it, so what is accepted and what is shown cannot drift apart.
  return kind == SearchKind::Shortest ? "shortest" : "fewest-transfers";
}

std::string_view ModeName(RouteMode mode) {
  // Shared by --mode and the JSON in the same way. "none" can be printed but not asked for, since
  // the parser tries just the three other modes.
  switch (mode) {
    case RouteMode::Single:
      return "single";
    case RouteMode::StrongMultiple:
      return "strong";
    case RouteMode::WeakMultiple:
      return "weak";
    case RouteMode::None:
      break;
  }
  return "none";
}

// The route options of the command line, or the reason they are none.
std::optional<RouteOptions> ParseRouteOptions(const CommandLine& line, std::string& error) {
  RouteOptions options;
  // Gives a pointer to the option's value in the command line, or null when it was not given; in
  // that case the default of RouteOptions stands.
  const auto option = [&](const char* name) -> const std::string* {
    const auto found = line.options.find(name);
    return found == line.options.end() ? nullptr : &found->second;
  };
  if (const std::string* kind = option("kind")) {
    if (*kind == KindName(SearchKind::Shortest)) {
      options.kind = SearchKind::Shortest;
    } else if (*kind == KindName(SearchKind::FewestTransfers)) {
      options.kind = SearchKind::FewestTransfers;
    } else {
      error = "--kind is shortest or fewest-transfers, not " + *kind;
      return std::nullopt;
    }
  }
  if (const std::string* mode = option("mode")) {
    bool known = false;
    // Trying the modes by name keeps the accepted words in ModeName alone.
    for (RouteMode candidate :
         {RouteMode::Single, RouteMode::StrongMultiple, RouteMode::WeakMultiple}) {
      if (*mode == ModeName(candidate)) {
        options.mode = candidate;
        known = true;
      }
    }
    if (!known) {
      error = "--mode is single, strong or weak, not " + *mode;
      return std::nullopt;
    }
  }
  if (const std::string* count = option("count")) {
    const std::optional<int> value = ParseNumber(*count);
    // The empty result is tested first, since reading its value would be undefined, and the range
    // is checked before narrowing to int16_t.
    if (!value || *value < 0 || *value > kMaxMultiplicity) {
      error =
          "--count is a number from 0 to " + std::to_string(kMaxMultiplicity) + ", not " + *count;
      return std::nullopt;
    }
    options.count = static_cast<int16_t>(*value);
  }
  // "all" changes nothing and so means the same as leaving the option out.
  if (const std::string* detail = option("detail"); detail && *detail != "all") {
    const std::optional<int> value = ParseNumber(*detail);
    // The upper limit is the most routes a search can hold. Whether the route exists is known only
    // after the search, so RunRoute looks again: --detail 5 passes here and is refused there if 3
    // routes were found.
    if (!value || *value < 1 || *value > kMaxFoundRoutes) {
      error = "--detail is all or a route from 1 to " + std::to_string(kMaxFoundRoutes) + ", not " +
              *detail;
      return std::nullopt;
    }
    options.detail = static_cast<int16_t>(*value);
  }
  return options;
}

int CheckRouteOptions(const Context& context) {
  std::string error;
  // The parsed options are thrown away; the call serves to refuse a bad value before the data
  // files are read. RunRoute parses the same line again.
  if (!ParseRouteOptions(context.line, error)) {
    return UsageError(context.err, error + SeeHelp("route"));
  }
  return kExitSuccess;
}

// The place an operand names; nothing after reporting why there is none.
std::optional<Place> ResolveOperand(const Context& context, const Network& network,
                                    std::string_view role, const std::string& text) {
  const PlaceLookup lookup = ResolvePlace(network, text);
  if (!lookup.place) {
    // The role in front, FROM or TO, tells which of the two operands is meant.
    UsageError(context.err, std::string(role) + ": " + lookup.error);
    ListCandidates(context.err, lookup.candidates, lookup.candidateCount);
  }
  return lookup.place;
}

Json PlaceJson(const Network& network, const Place& place) {
  // "place" and "text" are present for both sorts; the index keys differ, so a reader can tell a
  // landmark by the "landmark" key.
  Json json = {{"place", PlaceIndexText(place)}, {"text", PlaceText(network, place)}};
  if (place.IsLandmark()) {
    json["landmark"] = place.landmark;
  } else {
    json["line"] = place.line;
    json["station"] = place.station;
  }
  return json;
}

Json ShownRouteJson(const Network& network, const ShownRoute& shown) {
  Json stops = Json::array();
  for (const RouteStop& stop : shown.stops) {
    // The stop holds indexes into the tables that count from 1; the names are looked up here so
    // that the JSON can be read without the data files.
    const LineRecord& line = network.Lines[stop.Line];
    stops.push_back({{"line", stop.Line},
                     {"station", stop.Station},
                     {"operatorName", line.OperatorName},
                     {"lineName", line.LineName},
                     {"stationName", line.StationName[stop.Station]},
                     {"changeHere", stop.ChangeHere == 1}});
  }
  return {{"stops", stops},
          {"detail",
           {{"rows", shown.view.rows},
            {"heads", kOperatorLineStationHeads},
            {"summary", shown.view.summary},
            {"operators", shown.view.operatorCount},
            {"lines", shown.view.lineCount},
            {"stations", shown.view.stationCount}}}};
}

Json RouteJson(const Program& program, const Place& from, const Place& to,
               const RouteOptions& options, const RouteAnswer& answer) {
  // Has to run after AnswerRoute, which leaves the routes in program.search; the answer holds the
  // rows made from them.
  const Network& network = program.network;
  const SearchState& search = program.search;
  Json routes = Json::array();
  for (int16_t k = 1; k <= search.FoundCount; ++k) {
    Json route = {{"number", k},
                  {"depth", search.FoundRoutes[k].Depth},
                  {"row", answer.found.rows[static_cast<std::size_t>(k - 1)]}};
    // Only routes shown in detail have an entry in answer.shown. For those, "stops" and "detail"
    // are merged into the route's object; the others keep number, depth and row.
    for (const ShownRoute& shown : answer.shown) {
      if (shown.number == k) {
        route.update(ShownRouteJson(network, shown));
      }
    }
    routes.push_back(std::move(route));
  }
  return {{"from", PlaceJson(network, from)},
          {"to", PlaceJson(network, to)},
          {"kind", KindName(options.kind)},
          {"mode", ModeName(options.mode)},
          {"count", options.count},
          {"found",
           {{"rows", answer.found.rows},
            {"label1", answer.found.countText},
            {"label2", answer.found.statusText}}},
          {"foundCount", search.FoundCount},
          {"overflow", search.SearchOverflow},
          {"routes", routes}};
}

int RunRoute(const Context& context, Program& program) {
  std::string error;
  // Read without a test because CheckRouteOptions has accepted the same command line before
  // loading. Without that step in the table, a bad option would make this undefined.
  const RouteOptions options = *ParseRouteOptions(context.line, error);
  // FROM is resolved first, and if it fails TO is not looked at, so one run reports one wrong
  // operand.
  const std::optional<Place> from =
      ResolveOperand(context, program.network, "FROM", context.line.operands[0]);
  if (!from) {
    return kExitUsage;
  }
  const std::optional<Place> to =
      ResolveOperand(context, program.network, "TO", context.line.operands[1]);
  if (!to) {
    return kExitUsage;
  }
  const RouteAnswer answer = AnswerRoute(program, *from, *to, options);
  if (context.line.json) {
    PrintJson(context.out, RouteJson(program, *from, *to, options, answer));
  } else {
    context.out << RouteAnswerText(answer);
  }
  // Read after AnswerRoute, since the search sets the count.
  const int16_t found = program.search.FoundCount;
  if (found == 0) {
    return kExitNothingFound;
  }
  // The answer is already printed at this point, so the user sees the routes that exist and then
  // the complaint about the one that does not.
  if (options.detail > found) {
    return Fail(context.err,
                "there is no route " + std::to_string(options.detail) + "; the search found " +
                    std::to_string(found),
                kExitNothingFound);
  }
  return kExitSuccess;
}

// --- The command table -----------------------------------------------------------------------

struct Command {
  std::string_view name;
  std::string_view help;
  // The length of this list is also the exact number of operands that the command requires.
  std::vector<std::string_view> operands;  // their names, for the usage message
  std::vector<std::string_view> options;   // the command's own options
  // Exactly one of run and runAlone is set in each row. RunCli tries runAlone first and otherwise
  // calls run without a test, so a row with neither would call a null pointer.
  int (*run)(const Context&, Program&);    // with the network loaded
  int (*runAlone)(const Context&);         // or loading for itself
  int (*checkOptions)(const Context&);     // before anything is loaded
};

const std::vector<Command>& Commands() {
  // Built at the first call and kept until the program ends, so the reference and the iterators
  // into it stay valid.
  static const std::vector<Command> commands = {
      {"lines", kLinesHelp, {}, {}, RunLines, nullptr, nullptr},
      {"stations", kStationsHelp, {"LINE"}, {}, RunStations, nullptr, nullptr},
      {"landmarks", kLandmarksHelp, {}, {}, RunLandmarks, nullptr, nullptr},
      {"find", kFindHelp, {"TEXT"}, {}, RunFind, nullptr, nullptr},
      {"route",
       kRouteHelp,
       {"FROM", "TO"},
       {"kind", "mode", "count", "detail"},
       RunRoute,
       nullptr,
       CheckRouteOptions},
      {"check", kCheckHelp, {}, {}, nullptr, RunCheck, nullptr},
  };
  return commands;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.commandLine) {
    return UsageError(err, parsed.error + SeeHelp(""));
  }
  const CommandLine& line = *parsed.commandLine;
  // Without a command, --help prints the general usage with status 0; leaving out both is a usage
  // error.
  if (line.command.empty()) {
    if (line.help) {
      out << kUsage;
      return kExitSuccess;
    }
    return UsageError(err, "no command given" + SeeHelp(""));
  }
  const auto& commands = Commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.name == line.command; });
  if (command == commands.end()) {
    return UsageError(err, "unknown command " + line.command + SeeHelp(""));
  }
  // Answered before options and operands are checked, so "route --help" works without FROM and TO.
  if (line.help) {
    out << command->help;
    return kExitSuccess;
  }
  // Each option given must be in the command's own list. This stands before any loading, so "lines
  // --count 3" fails at once.
  for (const auto& [name, value] : line.options) {
    if (std::find(command->options.begin(), command->options.end(), name) ==
        command->options.end()) {
      return UsageError(err, line.command + " takes no option --" + name + SeeHelp(line.command));
    }
  }
  // Too few and too many operands get the same message: "route A" prints the usage with FROM TO.
  if (line.operands.size() != command->operands.size()) {
    std::string wanted;
    for (std::string_view operand : command->operands) {
      wanted += " " + std::string(operand);
    }
    return UsageError(err, "usage: " + std::string(kProgramName) + " " + line.command + wanted +
                               SeeHelp(line.command));
  }

  // Refers to the parsed command line, a local that lives until this function returns.
  const Context context{line, out, err};
  // Most rows leave this null, which means there is nothing to check beforehand.
  if (command->checkOptions) {
    if (const int status = command->checkOptions(context); status != kExitSuccess) {
      return status;
    }
  }
  // Has to come before LoadProgram: the check command would otherwise read the files twice and
  // print load warnings beside its report.
  if (command->runAlone) {
    return command->runAlone(context);
  }
  const std::unique_ptr<Program> program = LoadProgram(context);
  // LoadProgram has printed the reason, so the status is all that is left to give.
  if (!program) {
    return kExitUsage;
  }
  return command->run(context, *program);
}

}  // namespace sorvela
