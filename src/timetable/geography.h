// Distances on the earth and the walks the model allows between stops.
#pragma once

#include <cmath>
#include <cstdint>

namespace sorvela::timetable {

inline constexpr double kEarthRadiusMetres = 6371000.0;
inline constexpr double kMaxWalkMetres = 300.0;
inline constexpr double kWalkMetresPerSecond = 1.25;

// The great-circle distance by the haversine formula, positions in degrees.
inline double HaversineMetres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double dLat = (lat2 - lat1) * kRadiansPerDegree;
  const double dLon = (lon2 - lon1) * kRadiansPerDegree;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kRadiansPerDegree) * std::cos(lat2 * kRadiansPerDegree) *
                       std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, a)));
}

// Seconds to walk `metres`, rounded up.
inline int32_t WalkSeconds(double metres) {
  return static_cast<int32_t>(std::ceil(metres / kWalkMetresPerSecond));
}

}  // namespace sorvela::timetable
