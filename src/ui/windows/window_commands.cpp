// The windows' commands beyond their designed controls: what each one does.
#include "ui/windows/window_commands.h"

#include <functional>
#include <utility>

#include "core/program.h"
#include "core/search/reach.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"
#include "ui/windows/about_window.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/help_window.h"
#include "ui/windows/journey_window.h"
#include "ui/windows/network_map_window.h"
#include "ui/windows/reach_window.h"
#include "ui/windows/recent_searches_window.h"
#include "ui/windows/route_diagram_window.h"
#include "ui/windows/route_search_window.h"

namespace sorvela {
namespace {

// What `command` does when given in `window`; empty where the program does not carry it out
// there (Ctrl+C is each window's own copy).
std::function<void()> Action([[maybe_unused]] Forms& forms, [[maybe_unused]] FormWindow& window,
                             Command command) {
  switch (command) {
      // Route search by typed names
    case Command::kOpenRouteSearch:
      return [&forms] { OpenRouteSearch(forms); };
    case Command::kSwapEnds:
      if (auto* search = dynamic_cast<RouteSearchWindow*>(&window)) {
        return [search] { search->SwapClick(); };
      }
      if (auto* ends = dynamic_cast<Form4*>(&window)) {
        return [ends] { ends->SwapEnds(); };
      }
      return {};
    case Command::kFocusTime:
      if (auto* search = dynamic_cast<RouteSearchWindow*>(&window)) {
        return [search] { search->FocusTime(); };
      }
      return {};
    case Command::kShowRecentSearches:
      return [&forms] { OpenRecentSearches(forms); };

      // Conditions of a search
    case Command::kOpenConditions:
      return [&forms] { forms.Conditions.Show(); };
    case Command::kOpenReach:
      return [&forms] { forms.Reach.Show().ShowOrigin(); };

      // Timed journeys
    case Command::kOpenDepartureBoard:
      if (auto* search = dynamic_cast<RouteSearchWindow*>(&window)) {
        return [search] { search->DepartureBoardClick(); };
      }
      return {};
    case Command::kLastJourney:
      if (auto* search = dynamic_cast<RouteSearchWindow*>(&window)) {
        return [search] { search->LastJourneyClick(); };
      }
      return {};

      // Pictures
    case Command::kOpenRouteDiagram:
      if (auto* journey = dynamic_cast<JourneyWindow*>(&window)) {
        return [journey] { journey->OpenDiagram(); };
      }
      return [&forms] { OpenRouteDiagram(forms); };
    case Command::kOpenNetworkMap:
      return [&forms] { OpenNetworkMap(forms); };
    case Command::kSaveImage:
      if (auto* diagram = dynamic_cast<RouteDiagramWindow*>(&window)) {
        return [diagram] { diagram->SaveImage(); };
      }
      if (auto* map = dynamic_cast<NetworkMapWindow*>(&window)) {
        return [map] { map->SaveImage(); };
      }
      return {};
    case Command::kMapByOperator:
      if (auto* map = dynamic_cast<NetworkMapWindow*>(&window)) {
        return [map] { map->ChooseOperator(); };
      }
      return {};
    case Command::kMapLayoutStyle:
      if (auto* map = dynamic_cast<NetworkMapWindow*>(&window)) {
        return [map] { map->SwitchStyle(); };
      }
      return {};
    case Command::kCopyImage:
      if (auto* diagram = dynamic_cast<RouteDiagramWindow*>(&window)) {
        return [diagram] { diagram->CopyImage(); };
      }
      return {};

      // Help
    case Command::kOpenHelp:
      return [&forms] { OpenUserGuide(forms); };
    case Command::kOpenAbout:
      return [&forms] { ShowAbout(forms); };

    default:
      return {};
  }
}

// The station's name of a row that shows a station; empty for any other row.
std::string StationNameOfRow(const Network& network, const std::optional<RowPlace>& place) {
  if (!place || place->line < 1 || place->line > network.LineCount || place->station < 1 ||
      place->station > network.Lines[place->line].StationCount) {
    return {};
  }
  return network.Lines[place->line].StationName[place->station];
}

// The board's item of a row: on a station's row whose name names a station of the open set's
// timetable, "白鳥 の発車時刻表".
void AddBoardCommand(Forms& forms, ListBox& list, const CommandEntry& entry,
                     std::function<std::optional<RowPlace>(int row)> placeOf) {
  list.AddRowCommand(
      entry.menuText,
      [&forms, placeOf](int row) {
        const std::string name = StationNameOfRow(forms.programState.network, placeOf(row));
        if (!name.empty()) {
          OpenDepartureBoardFor(forms, name);
        }
      },
      [&forms, placeOf, &entry](int row) -> ListBox::RowMenuItem {
        const std::string name = StationNameOfRow(forms.programState.network, placeOf(row));
        if (name.empty() || !BoardStation(forms, name)) {
          return {std::string(entry.menuText), false};
        }
        return {name + std::string(RowMenuSuffix(entry.command)), true};
      });
}

// The condition a row's menu item sets; nothing for the items that set none.
std::optional<RowCondition> ConditionOf(Command command) {
  // A row command without a case here is passed over by AddRowCommands, except kOpenConditions,
  // which it handles itself.
  switch (command) {
    case Command::kViaHere:
      return RowCondition::kVia;
    case Command::kAvoidStation:
      return RowCondition::kAvoid;
    case Command::kNoChangeAt:
      return RowCondition::kNoChangeAt;
    case Command::kAvoidLine:
      return RowCondition::kAvoidLine;
    case Command::kOnlyOperator:
      return RowCondition::kOnlyOperator;
    default:
      return std::nullopt;
  }
}

// What a row's item names: the station or landmark, the station's line or its operator; empty
// when the row shows no such place.
std::string NamedByRow(const Network& network, Command command, const RowPlace& place) {
  const bool isStation = place.line >= 1 && place.line <= network.LineCount && place.station >= 1 &&
                         place.station <= network.Lines[place.line].StationCount;
  if (isStation) {
    const LineRecord& line = network.Lines[place.line];
    switch (command) {
      case Command::kAvoidLine:
        return line.LineName;
      case Command::kOnlyOperator:
        return line.OperatorName;
      default:
        return line.StationName[place.station];
    }
  }
  const bool isLandmark = place.landmark >= 1 && place.landmark <= network.LandmarkCount;
  if (isLandmark && !ActsOnTheLine(command)) {
    return network.Landmarks[place.landmark].LandmarkName;
  }
  return {};
}

// How a condition's item shows on a row: naming the row's place, disabled where the row has
// none for it (the line items on a landmark's row, the row that says there is no hit).
ListBox::RowMenuItem ShownOnRow(const Network& network, const CommandEntry& entry,
                                const std::optional<RowPlace>& place) {
  const std::string named = place ? NamedByRow(network, entry.command, *place) : std::string();
  if (named.empty()) {
    return {std::string(entry.menuText), false};
  }
  return {named + std::string(RowMenuSuffix(entry.command)), true};
}

}  // namespace

void AddRowCommands(Forms& forms, ListBox& list,
                    std::function<std::optional<RowPlace>(int row)> placeOf) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.place != CommandPlace::kPickedRows || entry.menuText.empty()) {
      continue;
    }
    const std::optional<RowCondition> condition = ConditionOf(entry.command);
    if (!condition) {
      if (entry.command == Command::kOpenConditions) {
        list.AddRowCommand(entry.menuText, [&forms](int) { forms.Conditions.Show(); });
      } else if (entry.command == Command::kOpenDepartureBoard) {
        AddBoardCommand(forms, list, entry, placeOf);
      }
      continue;
    }
    list.AddRowCommand(
        entry.menuText,
        [&forms, placeOf, condition = *condition](int row) {
          if (const std::optional<RowPlace> place = placeOf(row)) {
            Program& program = forms.programState;
            AddRowCondition(program.query.conditions, program.network, condition, *place);
            forms.Conditions.Show().ShowConditions();
          }
        },
        [&forms, placeOf, &entry](int row) {
          return ShownOnRow(forms.programState.network, entry, placeOf(row));
        });
  }
}

void AddCommands(Forms& forms, FormWindow& window, CommandPlace place) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.place != place) {
      continue;
    }
    std::string_view keys = entry.keys;
    if (keys.empty() && !entry.menuText.empty()) {
      keys = EveryWindowKeys(entry.command);
    }
    // A window's own menu item binds the keys before the every-window pass comes to them.
    if (!keys.empty() && window.HasKeys(keys)) {
      if (entry.menuText.empty()) {
        continue;
      }
      keys = {};
    }
    if (std::function<void()> run = Action(forms, window, entry.command)) {
      window.AddCommand(keys, entry.menuText, std::move(run));
    }
  }
}

}  // namespace sorvela
