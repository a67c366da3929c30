// Distances on the earth and the walks the model allows between stops.
#pragma once

#include <cmath>
#include <cstdint>

namespace sorvela::timetable {

inline constexpr double kEarthRadiusMetres = 6371000.0;
inline constexpr double kMaxWalkMetres = 300.0;
inline constexpr double kWalkMetresPerSecond = 1.25;

// The cosine of a latitude in degrees, as the haversine formula takes it.
inline double LatitudeCosine(double lat) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  return std::cos(lat * kRadiansPerDegree);
}

// The great-circle distance by the haversine formula, positions in degrees, with the cosines of
// both latitudes (LatitudeCosine) worked out already.
inline double HaversineMetres(double lat1, double lon1, double cos1, double lat2, double lon2,
                              double cos2) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double dLat = (lat2 - lat1) * kRadiansPerDegree;
  const double dLon = (lon2 - lon1) * kRadiansPerDegree;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   cos1 * cos2 * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, a)));
}

// The great-circle distance by the haversine formula, positions in degrees.
inline double HaversineMetres(double lat1, double lon1, double lat2, double lon2) {
  return HaversineMetres(lat1, lon1, LatitudeCosine(lat1), lat2, lon2, LatitudeCosine(lat2));
}

// Seconds to walk `metres`, rounded up.
inline int32_t WalkSeconds(double metres) {
  return static_cast<int32_t>(std::ceil(metres / kWalkMetresPerSecond));
}

}  // namespace sorvela::timetable
