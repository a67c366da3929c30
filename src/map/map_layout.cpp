// Laying out the network's graph with Graphviz's sfdp or neato.
#include "map/map_layout.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>

namespace sorvela {
namespace {

// Computes where the graph's places lie with Graphviz, then derives the positions of stations,
// rings and landmarks from them. EngineFor picks an engine by size, LayOutGraph returns one
// position per place, and PlaceOnMap reads those positions by the same place index. Graphviz keeps
// state shared across the process, so LayOutGraph holds this mutex from before it fetches the
// context until it returns. PlaceOnMap does not call Graphviz and takes no lock.
std::mutex& GraphvizInUse() {
  static std::mutex inUse;
  return inUse;
}

// Graphviz's interface takes char* for names it does not change.
char* Text(const char* text) {
  return const_cast<char*>(text);  // NOLINT
}

// The last argument is the default with which agsafeset declares the attribute if the graph does
// not have it yet.
void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, Text(name), Text(value.c_str()), Text(""));
}

}  // namespace

std::optional<std::vector<MapPoint>> LayOutGraph(const NetworkGraph& graph, LayoutEngine engine,
                                                 const std::vector<double>& edgeInches) {
  if (graph.places.empty()) {
    return std::vector<MapPoint>{};
  }
  const std::lock_guard<std::mutex> one(GraphvizInUse());
  // One context for the process: it loads the layout plugins once.
  static GVC_t* const context = gvContext();
  std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> g(agopen(Text("map"), Agundirected, nullptr),
                                                  agclose);
  if (context == nullptr || !g) {
    return std::nullopt;
  }
  Agraph_t* const graphPtr = g.get();
  // Only the places' positions are wanted: no edge routing, and overlaps removed only where
  // the set is small enough for it to be quick.
  agattr(graphPtr, AGRAPH, Text("splines"), Text("false"));
  agattr(graphPtr, AGRAPH, Text("overlap"), Text(graph.places.size() > 20000 ? "true" : "prism"));
  agattr(graphPtr, AGRAPH, Text("start"), Text("1"));  // the same layout on every run
  agattr(graphPtr, AGNODE, Text("shape"), Text("point"));
  agattr(graphPtr, AGNODE, Text("width"), Text("0.1"));
  agattr(graphPtr, AGNODE, Text("label"), Text(""));
  agattr(graphPtr, AGEDGE, Text("len"), Text("0.5"));

  std::vector<Agnode_t*> nodes;
  nodes.reserve(graph.places.size());
  for (std::size_t i = 0; i < graph.places.size(); ++i) {
    const std::string name = "n" + std::to_string(i);
    Agnode_t* node = agnode(graphPtr, Text(name.c_str()), 1);
    if (graph.places[i].kind == MapPlace::Kind::kTransferPoint) {
      // Room for the ring drawn around its branches.
      Set(node, "width", std::to_string(2 * (kBranchSpread + kStationRadius + 2) / 72));
    }
    nodes.push_back(node);
  }
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    const auto [a, b] = graph.edges[e];
    Agedge_t* edge = agedge(graphPtr, nodes[static_cast<std::size_t>(a)],
                            nodes[static_cast<std::size_t>(b)], nullptr, 1);
    if (e < edgeInches.size() && edge != nullptr) {
      Set(edge, "len", std::to_string(edgeInches[e]));
    }
  }
  if (gvLayout(context, graphPtr, EngineName(engine).data()) != 0) {
    return std::nullopt;
  }
  std::vector<MapPoint> at;
  at.reserve(nodes.size());
  for (Agnode_t* node : nodes) {
    at.push_back({ND_coord(node).x, ND_coord(node).y});
  }
  gvFreeLayout(context, graphPtr);
  return at;
}

}  // namespace sorvela
