// A start with --resume: which set it opens (the named, the remembered, the installed sample),
// what it remembers, and the data-file window that shows and remembers the open set.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/help/last_set.h"
#include "core/program.h"
#include "platform/user_state.h"
#include "support/example_network.h"
#include "support/temp_dir.h"
#include "ui/window_test_support.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/resume.h"

namespace sorvela {
namespace {

namespace fs = std::filesystem;
using testing::LetEventsRun;
using testing::TempDir;

// <root>/prefix/bin                           the program's directory
// <root>/prefix/share/sorvela/sample/NUVA.EKI  the installed sample
// <root>/sets/kansai.eki (.CHG, .LND)         another set, whole
// <root>/state                                the state directory
class FirstStart : public ::testing::Test {
 protected:
  // The state directory is named but not created here, so a test can tell from its existence
  // whether a start wrote anything.
  FirstStart() {
    fs::create_directories(programDirectory);
    fs::create_directories(sample.directory);
    fs::create_directories(root / "sets");
    // The sample gets a line file alone, with no .CHG or .LND beside it. That is enough to be
    // chosen and shown; the one test that presses the load button loads kansai.
    root_.WriteBytes("prefix/share/sorvela/sample/NUVA.EKI", "sample");
    root_.WriteCp932("sets/kansai.eki", testing::kExampleLines);
    root_.WriteCp932("sets/kansai.CHG", testing::kExampleTransfers);
    root_.WriteCp932("sets/kansai.LND", testing::kExampleLandmarks);
  }

  // Gives nullopt both when no state file can be read and when its content does not parse, so a
  // caller cannot tell the two apart.
  std::optional<std::string> Remembered() const {
    const std::optional<std::string> content = ReadStateFile(stateDirectory, kLastSetFileName);
    return content ? ParseLastSet(*content) : std::nullopt;
  }
  // A failed ASSERT_TRUE leaves only this helper; the calling test records the failure and runs
  // on.
  void Remember(const fs::path& lineFile) const {
    ASSERT_TRUE(WriteStateFile(stateDirectory, kLastSetFileName, FormatLastSet(lineFile.native())));
  }
  // Two calls in one test play two starts in a row, the second finding whatever the first left in
  // the state directory.
  ResumeState Choose(const std::vector<std::string>& paths = {}) const {
    return ChooseResumedSet(paths, stateDirectory, programDirectory);
  }
  static std::optional<std::string> OpenLineFile(const ResumeState& state) {
    return state.openSet ? std::optional(LineFilePath(*state.openSet).native()) : std::nullopt;
  }

  // Members are initialized in the order declared: root needs root_, and the paths below need
  // root, so this order must stay.
  TempDir root_;
  const fs::path root = root_.path();
  const fs::path programDirectory = root / "prefix" / "bin";
  const fs::path stateDirectory = root / "state";
  const NamedSet sample{root / "prefix" / "share" / "sorvela" / "sample", "NUVA.EKI"};
  const fs::path kansai = root / "sets" / "kansai.eki";
};

// Paths compare element by element, so a result that still held "bin/.." would fail although it
// leads to the same directory.
TEST_F(FirstStart, TheSampleIsFoundBesideTheProgramsDirectory) {
  const NamedSet found = InstalledSample(programDirectory);
  EXPECT_EQ(found.directory, sample.directory);
  EXPECT_EQ(found.lineFileName, "NUVA.EKI");
}

TEST_F(FirstStart, WithNothingRememberedTheSampleOpensAndNothingIsWritten) {
  const ResumeState state = Choose();
  EXPECT_TRUE(state.resuming);
  EXPECT_EQ(OpenLineFile(state), LineFilePath(sample).native());
  EXPECT_TRUE(state.openSetIsSample);
  EXPECT_EQ(state.note, "");
  // Falling back to the sample is not remembered; not even the directory may appear.
  EXPECT_FALSE(fs::exists(stateDirectory));
}

TEST_F(FirstStart, TheRememberedSetOpensWhileItIsThere) {
  Remember(kansai);
  const ResumeState state = Choose();
  EXPECT_EQ(OpenLineFile(state), kansai.native());
  EXPECT_FALSE(state.openSetIsSample);
  EXPECT_EQ(state.note, "");
}

// A remembered set that is missing (its drive unmounted, say) is not forgotten: the sample opens
// for each start without it, saying why, and the set opens again at the first start that finds it.
TEST_F(FirstStart, ARememberedSetThatIsMissingOpensTheSampleAndStaysRemembered) {
  const fs::path away = root / "drive" / "kansai.eki";
  Remember(away);
  for (int start = 1; start <= 2; ++start) {
    const ResumeState state = Choose();
    EXPECT_EQ(OpenLineFile(state), LineFilePath(sample).native()) << "start " << start;
    EXPECT_TRUE(state.openSetIsSample);
    EXPECT_TRUE(state.note.ends_with(away.filename().native())) << state.note;
    EXPECT_NE(state.note.find("次回また探します"), std::string::npos) << state.note;
    EXPECT_EQ(Remembered(), away.native()) << "start " << start;
  }

  fs::create_directories(away.parent_path());
  fs::copy(root / "sets", away.parent_path(), fs::copy_options::recursive);
  const ResumeState back = Choose();
  EXPECT_EQ(OpenLineFile(back), away.native());
  EXPECT_FALSE(back.openSetIsSample);
  EXPECT_EQ(back.note, "");
}

// A directory stands for the NUVA.EKI inside it. A missing line file is still the set to open, but
// it is not remembered.
TEST_F(FirstStart, ANamedSetOpensAndIsRememberedWhenItsLineFileIsThere) {
  struct Case {
    std::string what;
    std::string path;
    std::string opens;
    std::optional<std::string> remembered;
  };
  const Case cases[] = {
      {"line file", kansai.native(), kansai.native(), kansai.native()},
      {"directory", sample.directory.native(), LineFilePath(sample).native(),
       LineFilePath(sample).native()},
      {"missing line file", (root / "nothing.eki").native(), (root / "nothing.eki").native(),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the last row would find the sample's path remembered by the row before it,
    // where nullopt is expected.
    fs::remove_all(stateDirectory);
    const ResumeState state = Choose({c.path});
    EXPECT_EQ(OpenLineFile(state), c.opens);
    // This holds for the second row too, which names the sample's own directory: the flag marks
    // the sample chosen as a fallback, not its location.
    EXPECT_FALSE(state.openSetIsSample);
    EXPECT_EQ(Remembered(), c.remembered);
  }
}

TEST_F(FirstStart, WithoutTheSampleNorARememberedSetTheStartIsAsWithoutTheOption) {
  fs::remove_all(sample.directory);
  const ResumeState state = Choose();
  EXPECT_FALSE(state.openSet);
  EXPECT_EQ(state.note, "");
}

TEST_F(FirstStart, AStateFileOfAnotherKindIsNoRememberedSet) {
  // The explicit length keeps the three zero bytes; built from the literal alone, the string would
  // end at the first one and be empty.
  ASSERT_TRUE(WriteStateFile(stateDirectory, kLastSetFileName, std::string("\0\0\0", 3)));
  const ResumeState state = Choose();
  EXPECT_TRUE(state.openSetIsSample);
  EXPECT_EQ(state.note, "");
}

TEST_F(FirstStart, ASetOpenedIsRememberedOnlyInAResumedRun) {
  for (const bool resuming : {false, true}) {
    SCOPED_TRACE(resuming);
    fs::remove_all(stateDirectory);
    ResumeState state;
    state.resuming = resuming;
    state.stateDirectory = stateDirectory;
    // Starts as true so that the check below proves SetOpened clears it, in both kinds of run.
    state.openSetIsSample = true;
    SetOpened(state, {kansai.parent_path(), "kansai.eki"});
    EXPECT_EQ(OpenLineFile(state), kansai.native());
    EXPECT_FALSE(state.openSetIsSample);
    EXPECT_EQ(Remembered(), resuming ? std::optional(kansai.native()) : std::nullopt);
  }
}

// The data-file window of a resumed run opens on the open set, and a set loaded in it is the
// one remembered; without --resume it opens on the current directory and remembers nothing.
TEST_F(FirstStart, TheDataFileWindowShowsAndRemembersTheOpenSet) {
  for (const bool resuming : {false, true}) {
    SCOPED_TRACE(resuming);
    fs::remove_all(stateDirectory);
    const testing::InDirectory there(root);
    // Declared before forms, which is built on it, and so destroyed after it.
    auto program = std::make_unique<Program>();
    Forms forms(*program);
    forms.endProgram = [] {};
    // Any message fails the test, so a load that stops with an error is reported with its text.
    forms.messageBox = [](std::string_view prompt, std::string_view) { FAIL() << prompt; };
    forms.resume.resuming = resuming;
    forms.resume.stateDirectory = stateDirectory;
    // Set in both runs: without resuming, the window must ignore it and open on root with an empty
    // text box.
    forms.resume.openSet = sample;

    Form10& window = forms.Form10.Show();
    EXPECT_EQ(fs::path(window.Dir1->Path()), resuming ? sample.directory : root);
    EXPECT_EQ(window.Text1->Text(), resuming ? "NUVA.EKI" : "");

    ASSERT_TRUE(window.Dir1->SetPath((root / "sets").native()));
    // The name carries no directory, so the load depends on the path just set in Dir1: root/sets
    // and kansai.eki together give the kansai path expected below.
    window.Text1->SetText("kansai.eki");
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    LetEventsRun();
    EXPECT_EQ(program->network.LineCount, 3);
    // The open set is updated in both runs; only what is written to the state directory differs.
    EXPECT_EQ(OpenLineFile(forms.resume), kansai.native());
    EXPECT_EQ(Remembered(), resuming ? std::optional(kansai.native()) : std::nullopt);
  }
}

}  // namespace
}  // namespace sorvela
