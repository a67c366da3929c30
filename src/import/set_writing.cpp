// The three data files of an import as bytes, and whether the readers would take them.
#include "import/set_writing.h"

#include "core/network/data_file_grammar.h"
#include "core/network/data_loading.h"
#include "import/feed_source.h"

namespace sorvela {

SetBytes ComposeSet(const ImportPlan& plan, ImportNames& names) {
  // Every name is writable already: its field reads back as the name.
  const auto field = [&](std::string& out, const std::string& text) { out += names.Field(text); };
  const auto separated = [&](std::string& out, std::string_view marker) {
    out += kFieldSeparator;
    out += marker;
  };
  const auto station = [&](std::string& out, int32_t line, int32_t position) {
    const PlannedLine& planned = plan.lines[static_cast<std::size_t>(line)];
    field(out, planned.operatorName);
    out += kFieldSeparator;
    field(out, planned.lineName);
    out += kFieldSeparator;
    field(out, names.StationText(planned.pattern.stations[static_cast<std::size_t>(position - 1)]));
  };
  std::string eki;
  for (const PlannedLine& line : plan.lines) {
    field(eki, line.operatorName);
    eki += kFieldSeparator;
    field(eki, line.lineName);
    for (const int32_t s : line.pattern.stations) {
      eki += kFieldSeparator;
      field(eki, names.StationText(s));
    }
    separated(eki, line.pattern.loop ? kEndOfLoopLine : kEndOfLine);
    eki += kRecordBreak;
  }
  std::string chg;
  for (const PlannedPoint& point : plan.points) {
    for (std::size_t b = 0; b < point.branches.size(); ++b) {
      station(chg, point.branches[b].first, point.branches[b].second);
      const bool last = b + 1 == point.branches.size();
      separated(chg, last ? kEndOfRecord : kAnotherGroup);
      if (last) {
        chg += kRecordBreak;
      } else {
        chg += kFieldSeparator;
      }
    }
  }
  std::string lnd;
  for (const PlannedLandmark& landmark : plan.landmarks) {
    field(lnd, names.Written("landmark", landmark.name));
    for (std::size_t a = 0; a < landmark.access.size(); ++a) {
      lnd += kFieldSeparator;
      station(lnd, landmark.access[a].first, landmark.access[a].second);
      const bool last = a + 1 == landmark.access.size();
      separated(lnd, last ? kEndOfRecord : kAnotherGroup);
      if (last) {
        lnd += kRecordBreak;
      }
    }
  }
  return {std::move(eki), std::move(chg), std::move(lnd), {}};
}

std::string SetTooLarge(const SetBytes& set, const std::string& base) {
  const std::pair<std::string, const std::string*> files[] = {{base + ".EKI", &set.eki},
                                                              {base + ".CHG", &set.chg},
                                                              {base + ".LND", &set.lnd},
                                                              {base + ".TTB", &set.ttb}};
  for (const auto& [name, bytes] : files) {
    if (bytes->size() > kMaxDataFileBytes) {
      return name + " would be " + SizeText(bytes->size()) + ", more than the " +
             SizeText(kMaxDataFileBytes) +
             " Sorvela reads: nothing was written; take fewer routes (--route, --agency, "
             "--route-type)";
    }
  }
  return "";
}

}  // namespace sorvela
