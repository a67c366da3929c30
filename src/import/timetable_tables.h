// The feed's tables that only the timetable needs, and the times of its stop_times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/feed_source.h"
#include "import/gtfs_feed.h"

namespace sorvela {

// A time of a service day as the feed writes it, "H:MM:SS" or "HH:MM:SS" with hours past 24
// for a trip that runs past midnight ("25:10:00"), in seconds; nullopt for anything else.
std::optional<int32_t> ParseFeedTime(std::string_view text);

// A date as YYYYMMDD; nullopt for anything that is no date.
std::optional<int32_t> ParseFeedDate(std::string_view text);

// Reads calendar.txt and calendar_dates.txt into the services of `feed` whose ids
// `serviceIndex` gives, and frequencies.txt into its frequencies, for the trips `tripIndex`
// gives (-1: a trip of a route not chosen). Each table is read when the feed has it; broken rows
// are noted as skipped. False with `error` when a table lacks a column it needs.
bool ReadTimetableTables(const FeedSource& source,
                         const std::unordered_map<std::string, int32_t>& serviceIndex,
                         const std::unordered_map<std::string, int32_t>& tripIndex, Feed& feed,
                         std::string& error);

}  // namespace sorvela
