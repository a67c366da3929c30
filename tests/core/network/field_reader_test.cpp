// The field reader: separators, blanks, quotes, empty lines and the end of a file; and the writer's
// side of the same grammar, read back.
#include "core/network/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/data_file_grammar.h"
#include "support/case_name.h"
#include "support/cp932_encode.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;

struct FieldCase {
  const char* name;
  std::string text;  // UTF-8, written to the file in code page 932
  std::vector<std::string> fields;
};

// How the fields are read: as text, or as names decoded straight into their blocks.
enum class ReadAs { kText, kNames };

std::optional<std::string> NextField(FieldReader& reader, ReadAs as) {
  if (as == ReadAs::kText) {
    const std::optional<std::string_view> field = reader.ReadField();
    return field ? std::optional<std::string>(*field) : std::nullopt;
  }
  const std::optional<Name> name = reader.ReadName();
  return name ? std::optional<std::string>(*name) : std::nullopt;
}

// Every field up to the end, as a reading that tests for the end before each field sees them.
std::vector<std::string> AllFields(FieldReader& reader, ReadAs as = ReadAs::kText) {
  std::vector<std::string> fields;
  while (!reader.AtEnd()) {
    const std::optional<std::string> field = NextField(reader, as);
    if (!field) {
      ADD_FAILURE() << "no field although the end is not reached";
      break;
    }
    fields.push_back(*field);
  }
  return fields;
}

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldReaderTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderTest, ReadsTheFields) {
  for (const ReadAs as : {ReadAs::kText, ReadAs::kNames}) {
    SCOPED_TRACE(as == ReadAs::kText ? "as text" : "as names");
    FieldReader reader(EncodeCp932(GetParam().text));
    EXPECT_EQ(AllFields(reader, as), GetParam().fields);
    EXPECT_FALSE(NextField(reader, as).has_value()) << "a field after the end";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FieldReaderTest,
    ::testing::Values(
        FieldCase{"Commas", "a,b,c", {"a", "b", "c"}}, FieldCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        FieldCase{"Lf", "a\nb\n", {"a", "b"}}, FieldCase{"LoneCr", "a\rb\r", {"a", "b"}},
        FieldCase{"CommasAndLineBreaksMix", "a,b\r\nc,d", {"a", "b", "c", "d"}},
        FieldCase{"JapaneseNames", "こもれび交通,本線,ｻｸﾗ", {"こもれび交通", "本線", "ｻｸﾗ"}},
        FieldCase{"BlanksAroundUnquotedTrimmed", "  a \t, \tb  \r\n", {"a", "b"}},
        FieldCase{"InnerSpacesKept", "a b,c\td", {"a b", "c\td"}},
        FieldCase{"IdeographicSpaceKept", "\u3000a\u3000", {"\u3000a\u3000"}},
        FieldCase{"QuotedKeepsCommasAndBlanks", "\" a, b \",c", {" a, b ", "c"}},
        FieldCase{"QuotedKeepsLineBreaks", "\"a\r\nb\"", {"a\r\nb"}},
        FieldCase{"QuotedAfterBlanks", "  \"a\"", {"a"}},
        FieldCase{"AfterClosingQuoteDropped", "\"a\"xy\"z, b", {"a", "b"}},
        FieldCase{"AfterClosingQuoteUpToLineBreak", "\"a\" x\r\nb", {"a", "b"}},
        FieldCase{"EmptyQuoted", "\"\",b", {"", "b"}},
        FieldCase{"UnclosedQuoteRunsToTheEnd", "a,\"b,c\r\n", {"a", "b,c\r\n"}},
        FieldCase{"QuoteInsideUnquotedKept", "a\"b,c", {"a\"b", "c"}},
        FieldCase{"EmptyLinesSkipped", "a\r\n\r\n  \r\n\nb", {"a", "b"}},
        FieldCase{"CommaAtLineEndAddsNoField", "a,b,\r\nc, \r\n", {"a", "b", "c"}},
        FieldCase{"DoubleCommaGivesEmptyField", "a,,b", {"a", "", "b"}},
        FieldCase{"BlankBetweenCommasIsEmpty", "a, \t,b", {"a", "", "b"}},
        FieldCase{"CommaAtLineStartGivesEmptyField", "a\r\n,b", {"a", "", "b"}},
        FieldCase{"EmptyFieldThenCommaAtLineEnd", "a,,\r\nb", {"a", "", "b"}},
        FieldCase{"EmptyText", "", {}}, FieldCase{"OnlyBlanks", " \t\r\n\r\n", {}},
        FieldCase{"FinalCtrlZ", "a,b\r\n\x1A", {"a", "b"}},
        FieldCase{"FinalCtrlZRightAfterAField", "a,b\x1A", {"a", "b"}},
        FieldCase{"CtrlZInsideIsACharacter",
                  "a\x1A"
                  "b,\x1A"
                  "c",
                  {"a\x1A"
                   "b",
                   "\x1A"
                   "c"}},
        FieldCase{"MarkersAreFields", "/,//,+,///", {"/", "//", "+", "///"}},
        // A name is decoded in place for its first 64 bytes; a longer one is read again.
        FieldCase{"LongerThanANameDecodedInPlace",
                  std::string(40, 'a') + "東京都庁前駅前広場口" + std::string(30, 'b') + ",c",
                  {std::string(40, 'a') + "東京都庁前駅前広場口" + std::string(30, 'b'), "c"}},
        FieldCase{"LongerThanABlockGivesRoomFor",
                  std::string(1500, 'x') + "駅,c",
                  {std::string(1500, 'x') + "駅", "c"}},
        FieldCase{"ACharacterAcrossTheInPlaceBound",
                  std::string(63, 'a') + "駅 ,c",
                  {std::string(63, 'a') + "駅", "c"}},
        FieldCase{"EndingAtTheInPlaceBound",
                  std::string(64, 'a') + "\r\n" + std::string(65, 'b'),
                  {std::string(64, 'a'), std::string(65, 'b')}}),
    testing::CaseName());

TEST(FieldReader, InvalidBytesBecomeReplacementCharacters) {
  FieldReader reader(
      "\x85\x40,a\x80"
      "b,\x82");
  EXPECT_EQ(AllFields(reader), (std::vector<std::string>{"\uFFFD", "a\u0080b", "\uFFFD"}));
}

// The fields are found on the file's bytes and decoded one by one: a lead byte that no trail byte
// follows stands alone before whatever ends its field, as it would in the file decoded whole.
TEST(FieldReader, LeadByteBeforeTheEndOfAFieldStandsAlone) {
  struct Case {
    std::string bytes;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"\x82,a", {"\uFFFD", "a"}},
      {"\x82\r\nb", {"\uFFFD", "b"}},
      {"\x82\rb", {"\uFFFD", "b"}},
      {"a\x82 \t,b", {"a\uFFFD", "b"}},
      {"\"\x82\",b", {"\uFFFD", "b"}},
      {"\"a\x82", {"a\uFFFD"}},
      {"\x82\"b,c", {"\uFFFD\"b", "c"}},
      {"a\x82\x1A", {"a\uFFFD"}},
      {"\x82\x1A,\x82\x40", {"\uFFFD\x1A", "\uFFFD"}},  // an undefined pair is one cell
      {"\x81\x40,\x81\x2C", {"\u3000", "\uFFFD"}},
  };
  for (const Case& c : cases) {
    for (const ReadAs as : {ReadAs::kText, ReadAs::kNames}) {
      FieldReader reader(c.bytes);
      EXPECT_EQ(AllFields(reader, as), c.fields) << ::testing::PrintToString(c.bytes);
    }
  }
}

TEST(FieldReader, ReadingPastTheEndIsAnError) {
  FieldReader reader("a\r\n");
  EXPECT_EQ(reader.ReadField(), "a");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadField().has_value());
  EXPECT_FALSE(reader.ReadField().has_value());
}

TEST(FieldReader, LinesOfFields) {
  FieldReader reader("a\r\nb\nc\rd,\r\n\r\n  e");
  std::vector<int32_t> lines;
  while (reader.ReadField()) {
    lines.push_back(reader.LineAt(reader.FieldStart()));
  }
  EXPECT_EQ(lines, (std::vector<int32_t>{1, 2, 3, 4, 6}));
}

// Every text the writer may write, written as fields of one line, reads back as it was; the
// others are the ones the grammar says do not.
TEST(DataFileGrammar, WrittenFieldsReadBack) {
  struct Case {
    std::string text;
    bool readsBack;
  };
  const std::vector<Case> cases = {
      {"本線", true},   {"", true},     {" 前後 ", true}, {"a,b", true},
      {"a\r\nb", true}, {"\ta", true},  {"a\"b", true},   {"\u3000駅\u3000", true},
      {"///", true},    {"+1", true},   {"/", false},     {"//", false},
      {"+", false},     {"\"a", false}, {" a\"", false},  {"a,\"b", false},
  };
  std::string line;
  std::vector<std::string> written;
  for (const Case& c : cases) {
    EXPECT_EQ(ReadsBackAsItself(c.text), c.readsBack) << c.text;
    if (c.readsBack) {
      if (!line.empty()) {
        line += kFieldSeparator;
      }
      AppendField(line, EncodeCp932(c.text));
      written.push_back(c.text);
    }
  }
  line += kRecordBreak;
  FieldReader reader(line);
  EXPECT_EQ(AllFields(reader), written);
}

}  // namespace
}  // namespace sorvela
