// The data-set check: one watched load, then the problems found in what it stored.
#include "core/network/data_check.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/display_limit.h"
#include "core/network/cp932_decoder.h"
#include "core/network/load_failure_texts.h"
#include "core/text/utf8.h"
#include "core/text/width_folding.h"

namespace sorvela {
namespace {

constexpr std::size_t kFileCount = 3;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

std::size_t IndexOf(DataFile file) {
  return static_cast<std::size_t>(file);
}

// --- Where things were read ----------------------------------------------------------------

// The file line of everything the load stored, and of each file's record still open at its end.
struct StoredLines {
  std::vector<int32_t> line = std::vector<int32_t>(kMaxLines + 1);
  std::vector<std::vector<int32_t>> station =
      std::vector<std::vector<int32_t>>(kMaxLines + 1, std::vector<int32_t>(kMaxStations + 1));
  std::vector<std::array<int32_t, kMaxBranches + 1>> branch =
      std::vector<std::array<int32_t, kMaxBranches + 1>>(kMaxXferPoints + 1);
  std::vector<int32_t> landmark = std::vector<int32_t>(kMaxLandmarks + 1);
  std::vector<std::array<int32_t, kMaxAccess + 1>> access =
      std::vector<std::array<int32_t, kMaxAccess + 1>>(kMaxLandmarks + 1);
  std::array<int32_t, kFileCount> openRecord{};  // line where the open record began, 0 = none
  std::array<int32_t, kFileCount> lastStored{};  // line of the last thing stored

  void Store(DataFile file, const StoredAt& at) {
    const auto r = static_cast<std::size_t>(at.record);
    const auto s = static_cast<std::size_t>(at.slot);
    int32_t& open = openRecord[IndexOf(file)];
    lastStored[IndexOf(file)] = at.line;
    switch (at.field) {
      case StoredField::kLineNames:
        line[r] = at.line;
        open = at.line;
        break;
      case StoredField::kStation:
        station[r][s] = at.line;
        break;
      case StoredField::kBranch:
        branch[r][s] = at.line;
        if (open == 0) {
          open = at.line;
        }
        break;
      case StoredField::kLandmarkName:
        landmark[r] = at.line;
        open = at.line;
        break;
      case StoredField::kAccess:
        access[r][s] = at.line;
        break;
      case StoredField::kLineEnd:
      case StoredField::kXferPointEnd:
      case StoredField::kLandmarkEnd:
        open = 0;
        break;
    }
  }
};

// --- The problems kept ----------------------------------------------------------------------

// The problems found, of each kind only the first kKeptPerKind by file and line (then by the
// order they were found in), the rest counted.
class ProblemList {
 public:
  // The place in the finding order of a problem added later.
  int64_t Next() { return next_++; }

  void Add(DataProblem problem) { Add(std::move(problem), Next()); }
  void Add(DataProblem problem, int64_t order) {
    const std::size_t kind = static_cast<std::size_t>(problem.kind);
    std::vector<Kept>& kept = kept_[kind];
    Kept entry{{problem.file, problem.line, order}, std::move(problem)};
    if (kept.size() < static_cast<std::size_t>(kKeptPerKind)) {
      kept.push_back(std::move(entry));
      std::push_heap(kept.begin(), kept.end(), Earlier);
      return;
    }
    ++unkept_[kind];
    if (entry.key < kept.front().key) {
      std::pop_heap(kept.begin(), kept.end(), Earlier);
      kept.back() = std::move(entry);
      std::push_heap(kept.begin(), kept.end(), Earlier);
    }
  }

  // The kept problems by file, then line, then finding order; and the counts of the others.
  void MoveTo(DataCheckReport& report) {
    std::vector<Kept> all;
    for (std::vector<Kept>& kept : kept_) {
      std::move(kept.begin(), kept.end(), std::back_inserter(all));
      kept.clear();
    }
    std::sort(all.begin(), all.end(), Earlier);
    report.problems.clear();
    report.problems.reserve(all.size());
    for (Kept& kept : all) {
      report.problems.push_back(std::move(kept.problem));
    }
    report.unkept = unkept_;
  }

 private:
  struct Kept {
    std::tuple<DataFile, int32_t, int64_t> key;
    DataProblem problem;
  };
  // Ordered by key; as a heap's order, the front is the latest kept, the one to drop first.
  static bool Earlier(const Kept& a, const Kept& b) { return a.key < b.key; }

  std::array<std::vector<Kept>, kProblemKindCount> kept_;
  std::array<int64_t, kProblemKindCount> unkept_{};
  int64_t next_ = 0;
};

// --- The checks ----------------------------------------------------------------------------

// Each code page 932 cell that is no character became U+FFFD, which the code page itself has
// not: so every U+FFFD in the decoded text is one such cell.
void FindUndecodable(DataFile file, std::string_view bytes, ProblemList& problems) {
  const std::string text = DecodeCp932(bytes);
  int32_t line = 1;
  int32_t count = 0;
  const auto flush = [&] {
    if (count > 0) {
      DataProblem problem;
      problem.kind = ProblemKind::kUndecodableBytes;
      problem.file = file;
      problem.line = line;
      problem.count = count;
      problems.Add(std::move(problem));
    }
    count = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kReplacementUtf8.size(), kReplacementUtf8) == 0) {
      ++count;
      i += kReplacementUtf8.size() - 1;
    } else if (text[i] == '\n' ||
               (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      flush();
      ++line;
    }
  }
  flush();
}

// Names of one role seen so far, by their folded form: the first spelling and where it stood.
class NearNames {
 public:
  NearNames(NameRole role, ProblemList& problems) : role_(role), problems_(problems) {}

  void See(const std::string& name, DataFile file, int32_t line) {
    const std::string folded = FoldSpacesAndWidth(name);
    if (folded.empty()) {
      return;
    }
    const auto [first, isNew] = first_.try_emplace(folded, Seen{name, file, line});
    if (isNew || first->second.name == name || !reported_.insert(name).second) {
      return;
    }
    DataProblem problem;
    problem.kind = ProblemKind::kNearName;
    problem.file = file;
    problem.line = line;
    problem.role = role_;
    problem.name = name;
    problem.nearName = first->second.name;
    problem.nearFile = first->second.file;
    problem.nearLine = first->second.line;
    problems_.Add(std::move(problem));
  }

 private:
  struct Seen {
    std::string name;
    DataFile file;
    int32_t line;
  };
  NameRole role_;
  ProblemList& problems_;
  std::unordered_map<std::string, Seen> first_;
  std::set<std::string> reported_;
};

void FindNearNames(const Network& network, const StoredLines& at, ProblemList& problems) {
  NearNames operators(NameRole::kOperator, problems);
  NearNames lines(NameRole::kLine, problems);
  NearNames stations(NameRole::kStation, problems);
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    operators.See(line.OperatorName, DataFile::kLineFile, at.line[l]);
    lines.See(line.LineName, DataFile::kLineFile, at.line[l]);
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      stations.See(line.StationName[s], DataFile::kLineFile, at.station[l][s]);
    }
  }
  NearNames landmarks(NameRole::kLandmark, problems);
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    landmarks.See(network.Landmarks[m].LandmarkName, DataFile::kLandmarkFile, at.landmark[m]);
  }
}

// Names longer than a window shows: the windows cut them, everything else keeps them whole.
void FindLongNames(const Network& network, const StoredLines& at, ProblemList& problems) {
  const auto see = [&](const std::string& name, NameRole role, DataFile file, int32_t line) {
    if (name.size() <= kDisplayLimit) {
      return;  // no more characters than bytes
    }
    const std::size_t characters = Utf8CharacterCount(name);
    if (characters > kDisplayLimit) {
      DataProblem problem;
      problem.kind = ProblemKind::kLongName;
      problem.file = file;
      problem.line = line;
      problem.role = role;
      problem.count = static_cast<int32_t>(characters);
      problems.Add(std::move(problem));
    }
  };
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    see(line.OperatorName, NameRole::kOperator, DataFile::kLineFile, at.line[l]);
    see(line.LineName, NameRole::kLine, DataFile::kLineFile, at.line[l]);
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      see(line.StationName[s], NameRole::kStation, DataFile::kLineFile, at.station[l][s]);
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    see(network.Landmarks[m].LandmarkName, NameRole::kLandmark, DataFile::kLandmarkFile,
        at.landmark[m]);
  }
}

// What an unmatched (operator, line, station) triple lacks, and the line-file name it most
// likely meant: one that differs from it only by spaces or width.
void DescribeUnmatched(const Network& network, DataProblem& problem) {
  const std::string foldedOperator = FoldSpacesAndWidth(problem.operatorName);
  const std::string foldedLine = FoldSpacesAndWidth(problem.lineName);
  const std::string foldedStation = FoldSpacesAndWidth(problem.stationName);
  problem.lineMissing = true;
  std::string nearLine;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    if (line.OperatorName == problem.operatorName && line.LineName == problem.lineName) {
      problem.lineMissing = false;
      for (int16_t s = 1; s <= line.StationCount && problem.nearName.empty(); ++s) {
        if (FoldSpacesAndWidth(line.StationName[s]) == foldedStation) {
          problem.nearName = line.StationName[s];
        }
      }
    } else if (nearLine.empty() && FoldSpacesAndWidth(line.OperatorName) == foldedOperator &&
               FoldSpacesAndWidth(line.LineName) == foldedLine) {
      nearLine = line.OperatorName + "/" + line.LineName;
    }
  }
  if (problem.lineMissing) {
    problem.nearName = nearLine;
  }
}

// The (operator, line, station) references of a record, each with the line index the linking
// found for it (0: none), and the name a problem about them gives the record.
auto ReferencesOf(const TransferPointRecord& point) {
  return std::tie(point.BranchCount, point.BranchLineIndex, point.BranchOperator, point.BranchLine,
                  point.BranchStation);
}
auto ReferencesOf(const LandmarkRecord& landmark) {
  return std::tie(landmark.AccessCount, landmark.AccessLineIndex, landmark.AccessOperator,
                  landmark.AccessLine, landmark.AccessStation);
}
std::string RecordName(const TransferPointRecord&) {
  return {};
}
std::string RecordName(const LandmarkRecord& landmark) {
  return landmark.LandmarkName;
}

// A problem for each reference of records 1..count that matched no station; `storedAt` gives
// the file line of each reference.
void FindUnmatched(const Network& network, ProblemKind kind, DataFile file, const auto& records,
                   int16_t count, const auto& storedAt, ProblemList& problems) {
  for (int16_t r = 1; r <= count; ++r) {
    const auto& [slots, lineIndex, operators, lines, stations] = ReferencesOf(records[r]);
    for (int16_t slot = 1; slot <= slots; ++slot) {
      if (lineIndex[slot] != 0) {
        continue;
      }
      DataProblem problem;
      problem.kind = kind;
      problem.file = file;
      problem.line = storedAt[r][slot];
      problem.record = r;
      problem.slot = slot;
      problem.operatorName = operators[slot];
      problem.lineName = lines[slot];
      problem.stationName = stations[slot];
      problem.name = RecordName(records[r]);
      DescribeUnmatched(network, problem);
      problems.Add(std::move(problem));
    }
  }
}

// A station keeps only the last branch that names it; every earlier one is lost to it.
void FindStationsInSeveralBranches(const Network& network, const StoredLines& at,
                                   ProblemList& problems) {
  using Branch = std::pair<int16_t, int16_t>;
  std::map<std::pair<int16_t, int16_t>, std::vector<Branch>> namedBy;
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& point = network.XferPoints[p];
    for (int16_t b = 1; b <= point.BranchCount; ++b) {
      for (int16_t l = 1; l <= network.LineCount; ++l) {
        const LineRecord& line = network.Lines[l];
        if (line.OperatorName != point.BranchOperator[b] || line.LineName != point.BranchLine[b]) {
          continue;
        }
        for (int16_t s = 1; s <= line.StationCount; ++s) {
          if (line.StationName[s] == point.BranchStation[b]) {
            namedBy[{l, s}].push_back({p, b});
          }
        }
      }
    }
  }
  std::set<std::vector<Branch>> reported;
  for (const auto& [station, branches] : namedBy) {
    if (branches.size() < 2 || !reported.insert(branches).second) {
      continue;
    }
    const auto [lastPoint, lastBranch] = branches.back();
    const TransferPointRecord& point = network.XferPoints[lastPoint];
    DataProblem problem;
    problem.kind = ProblemKind::kStationInSeveralBranches;
    problem.file = DataFile::kTransferFile;
    problem.line = at.branch[lastPoint][lastBranch];
    problem.record = lastPoint;
    problem.slot = lastBranch;
    problem.operatorName = point.BranchOperator[lastBranch];
    problem.lineName = point.BranchLine[lastBranch];
    problem.stationName = point.BranchStation[lastBranch];
    for (std::size_t k = 0; k + 1 < branches.size(); ++k) {
      problem.otherLines.push_back(at.branch[branches[k].first][branches[k].second]);
    }
    problems.Add(std::move(problem));
  }
}

}  // namespace

DataCheckReport CheckFileSet(Network& network, const DataFileSource& files,
                             std::string_view lineFileName) {
  DataCheckReport report;
  report.fileNames = {std::string(lineFileName), TransferFileName(lineFileName),
                      LandmarkFileName(lineFileName)};
  ProblemList problems;
  auto at = std::make_unique<StoredLines>();

  DataFile current = DataFile::kLineFile;
  LoadWatch watch;
  watch.reading = [&](DataFile file, const std::string&, std::string_view bytes) {
    current = file;
    FindUndecodable(file, bytes, problems);
  };
  watch.stored = [&](DataFile file, const StoredAt& stored) { at->Store(file, stored); };
  // The latest overflow is held back with its finding order: the loading may stop at it.
  std::optional<std::pair<DataProblem, int64_t>> lastOverflow;
  const OverflowReporter overflow = [&](int16_t code) {
    if (lastOverflow) {
      problems.Add(std::move(lastOverflow->first), lastOverflow->second);
    }
    DataProblem problem;
    problem.kind = ProblemKind::kCapacity;
    problem.file = current;
    problem.line = at->lastStored[IndexOf(current)];
    problem.code = code;
    lastOverflow.emplace(std::move(problem), problems.Next());
  };
  report.load = LoadFileSet(network, files, lineFileName, overflow, watch);
  const LoadOutcome& load = report.load;

  // Files read to their end, and whether the transfer points and landmarks were linked.
  const std::size_t readWhole = load.Complete() ? kFileCount : IndexOf(load.file);
  if (!load.Complete()) {
    DataProblem stop;
    stop.file = load.file;
    stop.line = load.line;
    if (load.end == LoadEnd::kUnreadable) {
      stop.kind = ProblemKind::kUnreadableFile;
      stop.why = LoadFailureReason(load);
      problems.Add(std::move(stop));
    } else if (load.end == LoadEnd::kEndsInRecord) {
      stop.kind = ProblemKind::kReadPastEnd;
      problems.Add(std::move(stop));
    } else {
      // The value with no room: its overflow was reported just before, or when the table filled.
      if (lastOverflow && lastOverflow->first.file == load.file) {
        lastOverflow->first.stopped = true;
        lastOverflow->first.line = load.line;
      } else {
        stop.kind = ProblemKind::kCapacity;
        stop.stopped = true;
        problems.Add(std::move(stop));
      }
    }
  }
  if (lastOverflow) {
    problems.Add(std::move(lastOverflow->first), lastOverflow->second);
  }
  for (std::size_t f = 0; f < readWhole; ++f) {
    if (at->openRecord[f] != 0) {
      DataProblem unfinished;
      unfinished.kind = ProblemKind::kUnfinishedRecord;
      unfinished.file = static_cast<DataFile>(f);
      unfinished.line = at->openRecord[f];
      problems.Add(std::move(unfinished));
    }
  }

  if (readWhole > IndexOf(DataFile::kTransferFile)) {
    FindUnmatched(network, ProblemKind::kUnmatchedBranch, DataFile::kTransferFile,
                  network.XferPoints, network.XferPointCount, at->branch, problems);
    FindStationsInSeveralBranches(network, *at, problems);
  }
  if (readWhole > IndexOf(DataFile::kLandmarkFile)) {
    FindUnmatched(network, ProblemKind::kUnmatchedAccess, DataFile::kLandmarkFile,
                  network.Landmarks, network.LandmarkCount, at->access, problems);
  }
  FindNearNames(network, *at, problems);
  FindLongNames(network, *at, problems);

  problems.MoveTo(report);

  report.lineCount = network.LineCount;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    report.stationCount += network.Lines[l].StationCount;
  }
  report.xferPointCount = network.XferPointCount;
  report.landmarkCount = network.LandmarkCount;
  return report;
}

}  // namespace sorvela
