// CSV through libcsv: rows with their line numbers, and tables whose columns are found by header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/feed_source.h"

namespace sorvela {

// Splits CSV text, fed in chunks, into rows. A UTF-8 byte order mark at the start is dropped;
// lines end in LF, CR LF or a lone CR; quoted fields may hold commas, quotes ("") and line breaks;
// spaces around an unquoted field are no part of it; empty lines give no row.
class CsvRows {
 public:
  // Called with each row's fields and the line (from 1) the row begins on.
  using RowHandler = std::function<void(std::span<const std::string> fields, int32_t line)>;

  explicit CsvRows(RowHandler handler);
  ~CsvRows();
  CsvRows(const CsvRows&) = delete;
  CsvRows& operator=(const CsvRows&) = delete;

  void Feed(std::string_view chunk);
  // Ends the text: a last row without a line break is handed over now.
  void Finish();

 private:
  struct Parser;
  static void OnField(void* data, std::size_t size, void* self);
  static void OnRowEnd(int terminator, void* self);
  void Parse(std::string_view bytes);

  RowHandler handler_;
  std::unique_ptr<Parser> parser_;
  std::vector<std::string> fields_;  // reused from row to row
  std::size_t fieldCount_ = 0;
  int32_t line_ = 1;
  int32_t rowLine_ = 1;
  bool started_ = false;
  bool afterCr_ = false;  // the last byte fed was a CR: an LF right after it ends no other line
};

// Far longer than any name or id a feed needs; a row with a longer field is skipped, so that no
// name the files could not hold, or a window could not show, is written.
inline constexpr std::size_t kMaxFieldBytes = 4096;

// A row of a table as asked for: one value per asked column, "" where the table lacks it.
struct TableRow {
  std::span<const std::string_view> values;
  int32_t line = 0;
};

struct TableColumns {
  std::vector<std::string_view> required;  // the table is refused without any of these
  std::vector<std::string_view> optional;
};

// How reading a table went.
struct TableReading {
  std::string error;              // empty when read; else why not (a missing required column)
  std::vector<bool> hasOptional;  // per optional column: whether the header names it
};

// Reads the table `file` of `source`: its header, then each row, whose values come in the order
// of `columns` (required ones first). A row whose number of fields differs from the header's, or
// with a field longer than kMaxFieldBytes, is handed to `badRow` with the reason instead.
TableReading ReadTable(const FeedSource& source, std::string_view file, const TableColumns& columns,
                       const std::function<void(const TableRow&)>& row,
                       const std::function<void(int32_t line, std::string reason)>& badRow);

}  // namespace sorvela
