// The names of a generated full-capacity set, from pools of kanji, two to four characters long
// like most real names: shared by the benchmarks and the tests that need a full set.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sorvela::testing::full_set {

inline constexpr std::array<std::string_view, 10> kOperators = {
    "北辰鉄道", "湊急行",   "こもれび交通", "そよかぜ電鉄", "東雲電鉄",
    "西峰鉄道", "若葉交通", "白浜電気鉄道", "高嶺急行",     "南風鉄道"};
inline constexpr std::array<std::string_view, 20> kLineNames = {
    "本線", "東西線", "南北線", "中央線", "港線", "山手線", "海岸線", "環状線", "丘陵線", "湖西線",
    "北線", "南線",   "空港線", "学園線", "桜線", "川辺線", "高原線", "新町線", "旧道線", "岬線"};
inline constexpr std::array<std::string_view, 23> kFirst = {
    "東", "西", "南", "北", "上", "下", "中", "新", "大", "小", "高", "本",
    "若", "青", "赤", "白", "黒", "金", "銀", "桜", "松", "竹", "梅"};
inline constexpr std::array<std::string_view, 20> kSecond = {
    "山", "川", "田", "野", "原", "島", "浜", "崎", "沢", "谷",
    "坂", "橋", "井", "森", "林", "丘", "岡", "宮", "寺", "津"};
inline constexpr std::array<std::string_view, 25> kThird = {
    "",   "台", "町", "口", "前", "東", "西", "南", "北", "中", "本", "元", "新",
    "里", "門", "通", "園", "郷", "城", "関", "辺", "瀬", "江", "内", "外"};

// Lines 1..200: twenty lines to an operator.
inline std::string Operator(int line) {
  return std::string(kOperators[static_cast<std::size_t>((line - 1) / 20)]);
}

inline std::string LineName(int line) {
  return std::string(kLineNames[static_cast<std::size_t>((line - 1) % 20)]);
}

// Unique on its line: station % 20 and (station / 20) % 25 tell 1..500 apart.
inline std::string StationName(int line, int station) {
  return std::string(kFirst[static_cast<std::size_t>(line % 23)]) +
         std::string(kSecond[static_cast<std::size_t>(station % 20)]) +
         std::string(kThird[static_cast<std::size_t>((station / 20) % 25)]) +
         (station % 3 == 0 ? "駅前" : "");
}

}  // namespace sorvela::testing::full_set
