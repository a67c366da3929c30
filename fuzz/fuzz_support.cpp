// What the fuzz targets share: cutting an input into files, loading them as a set, and the
// invariants every loaded network keeps.
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/network/chosen_set_loading.h"

#ifndef SORVELA_SAMPLE_DIR
#error "SORVELA_SAMPLE_DIR names the sample data set"
#endif

namespace sorvela::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kFileNames = {"NUVA.EKI", "NUVA.CHG", "NUVA.LND"};

// One directory per process, in memory where the system offers it: several workers run side by
// side, and every input writes its files anew.
const fs::path& ScratchDirectory() {
  // Never destroyed, so that the clean-up at exit still finds it.
  static const fs::path& directory = *[] {
    std::error_code error;
    const fs::path base =
        fs::exists("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "sorvela-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    auto* made = new fs::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ScratchDirectory(), ignored);
    });
    return made;
  }();
  return directory;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(file), "the scratch file was written");
}

// Writes the parts as the files of the set NUVA.EKI in the scratch directory.
const fs::path& WriteSet(const std::vector<std::string_view>& files) {
  const fs::path& directory = ScratchDirectory();
  for (std::size_t i = 0; i < kFileNames.size(); ++i) {
    const fs::path path = directory / kFileNames[i];
    if (i < files.size()) {
      WriteFile(path, files[i]);
    } else {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  }
  return directory;
}

}  // namespace

std::vector<std::string_view> SplitParts(std::string_view bytes, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < maxParts) {
    const std::size_t at = bytes.find(kPartSeparator);
    if (at == std::string_view::npos) {
      break;
    }
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + 1);
  }
  parts.push_back(bytes);
  return parts;
}

LoadResult LoadSetFromParts(Network& network, const std::vector<std::string_view>& files) {
  const fs::path& directory = WriteSet(files);
  const OverflowReporter ignore = [](int16_t) {};
  return LoadChosenSet(network, directory, kFileNames[0], ignore);
}

LoadResult LoadSetQuickly(Network& network, const std::vector<std::string_view>& files) {
  // How many records of each table the previous load may have written: those it told of, and
  // the one after, which a reading that stopped may have begun.
  static std::array<int16_t, 3> used = {0, 0, 0};
  static constexpr std::array<int16_t, 3> kCapacity = {kMaxLines, kMaxXferPoints, kMaxLandmarks};
  // Every mark a search set is on one of those lines, so their emptying zeroes the marks too.
  for (std::size_t l = 1; l <= static_cast<std::size_t>(used[0]); ++l) {
    EmptyRecord(network.Lines[l]);
  }
  for (std::size_t p = 1; p <= static_cast<std::size_t>(used[1]); ++p) {
    EmptyRecord(network.XferPoints[p]);
  }
  for (std::size_t m = 1; m <= static_cast<std::size_t>(used[2]); ++m) {
    EmptyRecord(network.Landmarks[m]);
  }
  used = {0, 0, 0};
  // With the Marks zeroed behind its back, the reset must not trust what it noted of the last
  // input's searches, or it would leave lines at 0 that no run of the program can leave so.
  network.markedLines = {};

  LoadWatch watch;
  watch.stored = [](DataFile file, const StoredAt& at) {
    const auto table = static_cast<std::size_t>(file);
    used[table] = std::max(
        used[table], std::min<int16_t>(static_cast<int16_t>(at.record + 1), kCapacity[table]));
  };
  const fs::path& directory = WriteSet(files);
  const OverflowReporter ignore = [](int16_t) {};
  const LoadResult result = LoadFileSet(network, directory, kFileNames[0], ignore, watch);
  // A reading that stopped before telling of anything may still have begun its first record.
  for (std::size_t table = 0; table < used.size(); ++table) {
    used[table] = std::max<int16_t>(used[table], 1);
  }
  if (!result.complete) {
    switch (result.stoppedIn) {
      case DataFile::kLineFile:
        network.LineCount = 0;
        [[fallthrough]];
      case DataFile::kTransferFile:
        network.XferPointCount = 0;
        [[fallthrough]];
      case DataFile::kLandmarkFile:
        network.LandmarkCount = 0;
    }
  }
  return result;
}

void LoadSampleSet(Network& network) {
  const LoadResult result = LoadChosenSet(network, SORVELA_SAMPLE_DIR, kFileNames[0], {});
  Require(result.complete, "the sample set loads");
}

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void CheckNetwork(const Network& network) {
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
    Require(l >= 1 && l <= network.LineCount, "a link names a loaded line");
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    Require(s >= 1 && s <= line.StationCount, "a link names a station of its line");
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
