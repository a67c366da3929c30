// The structure of a loaded network: components, cut-off lines, same names, splitting stations.
#include "core/network/network_structure.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>

namespace sorvela {
namespace {

// The stations as one graph: a node per station, a transfer point one node for its branches.
struct StationGraph {
  // Slot 0 of each inner list stays at -1, so that station numbers index it directly. An entry is
  // an index into both `places` and `neighbours`.
  std::vector<std::vector<int32_t>> nodeOf;  // per line, per station (from 1)
  std::vector<std::vector<StationPlace>> places;
  std::vector<std::vector<int32_t>> neighbours;
};

// Works in two passes: the first gives every station its node, the second links neighbours. They
// can't be merged, as a transfer point's later branches must find the node its first branch made.
StationGraph BuildGraph(const Network& network) {
  StationGraph graph;
  graph.nodeOf.resize(static_cast<std::size_t>(network.LineCount) + 1);
  std::vector<int32_t> pointNode(static_cast<std::size_t>(network.XferPointCount) + 1, -1);
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    std::vector<int32_t>& nodes = graph.nodeOf[static_cast<std::size_t>(l)];
    nodes.assign(static_cast<std::size_t>(line.StationCount) + 1, -1);
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      const int16_t point = line.XferPoint[s];
      // A link outside 1..XferPointCount counts as none, so the station gets a node of its own and
      // `pointNode` is not read out of range.
      const bool joined = point >= 1 && point <= network.XferPointCount;
      int32_t node = joined ? pointNode[static_cast<std::size_t>(point)] : -1;
      if (node < 0) {
        node = static_cast<int32_t>(graph.places.size());
        // Both lists grow together, which keeps one index valid for a node's places and for its
        // neighbours.
        graph.places.emplace_back();
        graph.neighbours.emplace_back();
        if (joined) {
          pointNode[static_cast<std::size_t>(point)] = node;
        }
      }
      graph.places[static_cast<std::size_t>(node)].push_back({l, s});
      nodes[static_cast<std::size_t>(s)] = node;
    }
  }
  const auto join = [&](int32_t a, int32_t b) {
    // Two stations next to each other on a line may be branches of the same transfer point. They
    // are then one node, and a link from it to itself is left out.
    if (a != b) {
      graph.neighbours[static_cast<std::size_t>(a)].push_back(b);
      graph.neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
  };
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const std::vector<int32_t>& nodes = graph.nodeOf[static_cast<std::size_t>(l)];
    const int16_t n = network.Lines[l].StationCount;
    for (int16_t s = 1; s < n; ++s) {
      join(nodes[static_cast<std::size_t>(s)], nodes[static_cast<std::size_t>(s + 1)]);
    }
    // The closing link needs three stations: with two it would repeat the link they already have,
    // with one it would join the station to itself.
    if (network.Lines[l].IsLoop == 1 && n >= 3) {
      join(nodes[static_cast<std::size_t>(n)], nodes[1]);
    }
  }
  for (std::vector<int32_t>& next : graph.neighbours) {
    // Lines running side by side between the same two transfer points add the same link more than
    // once. Sorting brings the repeats together for `unique`, which drops only adjacent ones.
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
  }
  return graph;
}

// Components of the graph, and for each node the stations its closure cuts off from the
// largest piece left (Tarjan's articulation points, walked without recursion: a line may have
// 500 stations and a network 100 000).
struct Walk {
  // Indexed by node; the value is an index into `componentSize`.
  std::vector<int32_t> component;
  std::vector<int32_t> componentSize;
  // Indexed by node, 0 where the closure splits nothing.
  std::vector<int32_t> cutOff;
};

// A depth-first walk with its own stack. `order` is the visiting number (-1 = not visited), `low`
// the smallest visiting number reached from a node's subtree by one link outside the tree, and
// `subtree` the number of nodes at or below it. On a line of three stations walked from one end,
// the middle has one station below it and 3 - 1 - 1 = 1 above, so its closure cuts off 3 - 1 - 1 =
// 1.
Walk WalkGraph(const StationGraph& graph) {
  const std::size_t count = graph.places.size();
  Walk walk;
  walk.component.assign(count, -1);
  walk.cutOff.assign(count, 0);
  std::vector<int32_t> order(count, -1);
  std::vector<int32_t> low(count, 0);
  std::vector<int32_t> subtree(count, 1);
  std::vector<int32_t> parent(count, -1);
  // Where each node's neighbour list is to be resumed; this takes the place of a recursive call's
  // loop variable.
  std::vector<std::size_t> nextEdge(count, 0);
  // Per node: the sizes of the pieces its closure separates from the part above it.
  std::vector<std::vector<int32_t>> pieces(count);
  int32_t clock = 0;
  for (std::size_t root = 0; root < count; ++root) {
    // A node already numbered belongs to an earlier component; any other starts a new one.
    if (order[root] >= 0) {
      continue;
    }
    const auto id = static_cast<int32_t>(walk.componentSize.size());
    std::vector<int32_t> members;
    std::vector<int32_t> stack = {static_cast<int32_t>(root)};
    order[root] = low[root] = clock++;
    while (!stack.empty()) {
      const auto v = static_cast<std::size_t>(stack.back());
      const std::vector<int32_t>& next = graph.neighbours[v];
      if (nextEdge[v] < next.size()) {
        const auto w = static_cast<std::size_t>(next[nextEdge[v]++]);
        if (order[w] < 0) {
          parent[w] = static_cast<int32_t>(v);
          order[w] = low[w] = clock++;
          stack.push_back(static_cast<int32_t>(w));
        } else if (static_cast<int32_t>(w) != parent[v]) {
          // A link to a node already visited, other than the parent, is a way round. The parent's
          // link is left out because it is the very link that closing the parent would remove.
          low[v] = std::min(low[v], order[w]);
        }
        // The node stays on the stack until its neighbours are used up, so a child just pushed is
        // finished before its parent goes on.
        continue;
      }
      // All children have been popped by now, so `low` and `subtree` of this node are final and
      // can be handed to the parent.
      stack.pop_back();
      members.push_back(static_cast<int32_t>(v));
      walk.component[v] = id;
      if (parent[v] >= 0) {
        const auto p = static_cast<std::size_t>(parent[v]);
        low[p] = std::min(low[p], low[v]);
        subtree[p] += subtree[v];
        // Nothing at or below v reaches past p, so v's subtree comes loose when p closes. A root
        // has the lowest number of its component, so each of its children passes this test.
        if (low[v] >= order[p]) {
          pieces[p].push_back(subtree[v]);
        }
      }
    }
    const auto size = static_cast<int32_t>(members.size());
    walk.componentSize.push_back(size);
    // Has to wait for the whole component, as the part above a node is known only from the
    // component's full size.
    for (const int32_t m : members) {
      const auto v = static_cast<std::size_t>(m);
      std::vector<int32_t>& parts = pieces[v];
      const int32_t below = std::accumulate(parts.begin(), parts.end(), 0);
      if (parent[v] >= 0) {
        // Child subtrees that have a way round p were not listed as pieces, so they are counted
        // here with the part above. A root has no such part.
        parts.push_back(size - 1 - below);  // the part above, through its parent
      }
      // With fewer than two parts the rest stays in one piece, as when the end station of a line
      // closes.
      if (parts.size() >= 2) {
        const int32_t largest = *std::max_element(parts.begin(), parts.end());
        // All but the closed station and the largest part. The second of five stations on a line
        // leaves parts of 1 and 3, so it cuts off 5 - 1 - 3 = 1.
        walk.cutOff[v] = size - 1 - largest;
      }
    }
  }
  return walk;
}

}  // namespace

NetworkStructure AnalyzeNetworkStructure(const Network& network) {
  const StationGraph graph = BuildGraph(network);
  const Walk walk = WalkGraph(graph);
  NetworkStructure structure;
  structure.stations = static_cast<int32_t>(graph.places.size());

  // Components in the order of their first line, then the largest to the front.
  std::vector<int32_t> slotOf(walk.componentSize.size(), -1);
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    // Such a line has no entry 1 in `nodeOf`, which is read next. For the others the first station
    // speaks for the line, as its stations are all linked.
    if (network.Lines[l].StationCount == 0) {
      continue;
    }
    const auto id = static_cast<std::size_t>(
        walk.component[static_cast<std::size_t>(graph.nodeOf[static_cast<std::size_t>(l)][1])]);
    if (slotOf[id] < 0) {
      slotOf[id] = static_cast<int32_t>(structure.components.size());
      structure.components.push_back({{}, walk.componentSize[id]});
    }
    structure.components[static_cast<std::size_t>(slotOf[id])].lines.push_back(l);
  }
  // The comparison puts the bigger one first, so the minimum is the largest component. On a full
  // tie `min_element` returns the earliest, the one whose first line comes first.
  const auto largest = std::min_element(
      structure.components.begin(), structure.components.end(),
      [](const StructureComponent& a, const StructureComponent& b) {
        return a.stations != b.stations ? a.stations > b.stations : a.lines.size() > b.lines.size();
      });
  if (largest != structure.components.end()) {
    // Rotating, unlike a swap, keeps the others in order: sizes 4, 3, 9 become 9, 4, 3.
    std::rotate(structure.components.begin(), largest, largest + 1);
    for (std::size_t c = 1; c < structure.components.size(); ++c) {
      const std::vector<int16_t>& lines = structure.components[c].lines;
      structure.cutOffLines.insert(structure.cutOffLines.end(), lines.begin(), lines.end());
    }
    std::sort(structure.cutOffLines.begin(), structure.cutOffLines.end());
  }

  // Same names on stations of their own, in the order of their first place.
  std::map<std::string_view, std::vector<int32_t>> nodesByName;
  std::vector<std::string_view> nameOrder;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      // The keys are views into the network's own text, so the network must not change while this
      // map is in use. The result gets a std::string copy of each name.
      std::vector<int32_t>& nodes = nodesByName[line.StationName[s].view()];
      if (nodes.empty()) {
        nameOrder.push_back(line.StationName[s].view());
      }
      const int32_t node = graph.nodeOf[static_cast<std::size_t>(l)][static_cast<std::size_t>(s)];
      // Branches of one transfer point share a node, so a name repeated among them counts as one
      // station.
      if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
        nodes.push_back(node);
      }
    }
  }
  for (const std::string_view name : nameOrder) {
    const std::vector<int32_t>& nodes = nodesByName[name];
    if (nodes.size() < 2) {
      continue;
    }
    SameNamedStations same{std::string(name), {}};
    for (const int32_t node : nodes) {
      // Takes all places of the node, including branches of the transfer point that carry a
      // different name.
      same.stations.push_back(graph.places[static_cast<std::size_t>(node)]);
    }
    structure.sameNames.push_back(std::move(same));
  }

  for (std::size_t v = 0; v < graph.places.size(); ++v) {
    if (walk.cutOff[v] > 0) {
      structure.splitting.push_back({graph.places[v], walk.cutOff[v]});
    }
  }
  // Nodes were numbered in table order, and a stable sort keeps that order among stations that cut
  // off equally many.
  std::stable_sort(
      structure.splitting.begin(), structure.splitting.end(),
      [](const SplittingStation& a, const SplittingStation& b) { return a.cutOff > b.cutOff; });
  return structure;
}

// The index is not checked, so it must lie within the line table.
std::string StructureLineText(const Network& network, int16_t line) {
  const LineRecord& record = network.Lines[line];
  return record.OperatorName + "  " + record.LineName;
}

std::string StructureStationText(const Network& network, const std::vector<StationPlace>& places) {
  std::string text;
  for (const StationPlace& place : places) {
    // Only the first place finds the text empty, as each place adds at least its separating
    // spaces.
    text += text.empty() ? "" : " = ";
    text += StructureLineText(network, place.line) + "  " +
            std::string(network.Lines[place.line].StationName[place.station].view());
  }
  return text;
}

// `structure` holds indexes, not names, for lines and stations, so `network` must be the one it
// was made from, unchanged since.
std::vector<std::string> StructureTextLines(const Network& network,
                                            const NetworkStructure& structure, std::size_t listed,
                                            bool nameSplitting) {
  const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
  };
  std::vector<std::string> lines;
  const auto more = [&](std::size_t all) {
    if (all > listed) {
      lines.push_back("  and " + std::to_string(all - listed) + " more");
    }
  };
  // Returns early because the lines below read the first component.
  if (structure.components.empty()) {
    lines.push_back("structure: no station on any line");
    return lines;
  }
  const StructureComponent& main = structure.components.front();
  lines.push_back("structure: " + count(structure.components.size(), "component", "components") +
                  "; the largest holds " + count(main.lines.size(), "line", "lines") + " and " +
                  count(static_cast<std::size_t>(main.stations), "station", "stations") + " of " +
                  std::to_string(structure.stations));
  if (!structure.cutOffLines.empty()) {
    lines.push_back("lines cut off from the largest component: " +
                    std::to_string(structure.cutOffLines.size()));
    std::size_t shown = 0;
    for (std::size_t c = 1; c < structure.components.size(); ++c) {
      const StructureComponent& part = structure.components[c];
      // `shown` runs on across components, so `listed` limits the whole list and not each
      // component's share. The lines come grouped by component here, not in the order of
      // `cutOffLines`.
      for (std::size_t k = 0; k < part.lines.size() && shown < listed; ++k, ++shown) {
        lines.push_back("  " + StructureLineText(network, part.lines[k]) + " (a component of " +
                        count(part.lines.size(), "line", "lines") + " and " +
                        count(static_cast<std::size_t>(part.stations), "station", "stations") +
                        ")");
      }
    }
    more(structure.cutOffLines.size());
  }
  if (!structure.sameNames.empty()) {
    lines.push_back("note: same-named stations that no transfer point joins: " +
                    std::to_string(structure.sameNames.size()));
    for (std::size_t n = 0; n < structure.sameNames.size() && n < listed; ++n) {
      const SameNamedStations& same = structure.sameNames[n];
      std::string text = "  " + same.name + ": ";
      for (std::size_t k = 0; k < same.stations.size(); ++k) {
        // A semicolon parts separate stations, while " = " inside one joins the places of a
        // transfer point.
        text += (k == 0 ? "" : "; ") + StructureStationText(network, same.stations[k]);
      }
      lines.push_back(text);
    }
    more(structure.sameNames.size());
  }
  if (!structure.splitting.empty()) {
    lines.push_back("stations whose closure would split the network: " +
                    std::to_string(structure.splitting.size()));
    if (nameSplitting) {
      for (std::size_t k = 0; k < structure.splitting.size() && k < listed; ++k) {
        const SplittingStation& station = structure.splitting[k];
        lines.push_back("  " + StructureStationText(network, station.places) + " (cuts off " +
                        count(static_cast<std::size_t>(station.cutOff), "station", "stations") +
                        ")");
      }
      more(structure.splitting.size());
    }
  }
  return lines;
}

}  // namespace sorvela
