// The windows with names of absurd length: the rows and captions they show are cut to the
// display limit, while the network keeps the names whole.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/pickers/pickers_fixture.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::ClickRow;
using testing::LetEventsRun;

TEST(LongNamesInTheWindows, APickShowsTheNameCutAndStoresItWhole) {
  auto program = std::make_unique<Program>();
  const std::string longName(1 << 20, 'x');  // a megabyte
  testing::AddLine(program->network, "社", "線", {"東", longName});
  Forms forms(*program);
  forms.endProgram = [] {};
  forms.startupLoad = [](Network&, const std::filesystem::path&, std::string_view,
                         const OverflowReporter&) { return LoadOutcome{}; };
  forms.Form1.Show();
  LetEventsRun();

  QTest::mouseClick(forms.Form1.Loaded()->Command1, Qt::LeftButton);  // the line picker
  LetEventsRun();
  ClickRow(forms.Form2.Loaded()->List1, 0);
  ListBox* stations = forms.Form3.Loaded()->List1;
  ASSERT_EQ(stations->ListCount(), 2);
  const std::string cut = std::string(999, 'x') + "…";
  EXPECT_EQ(stations->Item(1), cut);
  ClickRow(stations, 1);

  EXPECT_EQ(forms.Form4.Loaded()->Label1->Caption(), "社  線  " + std::string(993, 'x') + "…");
  EXPECT_EQ(program->endpoints.OriginLine[1], 1);
  EXPECT_EQ(program->endpoints.OriginStation[1], 2);
  EXPECT_EQ(program->network.Lines[1].StationName[2], longName);
  LetEventsRun();
}

}  // namespace
}  // namespace sorvela
