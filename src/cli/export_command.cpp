// The export command: "export map" and "export route", their formats, and where they write.
#include "cli/export_command.h"

#include <CLI/App.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/helper_command_texts.h"
#include "cli/json_output.h"
#include "cli/network_loading.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "cli/route_query.h"
#include "core/display/route_diagram.h"
#include "map/graph_export.h"
#include "map/map_drawing.h"
#include "map/map_quality.h"
#include "map/network_graph.h"
#include "map/schematic_skeleton.h"
#include "picture/export_picture.h"
#include "picture/map_laid_out_here.h"
#include "platform/file_replacing.h"

namespace sorvela {
namespace {

enum class ExportFormat { kSvg, kPng, kDot, kGraphMl };
const Choices<ExportFormat> kMapFormats = {{"svg", ExportFormat::kSvg},
                                           {"png", ExportFormat::kPng},
                                           {"dot", ExportFormat::kDot},
                                           {"graphml", ExportFormat::kGraphMl}};
const Choices<MapStyle> kMapLayouts = {{"schematic", MapStyle::kSchematic},
                                       {"force", MapStyle::kForce}};
// The graph formats are left out, so routeFormat_ can go straight to PictureFormatOf.
const Choices<ExportFormat> kRouteFormats = {{"svg", ExportFormat::kSvg},
                                             {"png", ExportFormat::kPng}};

// Everything but kPng becomes kSvg, kDot and kGraphMl included, so a caller has to deal with the
// graph formats before it asks.
PictureFormat PictureFormatOf(ExportFormat format) {
  return format == ExportFormat::kPng ? PictureFormat::kPng : PictureFormat::kSvg;
}

// How schematic the drawn map is, for --json: the same measures as the map benchmark's.
Json QualityJson(const NetworkMap& map, MapStyle style) {
  const DrawingQuality quality = MeasureDrawing(map.drawing);
  const std::size_t stretches = ContractRuns(map.graph).runs.size();
  return Json{{"layout", std::string(StyleName(style))},
              {"quality",
               {{"segments", quality.segments},
                {"octilinearShare", quality.octilinearShare},
                {"bends", quality.bends},
                {"stretches", stretches},
                {"bendsPerStretch", stretches == 0 ? 0.0
                                                   : static_cast<double>(quality.bends) /
                                                         static_cast<double>(stretches)},
                {"strokeCrossings", quality.strokeCrossings},
                {"labelOverlaps", quality.labelOverlaps},
                {"distanceSpread", quality.distanceSpread},
                {"sharedSpots", quality.sharedSpots}}}};
}

// Prints the error and the candidates itself, with `role` in front ("FROM: ..."), so a caller that
// gets no place just returns its exit status.
std::optional<Place> Resolve(std::ostream& err, const Network& network, std::string_view role,
                             const std::string& text) {
  const PlaceLookup lookup = ResolvePlace(network, text);
  if (!lookup.place) {
    // The view is made a string first, because a string_view cannot be joined to a literal with +.
    UsageError(err, std::string(role) + ": " + lookup.error);
    ListCandidates(err, lookup.candidates, lookup.candidateCount);
  }
  return lookup.place;
}

class ExportCommand : public LoadingCommand {
 public:
  const CommandTexts& Texts() const override { return kExportTexts; }

  void Declare(CLI::App& subcommand) override {
    subcommand.require_subcommand(1);
    // The parser is gone when the command runs: which one was given is kept here.
    CLI::App* map = subcommand.add_subcommand("map", "the network map, or the network as a graph");
    map->callback([this] { exportMap_ = true; });
    AddChoice(*map, "--format", mapFormat_, kMapFormats)->required();
    map->add_option("--route", mapRoute_)->expected(2)->type_name("FROM TO");
    map->add_option("--operator", operator_)->type_name("NAME");
    AddChoice(*map, "--layout", mapLayout_, kMapLayouts);
    map->add_option("--out", out_)->type_name("FILE");

    CLI::App* route = subcommand.add_subcommand("route", "the route diagram of one route");
    route->add_option("FROM", from_)->required();
    route->add_option("TO", to_)->required();
    AddChoice(*route, "--format", routeFormat_, kRouteFormats)->required();
    AddChoice(*route, "--kind", query_.kind, kSearchKindNames);
    AddChoice(*route, "--mode", query_.mode, kRouteModeNames);
    route->add_option("--count", query_.Multiplicity)
        ->type_name("N")
        ->check(NumberFrom(0, kMaxMultiplicity,
                           "a number from 0 to " + std::to_string(kMaxMultiplicity)));
    route->add_option("--detail", detail_)
        ->type_name("K")
        ->check(
            NumberFrom(1, kMaxFoundRoutes, "a route from 1 to " + std::to_string(kMaxFoundRoutes)));
    route->add_option("--out", out_)->type_name("FILE");
  }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    if (exportMap_) {
      return ExportMap(invocation, program);
    }
    return ExportRoute(invocation, program);
  }

 private:
  // Puts route `detail` from `from` to `to` into the route window's RoutePath, its count of
  // stops into `count`; otherwise tells why and returns the exit status.
  int FindRoute(const Invocation& invocation, Program& program, const std::string& from,
                const std::string& to, RouteQuery query, int16_t detail, int16_t& count) {
    query.origin = Resolve(invocation.err, program.network, "FROM", from);
    if (!query.origin) {
      return kExitUsage;
    }
    query.destination = Resolve(invocation.err, program.network, "TO", to);
    if (!query.destination) {
      return kExitUsage;
    }
    const RouteAnswer answer = AnswerRoute(program, query, {.detail = detail, .ranked = false});
    if (answer.shown.empty()) {
      return Fail(invocation.err,
                  answer.depths.empty()
                      ? "no route found from " + answer.from.text + " to " + answer.to.text
                      : "there is no route " + std::to_string(detail) + "; the search found " +
                            std::to_string(answer.depths.size()),
                  kExitNothingFound);
    }
    count = static_cast<int16_t>(answer.shown.front().stops.size());
    return kExitSuccess;
  }

  int Write(const Invocation& invocation, const std::string& bytes) {
    if (bytes.empty()) {
      return Fail(invocation.err, "the picture could not be drawn", kExitUsage);
    }
    if (out_.empty() || out_ == "-") {
      invocation.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return invocation.out ? kExitSuccess : kExitUsage;
    }
    // Never a cut file where a whole one was: the old one stays until the new one is whole.
    std::string why;
    if (!ReplaceFile(out_, bytes, why)) {
      return Fail(invocation.err, "cannot write " + out_ + ": " + why, kExitUsage);
    }
    return kExitSuccess;
  }

  int ExportMap(const Invocation& invocation, Program& program) {
    // The report takes standard output: the picture must go to a file of its own.
    if (invocation.options.json && (out_.empty() || out_ == "-")) {
      return UsageError(invocation.err,
                        "--json reports on standard output: give the map --out FILE" +
                            SeeHelp(kExportTexts.name));
    }
    std::vector<std::pair<int16_t, int16_t>> stops;
    // CLI11 lets a lone value through the reversed parse: both ends are checked here.
    if (!mapRoute_.empty() && mapRoute_.size() != 2) {
      return UsageError(invocation.err,
                        "--route takes two places, FROM and TO" + SeeHelp(kExportTexts.name));
    }
    if (!mapRoute_.empty()) {
      int16_t count = 0;
      const int found =
          FindRoute(invocation, program, mapRoute_[0], mapRoute_[1], RouteQuery{}, 1, count);
      if (found != kExitSuccess) {
        return found;
      }
      for (int16_t i = 1; i <= count; ++i) {
        stops.emplace_back(program.RoutePath[i].Line, program.RoutePath[i].Station);
      }
    }
    if (!operator_.empty()) {
      const std::vector<std::string> operators = Operators(program.network);
      if (std::find(operators.begin(), operators.end(), operator_) == operators.end()) {
        UsageError(invocation.err, "--operator: no operator is named " + operator_);
        ListCandidates(invocation.err, operators, operators.size());
        return kExitUsage;
      }
    }
    // Laid out afresh: the command line writes no cache.
    const std::optional<NetworkMap> map = MapOfNetwork(program.network, operator_, mapLayout_);
    if (!map) {
      return Fail(invocation.err, "Graphviz could not lay the network out", kExitUsage);
    }
    const int written = Write(invocation, MapFile(program.network, *map, stops));
    if (written == kExitSuccess && invocation.options.json) {
      PrintJson(invocation.out, QualityJson(*map, mapLayout_));
    }
    return written;
  }

  // The picture, or the graph with the map's positions on its nodes.
  std::string MapFile(const Network& network, const NetworkMap& map,
                      const std::vector<std::pair<int16_t, int16_t>>& stops) const {
    switch (mapFormat_) {
      case ExportFormat::kDot:
        return NetworkDot(network, &map.geometry);
      case ExportFormat::kGraphMl:
        return NetworkGraphMl(network, &map.geometry);
      case ExportFormat::kSvg:
      case ExportFormat::kPng:
        break;
    }
    return NetworkMapFile(map.drawing, RouteOnMap(map.geometry, stops),
                          PictureFormatOf(mapFormat_));
  }

  int ExportRoute(const Invocation& invocation, Program& program) {
    int16_t count = 0;
    const int found = FindRoute(invocation, program, from_, to_, query_, detail_, count);
    if (found != kExitSuccess) {
      return found;
    }
    const RouteDiagram diagram =
        BuildRouteDiagram(program.network, program.endpoints, program.RoutePath, count);
    return Write(invocation, RouteDiagramFile(diagram, PictureFormatOf(routeFormat_)));
  }

  bool exportMap_ = false;
  ExportFormat mapFormat_ = ExportFormat::kSvg;
  MapStyle mapLayout_ = MapStyle::kSchematic;
  ExportFormat routeFormat_ = ExportFormat::kSvg;
  std::vector<std::string> mapRoute_;
  std::string from_;
  std::string to_;
  RouteQuery query_;  // the route's kind, mode and count
  int16_t detail_ = 1;
  // Empty or "-" means standard output.
  std::string out_;
  std::string operator_;
};

}  // namespace

std::unique_ptr<Command> MakeExportCommand() {
  return std::make_unique<ExportCommand>();
}

}  // namespace sorvela
