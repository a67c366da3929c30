// Finding and reading BASE.TTB, and the one line that says why it could not be.
#include "cli/timetable_loading.h"

#include "cli/reporting.h"
#include "core/network/load_failure_texts.h"
#include "platform/timetable_file.h"

namespace sorvela {

std::optional<timetable::Timetable> LoadTimetable(const Invocation& invocation) {
  SetTimetable found = ReadSetTimetable(invocation.options.dir, invocation.options.eki);
  if (found.missing) {
    UsageError(invocation.err, "the set has no timetable: " + found.path +
                                   " was not found (sorvela-cli import gtfs writes one)");
  } else if (!found.unread.Complete()) {
    UsageError(invocation.err, "cannot read the timetable " + found.path + ": it " +
                                   LoadFailureReason(found.unread));
  } else if (!found.timetable) {
    UsageError(invocation.err,
               "cannot read the timetable " + found.path + ": " + found.formatError);
  }
  return std::move(found.timetable);
}

}  // namespace sorvela
