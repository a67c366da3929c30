// The names of a feed in the rider's language: a GTFS-JP feed's agency_jp.txt and any feed's
// translations.txt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/feed_source.h"
#include "import/gtfs_feed.h"
#include "import/import_report.h"

namespace sorvela {

// The language names are taken in: `asked`, else "ja" when the feed declares Japanese
// (feed_info.txt's feed_lang, else the first agency_lang of agency.txt, "ja" or "ja-…"), else
// none (empty).
std::string NameLanguage(const FeedSource& source, const std::optional<std::string>& asked);

// Puts the names of `language` into `feed`: in Japanese, the operators' official names from
// agency_jp.txt; then from translations.txt the agency, route and stop names given in that
// language, matched by record id or by the name they translate (both the GTFS layout, with
// table_name and field_name, and the older one of trans_id and lang). Counts go into `report`;
// a table that cannot be read is skipped with a note, names staying as they were.
void TranslateNames(const FeedSource& source, const std::string& language, Feed& feed,
                    ImportReport& report);

// The kana reading translations.txt gives each stop's name (table stops, field stop_name,
// language ja-Hira, else ja-Kana; in the older layout, a lang of those and the name as trans_id),
// by the stop's index in `feed`; empty where it gives none. Read before TranslateNames, while the
// names are the ones it translates. A table that cannot be read gives none.
std::vector<std::string> StopNameReadings(const FeedSource& source, const Feed& feed);

}  // namespace sorvela
