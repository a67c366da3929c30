// Conditions by names: named on one set, found again on it, and missed where it lacks a name.
#include "core/pickers/named_conditions.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/pickers/place_resolver_cases.h"

namespace sorvela {
namespace {

SearchConditions EveryKindOfCondition() {
  SearchConditions conditions;
  conditions.via = {ConditionPlace::Station(1, 2), ConditionPlace::StationName("新宿")};
  conditions.avoid = {ConditionPlace::Landmark(2)};
  conditions.avoidLines = {4};
  conditions.onlyOperators = {"大江戸電鉄"};
  conditions.noChangeAt = {ConditionPlace::Station(3, 2)};
  conditions.order = RouteOrder::kTransfersThenStops;
  conditions.distinct = true;
  return conditions;
}

TEST(NamedConditions, NamedOnASetAreFoundAgainOnIt) {
  const auto network = testing::ResolverNetwork();
  const SearchConditions conditions = EveryKindOfCondition();
  const NamedConditions named = NameConditions(*network, conditions);
  EXPECT_EQ(named.via.front(),
            (NamedPlace{ConditionPlace::Kind::kStation, "大江戸電鉄", "本線", "代々木"}));
  EXPECT_EQ(named.avoid.front().name, "原宿");
  EXPECT_EQ(named.avoidLines.front(), (NamedLine{"みやこ交通", "港線"}));
  EXPECT_EQ(ResolveNamedConditions(*network, named), conditions);
}

TEST(NamedConditions, ANameTheSetLacksResolvesToNothing) {
  const auto network = testing::ResolverNetwork();
  const NamedConditions named = NameConditions(*network, EveryKindOfCondition());
  const std::vector<std::function<void(NamedConditions&)>> breaks = {
      [](NamedConditions& c) { c.via[0].lineName = "環状線"; },  // no 代々木 on it
      [](NamedConditions& c) { c.via[1].name = "品川"; },
      [](NamedConditions& c) { c.avoid[0].name = "後楽園"; },
      [](NamedConditions& c) { c.avoidLines[0].operatorName = "大江戸電鉄"; },
      [](NamedConditions& c) { c.onlyOperators[0] = "島交通"; },
      [](NamedConditions& c) { c.noChangeAt[0].operatorName = "島鉄道"; },
  };
  for (std::size_t k = 0; k < breaks.size(); ++k) {
    SCOPED_TRACE(k);
    NamedConditions broken = named;
    breaks[k](broken);
    EXPECT_FALSE(ResolveNamedConditions(*network, broken).has_value());
  }
}

}  // namespace
}  // namespace sorvela
