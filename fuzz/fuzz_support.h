// What the fuzz targets share: cutting an input into files, loading them as a set, and the
// invariants every loaded network keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"
#include "core/program.h"

namespace sorvela::fuzz {

// Separates the parts of an input: a record separator, which is neither a character of a data
// file's text nor the trail byte of a code page 932 pair, so every file stays free to hold any
// text.
inline constexpr char kPartSeparator = '\x1e';

// `bytes` cut at the first `maxParts` - 1 separators; the last part keeps any further ones.
std::vector<std::string_view> SplitParts(std::string_view bytes, std::size_t maxParts);

// Loads up to three parts as the line, transfer and landmark file of a set (a file beyond the
// parts given does not exist) as the data-file window does: into tables of its own, which take
// the place of `network` once the set has loaded whole.
LoadOutcome LoadSetFromParts(Network& network, const std::vector<std::string_view>& files);

// Loads the parts as the program's start does, into `network`, which must be empty: what a
// failing file leaves is kept, as at start.
void LoadSetAtStart(Network& network, const std::vector<std::string_view>& files);

// Loads the bundled sample set (data/sample) as the program does at start.
void LoadSampleSet(Network& network);

// The program a query input runs in, its first part being the query: the sample's, kept for
// the whole run as the program keeps its own (the marks of its last search cleared, which would
// carry into a search in no route mode), or, when the input holds a set after its query, a
// program of its own started on that set and owned by `loaded`.
Program& QueryProgram(const std::vector<std::string_view>& parts, std::unique_ptr<Program>& loaded);

// The query part, read as a sequence of small choices; past its end every read gives 0.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return bytes_.empty(); }

  uint8_t Byte() {
    if (bytes_.empty()) {
      return 0;
    }
    const auto byte = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }

  // A row of a list of `count` rows, as a click can choose one; none when the list is empty.
  std::optional<int> Row(int count) {
    // One statement each: the order in which a compiler evaluates the operands of | is its own.
    const int low = Byte();
    const int value = low | (Byte() << 8);
    if (count <= 0) {
      return std::nullopt;
    }
    return value % count;
  }

  // A text of up to 63 bytes, its length first.
  std::string_view Text() {
    // The length byte is taken before the bytes left are counted: in one call, a compiler may
    // count them first (gcc does), and the text would then run past the end.
    const std::size_t wanted = Byte() % 64;
    const std::size_t length = std::min(wanted, bytes_.size());
    const std::string_view text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return text;
  }

 private:
  std::string_view bytes_;
};

// Stops the run with `what` when `holds` is false.
void Require(bool holds, const char* what);

// Counts within capacity, every station count within its table, every link index naming a
// real station (and one with the names it was linked by) or 0, every station's transfer point
// and branch within the loaded transfer points.
void CheckNetwork(const Network& network);

}  // namespace sorvela::fuzz
