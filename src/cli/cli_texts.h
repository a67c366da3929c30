// The fixed texts of sorvela-cli around its list of commands; each command has its own help.
#pragma once

#include <string_view>

namespace sorvela {

// Holds the program's name and the two halves of the general usage text; UsageText puts one line
// per command between them.
inline constexpr std::string_view kProgramName = "sorvela-cli";

// Ends with a line break after "Commands:", so the first command starts a line of its own. In
// these raw strings a closing parenthesis directly before a double quote would end the text.
inline constexpr std::string_view kUsageHead =
    R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] COMMAND ...

Answers questions about a Sorvela network from the command line, with the same
answers the windows give.

Commands:
)";

// The line break right after the opening parenthesis is part of the text and makes the blank line
// between the last command and "Options:".
inline constexpr std::string_view kUsageTail = R"(
Options:
  --dir DIR     the directory of the data files (default: the current directory)
  --eki NAME    the line file (default NUVA.EKI); the transfer and landmark files
                are its name up to the first "." followed by CHG and LND
  --json        print one JSON document instead of text
  --help        this text; "sorvela-cli COMMAND --help" tells about COMMAND
  --version     the version of the program
  --            ends the options, so that an operand may begin with "-"

Places (FROM, TO):
  LINE:STATION            by the indices that "lines" and "stations" show
  @LANDMARK               by the index that "landmarks" shows
  OPERATOR/LINE/STATION   by the station's exact names
  TEXT                    the one station or landmark whose name contains TEXT

Exit status: 0 success, 1 nothing found or problems reported, 2 usage or file error.
)";

}  // namespace sorvela
