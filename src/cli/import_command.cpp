// The import command: its operands and options into the importer's, its report on standard error.
#include "cli/import_command.h"

#include <CLI/App.hpp>
#include <CLI/Validators.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "core/text/number_parsing.h"
#include "import/gtfs_import.h"

namespace sorvela {
namespace {

constexpr CommandTexts kImportTexts = {
    .name = "import",
    .synopsis = "import gtfs FEED",
    .summary = "a published transit feed into the three data files",
    .help = R"(Usage: sorvela-cli [--json] import gtfs FEED --out DIR [--route-type LIST]
           [--agency ID...] [--route ID...] [--join-within METRES] [--name BASE]
           [--landmarks FILE] [--keep coverage|trips] [--language LANG]

Reads the GTFS feed FEED (a .zip, or a directory of its tables) and writes the
line, transfer and landmark files BASE.EKI, BASE.CHG and BASE.LND and the
timetable BASE.TTB into DIR, all four or none. Each route becomes a line (one
for each branch of a route that has several), each station that two lines
share a transfer point. The timetable holds every trip of the routes taken,
with its times, whatever the files' capacities leave out.

  --out          the directory to write into; made when missing
  --route-type   the route types taken, as numbers and ranges: 0,2,100-199
                 (default: the rail types 0-2,12,100-199,400-699,900-999)
  --agency       only the routes of these agency_id values
  --route        only these route_id values
  --join-within  join stations of the same name at most METRES apart
                 (default 400; 0 joins none by name)
  --name         the base name of the files (default NUVA)
  --landmarks    a CSV of name,station name[,station name...] to link
  --keep         over 199 lines, which stay: coverage (the default: those that
                 reach the lines kept and add the most stations, then the most
                 trips) or trips (those with the most trips)
  --language     the language of names taken from translations.txt (default
                 ja when the feed declares Japanese; none otherwise)

Each table and the landmark list must be a regular file of at most 512 MiB
uncompressed, the whole feed at most 1 GiB; a field over 4096 bytes skips its
row. A file over the 64 MiB Sorvela reads is not written.

One import at a time writes into DIR (a second one waits). The new files are
written beside the old ones, synced, and switched in by a journal; a target
that is a link or no regular file is refused. A failed import leaves DIR as it
was; an import killed midway is completed, or its parts removed, by the next
import into DIR.

What did not fit the files' capacities, names written otherwise (control
characters are left out of every name) and rows of the feed that are broken
are reported on standard error, with --json also as one
JSON document on standard output. The exit status is 2 when the feed lacks a
table or column it needs, or cannot be read or written within the limits, 1
when it has no line to write, 0 otherwise.
)"};

CLI::Validator RouteTypeList() {
  return CLI::Validator(
      [](std::string& value) {
        std::string error;
        return ParseRouteTypes(value, error) ? std::string() : error;
      },
      "LIST");
}

std::optional<double> ParseMetres(const std::string& value) {
  const std::optional<double> metres = ParseNumber<double>(value);
  if (!metres || !(*metres >= 0)) {
    return std::nullopt;
  }
  return metres;
}

CLI::Validator Metres() {
  return CLI::Validator(
      [](std::string& value) {
        return ParseMetres(value) ? std::string() : "a distance in metres, not " + value;
      },
      "METRES");
}

class ImportCommand : public Command {
 public:
  const CommandTexts& Texts() const override { return kImportTexts; }

  void Declare(CLI::App& subcommand) override {
    subcommand.add_option("FORMAT", format_)
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) {
              return value == "gtfs" ? std::string() : "the one feed format is gtfs, not " + value;
            },
            "gtfs"));
    subcommand.add_option("FEED", feed_)->required();
    // Checked when run, so that its absence is named rather than the usage repeated.
    subcommand.add_option("--out", out_)->type_name("DIR");
    subcommand.add_option("--route-type", routeTypes_)->check(RouteTypeList());
    subcommand.add_option("--agency", agencies_)
        ->type_name("ID...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    subcommand.add_option("--route", routes_)
        ->type_name("ID...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    subcommand.add_option("--join-within", joinWithin_)->check(Metres());
    subcommand.add_option("--name", name_)->type_name("BASE");
    subcommand.add_option("--landmarks", landmarks_)->type_name("FILE");
    AddChoice(
        subcommand, "--keep", keep_,
        Choices<LineKeeping>{{"coverage", LineKeeping::kCoverage}, {"trips", LineKeeping::kTrips}});
    subcommand.add_option("--language", language_)->type_name("LANG");
  }

  int Run(const Invocation& invocation) override {
    if (out_.empty()) {
      return UsageError(invocation.err,
                        "import needs --out DIR, the directory to write into" + SeeHelp("import"));
    }
    ImportOptions options;
    options.feed = feed_;
    options.out = out_;
    if (!routeTypes_.empty()) {
      std::string error;
      options.routeTypes = *ParseRouteTypes(routeTypes_, error);
    }
    options.agencies = agencies_;
    options.routes = routes_;
    if (!joinWithin_.empty()) {
      options.joinWithin = ParseMetres(joinWithin_);
    }
    options.name = name_;
    if (!landmarks_.empty()) {
      options.landmarks = landmarks_;
    }
    options.keep = keep_;
    if (!language_.empty()) {
      options.language = language_;
    }
    const ImportReport report = ImportGtfs(options);
    if (invocation.options.json) {
      PrintJson(invocation.out, ImportReportJson(report));
    }
    if (report.status == kImportFailed) {
      return Fail(invocation.err, report.error, kExitUsage);
    }
    invocation.err << TerminalSafe(ImportReportText(report));
    return report.status == kImportDone ? kExitSuccess : kExitNothingFound;
  }

 private:
  std::string format_;
  std::string feed_;
  std::string out_;
  std::string routeTypes_;
  std::vector<std::string> agencies_;
  std::vector<std::string> routes_;
  std::string joinWithin_;
  std::string name_ = "NUVA";
  std::string landmarks_;
  LineKeeping keep_ = LineKeeping::kCoverage;
  std::string language_;
};

}  // namespace

std::unique_ptr<Command> MakeImportCommand() {
  return std::make_unique<ImportCommand>();
}

}  // namespace sorvela
