// Names as the tables hold them: they keep any text whole, copies are independent, and the
// shared blocks their texts live in are given back and used again without mixing texts up.
#include "core/network/name.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sorvela {
namespace {

TEST(Name, KeepsAnyTextWhole) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"ASCII", "NUVA"},
      {"Japanese", "東京都庁前"},
      {"NUL bytes inside", std::string("a\0b\0", 4)},
      {"the longest a shared block takes", std::string(4096, 's')},
      {"one byte longer than a shared block takes", std::string(4097, 'l')},
      {"longer than a shared block takes", std::string(5000, 'x') + "駅"},
      {"the longest the length field holds", std::string(65534, 'f')},
      {"as long as the length field's reserved value", std::string(65535, 'r')},
      {"longer than the length field holds", std::string(70000, 'y') + "駅"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Name name = c.text;
    EXPECT_EQ(name.size(), c.text.size());
    EXPECT_EQ(name.empty(), c.text.empty());
    EXPECT_EQ(std::string_view(name), c.text);
    EXPECT_EQ(std::string(name), c.text);
    EXPECT_EQ(name, c.text);
    EXPECT_EQ(Name(name), c.text);
  }
}

TEST(Name, ReadsAndJoinsAsAString) {
  Name name = "新宿";
  EXPECT_TRUE(name == "新宿");
  EXPECT_TRUE("新宿" == name);
  EXPECT_FALSE(name != std::string("新宿"));
  EXPECT_NE(name, "新宿 ");
  EXPECT_EQ(std::string("駅 ") + name, "駅 新宿");
  EXPECT_EQ(name + "駅", "新宿駅");
  std::string text = "[";
  text += name;
  EXPECT_EQ(text, "[新宿");
  std::ostringstream out;
  out << name;
  EXPECT_EQ(out.str(), "新宿");
  name.clear();
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(name, "");
  EXPECT_EQ(name, Name{});
}

TEST(Name, CopiesAndMovesAreIndependent) {
  Name original = "原宿";
  Name copy = original;
  original = "渋谷";
  EXPECT_EQ(copy, "原宿");
  EXPECT_EQ(original, "渋谷");

  const Name& same = original;
  original = same;  // itself
  EXPECT_EQ(original, "渋谷");
  original = std::string_view(original).substr(3);  // a part of itself
  EXPECT_EQ(original, "谷");

  Name moved = std::move(copy);
  EXPECT_EQ(moved, "原宿");
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from name is empty
  moved = std::move(original);
  EXPECT_EQ(moved, "谷");
}

// Long texts live in blocks of their own: a copy has its own text, and each block is given back
// when its name lets go of it.
TEST(Name, LongTextsCopyIndependentlyAndAreGivenBack) {
  for (const std::size_t length : {std::size_t{5000}, std::size_t{70000}}) {
    SCOPED_TRACE(length);
    const std::size_t blocksBefore = Name::BlocksHeld();
    const std::string first(length, 'a');
    const std::string second = std::string(length - 1, 'b') + "c";
    Name original = first;
    Name copy = original;
    EXPECT_NE(copy.data(), original.data());
    original = second;
    EXPECT_EQ(copy, first);
    EXPECT_EQ(original, second);
    EXPECT_EQ(Name::BlocksHeld(), blocksBefore + 2);
    copy = original;
    original.clear();
    EXPECT_EQ(Name::BlocksHeld(), blocksBefore + 1);
    EXPECT_EQ(copy, second);
    copy = std::string_view(copy).substr(1);  // a part of itself
    EXPECT_EQ(copy, second.substr(1));
    Name moved = std::move(copy);
    EXPECT_EQ(moved, second.substr(1));
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(Name::BlocksHeld(), blocksBefore);
  }
}

// Many names given up in a mixed order, their blocks given back and used again: every name
// still holds its own text.
TEST(Name, BlocksGivenBackAndUsedAgainKeepEveryText) {
  const auto textOf = [](int i, int round) {
    return "駅" + std::to_string(i) + "の" + std::to_string(round) + std::string(i % 40, 'z');
  };
  std::vector<Name> names(60000);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      names[i] = textOf(static_cast<int>(i), round);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(names[i], textOf(static_cast<int>(i), round)) << i;
    }
    for (std::size_t i = static_cast<std::size_t>(round); i < names.size(); i += 3) {
      names[i].clear();
    }
  }
  names.clear();
}

// Names that filled several shared blocks, then all given up: every block is given back. A
// block counted the names of the blocks before it as its own, and so was never freed: each load
// of a full set kept a megabyte more.
TEST(Name, EveryBlockIsGivenBackWhenItsNamesAreGone) {
  const std::size_t blocksBefore = Name::BlocksHeld();
  for (int round = 0; round < 3; ++round) {
    std::vector<Name> names;
    for (int i = 0; i < 40000; ++i) {
      names.emplace_back("駅名" + std::to_string(i));
    }
    ASSERT_GT(Name::BlocksHeld(), blocksBefore + 2) << "the names fill several blocks";
    names.clear();
    // The block still being filled stays, to be used again.
    EXPECT_LE(Name::BlocksHeld(), blocksBefore + 1) << "round " << round;
  }
}

// A name written in place keeps what was written, whatever room it was given, and the room it
// did not use goes to the next name: written names take no more blocks than stored ones.
TEST(Name, WrittenInPlaceKeepsWhatWasWritten) {
  struct Case {
    const char* what;
    std::size_t room;
    std::string text;
  };
  const Case cases[] = {
      {"all the room used", 6, "東京"},
      {"some of the room used", 32, "東京"},
      {"nothing written", 8, ""},
      {"no room", 0, ""},
      {"short, in more room than a shared block takes", 5000, "駅"},
      {"long, in more room than a shared block takes", 6000, std::string(5000, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Name name = Name::Written(c.room, [&](char* place) {
      c.text.copy(place, c.text.size());
      return c.text.size();
    });
    EXPECT_EQ(name, c.text);
    EXPECT_EQ(name.empty(), c.text.empty());
  }

  const auto fill = [](bool written) {
    const std::size_t blocksBefore = Name::BlocksHeld();
    std::vector<Name> names;
    for (int i = 0; i < 20000; ++i) {
      const std::string text = "駅名" + std::to_string(i);
      names.push_back(written ? Name::Written(text.size() * 3 + 2,
                                              [&](char* place) {
                                                text.copy(place, text.size());
                                                return text.size();
                                              })
                              : Name(text));
      if (names.back() != text) {
        ADD_FAILURE() << text;
      }
    }
    return Name::BlocksHeld() - blocksBefore;
  };
  EXPECT_LE(fill(true), fill(false) + 1);
}

}  // namespace
}  // namespace sorvela
