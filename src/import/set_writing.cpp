// The three data files of an import as bytes, and whether the readers would take them.
#include "import/set_writing.h"

#include "core/network/data_loading.h"
#include "import/feed_source.h"

namespace sorvela {

SetBytes ComposeSet(const ImportPlan& plan, ImportNames& names) {
  const auto field = [&](const std::string& text) -> const std::string& {
    return names.Field(text);
  };
  const auto station = [&](int32_t line, int32_t position) {
    const PlannedLine& planned = plan.lines[line];
    return field(planned.operatorName) + "," + field(planned.lineName) + "," +
           field(
               names.StationText(planned.pattern.stations[static_cast<std::size_t>(position - 1)]));
  };
  std::string eki;
  for (const PlannedLine& line : plan.lines) {
    eki += field(line.operatorName) + "," + field(line.lineName);
    for (const int32_t s : line.pattern.stations) {
      eki += "," + field(names.StationText(s));
    }
    eki += line.pattern.loop ? ",//\r\n" : ",/\r\n";
  }
  std::string chg;
  for (const PlannedPoint& point : plan.points) {
    for (std::size_t b = 0; b < point.branches.size(); ++b) {
      chg += station(point.branches[b].first, point.branches[b].second);
      chg += b + 1 < point.branches.size() ? ",+," : ",/\r\n";
    }
  }
  std::string lnd;
  for (const PlannedLandmark& landmark : plan.landmarks) {
    lnd += field(names.Written("landmark", landmark.name));
    for (std::size_t a = 0; a < landmark.access.size(); ++a) {
      lnd += "," + station(landmark.access[a].first, landmark.access[a].second);
      lnd += a + 1 < landmark.access.size() ? ",+" : ",/\r\n";
    }
  }
  return {std::move(eki), std::move(chg), std::move(lnd)};
}

std::string SetTooLarge(const SetBytes& set, const std::string& base) {
  const std::pair<std::string, const std::string*> files[] = {
      {base + ".EKI", &set.eki}, {base + ".CHG", &set.chg}, {base + ".LND", &set.lnd}};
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
