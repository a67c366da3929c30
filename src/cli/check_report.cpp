// The check command's report: its lines and its JSON.
#include "cli/check_report.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>
#include <vector>

#include "core/display_limit.h"
#include "core/network/overflow_codes.h"

namespace sorvela {
namespace {

// Turns a finished check report into text or JSON, written straight to a stream. WriteText and
// WriteJson walk the problems once in report order and ask a new Listing whether each is still
// within the limit of its kind. When the walk is over they ask the same Listing what was left out,
// so the two steps cannot be swapped. Both forms take their sentences from ProblemMessage, which
// puts the file and line in front and words the rest by kind; the JSON adds the raw fields that
// the kind uses. The report itself is read and not changed.
const std::string& FileName(const DataCheckReport& report, DataFile file) {
  return report.fileNames[static_cast<std::size_t>(file)];
}

std::string Where(const DataCheckReport& report, DataFile file, int32_t line) {
  std::string where = FileName(report, file);
  if (line > 0) {
    where += ":" + std::to_string(line);
  }
  return where;
}

// What is missing from the tables once loading stops in `file`.
std::string_view NotLoaded(DataFile file) {
  // The tables depend on the files in the order lines, transfer points, landmarks, so a stop in
  // one also costs what the later ones would bring. The last case leaves the switch for the return
  // below it, so that a value comes back on every path.
  switch (file) {
    case DataFile::kLineFile:
      return "no lines, transfer points or landmarks are loaded";
    case DataFile::kTransferFile:
      return "no transfer points or landmarks are loaded";
    case DataFile::kLandmarkFile:
      break;
  }
  return "no landmarks are loaded";
}

std::string_view RoleName(NameRole role) {
  switch (role) {
    case NameRole::kOperator:
      return "operator name";
    case NameRole::kLine:
      return "line name";
    case NameRole::kStation:
      return "station name";
    case NameRole::kLandmark:
      break;
  }
  return "landmark name";
}

// Nothing inside the text is escaped, which suits a message for people; in JSON the serializer
// escapes the finished message.
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The same OPERATOR/LINE/STATION form that the command line takes for a place.
std::string FullName(const DataProblem& problem) {
  return problem.operatorName + "/" + problem.lineName + "/" + problem.stationName;
}

// Why an unmatched branch or landmark station finds no station, and what it may have meant.
std::string Unmatched(const DataProblem& problem) {
  // Starts with a space because ProblemMessage appends it directly after the closing parenthesis
  // of the full name.
  std::string text = " matches no station: ";
  const std::string line = problem.operatorName + "/" + problem.lineName;
  // A missing line is reported instead of the station, since the station name says nothing until
  // the line is right. With lineMissing set, operator A and line B give "there is no line A/B";
  // otherwise the text is "A/B has no station C".
  if (problem.lineMissing) {
    text += "there is no line " + line;
  } else {
    text += line + " has no station " + problem.stationName;
  }
  // An empty nearName means there is no suggestion to make.
  if (!problem.nearName.empty()) {
    text += " (did you mean " + problem.nearName + "?)";
  }
  return text;
}

std::string LineList(const std::vector<int32_t>& lines) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The separator goes before each number but the first, so 3, 7 and 12 give "3, 7, 12" and an
    // empty list gives an empty text.
    text += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
  }
  return text;
}

}  // namespace

// These names are values of "kind" and keys of "unlistedProblems" in the JSON, and the text
// report's closing lines use them too. Changing one changes what a reader of the output has to
// match.
std::string_view ProblemKindName(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::kUnreadableFile:
      return "unreadable-file";
    case ProblemKind::kUndecodableBytes:
      return "undecodable-bytes";
    case ProblemKind::kReadPastEnd:
      return "ends-inside-record";
    case ProblemKind::kUnfinishedRecord:
      return "unfinished-record";
    case ProblemKind::kCapacity:
      return "capacity";
    case ProblemKind::kUnmatchedBranch:
      return "unmatched-branch";
    case ProblemKind::kUnmatchedAccess:
      return "unmatched-landmark-station";
    case ProblemKind::kStationInSeveralBranches:
      return "station-in-several-branches";
    case ProblemKind::kNearName:
      return "near-name";
    case ProblemKind::kLongName:
      break;
  }
  return "long-name";
}

// Returns one line without a line break; the text report adds its own. The kind decides which
// fields of the problem are read, so a new kind needs a case here, in ProblemKindName and in
// ProblemJson.
std::string ProblemMessage(const DataCheckReport& report, const DataProblem& problem) {
  std::string text = Where(report, problem.file, problem.line) + ": ";
  switch (problem.kind) {
    case ProblemKind::kUnreadableFile:
      // The reason continues the sentence after "it", so it has to be worded as a verb phrase.
      text += "cannot be read: it " + problem.why + "; loading stops here, so " +
              std::string(NotLoaded(problem.file));
      break;
    case ProblemKind::kUndecodableBytes:
      text += "undecodable bytes (" + std::to_string(problem.count) + "), each read as U+FFFD";
      break;
    case ProblemKind::kReadPastEnd:
      text += "the file ends inside a record; loading stops here, so " +
              std::string(NotLoaded(problem.file));
      break;
    case ProblemKind::kUnfinishedRecord:
      // A record of the line file may close with either mark, the other two files know just "/".
      text += problem.file == DataFile::kLineFile
                  ? "the last record, begun here, has no closing \"/\" or \"//\""
                  : "the last record, begun here, has no closing \"/\"";
      text += "; it is not counted";
      break;
    case ProblemKind::kCapacity:
      text += "overflow code " + std::to_string(problem.code) + " " +
              Quoted(OverflowText(problem.code));
      // A full table either ends loading, and then the tables that stay empty are named, or merely
      // drops what does not fit while reading goes on.
      text += problem.stopped ? "; nothing more fits, loading stops here, so " +
                                    std::string(NotLoaded(problem.file))
                              : "; the table is full, loading goes on";
      break;
    case ProblemKind::kUnmatchedBranch:
      text += "branch " + std::to_string(problem.slot) + " of transfer point " +
              std::to_string(problem.record) + " (" + FullName(problem) + ")" + Unmatched(problem);
      break;
    case ProblemKind::kUnmatchedAccess:
      text += "station " + std::to_string(problem.slot) + " of landmark " +
              std::to_string(problem.record) + " " + problem.name + " (" + FullName(problem) + ")" +
              Unmatched(problem);
      break;
    case ProblemKind::kStationInSeveralBranches:
      text += "the station " + FullName(problem) + " is also named by the branch" +
              (problem.otherLines.size() == 1 ? " on line " : "es on lines ") +
              LineList(problem.otherLines) + "; only this last one counts";
      break;
    case ProblemKind::kNearName:
      // Two places appear: the prefix tells where this name stands, the parentheses where the name
      // it resembles stands, which may be in another file.
      text += std::string(RoleName(problem.role)) + " " + Quoted(problem.name) + " differs from " +
              Quoted(problem.nearName) + " (" + Where(report, problem.nearFile, problem.nearLine) +
              ") only by spaces or width";
      break;
    case ProblemKind::kLongName:
      text += std::string(RoleName(problem.role)) + " of " + std::to_string(problem.count) +
              " characters, more than the " + std::to_string(kDisplayLimit) +
              " a window shows: the windows show it cut with \"" + std::string(kCutMark) + "\"";
      break;
  }
  return text;
}

std::string CountsLine(const DataCheckReport& report) {
  return "lines " + std::to_string(report.lineCount) + ", stations " +
         std::to_string(report.stationCount) + ", transfer points " +
         std::to_string(report.xferPointCount) + ", landmarks " +
         std::to_string(report.landmarkCount);
}

namespace {

// Kind, file, line and message are given for every problem; the switch then adds the fields behind
// the message, so that a program need not take the sentence apart.
Json ProblemJson(const DataCheckReport& report, const DataProblem& problem) {
  Json json = {{"kind", ProblemKindName(problem.kind)},
               {"file", FileName(report, problem.file)},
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
      // These three kinds share record and slot, and the key tells which table they count in.
      // Record 4 with slot 2 becomes "landmark": 4, "access": 2 for an unmatched landmark station,
      // and "transferPoint": 4, "branch": 2 for the other two.
      json[problem.kind == ProblemKind::kUnmatchedAccess ? "landmark" : "transferPoint"] =
          problem.record;
      json[problem.kind == ProblemKind::kUnmatchedAccess ? "access" : "branch"] = problem.slot;
      json["operatorName"] = problem.operatorName;
      json["lineName"] = problem.lineName;
      json["stationName"] = problem.stationName;
      if (problem.kind == ProblemKind::kStationInSeveralBranches) {
        json["otherLines"] = problem.otherLines;
      } else {
        // nearName is written even when it is empty, so the key is there for both unmatched kinds.
        json["lineMissing"] = problem.lineMissing;
        json["nearName"] = problem.nearName;
      }
      break;
    case ProblemKind::kNearName:
      json["name"] = problem.name;
      json["nearName"] = problem.nearName;
      json["nearFile"] = FileName(report, problem.nearFile);
      json["nearLine"] = problem.nearLine;
      break;
    case ProblemKind::kLongName:
      json["role"] = RoleName(problem.role);
      json["characters"] = problem.count;
      break;
    case ProblemKind::kUnreadableFile:
      json["why"] = problem.why;
      break;
    case ProblemKind::kReadPastEnd:
    case ProblemKind::kUnfinishedRecord:
      break;
  }
  return json;
}

}  // namespace

namespace {

// Which problems are listed: the first kListedPerKind of each kind, in the report's order; the
// rest of each kind are counted, with those the check itself only counted.
class Listing {
 public:
  // Starts from the problems that the check counted without keeping, so that Unlisted can add both
  // sorts of leftovers.
  explicit Listing(const DataCheckReport& report) : seen_(report.unkept) {}
  bool Listed(const DataProblem& problem) {
    // Counts the problem before comparing, so problems past the limit are counted as well. Call it
    // exactly once for each problem: with a limit of 100 the 100th call for a kind returns true,
    // and the 101st returns false but still raises the count.
    return ++listed_[static_cast<std::size_t>(problem.kind)] <= kListedPerKind;
  }
  // (kind, how many were not listed) for each kind with some.
  std::vector<std::pair<ProblemKind, int64_t>> Unlisted() const {
    std::vector<std::pair<ProblemKind, int64_t>> unlisted;
    for (std::size_t k = 0; k < seen_.size(); ++k) {
      // The part above the limit is held at 0, or a kind with few problems would subtract from the
      // unkept ones. With 40 unkept and 130 passed to Listed, 40 + 30 = 70 are reported; with 40
      // and 5 it is 40, not -55.
      const int64_t unlistedOfKind = seen_[k] + std::max<int64_t>(listed_[k] - kListedPerKind, 0);
      if (unlistedOfKind > 0) {
        // The index is the numeric value of the kind, as in Listed, so the kinds have to be
        // numbered from 0 without gaps up to kProblemKindCount.
        unlisted.emplace_back(static_cast<ProblemKind>(k), unlistedOfKind);
      }
    }
    return unlisted;
  }

 private:
  std::array<int64_t, kProblemKindCount> seen_;  // only counted by the check
  std::array<int64_t, kProblemKindCount> listed_{};
};

// `value` as the whole document's dump(2) shows it `depth` levels in.
std::string Nested(const Json& value, int depth) {
  // Bytes that are not valid UTF-8 are replaced; the serializer's default would throw halfway
  // through the output.
  const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  const std::string indent = "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  std::string nested;
  for (const char c : text) {
    // Each line break found here lies between elements, because JSON writes one inside a string as
    // an escape. Indenting after it therefore never alters a value. At depth 2 a member that dump
    // puts 2 spaces in ends up 6 spaces in; the first line gets no indent, as it follows text
    // already written.
    if (c == '\n') {
      nested += indent;
    } else {
      nested += c;
    }
  }
  return nested;
}

}  // namespace

void WriteText(std::ostream& out, const DataCheckReport& report) {
  Listing listing(report);
  for (const DataProblem& problem : report.problems) {
    if (listing.Listed(problem)) {
      out << ProblemMessage(report, problem) << '\n';
    }
  }
  // Comes after the loop, since the counts are complete only when every problem has passed through
  // Listed.
  for (const auto& [kind, count] : listing.Unlisted()) {
    out << "... and " << count << " more " << ProblemKindName(kind) << " problems, not listed\n";
  }
  if (report.problems.empty()) {
    out << "no problems found\n";
  }
  // The counts end the report whether or not there were problems.
  out << CountsLine(report) << '\n';
}

void WriteJson(std::ostream& out, const DataCheckReport& report) {
  // Written as it goes, one problem at a time, exactly as PrintJson would print the whole.
  const Json files = {{"lineFile", FileName(report, DataFile::kLineFile)},
                      {"transferFile", FileName(report, DataFile::kTransferFile)},
                      {"landmarkFile", FileName(report, DataFile::kLandmarkFile)}};
  // The outer object is written by hand, so its line breaks and two-space steps have to agree with
  // what dump(2) produces for the nested values.
  out << "{\n  \"format\": " << kJsonFormat << ",\n  \"files\": " << Nested(files, 1)
      << ",\n  \"problems\": ";
  Listing listing(report);
  bool first = true;
  for (const DataProblem& problem : report.problems) {
    if (listing.Listed(problem)) {
      // The first listed problem opens the array and later ones bring their comma with them, so no
      // comma is left over at the end.
      out << (first ? "[\n    " : ",\n    ") << Nested(ProblemJson(report, problem), 2);
      first = false;
    }
  }
  // With nothing listed the bracket was never opened, and "[]" is how dump shows an empty array.
  out << (first ? "[]" : "\n  ]");
  const auto unlisted = listing.Unlisted();
  // The key is left out altogether when no kind has leftovers.
  if (!unlisted.empty()) {
    Json counts = Json::object();
    for (const auto& [kind, count] : unlisted) {
      counts[std::string(ProblemKindName(kind))] = count;
    }
    out << ",\n  \"unlistedProblems\": " << Nested(counts, 1);
  }
  const Json counts = {{"lines", report.lineCount},
                       {"stations", report.stationCount},
                       {"transferPoints", report.xferPointCount},
                       {"landmarks", report.landmarkCount}};
  out << ",\n  \"counts\": " << Nested(counts, 1) << "\n}\n";
}

}  // namespace sorvela
