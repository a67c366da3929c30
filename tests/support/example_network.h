// Test fixture: the small example network (three lines, two transfer points, two landmarks) as
// the UTF-8 text of its three data files.
#pragma once

namespace sorvela::testing {

inline constexpr const char* kExampleLines =
    "こもれび交通,本線,あさひ,みどり,さくら,/\r\n"
    "こもれび交通,環状線,さくら,もみじ,かえで,//\r\n"
    "そよかぜ電鉄,港線,みどり,みなと,/\r\n";
inline constexpr const char* kExampleTransfers =
    "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n"
    "こもれび交通,本線,みどり,+,そよかぜ電鉄,港線,みどり,/\r\n";
inline constexpr const char* kExampleLandmarks =
    "みなと公園,そよかぜ電鉄,港線,みなと,/\r\n"
    "さくら会館,こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n";

}  // namespace sorvela::testing
