// Laying the graph out schematically or by force.
#include "map/layout_in_style.h"

#include <utility>
#include <vector>

#include "map/map_layout.h"
#include "map/schematic_layout.h"

namespace sorvela {

std::optional<LaidOutPlaces> LayOutInStyle(const NetworkGraph& graph, MapStyle style,
                                           LayoutEngine engine) {
  if (style == MapStyle::kSchematic) {
    std::optional<SchematicLayout> layout = LayOutSchematic(graph);
    if (!layout) {
      return std::nullopt;
    }
    return LaidOutPlaces{std::move(layout->placeAt), std::move(layout->bendsAlong)};
  }
  std::optional<std::vector<MapPoint>> placeAt = LayOutGraph(graph, engine);
  if (!placeAt) {
    return std::nullopt;
  }
  return LaidOutPlaces{std::move(*placeAt), {}};
}

}  // namespace sorvela
