// Translated names: agency_jp.txt's official names and translations.txt's names in one language.
#include "import/feed_translations.h"

#include <map>
#include <tuple>
#include <unordered_map>

#include "import/csv_table.h"

namespace sorvela {
namespace {

// Replaces the agency, route and stop names of a feed with those of one language. NameLanguage
// picks the language, and an empty one makes TranslateNames do nothing. TranslateNames first
// applies the official names of agency_jp.txt and marks them in officialName, then gathers the
// fitting rows of translations.txt in three maps, and changes names through these only once that
// table has been read. Both steps look up the ids and names held in the Feed, so it must be filled
// before. Where rows repeat a key, the first usable one wins.
bool IsJapanese(std::string_view language) {
  return language == "ja" || language.starts_with("ja-") || language.starts_with("ja_");
}

// The first value of `column` in `file` that is not empty.
std::string FirstValue(const FeedSource& source, std::string_view file, std::string_view column) {
  std::string value;
  if (!source.Has(file)) {
    return value;
  }
  // The row handler cannot stop the reading, so rows after the first value are passed over. Faults
  // are ignored: when the column is missing the value stays empty, as if the feed declared
  // nothing.
  ReadTable(
      source, file, {{column}, {}},
      [&](const TableRow& row) {
        if (value.empty()) {
          value = std::string(row.values[0]);
        }
      },
      [](int32_t, const std::string&) {});
  return value;
}

using Key = std::tuple<std::string, std::string, std::string>;  // table, field, id or name

}  // namespace

// A language asked for is taken as it is, whatever the feed declares. Otherwise "ja-JP" in
// feed_info.txt gives "ja", while "en" there gives none, without a look at agency.txt, because a
// value was found.
std::string NameLanguage(const FeedSource& source, const std::optional<std::string>& asked) {
  if (asked) {
    return *asked;
  }
  std::string declared = FirstValue(source, "feed_info.txt", "feed_lang");
  if (declared.empty()) {
    declared = FirstValue(source, "agency.txt", "agency_lang");
  }
  return IsJapanese(declared) ? "ja" : "";
}

void TranslateNames(const FeedSource& source, const std::string& language, Feed& feed,
                    ImportReport& report) {
  if (language.empty()) {
    return;
  }
  report.translations.language = language;
  std::unordered_map<std::string, std::size_t> agencyOf;
  for (std::size_t a = 0; a < feed.agencies.size(); ++a) {
    agencyOf.emplace(feed.agencies[a].id, a);
  }
  std::vector<bool> officialName(feed.agencies.size(), false);
  const auto note = [&](std::string_view file, const std::string& error) {
    report.translations.notes.push_back(std::string(file) + ": " + error + "; names left");
  };
  if (IsJapanese(language) && source.Has("agency_jp.txt")) {
    const TableReading reading = ReadTable(
        source, "agency_jp.txt", {{"agency_id", "agency_official_name"}, {}},
        [&](const TableRow& row) {
          const auto at = agencyOf.find(std::string(row.values[0]));
          // A feed of one agency may leave agency_id out.
          const std::size_t a = at != agencyOf.end() ? at->second
                                : feed.agencies.size() == 1 && row.values[0].empty()
                                    ? 0
                                    : feed.agencies.size();
          if (a < feed.agencies.size() && !row.values[1].empty() && !officialName[a]) {
            feed.agencies[a].name = std::string(row.values[1]);
            officialName[a] = true;
            ++report.translations.operators;
          }
        },
        [&](int32_t line, std::string reason) {
          NoteSkipped(feed, "agency_jp.txt", line, std::move(reason));
        });
    if (!reading.error.empty()) {
      note("agency_jp.txt", reading.error);
    }
  }
  if (!source.Has("translations.txt")) {
    return;
  }
  std::map<Key, std::string> byId;
  std::map<Key, std::string> byName;
  std::unordered_map<std::string, std::string> byText;  // the older layout: any name
  const TableReading reading = ReadTable(
      source, "translations.txt",
      {{"translation"},
       {"table_name", "field_name", "language", "record_id", "field_value", "trans_id", "lang"}},
      [&](const TableRow& row) {
        const std::string_view translation = row.values[0];
        const std::string_view table = row.values[1];
        const std::string_view field = row.values[2];
        const std::string_view rowLanguage = !row.values[3].empty() ? row.values[3] : row.values[7];
        if (rowLanguage != language || translation.empty()) {
          return;
        }
        if (table.empty()) {
          byText.emplace(std::string(row.values[6]), std::string(translation));
        } else if (!row.values[4].empty()) {
          byId.emplace(Key(table, field, row.values[4]), std::string(translation));
        } else if (!row.values[5].empty()) {
          byName.emplace(Key(table, field, row.values[5]), std::string(translation));
        }
      },
      // A broken row is no translation, but the name it was to give goes unsaid otherwise.
      [&](int32_t line, std::string reason) {
        NoteSkipped(feed, "translations.txt", line, std::move(reason));
      });
  if (!reading.error.empty()) {
    note("translations.txt", reading.error);
    return;
  }
  const auto translate = [&](std::string_view table, std::string_view field, const std::string& id,
                             std::string& name) {
    const std::string* found = nullptr;
    if (const auto at = byId.find(Key(table, field, id)); at != byId.end()) {
      found = &at->second;
    } else if (const auto named = byName.find(Key(table, field, name)); named != byName.end()) {
      found = &named->second;
    } else if (const auto text = byText.find(name); text != byText.end() && !name.empty()) {
      found = &text->second;
    }
    if (found == nullptr || *found == name) {
      return false;
    }
    name = *found;
    return true;
  };
  for (std::size_t a = 0; a < feed.agencies.size(); ++a) {
    FeedAgency& agency = feed.agencies[a];
    if (!officialName[a] && translate("agency", "agency_name", agency.id, agency.name)) {
      ++report.translations.operators;
    }
  }
  for (FeedRoute& route : feed.routes) {
    const bool shortName = translate("routes", "route_short_name", route.id, route.shortName);
    const bool longName = translate("routes", "route_long_name", route.id, route.longName);
    report.translations.lines += shortName || longName ? 1 : 0;
  }
  for (FeedStop& stop : feed.stops) {
    report.translations.stations += translate("stops", "stop_name", stop.id, stop.name) ? 1 : 0;
  }
}

std::vector<std::string> StopNameReadings(const FeedSource& source, const Feed& feed) {
  std::vector<std::string> readings(feed.stops.size());
  if (!source.Has("translations.txt")) {
    return readings;
  }
  // [0] hiragana, [1] katakana: by stop id, and by the name translated.
  std::unordered_map<std::string, std::string> byId[2];
  std::unordered_map<std::string, std::string> byName[2];
  ReadTable(
      source, "translations.txt",
      {{"translation"},
       {"table_name", "field_name", "language", "record_id", "field_value", "trans_id", "lang"}},
      [&](const TableRow& row) {
        const std::string_view rowLanguage = !row.values[3].empty() ? row.values[3] : row.values[7];
        const int script = rowLanguage == "ja-Hira" ? 0 : rowLanguage == "ja-Kana" ? 1 : -1;
        const std::string_view table = row.values[1];
        if (script < 0 || row.values[0].empty() ||
            (!table.empty() && (table != "stops" || row.values[2] != "stop_name"))) {
          return;
        }
        const std::string translation(row.values[0]);
        if (table.empty()) {
          byName[script].emplace(std::string(row.values[6]), translation);
        } else if (!row.values[4].empty()) {
          byId[script].emplace(std::string(row.values[4]), translation);
        } else if (!row.values[5].empty()) {
          byName[script].emplace(std::string(row.values[5]), translation);
        }
      },
      [](int32_t, const std::string&) {});
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    const FeedStop& stop = feed.stops[s];
    for (int script = 0; script < 2 && readings[s].empty(); ++script) {
      if (const auto at = byId[script].find(stop.id); at != byId[script].end()) {
        readings[s] = at->second;
      } else if (const auto named = byName[script].find(stop.name);
                 named != byName[script].end() && !stop.name.empty()) {
        readings[s] = named->second;
      }
    }
  }
  return readings;
}

}  // namespace sorvela
