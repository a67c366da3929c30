// Loading a file set into the network tables: the three readings and the start-up load.
#include "core/network/data_loading.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <utility>

#include "core/network/cross_reference.h"
#include "core/network/data_file_grammar.h"
#include "core/network/field_reader.h"
#include "core/network/name_readings.h"

namespace sorvela {
namespace {

// An empty reporter means nobody is to be told; it must not throw out of the core.
void Report(const OverflowReporter& report, OverflowCode code) {
  if (report) {
    report(code);
  }
}

// One reading of one file: its fields in order, and how the reading ended.
class FileReading {
 public:
  FileReading(std::string bytes, const StoreObserver& observe)
      : reader_(std::move(bytes)), observe_(observe) {}

  bool AtEnd() const { return reader_.AtEnd(); }

  // The next field; nullopt, with the reading stopped, when the file has none left.
  std::optional<std::string_view> Read() {
    std::optional<std::string_view> field = reader_.ReadField();
    if (!field) {
      result_ = {ReadStatus::kPastEnd, reader_.LineAt(reader_.FieldStart())};
    }
    return field;
  }

  // The next field's bytes in code page 932: a marker is found on them as well as on its text
  // (every marker is ASCII, which decodes to itself), and a name is decoded from them straight
  // into its block.
  std::optional<std::string_view> ReadCoded() {
    std::optional<std::string_view> field = reader_.ReadCodedField();
    if (!field) {
      result_ = {ReadStatus::kPastEnd, reader_.LineAt(reader_.FieldStart())};
    }
    return field;
  }

  bool ReadInto(std::string& target) {
    const std::optional<std::string_view> field = Read();
    if (field) {
      target = *field;
    }
    return field.has_value();
  }
  // The next field as a name; nullopt, with the reading stopped, when the file has none left.
  std::optional<Name> ReadName() {
    std::optional<Name> name = reader_.ReadName();
    if (!name) {
      result_ = {ReadStatus::kPastEnd, reader_.LineAt(reader_.FieldStart())};
    }
    return name;
  }

  bool ReadInto(Name& target) {
    std::optional<Name> name = ReadName();
    if (name) {
      target = std::move(*name);
    }
    return name.has_value();
  }

  // Stops the reading at the field just read: it has no room in its table.
  ReadResult NoRoom() {
    return result_ = {ReadStatus::kNoRoom, reader_.LineAt(reader_.FieldStart())};
  }

  ReadResult Stopped() const { return result_; }

  // The line of the field just read, for a later Tell; 0 when nobody is watching.
  int32_t FieldLine() const { return observe_ ? reader_.LineAt(reader_.FieldStart()) : 0; }

  void Tell(StoredField field, int16_t record, int16_t slot, int32_t line) const {
    if (observe_) {
      observe_({field, record, slot, line});
    }
  }
  void Tell(StoredField field, int16_t record, int16_t slot) const {
    Tell(field, record, slot, FieldLine());
  }

 private:
  FieldReader reader_;
  const StoreObserver& observe_;
  ReadResult result_;
};

ReadResult ReadLines(Network& network, FileReading& file, const OverflowReporter& report) {
  int16_t line = 1;
  int16_t station = 0;
  while (!file.AtEnd()) {
    if (station == 0) {
      const std::optional<std::string_view> operatorName = file.Read();
      if (!operatorName) {
        return file.Stopped();
      }
      if (line > kMaxLines) {
        return file.NoRoom();
      }
      network.Lines[line].OperatorName = *operatorName;
      const int32_t recordLine = file.FieldLine();
      if (!file.ReadInto(network.Lines[line].LineName)) {
        return file.Stopped();
      }
      file.Tell(StoredField::kLineNames, line, 0, recordLine);
    }
    std::optional<Name> field = file.ReadName();
    if (!field) {
      return file.Stopped();
    }
    LineRecord& record = network.Lines[line];
    if (*field == kEndOfLine || *field == kEndOfLoopLine) {
      record.StationCount = station;
      if (*field == kEndOfLoopLine) {
        record.IsLoop = 1;
      }
      file.Tell(StoredField::kLineEnd, line, station);
      ++line;
      if (line > kMaxLines) {
        Report(report, kTooManyLines);
      }
      station = 0;
    } else {
      ++station;
      if (station > kMaxStations) {
        Report(report, kTooManyStationsOnLine);
        return file.NoRoom();
      }
      record.StationName[station] = std::move(*field);
      file.Tell(StoredField::kStation, line, station);
    }
  }
  network.LineCount = static_cast<int16_t>(line - 1);
  return {};
}

ReadResult ReadTransfers(Network& network, FileReading& file, const OverflowReporter& report) {
  int16_t point = 1;
  int16_t branch = 1;
  while (!file.AtEnd()) {
    std::optional<Name> operatorName = file.ReadName();
    if (!operatorName) {
      return file.Stopped();
    }
    if (point > kMaxXferPoints || branch > kMaxBranches) {
      return file.NoRoom();
    }
    TransferPointRecord& record = network.XferPoints[point];
    record.BranchOperator[branch] = std::move(*operatorName);
    const int32_t groupLine = file.FieldLine();
    if (!file.ReadInto(record.BranchLine[branch]) || !file.ReadInto(record.BranchStation[branch])) {
      return file.Stopped();
    }
    file.Tell(StoredField::kBranch, point, branch, groupLine);
    const std::optional<std::string_view> marker = file.ReadCoded();
    if (!marker) {
      return file.Stopped();
    }
    if (*marker == kAnotherGroup) {
      ++branch;
      if (branch > kMaxBranches) {
        Report(report, kTooManyBranches);
      }
    } else if (*marker == kEndOfRecord) {
      record.BranchCount = branch;
      file.Tell(StoredField::kXferPointEnd, point, branch);
      ++point;
      if (point > kMaxXferPoints) {
        Report(report, kTooManyXferPoints);
      }
      branch = 1;
    }
    // Any other marker is dropped: the next group overwrites the branch just read.
  }
  network.XferPointCount = static_cast<int16_t>(point - 1);
  return {};
}

ReadResult ReadLandmarks(Network& network, FileReading& file, const OverflowReporter& report) {
  int16_t landmark = 1;
  int16_t access = 0;
  while (!file.AtEnd()) {
    if (access == 0) {
      access = 1;
      std::optional<Name> name = file.ReadName();
      if (!name) {
        return file.Stopped();
      }
      if (landmark > kMaxLandmarks) {
        return file.NoRoom();
      }
      LandmarkRecord& record = network.Landmarks[landmark];
      record.LandmarkName = std::move(*name);
      file.Tell(StoredField::kLandmarkName, landmark, 0);
      if (!file.ReadInto(record.AccessOperator[1])) {
        return file.Stopped();
      }
      const int32_t groupLine = file.FieldLine();
      if (!file.ReadInto(record.AccessLine[1]) || !file.ReadInto(record.AccessStation[1])) {
        return file.Stopped();
      }
      file.Tell(StoredField::kAccess, landmark, 1, groupLine);
    }
    LandmarkRecord& record = network.Landmarks[landmark];
    const std::optional<std::string_view> marker = file.ReadCoded();
    if (!marker) {
      return file.Stopped();
    }
    if (*marker == kAnotherGroup) {
      std::optional<Name> operatorName = file.ReadName();
      if (!operatorName) {
        return file.Stopped();
      }
      ++access;
      if (access > kMaxAccess) {
        Report(report, kTooManyXferPoints);  // this limit shares the transfer-point message
        return file.NoRoom();
      }
      record.AccessOperator[access] = std::move(*operatorName);
      const int32_t groupLine = file.FieldLine();
      if (!file.ReadInto(record.AccessLine[access]) ||
          !file.ReadInto(record.AccessStation[access])) {
        return file.Stopped();
      }
      file.Tell(StoredField::kAccess, landmark, access, groupLine);
    } else if (*marker == kEndOfRecord) {
      record.AccessCount = access;
      file.Tell(StoredField::kLandmarkEnd, landmark, access);
      ++landmark;
      if (landmark > kMaxLandmarks) {
        Report(report, kTooManyLandmarks);
      }
      access = 0;
    }
    // Any other field in marker place is dropped, and the next one is taken as the marker.
  }
  network.LandmarkCount = static_cast<int16_t>(landmark - 1);
  return {};
}

}  // namespace

ReadResult ReadLineFile(Network& network, std::string_view bytes, const OverflowReporter& report,
                        const StoreObserver& observe) {
  FileReading file(std::string(bytes), observe);
  return ReadLines(network, file, report);
}

ReadResult ReadTransferFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report, const StoreObserver& observe) {
  FileReading file(std::string(bytes), observe);
  return ReadTransfers(network, file, report);
}

ReadResult ReadLandmarkFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report, const StoreObserver& observe) {
  FileReading file(std::string(bytes), observe);
  return ReadLandmarks(network, file, report);
}

namespace {

std::string SiblingFileName(std::string_view lineFileName, std::string_view extension) {
  // The directory part stays as it is: a dot in it is no part of the base name.
  const std::size_t slash = lineFileName.rfind('/');
  const std::size_t leaf = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = lineFileName.find('.', leaf);
  std::string name(lineFileName.substr(0, dot == std::string_view::npos ? leaf : dot + 1));
  name += extension;
  return name;
}

}  // namespace

std::string TransferFileName(std::string_view lineFileName) {
  return SiblingFileName(lineFileName, "CHG");
}

std::string LandmarkFileName(std::string_view lineFileName) {
  return SiblingFileName(lineFileName, "LND");
}

std::string TimetableFileName(std::string_view lineFileName) {
  return SiblingFileName(lineFileName, "TTB");
}

LoadOutcome LoadFileSet(Network& network, const DataFileSource& files,
                        std::string_view lineFileName, const OverflowReporter& report,
                        const LoadWatch& watch) {
  static std::atomic<uint64_t> loads{0};
  network.loadStamp = ++loads;
  network.nameReadings = {};
  using Reading = ReadResult (*)(Network&, FileReading&, const OverflowReporter&);
  LoadOutcome outcome;
  const auto unreadable = [&](FileError error, std::uintmax_t size) {
    outcome.end = LoadEnd::kUnreadable;
    outcome.fileError = error;
    outcome.fileSize = size;
    return false;
  };
  // One file: its bytes and its reading; false when the load must stop there.
  const auto load = [&](DataFile file, const std::string& name, Reading read) {
    outcome.file = file;
    outcome.path.clear();
    if (name.empty()) {
      return unreadable(FileError::kNoName, 0);
    }
    DataFileContent content = files.Read(name);
    outcome.path = std::move(content.path);
    if (content.error != FileError::kNone) {
      return unreadable(content.error, content.size);
    }
    if (watch.reading) {
      watch.reading(file, name, content.bytes);
    }
    StoreObserver observe;
    if (watch.stored) {
      observe = [&](const StoredAt& at) { watch.stored(file, at); };
    }
    FileReading reading(std::move(content.bytes), observe);
    const ReadResult result = read(network, reading, report);
    if (result.status != ReadStatus::kComplete) {
      outcome.end =
          result.status == ReadStatus::kPastEnd ? LoadEnd::kEndsInRecord : LoadEnd::kNoRoom;
      outcome.line = result.line;
      return false;
    }
    return true;
  };

  // Whatever the reading or a watcher throws ends the load where it was, as a file that could not
  // be read does; the tables keep what was stored so far.
  try {
    if (!load(DataFile::kLineFile, std::string(lineFileName), ReadLines) ||
        !load(DataFile::kTransferFile, TransferFileName(lineFileName), ReadTransfers)) {
      return outcome;
    }
    // The landmark file changes no line: one index of the stations serves both linkings.
    StationIndex stations(network);
    LinkTransferPoints(network, stations);
    network.LandmarkCount = 0;
    if (!load(DataFile::kLandmarkFile, LandmarkFileName(lineFileName), ReadLandmarks)) {
      return outcome;
    }
    LinkLandmarks(network, stations);
    network.nameReadings = LoadNameReadings(files, lineFileName);
  } catch (const std::bad_alloc&) {
    unreadable(FileError::kOutOfMemory, 0);
    return outcome;
  } catch (const std::exception&) {
    unreadable(FileError::kReadError, 0);
    return outcome;
  }
  return {};
}

}  // namespace sorvela
