// The check command's report: its lines and its JSON.
#include "cli/check_report.h"

#include "core/display_limit.h"
#include "core/network/overflow_codes.h"

namespace sorvela {
namespace {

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

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string FullName(const DataProblem& problem) {
  return problem.operatorName + "/" + problem.lineName + "/" + problem.stationName;
}

// Why an unmatched branch or landmark station finds no station, and what it may have meant.
std::string Unmatched(const DataProblem& problem) {
  std::string text = " matches no station: ";
  const std::string line = problem.operatorName + "/" + problem.lineName;
  if (problem.lineMissing) {
    text += "there is no line " + line;
  } else {
    text += line + " has no station " + problem.stationName;
  }
  if (!problem.nearName.empty()) {
    text += " (did you mean " + problem.nearName + "?)";
  }
  return text;
}

std::string LineList(const std::vector<int32_t>& lines) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    text += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
  }
  return text;
}

}  // namespace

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

std::string ProblemMessage(const DataCheckReport& report, const DataProblem& problem) {
  std::string text = Where(report, problem.file, problem.line) + ": ";
  switch (problem.kind) {
    case ProblemKind::kUnreadableFile:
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
      text += problem.file == DataFile::kLineFile
                  ? "the last record, begun here, has no closing \"/\" or \"//\""
                  : "the last record, begun here, has no closing \"/\"";
      text += "; it is not counted";
      break;
    case ProblemKind::kCapacity:
      text += "overflow code " + std::to_string(problem.code) + " " +
              Quoted(OverflowText(problem.code));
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

std::string RenderText(const DataCheckReport& report) {
  std::string text;
  for (const DataProblem& problem : report.problems) {
    text += ProblemMessage(report, problem) + "\n";
  }
  if (report.problems.empty()) {
    text += "no problems found\n";
  }
  return text + CountsLine(report) + "\n";
}

namespace {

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

Json RenderJson(const DataCheckReport& report) {
  Json problems = Json::array();
  for (const DataProblem& problem : report.problems) {
    problems.push_back(ProblemJson(report, problem));
  }
  return {{"files",
           {{"lineFile", FileName(report, DataFile::kLineFile)},
            {"transferFile", FileName(report, DataFile::kTransferFile)},
            {"landmarkFile", FileName(report, DataFile::kLandmarkFile)}}},
          {"problems", problems},
          {"counts",
           {{"lines", report.lineCount},
            {"stations", report.stationCount},
            {"transferPoints", report.xferPointCount},
            {"landmarks", report.landmarkCount}}}};
}

}  // namespace sorvela
