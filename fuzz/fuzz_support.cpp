// What the fuzz targets share: cutting an input into files, loading them as a set, and the
// invariants every loaded network keeps.
#include "fuzz_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/network/chosen_set_loading.h"
#include "core/network/data_source.h"
#include "core/search/search_reset.h"
#include "platform/data_files.h"

#ifndef SORVELA_SAMPLE_DIR
#error "SORVELA_SAMPLE_DIR names the sample data set"
#endif

namespace sorvela::fuzz {
namespace {

constexpr std::array<const char*, 4> kFileNames = {"NUVA.EKI", "NUVA.CHG", "NUVA.LND", "NUVA.RDG"};

// The parts as the files of the set NUVA.EKI; a file beyond the parts given does not exist.
InMemoryFiles SetOfParts(const std::vector<std::string_view>& files) {
  InMemoryFiles set;
  // Stops at the shorter of the two lists, so parts past the third are dropped.
  for (std::size_t i = 0; i < kFileNames.size() && i < files.size(); ++i) {
    // Copied into a string of its own, since the parts are only views into the caller's bytes.
    set.Set(kFileNames[i], std::string(files[i]));
  }
  return set;
}

}  // namespace

std::vector<std::string_view> SplitParts(std::string_view bytes, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  // Cuts only while a place is left for the remainder: with `maxParts` 3, a|b|c|d (| standing for
  // the separator) gives a, b and c|d. Adding 1 on the left, not subtracting it on the right,
  // keeps a `maxParts` of 0 from wrapping round; 0 and 1 both give one uncut part.
  while (parts.size() + 1 < maxParts) {
    const std::size_t at = bytes.find(kPartSeparator);
    if (at == std::string_view::npos) {
      break;
    }
    // A view, not a copy: the parts are valid only as long as the buffer behind `bytes`.
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + 1);
  }
  // Runs on every path, so the result is never empty: an empty input gives one empty part, which
  // is loaded as a line file without content, not as a missing one.
  parts.push_back(bytes);
  return parts;
}

LoadOutcome LoadSetFromParts(Network& network, const std::vector<std::string_view>& files) {
  // Arbitrary input may well overflow a table, so the report is dropped; CheckNetwork tests the
  // resulting counts.
  const OverflowReporter ignore = [](int16_t) {};
  return LoadChosenSet(network, SetOfParts(files), kFileNames[0], ignore);
}

void LoadSetAtStart(Network& network, const std::vector<std::string_view>& files) {
  const OverflowReporter ignore = [](int16_t) {};
  LoadFileSet(network, SetOfParts(files), kFileNames[0], ignore);
}

void LoadSampleSet(Network& network) {
  const LoadOutcome result =
      LoadChosenSet(network, DirectoryFiles(SORVELA_SAMPLE_DIR), kFileNames[0], {});
  // Stops at once, so that no run goes on over a partly loaded sample.
  Require(result.Complete(), "the sample set loads");
}

Program& QueryProgram(const std::vector<std::string_view>& parts,
                      std::unique_ptr<Program>& loaded) {
  static const auto sample = [] {
    auto program = std::make_unique<Program>();
    LoadSampleSet(program->network);
    return program;
  }();
  if (parts.size() > 1) {
    loaded = std::make_unique<Program>();
    LoadSetAtStart(loaded->network, std::vector<std::string_view>(parts.begin() + 1, parts.end()));
    return *loaded;
  }
  ResetSearch(sample->search, RouteMode::Single, 1);
  return *sample;
}

void Require(bool holds, const char* what) {
  if (!holds) {
    // Written to stderr, which is not fully buffered, so the message is not lost when abort ends
    // the process without flushing.
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void CheckNetwork(const Network& network) {
  // The three counts come first because they bound the loops and indexes below; a count beyond its
  // table would make the check itself read out of range.
  Require(network.LineCount >= 0 && network.LineCount <= kMaxLines, "LineCount within capacity");
  Require(network.XferPointCount >= 0 && network.XferPointCount <= kMaxXferPoints,
          "XferPointCount within capacity");
  Require(network.LandmarkCount >= 0 && network.LandmarkCount <= kMaxLandmarks,
          "LandmarkCount within capacity");

  // A link names line l and station s of it, or both are 0; a station it names carries the
  // names it was linked by.
  const auto checkLink = [&](int16_t l, int16_t s, const std::string& operatorName,
                             const std::string& lineName, const std::string& stationName) {
    if (l == 0) {
      Require(s == 0, "an unlinked entry has station 0");
      return;
    }
    // Must precede the lookup in Lines; a negative index fails here too, as only 0 means unlinked.
    Require(l >= 1 && l <= network.LineCount, "a link names a loaded line");
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    Require(s >= 1 && s <= line.StationCount, "a link names a station of its line");
    // Catches a link that is in range but leads to the wrong station, which the two range checks
    // would let through.
    Require(line.OperatorName == operatorName && line.LineName == lineName &&
                line.StationName[static_cast<std::size_t>(s)] == stationName,
            "a link names the station it was linked by");
  };

  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    Require(line.StationCount >= 0 && line.StationCount <= kMaxStations,
            "StationCount within capacity");
    Require(line.IsLoop == 0 || line.IsLoop == 1, "IsLoop is 0 or 1");
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      const int16_t point = line.XferPoint[static_cast<std::size_t>(s)];
      const int16_t slot = line.XferSlot[static_cast<std::size_t>(s)];
      if (point == 0) {
        Require(slot == 0, "a station without a transfer point has no branch");
        continue;
      }
      Require(point >= 1 && point <= network.XferPointCount,
              "a station's transfer point is loaded");
      const TransferPointRecord& record = network.XferPoints[static_cast<std::size_t>(point)];
      // Slots count from 1: with a BranchCount of 3, slots 1 to 3 pass, and 0 fails because this
      // station does have a transfer point.
      Require(slot >= 1 && slot <= record.BranchCount, "a station's branch is one of its point");
    }
  }
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& point = network.XferPoints[static_cast<std::size_t>(p)];
    Require(point.BranchCount >= 0 && point.BranchCount <= kMaxBranches,
            "BranchCount within capacity");
    for (int16_t b = 1; b <= point.BranchCount; ++b) {
      const auto i = static_cast<std::size_t>(b);
      checkLink(point.BranchLineIndex[i], point.BranchStationIndex[i], point.BranchOperator[i],
                point.BranchLine[i], point.BranchStation[i]);
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[static_cast<std::size_t>(m)];
    Require(landmark.AccessCount >= 0 && landmark.AccessCount <= kMaxAccess,
            "AccessCount within capacity");
    for (int16_t a = 1; a <= landmark.AccessCount; ++a) {
      const auto i = static_cast<std::size_t>(a);
      checkLink(landmark.AccessLineIndex[i], landmark.AccessStationIndex[i],
                landmark.AccessOperator[i], landmark.AccessLine[i], landmark.AccessStation[i]);
    }
  }
}

}  // namespace sorvela::fuzz
