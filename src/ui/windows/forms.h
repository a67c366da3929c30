// Every window of the program, one slot each, and how the program ends.
#pragma once

#include <QObject>
#include <QRect>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/network/overflow_codes.h"
#include "platform/data_files.h"
#include "timetable/timetable.h"
#include "ui/toolkit/form_slot.h"
#include "ui/toolkit/window_registry.h"
#include "ui/windows/resume.h"

namespace sorvela {

struct Network;

// The window classes, each in its own header. A slot needs only the name; whoever loads,
// shows or reaches into a window includes that window's header.
class Form1;                 // main window                 main_window.h
class Form2;                 // line picker                 line_picker_window.h
class Form3;                 // station picker              station_picker_window.h
class Form4;                 // origin and destination      endpoints_window.h
class Form5;                 // route detail                route_detail_window.h
class Form6;                 // found routes                found_routes_window.h
class Form7;                 // overflow message            overflow_window.h
class Form8;                 // landmark picker             landmark_picker_window.h
class Form9;                 // place-name search           place_search_window.h
class Form10;                // data files                  data_file_window.h
class RouteDiagramWindow;    // "経路図"                    route_diagram_window.h
class NetworkMapWindow;      // "路線図"                    network_map_window.h
class RouteSearchWindow;     // "経路検索"                  route_search_window.h
class RecentSearchesWindow;  // recent searches             recent_searches_window.h

// Our own windows.
class AboutWindow;           // about_window.h
class HelpWindow;            // help_window.h: the guide where no browser opens it
class ConditionsWindow;      // conditions_window.h: 探索条件
class ReachWindow;           // reach_window.h: 到達範囲
class JourneyListWindow;     // journey_list_window.h: 時刻経路
class JourneyWindow;         // journey_window.h: 経路詳細
class DepartureBoardWindow;  // departure_board_window.h: 発車時刻表

// The user's actions that close windows besides what they open; which windows each closes is
// the table in forms.cpp, read through Forms::CloseWindowsFor.
enum class ClosingCommand : int8_t {
  kOpenPicker,        // the three openers of the main window: Command1, Command2, Command4
  kSearch,            // Command3 of the main window, and the route search window's 探索
  kShowRouteDetail,   // a click on a found route
  kLoadChosenSet,     // Command1 of the data-file window, once the chosen set has loaded
  kResizeMainWindow,  // a size or state change of the main window by the user
  kOpenDataFiles,     // Command6 of the main window
};

// Created once, after the Program and before any window, and handed to every window with it,
// so that any window can load, show or unload any other: forms_.Form5.Unload().
struct Forms final : WindowRegistry {
 private:
  // Every slot made with this registry, the ten below first; declared before them so that it
  // exists when they register.
  std::vector<FormSlotBase*> slots_;

 public:
  explicit Forms(Program& program);
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  FormSlot<sorvela::Form1> Form1;
  FormSlot<sorvela::Form2> Form2;
  FormSlot<sorvela::Form3> Form3;
  FormSlot<sorvela::Form4> Form4;
  FormSlot<sorvela::Form5> Form5;
  FormSlot<sorvela::Form6> Form6;
  FormSlot<sorvela::Form7> Form7;
  FormSlot<sorvela::Form8> Form8;
  FormSlot<sorvela::Form9> Form9;
  FormSlot<sorvela::Form10> Form10;
  // Our own windows.
  FormSlot<RouteDiagramWindow> RouteDiagram;
  FormSlot<NetworkMapWindow> NetworkMap;
  FormSlot<RouteSearchWindow> RouteSearch;
  FormSlot<RecentSearchesWindow> RecentSearches;
  FormSlot<AboutWindow> About;
  FormSlot<HelpWindow> Help;
  FormSlot<ConditionsWindow> Conditions;
  FormSlot<ReachWindow> Reach;
  FormSlot<JourneyListWindow> JourneyList;
  FormSlot<JourneyWindow> JourneyDetail;
  FormSlot<DepartureBoardWindow> DepartureBoard;

  // The program every window shows, for the commands beyond the windows' controls.
  Program& programState;

  // Unloads the windows that `command` closes, in the order of their numbers.
  void CloseWindowsFor(ClosingCommand command);

  // Ends the program at once: every window closes, and the event loop stops when the running
  // handler returns. Nothing is saved.
  void End();

  void SlotMade(FormSlotBase& slot) override;
  void SlotGone(FormSlotBase& slot) override;
  // Gives the new window the commands every window has (window_commands.h).
  void WindowMade(FormWindow& window) override;
  // Whether `window` is one of Form1..Form10, the designed windows, which keep their places; and
  // the frames of those shown, which the other windows open clear of.
  bool IsDesigned(const FormWindow& window) const;
  std::vector<QRect> DesignedWindowsShown() const;
  // Told by a slot after it unloaded its window. Once the running handler is over and no
  // window is showing any more, the program ends.
  void WindowUnloaded() override;

  // The set the start-up load reads, when the command line names one (SetNamedByPath); without
  // it, the default set of the current directory.
  std::optional<NamedSet> startUpSet;

  // How the start chose its set and which set is open now (resume.h), for the About window and
  // the data-file window.
  ResumeState resume;
  // The open set's timetable (BASE.TTB beside its line file), read when a set loads
  // (OpenSetTimetable) and seen by every window; none when the set has none or it cannot be read.
  std::optional<timetable::Timetable> timetable;
  // The installed user guide (InstalledUserGuide); empty when there is none.
  std::filesystem::path userGuide;

  // What the program does outside its windows, replaceable by tests.
  // The start-up load of the main window's Load (LoadAtStartUp): by default LoadFileSet.
  std::function<LoadOutcome(Network&, const std::filesystem::path&, std::string_view lineFileName,
                            const OverflowReporter&)>
      startupLoad;
  // Shows a message box and returns once the user has closed it; by default MsgBox.
  std::function<void(std::string_view prompt, std::string_view title)> messageBox;
  // Stops the event loop; by default QCoreApplication::quit.
  std::function<void()> endProgram;
  // The volumes the drive list offers; by default the mounted ones (MountedVolumes).
  std::function<std::vector<std::string>()> mountedVolumes;
  // Opens a URL in the desktop's program for it; by default QDesktopServices::openUrl.
  std::function<bool(const QUrl&)> openUrl;

 private:
  void EndIfNoWindowShown();
  std::vector<const FormSlotBase*> DesignedSlots() const;

  QObject checks_;  // owns the pending end check, so it dies with the registry
  bool checkPending_ = false;
  bool ending_ = false;
};

}  // namespace sorvela
