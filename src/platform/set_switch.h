// Finishing an import's switch of a set that a kill interrupted, as a load finds it.
#pragma once

#include <filesystem>
#include <string_view>

namespace sorvela {

// What a load finds of an import's switch in a set's directory.
enum class SwitchState {
  kNone,        // no unfinished switch: the set is whole
  kCompleted,   // an interrupted switch was found and completed here: the set is whole
  kUnfinished,  // a switch is under way or cannot be completed here: the set may be mixed
};

// An import puts a set in place so: the new files are written under names of their own
// (".NUVA.EKI.part-XXXXXX"), then a journal ".NUVA.journal" is written, each of its lines a part,
// a tab and the file the part replaces (NUVA.EKI, .CHG, .LND, .TTB or .RDG); the parts are renamed
// over their files and the journal removed, all with the directory flock()ed. A journal left behind
// by a kill is completed here as the next import would; when an import holds the directory now, or
// a part cannot be renamed (a read-only directory), the switch is unfinished. `base` is the set's
// name (NUVA), matched whatever the case of its letters.
SwitchState FinishInterruptedSwitch(const std::filesystem::path& directory, std::string_view base);

}  // namespace sorvela
