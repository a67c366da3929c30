// The data-file window and the file command, driven as a user would: walk the directories,
// pick or type a line file, press the load button.
#include "ui/windows/data_file_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "support/case_name.h"
#include "support/example_network.h"
#include "support/temp_dir.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overflow_window.h"

namespace sorvela {
namespace {

namespace fs = std::filesystem;
using testing::ClickRow;
using testing::LetEventsRun;
using testing::StandInWindow;
using testing::TempDir;
using testing::TypeText;
using RowList = std::vector<std::string>;

using testing::kExampleLandmarks;  // the set loaded at start
using testing::kExampleLines;
using testing::kExampleTransfers;

// The sets to choose from: one line, one transfer point, one landmark.
constexpr const char* kNewLines = "あおぞら鉄道,空港線,くうこう,まちなか,/\r\n";
constexpr const char* kNewTransfers =
    "あおぞら鉄道,空港線,まちなか,+,あおぞら鉄道,空港線,くうこう,/\r\n";
constexpr const char* kNewLandmarks = "空港,あおぞら鉄道,空港線,くうこう,/\r\n";

// Members are public: the steps of a table reach them.
//
//   <root>/start              the current directory: the old set, and line files in both cases
//   <root>/start/kansai       a complete new set, kansai.eki
//   <root>/start/kanto        a line file whose transfer file is missing
//   <root>/start/tohoku       a line file whose landmark file is missing
class DataFileWindowTest : public ::testing::Test {
 public:
  DataFileWindowTest() {
    for (const char* directory : {"start", "start/kansai", "start/kanto", "start/tohoku"}) {
      fs::create_directory(root.path() / directory);
    }
    root.WriteCp932("start/NUVA.EKI", kExampleLines);
    root.WriteCp932("start/NUVA.CHG", kExampleTransfers);
    root.WriteCp932("start/NUVA.LND", kExampleLandmarks);
    root.WriteCp932("start/kyushu.eki", kNewLines);
    root.WriteCp932("start/東京.Eki", kNewLines);
    root.WriteCp932("start/notes.txt", "");
    root.WriteCp932("start/kansai/kansai.eki", kNewLines);
    root.WriteCp932("start/kansai/kansai.CHG", kNewTransfers);
    root.WriteCp932("start/kansai/kansai.LND", kNewLandmarks);
    root.WriteCp932("start/kanto/kanto.EKI", kNewLines);
    root.WriteCp932("start/kanto/kanto.LND", kNewLandmarks);
    root.WriteCp932("start/tohoku/tohoku.eki", kNewLines);
    root.WriteCp932("start/tohoku/tohoku.CHG", kNewTransfers);
    previousDirectory = fs::current_path();
    fs::current_path(root.path() / "start");
    start = fs::current_path();  // as the lists see it, links resolved

    forms.endProgram = [] {};
    forms.mountedVolumes = [this] { return volumes; };
    forms.Form1.Show();
    LetEventsRun();
  }

  ~DataFileWindowTest() override {
    LetEventsRun();
    fs::current_path(previousDirectory);
  }

  // A directory below the root, or the root itself, as the lists write it.
  std::string Path(const char* below = "") const {
    return NormalDirectoryPath(below, start.parent_path().string());
  }

  // The file command of the main window.
  Form10& PressFile() {
    QTest::mouseClick(forms.Form1.Loaded()->Command6, Qt::LeftButton);
    LetEventsRun();
    return *forms.Form10.Loaded();
  }

  // A single click on the directory row whose entry is `path`.
  void ClickDirectory(const std::string& path) {
    DirListBox* list = forms.Form10.Loaded()->Dir1;
    for (int row = 0; row < list->ListCount(); ++row) {
      if (list->Entry(row) == path) {
        ClickRow(list, row);
        return;
      }
    }
    ADD_FAILURE() << "no row for " << path;
  }

  void ClickFile(const std::string& name) {
    FileListBox* list = forms.Form10.Loaded()->File1;
    const RowList rows = list->Rows();
    const auto row = std::find(rows.begin(), rows.end(), name);
    ASSERT_NE(row, rows.end()) << name;
    ClickRow(list, static_cast<int>(row - rows.begin()));
  }

  void PressLoad() {
    QTest::mouseClick(forms.Form10.Loaded()->Command1, Qt::LeftButton);
    LetEventsRun();
  }

  void OpenStandIns(const std::vector<FormSlotBase*>& windows) {
    for (FormSlotBase* slot : windows) {
      slot->AdoptStandIn(new StandInWindow(*program, forms));
      slot->Window()->show();
    }
  }

  TempDir root;
  fs::path start;
  fs::path previousDirectory;
  std::vector<std::string> volumes{"/"};
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
};

// A double click on a row as the window system delivers it: press, release, press, double
// click, release, quickly one after the other at one place.
void DoubleClickRow(ListBox* list, int row) {
  QWidget* target = list->viewport();
  const QPointF at = list->visualItemRect(list->item(row)).center();
  const QPointF global = target->mapToGlobal(at);
  QTest::lastMouseTimestamp += 1000;
  const struct {
    QEvent::Type type;
    Qt::MouseButtons held;
    int after;
  } events[] = {{QEvent::MouseButtonPress, Qt::LeftButton, 0},
                {QEvent::MouseButtonRelease, Qt::NoButton, 40},
                {QEvent::MouseButtonPress, Qt::LeftButton, 80},
                {QEvent::MouseButtonDblClick, Qt::LeftButton, 80},
                {QEvent::MouseButtonRelease, Qt::NoButton, 120}};
  for (const auto& e : events) {
    QMouseEvent event(e.type, at, global, Qt::LeftButton, e.held, Qt::NoModifier);
    event.setTimestamp(static_cast<ulong>(QTest::lastMouseTimestamp + e.after));
    QApplication::sendEvent(target, &event);
  }
  QTest::lastMouseTimestamp += 1000;
}

// Closes every message box that comes up, keeping what each one said.
class MessageBoxes {
 public:
  MessageBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                        box->buttons().size()});
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start(5);
  }

  struct Said {
    std::string title;
    std::string text;
    QMessageBox::Icon icon;
    qsizetype buttons;
  };
  std::vector<Said> said;

 private:
  QTimer timer_;
};

TEST_F(DataFileWindowTest, OpensOnTheCurrentDirectoryWithItsLineFiles) {
  ASSERT_EQ(program->network.LineCount, 3);
  Form10& window = PressFile();

  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.windowTitle().toStdString(), "データファイル");
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.Command1->text().toStdString(), "ﾛｰﾄﾞ");
  EXPECT_EQ(window.Text1->Text(), "");
  EXPECT_EQ(window.Text1->palette().color(QPalette::Base), QColor(192, 255, 255));

  EXPECT_EQ(window.Drive1->Drive(), "/");
  EXPECT_EQ(window.Dir1->Path(), start.string());
  EXPECT_EQ(window.Dir1->Entry(window.Dir1->ListIndex()), start.string());
  EXPECT_EQ(window.Dir1->Entry(window.Dir1->ListIndex() + 1), Path("start/kansai"));
  EXPECT_EQ(window.Dir1->Entry(window.Dir1->ListCount() - 1), Path("start/tohoku"));
  EXPECT_EQ(window.File1->Pattern(), "*.eki");
  EXPECT_EQ(window.File1->Rows(), (RowList{"kyushu.eki", "NUVA.EKI", "東京.Eki"}));
}

TEST_F(DataFileWindowTest, ASingleClickOpensADirectoryAndTheFilesFollow) {
  struct Step {
    std::string what;
    std::function<void(DataFileWindowTest&)> act;
    std::string path;
    RowList files;
  };
  const std::vector<Step> steps = {
      {"into a subdirectory",
       [](DataFileWindowTest& t) { t.ClickDirectory(t.Path("start/kanto")); },
       Path("start/kanto"),
       {"kanto.EKI"}},
      {"up to an ancestor", [](DataFileWindowTest& t) { t.ClickDirectory(t.Path()); }, Path(), {}},
      {"down again",
       [](DataFileWindowTest& t) { t.ClickDirectory(t.Path("start")); },
       Path("start"),
       {"kyushu.eki", "NUVA.EKI", "東京.Eki"}},
      {"a double click opens one directory",
       [](DataFileWindowTest& t) {
         DirListBox* list = t.forms.Form10.Loaded()->Dir1;
         DoubleClickRow(list, list->ListIndex() + 2);  // kanto, below kansai
       },
       Path("start/kanto"),
       {"kanto.EKI"}},
      {"by the keyboard: up opens the parent",
       [](DataFileWindowTest& t) { QTest::keyClick(t.forms.Form10.Loaded()->Dir1, Qt::Key_Up); },
       Path("start"),
       {"kyushu.eki", "NUVA.EKI", "東京.Eki"}},
  };
  // Once kanto is open, its subdirectory comes on the row where kanto was.
  fs::create_directory(start / "kanto" / "archive");
  Form10& window = PressFile();
  int changes = 0;
  QObject::connect(window.Dir1, &DirListBox::Change, [&] { ++changes; });
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = changes;
    step.act(*this);
    EXPECT_EQ(window.Dir1->Path(), step.path);
    EXPECT_EQ(window.Dir1->Entry(window.Dir1->ListIndex()), step.path);
    EXPECT_EQ(window.File1->Path(), step.path);
    EXPECT_EQ(window.File1->Rows(), step.files);
    EXPECT_EQ(changes, before + 1);
  }
}

TEST_F(DataFileWindowTest, ClickingAFileWritesItsNameWithoutTheDirectory) {
  Form10& window = PressFile();
  ClickFile("東京.Eki");
  EXPECT_EQ(window.Text1->Text(), "東京.Eki");
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  EXPECT_EQ(window.Text1->Text(), "kansai.eki");
}

TEST_F(DataFileWindowTest, ADirectoryThatCannotBeListedStaysClosed) {
  Form10& window = PressFile();
  fs::remove_all(start / "kanto");  // gone after the list was made
  MessageBoxes boxes;
  ClickDirectory(Path("start/kanto"));
  EXPECT_EQ(window.Dir1->Path(), start.string());
  EXPECT_EQ(window.Dir1->Entry(window.Dir1->ListIndex()), start.string());
  EXPECT_EQ(window.File1->Rows(), (RowList{"kyushu.eki", "NUVA.EKI", "東京.Eki"}));
  EXPECT_TRUE(boxes.said.empty());
}

TEST_F(DataFileWindowTest, LoadingAnotherSetReplacesTheNetworkAndClosesItsWindows) {
  program->query.Multiplicity = 4;
  program->endpoints.PickState = 2;
  program->endpoints.OriginLine[1] = 3;
  program->endpoints.OriginStation[1] = 2;
  Form1& main = *forms.Form1.Loaded();
  const int16_t scrollValue = main.VScroll1->Value();
  PressFile();
  // Opened while the data-file window is open.
  OpenStandIns({&forms.Form2, &forms.Form3, &forms.Form4, &forms.Form6});
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  PressLoad();

  const Network& network = program->network;
  EXPECT_EQ(network.LineCount, 1);
  EXPECT_EQ(network.XferPointCount, 1);
  EXPECT_EQ(network.LandmarkCount, 1);
  EXPECT_EQ(network.Lines[1].LineName, "空港線");
  EXPECT_EQ(network.Lines[1].XferPoint[2], 1);
  EXPECT_EQ(network.Landmarks[1].AccessStationIndex[1], 1);
  EXPECT_EQ(network.Lines[2].OperatorName, "");

  EXPECT_FALSE(forms.Form2.IsLoaded());
  EXPECT_FALSE(forms.Form3.IsLoaded());
  EXPECT_FALSE(forms.Form10.IsLoaded());
  EXPECT_TRUE(forms.Form4.IsLoaded());
  EXPECT_TRUE(forms.Form6.IsLoaded());
  EXPECT_FALSE(forms.Form7.IsLoaded());
  EXPECT_TRUE(forms.Form1.IsLoaded());

  EXPECT_EQ(program->query.Multiplicity, 4);
  EXPECT_EQ(main.VScroll1->Value(), scrollValue);
  EXPECT_EQ(main.Text1->Text(), "1");
  EXPECT_EQ(program->endpoints.PickState, 2);
  EXPECT_EQ(program->endpoints.OriginLine[1], 3);
  EXPECT_EQ(program->endpoints.OriginStation[1], 2);
}

// What the window said in its message boxes, caught without showing them.
struct Said {
  std::string title;
  std::string text;
};

class CaughtMessages {
 public:
  explicit CaughtMessages(Forms& forms) {
    forms.messageBox = [this](std::string_view text, std::string_view title) {
      said.push_back({std::string(title), std::string(text)});
    };
  }
  std::vector<Said> said;
};

struct FailedLoadCase {
  const char* name;
  const char* directory;  // below the root, clicked open first
  // Makes what the name leads to, in that directory; may be empty.
  std::function<void(const fs::path&)> prepare;
  const char* typed;    // typed into the text box; "" leaves it empty
  const char* boxFile;  // the file the message names, in that directory; nullptr: none
  const char* boxSays;  // what the message says after the file's path
};

// `directory` as an import leaves it in the midst of switching the set `base`: the old set, the
// new line file's part and the journal naming it, the directory flock()ed as the import holds
// it, for the rest of this test run.
void HoldSwitchUnderWay(const fs::path& directory, const std::string& base) {
  for (const char* extension : {".eki", ".CHG", ".LND"}) {
    std::ofstream(directory / (base + extension)) << "a,b,c,/\r\n";
  }
  std::ofstream(directory / ("." + base + ".eki.part-Ab12Cd")) << "a,b,d,/\r\n";
  std::ofstream(directory / ("." + base + ".journal"))
      << "." << base << ".eki.part-Ab12Cd\t" << base << ".eki\n";
  const int import = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(import, LOCK_EX), 0);
}

void PrintTo(const FailedLoadCase& c, std::ostream* out) {
  *out << c.name;
}

class FailedLoadTest : public DataFileWindowTest,
                       public ::testing::WithParamInterface<FailedLoadCase> {};

// A set that fails to load is told in a message box that names the file, and nothing is lost:
// the network, the endpoints and the open windows stay as they were, and the window keeps its
// name so it can be put right (regression: it closed as after a success, the network emptied).
TEST_P(FailedLoadTest, SaysWhyAndKeepsTheNetworkAndTheWindow) {
  const FailedLoadCase& c = GetParam();
  program->endpoints.PickState = 1;
  program->endpoints.OriginLine[1] = 2;
  program->endpoints.OriginStation[1] = 3;
  Form10& window = PressFile();
  OpenStandIns({&forms.Form2, &forms.Form3, &forms.Form6});
  ClickDirectory(Path(c.directory));
  if (c.prepare) {
    c.prepare(Path(c.directory));
  }
  TypeText(window.Text1, QString::fromUtf8(c.typed));
  CaughtMessages boxes(forms);
  PressLoad();

  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].title, "エラー");
  const std::string file = c.boxFile[0] == '/' ? std::string(c.boxFile)
                                               : (fs::path(Path(c.directory)) / c.boxFile).string();
  EXPECT_EQ(boxes.said[0].text, std::string(c.boxFile[0] == '\0' ? "" : file) + c.boxSays);

  const Network& network = program->network;
  EXPECT_EQ(network.LineCount, 3);
  EXPECT_EQ(network.XferPointCount, 2);
  EXPECT_EQ(network.LandmarkCount, 2);
  EXPECT_EQ(network.Lines[1].LineName, "本線");
  EXPECT_EQ(network.Lines[3].StationName[2], "みなと");
  EXPECT_EQ(network.Lines[1].XferPoint[3], 1);
  EXPECT_EQ(network.Landmarks[2].AccessCount, 2);
  EXPECT_EQ(program->endpoints.PickState, 1);
  EXPECT_EQ(program->endpoints.OriginLine[1], 2);
  EXPECT_EQ(program->endpoints.OriginStation[1], 3);
  ASSERT_TRUE(forms.Form10.IsLoaded());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), QString::fromUtf8(c.typed));
  EXPECT_EQ(window.Dir1->Path(), Path(c.directory));
  EXPECT_TRUE(forms.Form2.IsLoaded());
  EXPECT_TRUE(forms.Form3.IsLoaded());
  EXPECT_TRUE(forms.Form6.IsLoaded());
  EXPECT_FALSE(forms.Form7.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, FailedLoadTest,
    ::testing::Values(
        FailedLoadCase{"EmptyTextBox", "start", {}, "", "", "ファイル名がありません。"},
        FailedLoadCase{"ATypo", "start", {}, "kyushuu.eki", "kyushuu.eki", " が見つかりません。"},
        FailedLoadCase{"JapaneseNameWithoutItsOtherFiles",
                       "start",
                       {},
                       "東京.Eki",
                       "東京.CHG",
                       " が見つかりません。"},
        FailedLoadCase{
            "NoTransferFile", "start/kanto", {}, "kanto.EKI", "kanto.CHG", " が見つかりません。"},
        FailedLoadCase{"NoLandmarkFile",
                       "start/tohoku",
                       {},
                       "tohoku.eki",
                       "tohoku.LND",
                       " が見つかりません。"},
        FailedLoadCase{
            "LineFileCutInsideARecord", "start",
            [](const fs::path& d) { std::ofstream(d / "cut.eki") << "a,b,c,/\r\na,b,c,/\r\na"; },
            "cut.eki", "cut.eki", " は 3 行目のレコードの途中で終わっています。"},
        FailedLoadCase{"AFifoTyped", "start",
                       [](const fs::path& d) { mkfifo((d / "fifo.eki").c_str(), 0600); },
                       "fifo.eki", "fifo.eki", " は通常のファイルではありません。"},
        FailedLoadCase{"DevZeroTyped",
                       "start",
                       {},
                       "/dev/zero",
                       "/dev/zero",
                       " は通常のファイルではありません。"},
        FailedLoadCase{"ADirectoryTyped", "start", {}, "kansai", "kansai", " はディレクトリです。"},
        FailedLoadCase{"ASetAnImportIsSwitching", "start",
                       [](const fs::path& d) { HoldSwitchUnderWay(d, "sw"); }, "sw.eki", "sw.eki",
                       " の一式は置き換えの途中のため読み込みませんでした。"}),
    testing::CaseName());

// The message of a failed load is a real message box: exclamation icon, one OK button.
TEST_F(DataFileWindowTest, EnterInTheBoxOrAListLoadsAsLoadDoes) {
  for (const char* control : {"Text1", "File1", "Dir1"}) {
    SCOPED_TRACE(control);
    program->network.Lines[1].LineName = "before";
    Form10& window = PressFile();
    ClickDirectory(Path("start/kansai"));
    ClickFile("kansai.eki");
    QWidget* focused = std::string(control) == "Text1"   ? static_cast<QWidget*>(window.Text1)
                       : std::string(control) == "File1" ? static_cast<QWidget*>(window.File1)
                                                         : static_cast<QWidget*>(window.Dir1);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
    LetEventsRun();
    EXPECT_FALSE(forms.Form10.IsLoaded());
    EXPECT_EQ(program->network.Lines[1].LineName, "空港線");
  }
}

// The conditions name stations by their numbers in the set they were made on.
TEST_F(DataFileWindowTest, LoadingAnotherSetClearsTheConditions) {
  program->query.conditions.via.push_back(ConditionPlace::Station(1, 1));
  program->query.conditions.distinct = true;
  forms.Conditions.Show();
  PressFile();
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  PressLoad();
  EXPECT_FALSE(program->query.conditions.Any());
  ASSERT_NE(forms.Conditions.Loaded(), nullptr);
  EXPECT_EQ(forms.Conditions.Loaded()->List1->ListCount(), 0);
  EXPECT_TRUE(forms.Conditions.Loaded()->Option4->Value());
}

// The chosen set's timetable replaces the one open: a set without one has none, a broken one
// leaves the new network loaded and says once why.
struct TimetableCase {
  const char* name;
  std::function<void(const fs::path& file)> make;  // puts kansai.TTB in place, or nothing
  bool hasTimetable;
  const char* said;  // what the one message box says after the file's path; null: none
};

class DataFileTimetable : public DataFileWindowTest,
                          public ::testing::WithParamInterface<TimetableCase> {};

TEST_P(DataFileTimetable, ReplacesTheOpenTimetable) {
  const TimetableCase& c = GetParam();
  const fs::path file = start / "kansai" / "kansai.TTB";
  c.make(file);
  forms.timetable.emplace();
  PressFile();
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  MessageBoxes boxes;
  PressLoad();
  EXPECT_EQ(program->network.LineCount, 1);
  EXPECT_FALSE(forms.Form10.IsLoaded());
  EXPECT_EQ(forms.timetable.has_value(), c.hasTimetable);
  if (c.said == nullptr) {
    EXPECT_TRUE(boxes.said.empty());
    return;
  }
  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].title, "エラー");
  EXPECT_EQ(boxes.said[0].text.rfind(file.string() + c.said, 0), 0u) << boxes.said[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DataFileTimetable,
    ::testing::Values(
        TimetableCase{"None", [](const fs::path&) {}, false, nullptr},
        TimetableCase{"TheSamples",
                      [](const fs::path& file) {
                        fs::copy_file(
                            fs::path(std::getenv("SORVELA_SOURCE_DIR")) / "data/sample/NUVA.TTB",
                            file);
                      },
                      true, nullptr},
        TimetableCase{"Foreign",
                      [](const fs::path& file) { std::ofstream(file) << "not a timetable"; }, false,
                      " は時刻表として読めません（"},
        TimetableCase{"ADirectory", [](const fs::path& file) { fs::create_directory(file); }, false,
                      " はディレクトリです。"}),
    testing::CaseName());

// The chosen set's reading file: taken when it reads, else refused with one message box, the
// set loaded and its names matched as they are written.
TEST_F(DataFileWindowTest, ARefusedReadingFileIsSaidOnceAndTheSetLoads) {
  const fs::path file = start / "kansai" / "kansai.RDG";
  std::ofstream(file) << "sorvela name readings 1\nabc\tあ";  // the last line cut
  PressFile();
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  MessageBoxes boxes;
  PressLoad();
  EXPECT_EQ(program->network.LineCount, 1);
  EXPECT_TRUE(program->network.nameReadings.readings.empty());
  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].title, "エラー");
  EXPECT_EQ(boxes.said[0].text, file.string() + " は名前の読みとして読めません。");
}

TEST_F(DataFileWindowTest, AFailedLoadSaysSoInAMessageBox) {
  Form10& window = PressFile();
  TypeText(window.Text1, "none.eki");
  MessageBoxes boxes;
  PressLoad();
  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].title, "エラー");
  EXPECT_EQ(boxes.said[0].text, (start / "none.eki").string() + " が見つかりません。");
  EXPECT_EQ(boxes.said[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes.said[0].buttons, 1);
  EXPECT_TRUE(forms.Form10.IsLoaded());
}

// File and directory names are the file system's bytes, which need not be UTF-8: such a name
// shows U+FFFD in its row, and picking the row loads the real file (regression: the name went
// through the text box as U+FFFD, the open failed and the network was gone).
TEST_F(DataFileWindowTest, NamesThatAreNoUtf8ShowAsSuchAndLoadTheRealFile) {
  const std::string file = "\x89\x77.eki";   // 駅 in code page 932
  const std::string directory = "\x8E\x84";  // 私
  fs::create_directory(start / directory);
  for (const fs::path& in : {start, start / directory}) {
    root.WriteCp932((in / file).lexically_relative(root.path()).string(), kNewLines);
    root.WriteCp932((in / "\x89\x77.CHG").lexically_relative(root.path()).string(), kNewTransfers);
    root.WriteCp932((in / "\x89\x77.LND").lexically_relative(root.path()).string(), kNewLandmarks);
  }
  Form10& window = PressFile();
  EXPECT_EQ(window.File1->Rows(), (RowList{"kyushu.eki", "NUVA.EKI", "\uFFFDw.eki", "東京.Eki"}));
  ClickFile("\uFFFDw.eki");
  EXPECT_EQ(window.Text1->Text(), "\uFFFDw.eki");
  CaughtMessages boxes(forms);
  PressLoad();
  EXPECT_TRUE(boxes.said.empty());
  EXPECT_EQ(program->network.LineCount, 1);
  EXPECT_EQ(program->network.XferPointCount, 1);
  EXPECT_EQ(program->network.LandmarkCount, 1);
  EXPECT_FALSE(forms.Form10.IsLoaded());

  // Into the directory by its row, then the file typed as its row shows it.
  Form10& again = PressFile();
  program->network.LineCount = 0;
  const std::string inside = (start / directory).string();
  ClickDirectory(inside);
  EXPECT_EQ(again.Dir1->Path(), inside);
  EXPECT_EQ(again.Dir1->Item(again.Dir1->ListIndex()), "\uFFFD\uFFFD");
  TypeText(again.Text1, QString::fromUtf8("\uFFFDw.eki"));
  PressLoad();
  EXPECT_TRUE(boxes.said.empty());
  EXPECT_EQ(program->network.LineCount, 1);
  EXPECT_FALSE(forms.Form10.IsLoaded());
}

// 200 lines in the line file and a transfer point with 11 branches.
std::string FullLineFile() {
  std::string text;
  for (int line = 1; line <= 200; ++line) {
    text += "社,線" + std::to_string(line) + ",駅,/\r\n";
  }
  return text;
}

std::string ElevenBranches() {
  std::string text;
  for (int branch = 1; branch <= 11; ++branch) {
    text += "社,線" + std::to_string(branch) + ",駅" + (branch < 11 ? ",+," : ",/\r\n");
  }
  return text;
}

// The capacity messages come in their own window as they happen; a set that then stops on a
// value with no room is not loaded, and the message box says where.
TEST_F(DataFileWindowTest, CapacityMessagesDuringTheLoadLeaveTheLastOneShown) {
  root.WriteCp932("start/full.eki", FullLineFile());
  root.WriteCp932("start/full.CHG", ElevenBranches());
  root.WriteCp932("start/full.LND", kNewLandmarks);
  Form10& window = PressFile();
  ClickFile("full.eki");
  EXPECT_EQ(window.Text1->Text(), "full.eki");
  CaughtMessages boxes(forms);
  PressLoad();

  ASSERT_TRUE(forms.Form7.IsLoaded());
  EXPECT_TRUE(forms.Form7.Loaded()->isVisible());
  EXPECT_EQ(forms.Form7->Label1->Caption(), " 1駅分岐数ｵｰﾊﾞｰ ");
  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].text,
            (start / "full.CHG").string() + " は 1 行目で表の容量を超えています。");
  EXPECT_TRUE(forms.Form10.IsLoaded());
  EXPECT_EQ(program->network.LineCount, 3);
  EXPECT_EQ(program->network.XferPointCount, 2);
  EXPECT_EQ(program->network.LandmarkCount, 2);
}

// A set that exactly fills a table shows its message and loads.
TEST_F(DataFileWindowTest, AFullTableShowsItsMessageAndTheSetLoads) {
  root.WriteCp932("start/full.eki", FullLineFile());
  root.WriteCp932("start/full.CHG", kNewTransfers);
  root.WriteCp932("start/full.LND", kNewLandmarks);
  PressFile();
  ClickFile("full.eki");
  CaughtMessages boxes(forms);
  PressLoad();
  ASSERT_TRUE(forms.Form7.IsLoaded());
  EXPECT_EQ(forms.Form7->Label1->Caption(), " 鉄道数ｵｰﾊﾞｰ ");
  EXPECT_TRUE(boxes.said.empty());
  EXPECT_FALSE(forms.Form10.IsLoaded());
  EXPECT_EQ(program->network.LineCount, 200);
  EXPECT_EQ(program->network.XferPointCount, 1);
  EXPECT_EQ(program->network.LandmarkCount, 1);
}

TEST_F(DataFileWindowTest, TheFileCommandClosesTheOthersAndKeepsAnOpenWindowAsItIs) {
  const std::vector<FormSlotBase*> others = {&forms.Form2, &forms.Form3, &forms.Form4,
                                             &forms.Form5, &forms.Form6, &forms.Form7,
                                             &forms.Form8, &forms.Form9};
  OpenStandIns(others);
  Form10& first = PressFile();
  for (FormSlotBase* slot : others) {
    EXPECT_FALSE(slot->IsLoaded());
  }
  ClickDirectory(Path("start/kansai"));
  ClickFile("kansai.eki");
  TypeText(first.Text1, "x");

  OpenStandIns(others);
  Form10& again = PressFile();
  for (FormSlotBase* slot : others) {
    EXPECT_FALSE(slot->IsLoaded());
  }
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.isVisible());
  EXPECT_EQ(again.Text1->Text(), "kansai.ekix");
  EXPECT_EQ(again.Dir1->Path(), Path("start/kansai"));
  EXPECT_EQ(again.File1->FileName(), "kansai.eki");
  EXPECT_TRUE(forms.Form1.IsLoaded());
}

TEST_F(DataFileWindowTest, ChoosingAVolumeOpensItsRoot) {
  fs::create_directory(root.path() / "usb");
  root.WriteCp932("usb/usb.EKI", kNewLines);
  volumes = {"/", Path(), Path("usb")};
  Form10& window = PressFile();
  EXPECT_EQ(window.Drive1->Drive(), Path());  // the volume of the current directory
  MessageBoxes boxes;
  QTest::keyClick(window.Drive1, Qt::Key_Down);
  EXPECT_EQ(window.Drive1->Drive(), Path("usb"));
  EXPECT_EQ(window.Dir1->Path(), Path("usb"));
  EXPECT_EQ(window.File1->Rows(), RowList{"usb.EKI"});
  EXPECT_TRUE(boxes.said.empty());
}

TEST_F(DataFileWindowTest, AVolumeThatIsNotReadySaysSoAndGoesBackToTheVolumeOfTheDirectory) {
  volumes = {"/", Path(), Path("gone")};
  Form10& window = PressFile();
  ClickDirectory(Path("start/kansai"));
  MessageBoxes boxes;
  QTest::keyClick(window.Drive1, Qt::Key_Down);

  ASSERT_EQ(boxes.said.size(), 1u);
  EXPECT_EQ(boxes.said[0].title, "エラー");
  EXPECT_EQ(boxes.said[0].text, "ﾄﾞﾗｲﾌﾞが用意されていません");
  EXPECT_EQ(boxes.said[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes.said[0].buttons, 1);
  EXPECT_EQ(window.Drive1->Drive(), Path());
  EXPECT_EQ(window.Dir1->Path(), Path());
  EXPECT_TRUE(window.File1->Rows().empty());
}

// Going back needs the old volume's root; when that cannot be listed either, it says so once
// more and stays where it is.
TEST_F(DataFileWindowTest, WhenTheOldVolumeIsNotReadyEitherItSaysSoTwiceAndStops) {
  volumes = {Path("gone"), Path("start")};
  Form10& window = PressFile();
  ASSERT_EQ(window.Drive1->Drive(), Path("start"));
  fs::remove_all(start);  // the current directory, and the root of its volume
  MessageBoxes boxes;
  QTest::keyClick(window.Drive1, Qt::Key_Up);

  EXPECT_EQ(boxes.said.size(), 2u);
  EXPECT_EQ(window.Drive1->Drive(), Path("start"));
  EXPECT_EQ(window.Dir1->Path(), Path("start"));
}

}  // namespace
}  // namespace sorvela
