// Names written for the data files read back exactly through the program's own field reader.
#include "import/name_writing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/cp932_decoder.h"
#include "core/network/field_reader.h"

namespace sorvela {
namespace {

struct NameCase {
  const char* name;
  const char* field;  // the field as written, decoded
  const char* text;   // what the reader reads back
  std::vector<std::string> replaced;
  bool spacesChanged = false;
  bool controlsDropped = false;
};

class WritesNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(WritesNames, SoThatTheFieldReaderReadsThemBack) {
  const NameCase& c = GetParam();
  NameWriter writer;
  ASSERT_TRUE(writer.Ready());
  const WritableName& written = writer.Write(c.name);
  EXPECT_EQ(DecodeCp932(written.field), c.field);
  EXPECT_EQ(written.text, c.text);
  EXPECT_EQ(written.replaced, c.replaced);
  EXPECT_EQ(written.spacesChanged, c.spacesChanged);
  EXPECT_EQ(written.controlsDropped, c.controlsDropped);
  // Between two other fields, as on a line of the line file.
  FieldReader reader("a," + written.field + ",/\r\n");
  reader.ReadField();
  EXPECT_EQ(reader.ReadField(), std::optional<std::string_view>(written.text));
  EXPECT_EQ(reader.ReadField(), std::optional<std::string_view>("/"));
  EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Names, WritesNames,
    ::testing::Values(
        NameCase{"さくら", "さくら", "さくら", {}},
        NameCase{"Main St, North", "\"Main St, North\"", "Main St, North", {}},
        NameCase{" 前", "前", "前", {}, true}, NameCase{"前\t", "前", "前", {}, true},
        NameCase{"a\r\nb", "a b", "a b", {}, true},
        NameCase{"ISABEL LA  CATÓLICA", "ISABEL LA CATOLICA", "ISABEL LA CATOLICA", {"Ó→O"}, true},
        NameCase{"a\u3000b", "a\u3000b", "a\u3000b", {}},
        NameCase{"a\u3000 b", "a b", "a b", {}, true},
        NameCase{"He said \"hi\"", "He said \"hi\"", "He said \"hi\"", {}},
        NameCase{"\"Q\" Street", "\"”Q” Street\"", "”Q” Street", {}}, NameCase{"", "\"\"", "", {}},
        NameCase{"/", "／", "／", {}}, NameCase{"//", "／／", "／／", {}},
        NameCase{"+", "＋", "＋", {}}, NameCase{"///", "///", "///", {}},
        NameCase{"〜坂", "～坂", "～坂", {"〜→～"}}, NameCase{"Café", "Cafe", "Cafe", {"é→e"}},
        NameCase{"Cafe\u0301", "Cafe", "Cafe", {"é→e"}},
        NameCase{"Čaňa", "Cana", "Cana", {"Č→C", "ň→n"}},
        NameCase{"Gómez Farías", "Gomez Farias", "Gomez Farias", {"ó→o", "í→i"}},
        NameCase{"서울역", "seoul-yeog", "seoul-yeog", {"서울역→seoul-yeog"}},
        NameCase{"Москва Ελλάδα", "Москва Ελλαδα", "Москва Ελλαδα", {"ά→α"}},
        NameCase{"𠮷野", "〓野", "〓野", {"𠮷→〓"}},
        NameCase{"a\xFF"
                 "b",
                 "a〓b",
                 "a〓b",
                 {"\xEF\xBF\xBD→〓"}},
        NameCase{"①髙﨑", "①髙﨑", "①髙﨑", {}},
        // Control characters would act on a terminal that shows the name: they go.
        NameCase{"ctl\x01\x07\x1b[31mred", "ctl[31mred", "ctl[31mred", {}, false, true},
        NameCase{"a\x7F"
                 "b\u009Bc",
                 "abc",
                 "abc",
                 {},
                 false,
                 true},
        NameCase{"a\vb", "a b", "a b", {}, false, true}));

}  // namespace
}  // namespace sorvela
