// The three data files of an import: their bytes, then written aside and put in place.
#include "import/set_writing.h"

#include <fstream>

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

bool WriteSet(const std::filesystem::path& out, const std::string& base, const SetBytes& set,
              ImportReport& report, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    error = "cannot make the directory " + out.string() + ": " + ec.message();
    return false;
  }
  // All three or none as far as the file system allows: each is written aside first, then all
  // are put in place; a rename failing midway leaves no part behind and names what it replaced.
  const std::pair<std::string, const std::string*> files[] = {
      {base + ".EKI", &set.eki}, {base + ".CHG", &set.chg}, {base + ".LND", &set.lnd}};
  std::vector<std::filesystem::path> aside;
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = out / ("." + name + ".part");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    file.close();
    aside.push_back(path);
    if (!file) {
      for (const auto& written : aside) {
        std::filesystem::remove(written, ec);
      }
      error = "cannot write " + path.string();
      return false;
    }
  }
  for (std::size_t f = 0; f < aside.size(); ++f) {
    const std::filesystem::path target = out / files[f].first;
    std::filesystem::rename(aside[f], target, ec);
    if (ec) {
      error = "cannot write " + target.string() + ": " + ec.message();
      for (std::size_t left = f; left < aside.size(); ++left) {
        std::error_code ignored;
        std::filesystem::remove(aside[left], ignored);
      }
      std::string replaced;
      for (std::size_t done = 0; done < report.files.size(); ++done) {
        replaced += (done == 0                        ? ""
                     : done + 1 < report.files.size() ? ", "
                                                      : " and ") +
                    report.files[done];
      }
      error += replaced.empty() ? "; nothing was replaced" : "; replaced already: " + replaced;
      return false;
    }
    report.files.push_back(target.string());
  }
  return true;
}

}  // namespace sorvela
