// The network map's layout in a child process of its own (sorvela-map-layout): started with the
// graph on its standard input, ended at once on a cancel, when its owner goes or when the program
// quits, and its answer checked before it is taken.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "picture/map_store.h"

class QProcess;

namespace sorvela {

// The command that runs the layout child: sorvela-map-layout beside the running program (the
// build tree), else the one installed in the package's libexec directory.
QStringList MapLayoutCommand();
// Another command in its place, for tests and benchmarks that run from elsewhere; an empty list
// goes back to finding it.
void UseMapLayoutCommand(QStringList command);

enum class LayoutFailure : int8_t {
  kNone,
  kNotStarted,  // the child could not be started
  kFailed,      // it said that Graphviz could not lay the graph out
  kBroken,      // it died, or answered something that is not a sound layout
};
struct LayoutOutcome {
  std::optional<MapPositions> positions;  // set when failure is kNone
  LayoutFailure failure = LayoutFailure::kNone;
};

class LayoutProcess {
 public:
  LayoutProcess();
  LayoutProcess(const LayoutProcess&) = delete;
  LayoutProcess& operator=(const LayoutProcess&) = delete;
  ~LayoutProcess();

  // Starts laying out `request`'s graph; `done` is called once, from the event loop, unless the
  // layout is cancelled first. One layout at a time: a start while one runs is refused (false).
  bool Start(std::shared_ptr<const MapRequest> request, std::function<void(LayoutOutcome)> done);
  // Ends the child (SIGKILL) and waits the moment it takes to go; `done` is not called.
  void Cancel();
  bool Running() const { return process_ != nullptr; }
  // The child's process id while it runs, else 0.
  long long ChildId() const;

 private:
  void Finished();
  void Fail(LayoutFailure failure);
  void Deliver(LayoutOutcome outcome);

  std::unique_ptr<QProcess> process_;
  std::shared_ptr<const MapRequest> request_;
  std::function<void(LayoutOutcome)> done_;
  long long answerLimit_ = 0;
};

}  // namespace sorvela
