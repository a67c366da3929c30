// The import command: its operands and options into the importer's, its report on standard error.
#include "cli/import_command.h"

#include <CLI/App.hpp>
#include <CLI/Validators.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/helper_command_texts.h"
#include "cli/json_output.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "core/text/number_parsing.h"
#include "import/gtfs_import.h"

namespace sorvela {
namespace {

// CLI11 takes an empty string as success and any other as the message of the failure, so the
// parser's own error reaches the user. The parsed list is dropped here; Run parses the text again.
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
  // Written as a negated >= so that a NaN, which compares false with everything, is turned down
  // along with the negatives: -1 gives nothing, 0 gives 0.
  if (!metres || !(*metres >= 0)) {
    return std::nullopt;
  }
  return metres;
}

// Shares ParseMetres with Run, so a value that passes here converts there too.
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
              // Run goes straight to ImportGtfs without looking at the format, so accepting a
              // second word here needs a branch there.
              return value == "gtfs" ? std::string() : "the one feed format is gtfs, not " + value;
            },
            "gtfs"));
    subcommand.add_option("FEED", feed_)->required();
    // Checked when run, so that its absence is named rather than the usage repeated.
    subcommand.add_option("--out", out_)->type_name("DIR");
    subcommand.add_option("--route-type", routeTypes_)->check(RouteTypeList());
    // TakeAll gathers the values of repeated options: --agency A --agency B keeps both.
    subcommand.add_option("--agency", agencies_)
        ->type_name("ID...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    subcommand.add_option("--route", routes_)
        ->type_name("ID...")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    subcommand.add_option("--join-within", joinWithin_)->check(Metres());
    subcommand.add_option("--name", name_)->type_name("BASE");
    subcommand.add_option("--landmarks", landmarks_)->type_name("FILE");
    // keep_ is written when the option is given; otherwise it stays at the member's initial value,
    // coverage.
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
  // Handed on even when --name is absent, so the default has to stand here, and has to agree with
  // the one in the help text.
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
