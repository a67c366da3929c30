// sorvela-map-layout: lays out one graph for the network map in a process of its own, so that
// the program can end it at once and its memory goes with it. Reads a layout job on standard
// input, writes the positions as a layout cache entry on standard output.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "map/layout_cache.h"
#include "map/layout_in_style.h"
#include "map/layout_job.h"

namespace {

// Ends with the program that started it: a layout nobody waits for is wasted work.
bool EndWithParent() {
  const pid_t parent = getppid();
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
    return false;
  }
  // The parent may have gone before the line above.
  return getppid() == parent;
}

int Fail(const char* reason) {
  std::fprintf(stderr, "sorvela-map-layout: %s\n", reason);
  return 1;
}

}  // namespace

int main() {
  if (!EndWithParent()) {
    return Fail("the program that asked for the layout has ended");
  }
  const std::string input((std::istreambuf_iterator<char>(std::cin)),
                          std::istreambuf_iterator<char>());
  const std::optional<sorvela::LayoutJob> job = sorvela::ParseLayoutJob(input);
  if (!job) {
    return Fail("standard input is not a whole layout job");
  }
  const std::optional<sorvela::LaidOutPlaces> laidOut =
      sorvela::LayOutInStyle(job->graph, job->style, job->engine);
  if (!laidOut) {
    return Fail("Graphviz could not lay the graph out");
  }
  const std::string answer = sorvela::FormatLayout(job->key, *laidOut);
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
      std::fflush(stdout) != 0) {
    return Fail("cannot write the positions");
  }
  return 0;
}
