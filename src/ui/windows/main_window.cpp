// The main window, Form1.
#include "ui/windows/main_window.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/help/help_texts.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/openers.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/start_up.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

Form1::Form1(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kProgramTitle,
          .clientArea = {1056, 1392, 3372, 3828},
          .background = kLightGrey,
          .minimiseButton = true,
          .maximiseButton = false,
          .sizable = true,
          .escapeCloses = false});

  Command1 = new CommandButton(this, kLinesAndStationsCaption, {240, 240, 972, 372});
  Command2 = new CommandButton(this, kLandmarkCaption, {240, 840, 972, 372});
  Command3 = new CommandButton(this, kSearchCaption, {240, 1440, 972, 372});
  Command4 = new CommandButton(this, kPlaceNameSearchCaption, {240, 2040, 972, 372});
  Command6 = new CommandButton(this, kFileCaption, {240, 2640, 972, 372});
  Command5 = new CommandButton(this, kExitCaption, {240, 3240, 972, 372});
  Text1 = new TextBox(this, {1680, 360, 732, 264}, kLightCyan, Qt::AlignHCenter);
  VScroll1 = new VScrollBar(this, {2640, 240, 375, 495});
  // The bar alone sets the count; the box shows it and is read, but takes no typing, so that
  // what it shows is what the search uses.
  Text1->setReadOnly(true);
  Text1->setAccessibleName(ToQString(kRouteCountName));
  VScroll1->setAccessibleName(ToQString(kRouteCountName));

  Frame1 = new Frame(this, {1560, 840, 1572, 1092});
  Frame1->setAccessibleName(ToQString(kSearchKindGroupName));
  Option1 = new OptionButton(Frame1, kShortestRouteCaption, {240, 240, 1212, 372}, kBlue);
  Option2 = new OptionButton(Frame1, kFewestTransfersCaption, {240, 600, 1212, 372}, kBlue);
  Frame2 = new Frame(this, {1560, 2160, 1572, 1452});
  Frame2->setAccessibleName(ToQString(kRouteModeGroupName));
  Option3 = new OptionButton(Frame2, kSingleRouteCaption, {240, 240, 1092, 372}, kRed);
  Option4 = new OptionButton(Frame2, kMultipleRoutesStrongCaption, {240, 600, 1212, 372}, kRed);
  Option5 = new OptionButton(Frame2, kMultipleRoutesWeakCaption, {240, 960, 1212, 372}, kRed);
  (kStartSettings.kind == SearchKind::Shortest ? Option1 : Option2)->SetValue(true);
  (kStartSettings.mode == RouteMode::Single           ? Option3
   : kStartSettings.mode == RouteMode::StrongMultiple ? Option4
                                                      : Option5)
      ->SetValue(true);

  // The buttons top to bottom (ﾌｧｲﾙ stands above 終了), then the options; the scroll bar
  // follows the box it sets.
  QWidget* tabOrder[] = {Command1, Command2, Command3, Command4, Command6, Command5, Option1,
                         Option2,  Option3,  Option4,  Option5,  Text1,    VScroll1};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }

  AddCommands(forms, *this, CommandPlace::kMainWindow);
  // None of the buttons has a key of its own beyond Space with the focus.
  const std::pair<CommandButton*, std::string_view> tips[] = {
      {Command1, kLinesAndStationsTip}, {Command2, kLandmarkTip}, {Command3, kSearchTip},
      {Command4, kPlaceNameSearchTip},  {Command6, kFileTip},     {Command5, kExitTip}};
  for (const auto& [button, purpose] : tips) {
    button->setToolTip(QString::fromStdString(ButtonTip(purpose, "")));
  }

  connect(Command1, &QPushButton::clicked, this, &Form1::Command1Click);
  connect(Command2, &QPushButton::clicked, this, &Form1::Command2Click);
  connect(Command3, &QPushButton::clicked, this, &Form1::Command3Click);
  connect(Command4, &QPushButton::clicked, this, &Form1::Command4Click);
  connect(Command6, &QPushButton::clicked, this, &Form1::Command6Click);
  connect(Command5, &QPushButton::clicked, this, &Form1::Command5Click);
  connect(VScroll1, &VScrollBar::Change, this, &Form1::VScroll1Change);
  for (OptionButton* option : {Option1, Option2, Option3, Option4, Option5}) {
    connect(option, &QRadioButton::toggled, this, &Form1::OptionsChange);
  }
  OptionsChange();
}

void Form1::Load() {
  program_.query.Multiplicity = kStartSettings.routeCount;
  ShowRouteCount();
  // The value is left where it is, at 0, although the route count starts at 1.
  VScroll1->SetMax(kMaxMultiplicity);
  VScroll1->SetMin(0);
  program_.endpoints.PickState = 0;

  if (forms_.startUpSet) {
    LoadAtStartUp(program_, forms_, forms_.startUpSet->directory, forms_.startUpSet->lineFileName);
    return;
  }
  // Without a current directory the load finds no line file, and says so.
  std::error_code failed;
  std::filesystem::path directory = std::filesystem::current_path(failed);
  if (failed) {
    directory = ".";
  }
  LoadAtStartUp(program_, forms_, directory, kDefaultLineFileName);
}

void Form1::Resize() {
  forms_.CloseWindowsFor(ClosingCommand::kResizeMainWindow);
}

void Form1::VScroll1Change() {
  program_.query.Multiplicity = VScroll1->Value();
  ShowRouteCount();
}

// The bar's own value may differ from the count (0 at the start with the count at 1): a reader
// hears the count from its description.
void Form1::ShowRouteCount() {
  const QString count = ToQString(RouteCountText(program_.query.Multiplicity));
  Text1->setText(count);
  VScroll1->setAccessibleDescription(count);
}

// Opens the line picker.
void Form1::Command1Click() {
  OpenLinePicker(program_, forms_);
}

// Opens the landmark picker.
void Form1::Command2Click() {
  OpenLandmarkPicker(program_, forms_);
}

// Runs the search and lists the routes found.
void Form1::Command3Click() {
  SearchAndShowRoutes(program_, forms_);
}

void Form1::OptionsChange() {
  RouteQuery& query = program_.query;
  query.kind = Option1->Value() ? SearchKind::Shortest : SearchKind::FewestTransfers;
  query.mode = Option3->Value()   ? RouteMode::Single
               : Option4->Value() ? RouteMode::StrongMultiple
               : Option5->Value() ? RouteMode::WeakMultiple
                                  : RouteMode::None;
}

void Form1::ApplySettings(SearchKind kind, RouteMode mode, int16_t routeCount) {
  (kind == SearchKind::Shortest ? Option1 : Option2)->SetValue(true);
  (mode == RouteMode::StrongMultiple ? Option4
   : mode == RouteMode::WeakMultiple ? Option5
                                     : Option3)
      ->SetValue(true);
  VScroll1->setValue(routeCount);
  // The bar may already stand there (it starts at 0 with the count at 1).
  VScroll1Change();
}

// Opens the place-name search.
void Form1::Command4Click() {
  OpenPlaceSearch(program_, forms_);
}

// Opens the data-file window; one already open comes to the front as it is.
void Form1::Command6Click() {
  forms_.CloseWindowsFor(ClosingCommand::kOpenDataFiles);
  forms_.Form10.Show();
}

void Form1::Command5Click() {
  forms_.End();
}

}  // namespace sorvela
