// The capacity messages: one code per table that can overflow, and the text the user sees for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace sorvela {

enum OverflowCode : int16_t {
  kTooManyLines = 1,
  kTooManyStationsOnLine = 2,
  kTooManyBranches = 3,
  kTooManyXferPoints = 4,  // also raised for a landmark's 11th access station
  kTooManyLandmarks = 5,
  kTooManyPlaceHits = 6,
};

// The caption of the window that shows these messages.
inline constexpr std::string_view kErrorMessageCaption = "エラーメッセージ";

// The message for codes 1..6, with its half-width space at each end; empty for any other code.
std::string_view OverflowText(int16_t code);

// How the core reports an exceeded capacity; the caller decides how to show it.
using OverflowReporter = std::function<void(int16_t code)>;

}  // namespace sorvela
