// The windows' commands beyond their designed controls: what each one does.
#include "ui/windows/window_commands.h"

#include <functional>
#include <utility>

#include "ui/toolkit/form_window.h"
#include "ui/windows/about_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/help_window.h"
#include "ui/windows/network_map_window.h"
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
    case Command::kShowRecentSearches:
      return [&forms] { OpenRecentSearches(forms); };

      // Conditions of a search

      // Pictures
    case Command::kOpenRouteDiagram:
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

}  // namespace

void AddCommands(Forms& forms, FormWindow& window, CommandPlace place) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.place != place) {
      continue;
    }
    if (std::function<void()> run = Action(forms, window, entry.command)) {
      window.AddCommand(entry.keys, entry.menuText, std::move(run));
    }
  }
}

}  // namespace sorvela
