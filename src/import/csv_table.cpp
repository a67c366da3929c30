// Rows and tables over libcsv.
#include "import/csv_table.h"

#include <csv.h>

#include <algorithm>

namespace sorvela {

// Turns chunks of CSV bytes into rows through libcsv's callbacks, and reads a table by the names
// in its header. Feed hands the parser one line at a time to keep count of lines; OnField gathers
// the fields and OnRowEnd passes them to the handler. Finish has to come last, because a final row
// without a line break is delivered only there. ReadTable drives all this from a source, taking
// the first row as the header and checking each later row against it.
struct CsvRows::Parser {
  csv_parser parser{};
  Parser() { csv_init(&parser, 0); }
  ~Parser() { csv_free(&parser); }
};

CsvRows::CsvRows(RowHandler handler)
    : handler_(std::move(handler)), parser_(std::make_unique<Parser>()) {}

CsvRows::~CsvRows() = default;

void CsvRows::OnField(void* data, std::size_t size, void* self) {
  auto& rows = *static_cast<CsvRows*>(self);
  if (rows.fieldCount_ == 0) {
    rows.rowLine_ = rows.line_;
  }
  // The strings are reused from row to row and the vector never shrinks; fieldCount_ tells how
  // many belong to this row. A handler must copy what it wants to keep.
  if (rows.fieldCount_ == rows.fields_.size()) {
    rows.fields_.emplace_back();
  }
  rows.fields_[rows.fieldCount_++].assign(static_cast<const char*>(data), size);
}

void CsvRows::OnRowEnd(int /*terminator*/, void* self) {
  auto& rows = *static_cast<CsvRows*>(self);
  rows.handler_(std::span<const std::string>(rows.fields_.data(), rows.fieldCount_), rows.rowLine_);
  rows.fieldCount_ = 0;
}

void CsvRows::Parse(std::string_view bytes) {
  csv_parse(&parser_->parser, bytes.data(), bytes.size(), OnField, OnRowEnd, this);
}

void CsvRows::Feed(std::string_view chunk) {
  if (!started_) {
    started_ = true;
    if (chunk.starts_with("\xEF\xBB\xBF")) {
      chunk.remove_prefix(3);
    }
  }
  // Line by line, so that each row knows the line it begins on; CR LF, LF and a lone CR each
  // end a line once.
  while (!chunk.empty()) {
    const std::size_t end = chunk.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      Parse(chunk);
      afterCr_ = false;
      return;
    }
    const char lineBreak = chunk[end];
    // Parsed before the line is counted, so that fields ended by this break still get the number
    // of their own line.
    Parse(chunk.substr(0, end + 1));
    // In CR LF the CR has already counted the line, so the LF right after it does not. afterCr_ is
    // a member, so this holds even when a chunk ends between the two.
    if (!(lineBreak == '\n' && end == 0 && afterCr_)) {
      ++line_;
    }
    afterCr_ = lineBreak == '\r';
    chunk.remove_prefix(end + 1);
  }
}

void CsvRows::Finish() {
  csv_fini(&parser_->parser, OnField, OnRowEnd, this);
}

TableReading ReadTable(const FeedSource& source, std::string_view file, const TableColumns& columns,
                       const std::function<void(const TableRow&)>& row,
                       const std::function<void(int32_t line, std::string reason)>& badRow) {
  TableReading reading;
  reading.hasOptional.assign(columns.optional.size(), false);
  // Required columns come first, so an index below required.size() is a required one and optional
  // column c is at required.size() + c.
  std::vector<std::string_view> asked(columns.required);
  asked.insert(asked.end(), columns.optional.begin(), columns.optional.end());
  constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  std::vector<std::size_t> position(asked.size(), kAbsent);  // asked column -> field index
  std::vector<std::string_view> values(asked.size());
  std::size_t headerSize = 0;
  bool headerRead = false;

  CsvRows rows([&](std::span<const std::string> fields, int32_t line) {
    // The source goes on sending chunks after a header error; their rows are passed over.
    if (!reading.error.empty()) {
      return;
    }
    if (!headerRead) {
      headerRead = true;
      headerSize = fields.size();
      for (std::size_t c = 0; c < asked.size(); ++c) {
        const auto found = std::find(fields.begin(), fields.end(), asked[c]);
        if (found != fields.end()) {
          position[c] = static_cast<std::size_t>(found - fields.begin());
        } else if (c < columns.required.size() && reading.error.empty()) {
          reading.error = std::string(file) + " has no column " + std::string(asked[c]);
        }
      }
      for (std::size_t c = 0; c < columns.optional.size(); ++c) {
        reading.hasOptional[c] = position[columns.required.size() + c] != kAbsent;
      }
      return;
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].size() > kMaxFieldBytes) {
        badRow(line, "field " + std::to_string(f + 1) + " is longer than the " +
                         std::to_string(kMaxFieldBytes) + " bytes a field may have");
        return;
      }
    }
    // Equal sizes also keep every position found in the header within this row's fields.
    if (fields.size() != headerSize) {
      badRow(line, std::to_string(fields.size()) + " fields where the header has " +
                       std::to_string(headerSize));
      return;
    }
    for (std::size_t c = 0; c < asked.size(); ++c) {
      values[c] =
          position[c] == kAbsent ? std::string_view() : std::string_view(fields[position[c]]);
    }
    // The values are views into the row's fields and hold only during this call.
    row(TableRow{values, line});
  });
  std::string readError;
  if (!source.Read(
          file, [&](std::string_view chunk) { rows.Feed(chunk); }, readError)) {
    reading.error = readError;
    // Returns without Finish, so a last line broken off by the failure is not delivered as a row.
    // Rows already passed on stay passed on.
    return reading;
  }
  rows.Finish();
  if (reading.error.empty() && !headerRead) {
    reading.error = std::string(file) + " is empty: it has no header";
  }
  return reading;
}

}  // namespace sorvela
