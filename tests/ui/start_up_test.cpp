// Starting the program with its own start-up load, in a directory with the sample network, with
// no network, and with a set that fills the tables.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "support/temp_dir.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overflow_window.h"

namespace sorvela {
namespace {

using testing::InDirectory;
using testing::LetEventsRun;
using testing::TempDir;

// Exactly as many lines as the table holds, then a transfer point with one branch too many.
void WriteFullLinesAndElevenBranches(const TempDir& directory) {
  std::string lines;
  for (int l = 1; l <= 200; ++l) {
    const std::string n = std::to_string(l);
    lines += "試験鉄道,線" + n + ",駅" + n + "甲,駅" + n + "乙,/\r\n";
  }
  directory.WriteCp932("NUVA.EKI", lines);
  std::string point;
  for (int l = 1; l <= 11; ++l) {
    const std::string n = std::to_string(l);
    point += "試験鉄道,線" + n + ",駅" + n + "甲," + (l < 11 ? "+," : "/\r\n");
  }
  directory.WriteCp932("NUVA.CHG", point);
  directory.WriteCp932("NUVA.LND", "公園,試験鉄道,線1,駅1甲,/\r\n");
}

struct StartUpCase {
  const char* what;
  // Fills the temporary directory; returns the directory to start in.
  std::function<std::filesystem::path(const TempDir&)> prepare;
  int16_t lineCount;
  int16_t xferPointCount;
  int16_t landmarkCount;
  std::optional<std::string> message;  // the one overflow message left showing
  // The message box: the file it names, in the directory started in, and what it says of it.
  const char* boxFile = nullptr;
  const char* boxSays = nullptr;
  bool hasTimetable = false;  // the set's NUVA.TTB read
};

struct SaidInABox {
  std::string prompt;
  std::string title;
  bool mainWindowShown;  // when the box came up
};

// A failure that stops the start-up is told in a message box before the main window opens;
// capacities keep their own window, and the main window opens in every case with what was
// loaded.
TEST(StartUp, LoadsTheNetworkOfTheCurrentDirectoryAndOpensTheMainWindow) {
  const std::vector<StartUpCase> cases = {
      {"the sample network",
       [](const TempDir&) { return std::filesystem::path(SORVELA_SAMPLE_DIR); }, 15, 28, 22,
       std::nullopt, nullptr, nullptr, true},
      {"a whole set beside a file that is no timetable",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", "試験鉄道,線1,駅1,駅2,/\r\n");
         d.WriteCp932("NUVA.CHG", "");
         d.WriteCp932("NUVA.LND", "");
         d.WriteBytes("NUVA.TTB", "garbage");
         return d.path();
       },
       1, 0, 0, std::nullopt, "NUVA.TTB",
       " は時刻表として読めません（it is not a timetable file）。"},
      {"no line file", [](const TempDir& d) { return d.path(); }, 0, 0, 0, std::nullopt, "NUVA.EKI",
       " が見つかりません。"},
      {"a FIFO for the line file",
       [](const TempDir& d) {
         mkfifo((d.path() / "NUVA.EKI").c_str(), 0600);
         return d.path();
       },
       0, 0, 0, std::nullopt, "NUVA.EKI", " は通常のファイルではありません。"},
      {"a line file cut inside a record",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", "試験鉄道,線1,駅1,/\r\n試験鉄道");
         return d.path();
       },
       0, 0, 0, std::nullopt, "NUVA.EKI", " は 2 行目のレコードの途中で終わっています。"},
      {"no transfer file",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", "試験鉄道,線1,駅1,/\r\n");
         d.WriteCp932("NUVA.LND", "公園,試験鉄道,線1,駅1,/\r\n");
         return d.path();
       },
       1, 0, 0, std::nullopt, "NUVA.CHG", " が見つかりません。"},
      {"200 lines and an 11-branch transfer point",
       [](const TempDir& d) {
         WriteFullLinesAndElevenBranches(d);
         return d.path();
       },
       200, 0, 0, " 1駅分岐数ｵｰﾊﾞｰ "},
  };
  for (const StartUpCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir scratch;
    const InDirectory there(c.prepare(scratch));
    auto program = std::make_unique<Program>();
    Forms forms(*program);
    forms.endProgram = [] {};
    std::vector<SaidInABox> boxes;
    forms.messageBox = [&](std::string_view prompt, std::string_view title) {
      boxes.push_back({std::string(prompt), std::string(title),
                       forms.Form1.IsLoaded() && forms.Form1.Window()->isVisible()});
    };

    Form1& main = forms.Form1.Show();
    LetEventsRun();

    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(program->network.LineCount, c.lineCount);
    EXPECT_EQ(program->network.XferPointCount, c.xferPointCount);
    EXPECT_EQ(program->network.LandmarkCount, c.landmarkCount);
    EXPECT_EQ(forms.timetable.has_value(), c.hasTimetable);
    int messagesShown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<Form7*>(window) != nullptr && window->isVisible())
        ++messagesShown;
    }
    if (c.message) {
      ASSERT_TRUE(forms.Form7.IsLoaded()) << "the first display closed the message";
      EXPECT_EQ(messagesShown, 1);
      EXPECT_EQ(forms.Form7.Loaded()->Label1->Caption(), *c.message);
    } else {
      EXPECT_FALSE(forms.Form7.IsLoaded());
      EXPECT_EQ(messagesShown, 0);
    }
    if (c.boxFile == nullptr) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, (std::filesystem::current_path() / c.boxFile).string() + c.boxSays);
    EXPECT_EQ(boxes[0].title, "エラー");
    EXPECT_FALSE(boxes[0].mainWindowShown);
  }
}

// The lines of the sample are stored in file order and linked to their transfer points.
TEST(StartUp, TheSampleNetworkIsLinked) {
  const testing::StartedProgram started(SORVELA_SAMPLE_DIR);
  const Network& network = started.program->network;
  ASSERT_EQ(network.LineCount, 15);
  EXPECT_EQ(network.Lines[1].LineName, "瑞波環状線");
  EXPECT_EQ(network.Lines[1].IsLoop, 1);
  EXPECT_EQ(network.Lines[15].LineName, "岬線");
  EXPECT_EQ(network.Lines[15].StationCount, 6);
  // 瑞波 is the hub: six branches, the last at the private railway's 汐風瑞波 on 港町線.
  const int16_t hub = network.Lines[1].XferPoint[1];
  ASSERT_GT(hub, 0);
  EXPECT_EQ(network.XferPoints[hub].BranchCount, 6);
  EXPECT_EQ(network.Lines[14].XferPoint[1], hub);
  // 瑞波城 is reached from five stations; the third is 大手門 on 楓線 (line 6, station 5).
  EXPECT_EQ(network.Landmarks[1].AccessCount, 5);
  EXPECT_EQ(network.Landmarks[1].AccessLineIndex[3], 6);
  EXPECT_EQ(network.Landmarks[1].AccessStationIndex[3], 5);
}

}  // namespace
}  // namespace sorvela
