// The texts of the commands that run in sorvela-cli-export, which both programs list and explain.
#pragma once

#include "cli/command.h"

namespace sorvela {

inline constexpr CommandTexts kImportTexts = {
    .name = "import",
    .synopsis = "import gtfs FEED",
    .summary = "a published transit feed into the three data files",
    .help = R"(Usage: sorvela-cli [--json] import gtfs FEED --out DIR [--route-type LIST]
           [--agency ID...] [--route ID...] [--join-within METRES] [--name BASE]
           [--landmarks FILE] [--keep coverage|trips] [--language LANG]

Reads the GTFS feed FEED (a .zip, or a directory of its tables) and writes the
line, transfer and landmark files BASE.EKI, BASE.CHG and BASE.LND, the
timetable BASE.TTB and the names' readings BASE.RDG into DIR, all five or none.
Each route becomes a line (one for each branch of a route that has several),
each station that two lines share a transfer point. The timetable holds every
trip of the routes taken, with its times, whatever the files' capacities leave
out. The readings are the feed's kana of its stop names (translations.txt,
ja-Hira or ja-Kana), else MeCab's, with their romaji.

  --out          the directory to write into; made when missing
  --route-type   the route types taken, as numbers and ranges: 0,2,100-199
                 (default: the rail types 0-2,12,100-199,400-699,900-999)
  --agency       only the routes of these agency_id values
  --route        only these route_id values
  --join-within  join stations of the same name at most METRES apart
                 (default 400; 0 joins none by name)
  --name         the base name of the files (default NUVA)
  --landmarks    a CSV of name,station name[,station name...] to link
  --keep         over 199 lines, which stay: coverage (the default: those that
                 reach the lines kept and add the most stations, then the most
                 trips) or trips (those with the most trips)
  --language     the language of names taken from translations.txt (default
                 ja when the feed declares Japanese; none otherwise)

Each table and the landmark list must be a regular file of at most 512 MiB
uncompressed, the whole feed at most 1 GiB; a field over 4096 bytes skips its
row. A file over the 64 MiB Sorvela reads is not written.

One import at a time writes into DIR (a second one waits). The new files are
written beside the old ones, synced, and switched in by a journal; a target
that is a link or no regular file is refused. A failed import leaves DIR as it
was; an import killed midway is completed, or its parts removed, by the next
import into DIR.

What did not fit the files' capacities, names written otherwise (control
characters are left out of every name) and rows of the feed that are broken
are reported on standard error, with --json also as one
JSON document on standard output. The exit status is 2 when the feed lacks a
table or column it needs, or cannot be read or written within the limits, 1
when it has no line to write, 0 otherwise.
)"};

inline constexpr CommandTexts kExportTexts = {
    .name = "export",
    .synopsis = "export map|route ...",
    .summary = "the network map or a route diagram as a picture or a graph file",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] export map
           --format svg|png|dot|graphml [--route FROM TO] [--operator NAME]
           [--layout schematic|force] [--out FILE]
       sorvela-cli [--dir DIR] [--eki NAME] export route FROM TO --format svg|png
           [--kind shortest|fewest-transfers] [--mode single|strong|weak]
           [--count N] [--detail K] [--out FILE]

export map writes the network map as the 路線図 window draws it (svg, png), with
the first route from FROM to TO over it when --route is given; or the network as
a graph for other programs (dot for Graphviz, graphml for Gephi or yEd) with the
map's positions on its nodes: a node per station and landmark, an edge per pair
of neighbours on a line, per transfer and per landmark's station. --operator
NAME draws only the lines of that operator. The map is schematic (the default):
the lines as straight runs at 0°, 45° and 90° between the interchanges and line
ends, the stations evenly along them; --layout force draws every station where
Graphviz's force layout puts it. With --json the map goes to --out FILE and
standard output gets a report of how schematic the drawing is.

export route writes the route diagram of the 経路図 window for route K (default
1) of the search from FROM to TO, with the route command's options.

Both write to FILE, or to standard output without --out; they need no display.
FROM and TO are places as the route command takes them. The exit status is 1
when no route is found.
)"};

}  // namespace sorvela
