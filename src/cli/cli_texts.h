// The fixed texts of sorvela-cli: its usage and the help of each command.
#pragma once

#include <string_view>

namespace sorvela {

inline constexpr std::string_view kProgramName = "sorvela-cli";

inline constexpr std::string_view kUsage =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] COMMAND ...

Answers questions about a Sorvela network from the command line, with the same
answers the windows give.

Commands:
  lines                 every line: index and the line list's row
  stations LINE         every station of a line: index and name
  landmarks             every landmark: index, name and the stations that serve it
  find TEXT             the place-name search's rows for TEXT
  route FROM TO         the routes from FROM to TO, and the stops of each
  check                 a report on the data files

Options:
  --dir DIR     the directory of the data files (default: the current directory)
  --eki NAME    the line file (default NUVA.EKI); the transfer and landmark files
                are its name up to the first "." followed by CHG and LND
  --json        print one JSON document instead of text
  --help        this text; "sorvela-cli COMMAND --help" tells about COMMAND
  --            ends the options, so that an operand may begin with "-"

Places (FROM, TO):
  LINE:STATION            by the indices that "lines" and "stations" show
  @LANDMARK               by the index that "landmarks" shows
  OPERATOR/LINE/STATION   by the station's exact names
  TEXT                    the one station or landmark whose name contains TEXT

Exit status: 0 success, 1 nothing found or problems reported, 2 usage or file error.
)";

inline constexpr std::string_view kLinesHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] lines

Prints every line of the network, one per row: its index, a tab, and the row
the line list shows (operator and line name).
)";

inline constexpr std::string_view kStationsHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] stations LINE

Prints every station of LINE in order along the line: its index, a tab, and
its name. LINE is an index that "lines" shows, or OPERATOR/LINE.
)";

inline constexpr std::string_view kLandmarksHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] landmarks

Prints every landmark: its index, a tab and its name; then one row for each
station that serves it: a tab, the station as LINE:STATION, a tab, and its
operator, line and station name. A station that the landmark file names but
the line file has not stands as 0:0 with the names the landmark file gives.
)";

inline constexpr std::string_view kFindHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] find TEXT

Runs the place-name search for TEXT: every station whose name contains TEXT,
line by line, then every landmark whose name contains it. Each row is the kind
("station" or "landmark"), a tab, the place as LINE:STATION or @LANDMARK, a
tab, and the row the search list shows. Characters are compared exactly; an
empty TEXT searches for one space. With no hit the one row is " ありません "
and the exit status is 1.
)";

inline constexpr std::string_view kRouteHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] route FROM TO
           [--kind shortest|fewest-transfers] [--mode single|strong|weak]
           [--count N] [--detail all|K]

Searches for routes from FROM to TO as the search button does, and prints what
the found-routes window shows: its rows, its count and its status. Then, for
every route found (--detail all) or route K alone, what the route window shows:
its rows, and its heads with the summary under them.

  --kind    shortest (最短路, the default) or fewest-transfers (最少乗換)
  --mode    single (単一路, the default), strong (複数路強) or weak (複数路弱)
  --count   the route count, 0 to 10 (default 1)
  --detail  all (the default), or the number of one route

FROM and TO are places: LINE:STATION, @LANDMARK, OPERATOR/LINE/STATION, or a
text that names exactly one station or landmark. The exit status is 1 when no
route is found.
)";

inline constexpr std::string_view kCheckHelp =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] check

Loads the data files as the program does and reports, with file name and line:
transfer branches and landmark stations that match no station, stations named
by more than one transfer branch (only the last counts), names that differ from
another only by spaces or width, undecodable bytes, unfinished records at the
end of a file, and exceeded capacities. It ends with the counts of lines,
stations, transfer points and landmarks. The exit status is 1 when it found
problems, 0 when none.
)";

}  // namespace sorvela
