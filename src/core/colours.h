// The program's colours as plain RGB values, each named once; the windows turn them into Qt's.
#pragma once

#include <cstdint>

namespace sorvela {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kLightGrey{192, 192, 192};   // window backgrounds
inline constexpr Rgb kLightCyan{192, 255, 255};   // text boxes, status labels
inline constexpr Rgb kLightGreen{192, 255, 192};  // count and heading labels
inline constexpr Rgb kLightYellow{255, 255, 128};
inline constexpr Rgb kLightRed{255, 192, 192};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kDarkGrey{128, 128, 128};  // shadow of an etched frame
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Okabe and Ito's palette without its black: colours that stay apart for the common forms of
// colour blindness. The pictures colour their lines from it (core/display/route_diagram.h).
inline constexpr Rgb kLinePalette[] = {
    {230, 159, 0},    // orange
    {86, 180, 233},   // sky blue
    {0, 158, 115},    // bluish green
    {240, 228, 66},   // yellow
    {0, 114, 178},    // blue
    {213, 94, 0},     // vermillion
    {204, 121, 167},  // reddish purple
};

}  // namespace sorvela
