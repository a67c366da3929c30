// Writing the network as DOT and as GraphML, with names made safe for each.
#include "map/graph_export.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

#include "map/network_graph.h"

namespace sorvela {
namespace {

// Writes a network as text in two graph formats from a single traversal. Walk visits lines,
// transfer points and landmarks and hands each node and edge to two callbacks; NetworkDot and
// NetworkGraphMl supply callbacks that append to their own string. Both formats therefore hold the
// same graph, and only the syntax and the sign of y differ. Ids built from table numbers tie the
// edges to the nodes, while names pass through Escaped before they are written.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string StationId(int16_t line, int16_t station) {
  return "s" + std::to_string(line) + "_" + std::to_string(station);
}

// The other first letter keeps landmark ids from meeting station ids.
std::string LandmarkId(int16_t landmark) {
  return "m" + std::to_string(landmark);
}

// Rounds to two decimals, so 3.14159 becomes 3.14; snprintf cuts a text that would not fit the
// buffer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Control characters have no place in either format (XML forbids most of them outright).
std::string Escaped(std::string_view text, bool xml) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The test uses the unsigned byte: where char is signed, the bytes of a UTF-8 letter would be
    // negative and be taken for control characters. From 0x80 up they pass through unchanged.
    if (byte < 0x20 || byte == 0x7F) {
      out += kReplacement;
    } else if (xml && c == '&') {
      out += "&amp;";
    } else if (xml && c == '<') {
      out += "&lt;";
    } else if (xml && c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      // Both formats put values between double quotes, so a bare quote in a name would end the
      // value early.
      out += xml ? "&quot;" : "\\\"";
    } else if (!xml && c == '\\') {
      // A backslash begins an escape in a DOT label. Doubled, a name holding a backslash and an n
      // keeps both characters and does not turn into a line break.
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// The ends are node ids, not names. An empty line text makes the writers leave that attribute out.
struct Edge {
  std::string from;
  std::string to;
  std::string kind;  // "line", "transfer" or "access"
  std::string line;  // for "line": operator and line name
};

// The position counts only when placed is true; the writers test that before they use it. A
// landmark leaves the line text empty.
struct Node {
  std::string id;
  std::string name;
  std::string kind;  // "station" or "landmark"
  std::string line;
  bool placed = false;
  MapPoint at;
};

// The station-level graph both formats write.
void Walk(const Network& network, const MapGeometry* geometry,
          const std::function<void(const Node&)>& node,
          const std::function<void(const Edge&)>& edge) {
  const int16_t lineCount = std::clamp<int16_t>(network.LineCount, 0, kMaxLines);
  // Returns false, leaving the position untouched, when there is no geometry or its tables are
  // shorter than the network's. The node is still written, just without a position.
  auto placed = [geometry](std::size_t l, std::size_t s, MapPoint& at) {
    if (geometry == nullptr || l >= geometry->stationAt.size() ||
        s >= geometry->stationAt[l].size()) {
      return false;
    }
    at = geometry->stationAt[l][s];
    return true;
  };
  for (int16_t l = 1; l <= lineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    const std::string lineText = line.OperatorName + " " + line.LineName;
    const int16_t count = std::clamp<int16_t>(line.StationCount, 0, kMaxStations);
    for (int16_t s = 1; s <= count; ++s) {
      Node station{
          StationId(l, s), std::string(line.StationName[s].view()), "station", lineText, false, {}};
      station.placed = placed(static_cast<std::size_t>(l), static_cast<std::size_t>(s), station.at);
      node(station);
    }
    const auto run = LineRun(network, l);
    // Starting at 1 joins each entry to the one before it: a run of four entries gives three
    // edges, and a run of none or one gives no edge.
    for (std::size_t i = 1; i < run.size(); ++i) {
      edge({StationId(l, run[i - 1].second), StationId(l, run[i].second), "line", lineText});
    }
  }
  for (int16_t p = 1; p <= network.XferPointCount && p <= kMaxXferPoints; ++p) {
    const TransferPointRecord& point = network.XferPoints[p];
    std::string first;
    for (int16_t b = 1; b <= point.BranchCount && b <= kMaxBranches; ++b) {
      const int16_t l = point.BranchLineIndex[b];
      const int16_t s = point.BranchStationIndex[b];
      // A branch that points outside the lines or stations would give an edge to a node that was
      // not written.
      if (l < 1 || l > lineCount || s < 1 || s > network.Lines[l].StationCount) {
        continue;
      }
      // The first valid branch becomes the hub and the later ones are joined to it, so four
      // branches give three edges, not the six of joining every pair. A point with one valid
      // branch gives none.
      if (first.empty()) {
        first = StationId(l, s);
      } else {
        edge({first, StationId(l, s), "transfer", ""});
      }
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount && m <= kMaxLandmarks; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[m];
    Node place{LandmarkId(m), landmark.LandmarkName, "landmark", "", false, {}};
    if (geometry != nullptr) {
      // The geometry lists only landmarks that have a place, so its positions in the list are not
      // landmark numbers and the number has to be searched for.
      for (const MapGeometry::Landmark& drawn : geometry->landmarks) {
        if (drawn.landmark == m) {
          place.placed = true;
          place.at = drawn.at;
        }
      }
    }
    node(place);
    for (int16_t a = 1; a <= landmark.AccessCount && a <= kMaxAccess; ++a) {
      const int16_t l = landmark.AccessLineIndex[a];
      const int16_t s = landmark.AccessStationIndex[a];
      if (l >= 1 && l <= lineCount && s >= 1 && s <= network.Lines[l].StationCount) {
        edge({LandmarkId(m), StationId(l, s), "access", ""});
      }
    }
  }
}

}  // namespace

std::string NetworkDot(const Network& network, const MapGeometry* geometry) {
  std::string dot = "graph sorvela {\n  node [shape=point];\n";
  Walk(
      network, geometry,
      [&dot](const Node& node) {
        dot += "  " + node.id + " [label=\"" + Escaped(node.name, false) + "\" kind=\"" +
               node.kind + "\"";
        if (!node.line.empty()) {
          dot += " line=\"" + Escaped(node.line, false) + "\"";
        }
        if (node.placed) {
          // The exclamation mark asks Graphviz engines such as neato to keep the node where it is.
          dot += " pos=\"" + Number(node.at.x) + "," + Number(node.at.y) + "!\"";
        }
        dot += "];\n";
      },
      [&dot](const Edge& edge) {
        dot += "  " + edge.from + " -- " + edge.to + " [kind=\"" + edge.kind + "\"";
        if (!edge.line.empty()) {
          dot += " line=\"" + Escaped(edge.line, false) + "\"";
        }
        dot += "];\n";
      });
  dot += "}\n";
  return dot;
}

std::string NetworkGraphMl(const Network& network, const MapGeometry* geometry) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "  <key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
      "  <key id=\"kind\" for=\"all\" attr.name=\"kind\" attr.type=\"string\"/>\n"
      "  <key id=\"line\" for=\"all\" attr.name=\"line\" attr.type=\"string\"/>\n"
      "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\n"
      "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n"
      "  <graph id=\"sorvela\" edgedefault=\"undirected\">\n";
  // Only the value is escaped; the keys are literals from the callbacks below. Each key used must
  // match one of the key elements declared above, so a new kind of data needs a declaration there
  // too.
  auto data = [&xml](std::string_view key, std::string_view value) {
    xml += "      <data key=\"" + std::string(key) + "\">" + Escaped(value, true) + "</data>\n";
  };
  int edges = 0;
  Walk(
      network, geometry,
      [&](const Node& node) {
        xml += "    <node id=\"" + node.id + "\">\n";
        data("name", node.name);
        data("kind", node.kind);
        if (!node.line.empty()) {
          data("line", node.line);
        }
        if (node.placed) {
          data("x", Number(node.at.x));
          data("y", Number(-node.at.y));  // downwards, as the map shows it
        }
        xml += "    </node>\n";
      },
      [&](const Edge& edge) {
        // Edges have no id of their own in the network, so they are numbered in the order of the
        // walk, from e1.
        xml += "    <edge id=\"e" + std::to_string(++edges) + "\" source=\"" + edge.from +
               "\" target=\"" + edge.to + "\">\n";
        data("kind", edge.kind);
        if (!edge.line.empty()) {
          data("line", edge.line);
        }
        xml += "    </edge>\n";
      });
  xml += "  </graph>\n</graphml>\n";
  return xml;
}

}  // namespace sorvela
