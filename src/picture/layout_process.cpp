// The layout child started with QProcess, fed its job, watched, and ended without waiting.
#include "picture/layout_process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <utility>

#include "map/layout_cache.h"
#include "map/layout_job.h"

namespace sorvela {
namespace {

constexpr char kChildName[] = "sorvela-map-layout";
constexpr int kChildFailed = 1;  // its exit status when it could not lay the graph out
// A killed child is gone within milliseconds; this only bounds a child stuck in the kernel.
constexpr int kMostMillisecondsToReap = 2000;

QStringList& ChosenCommand() {
  static QStringList command;
  return command;
}

QString FoundChild() {
  const QString programDirectory = QCoreApplication::applicationDirPath() + '/';
  const QString beside = programDirectory + kChildName;
  if (QFileInfo(beside).isExecutable()) {
    return beside;
  }
  return QFileInfo(programDirectory + QStringLiteral(SORVELA_MAP_LAYOUT_FROM_PROGRAM))
      .absoluteFilePath();
}

}  // namespace

QStringList MapLayoutCommand() {
  return ChosenCommand().isEmpty() ? QStringList{FoundChild()} : ChosenCommand();
}

void UseMapLayoutCommand(QStringList command) {
  ChosenCommand() = std::move(command);
}

LayoutProcess::LayoutProcess() = default;

LayoutProcess::~LayoutProcess() {
  Cancel();
}

bool LayoutProcess::Start(std::shared_ptr<const MapRequest> request,
                          std::function<void(LayoutOutcome)> done) {
  if (Running()) {
    return false;
  }
  request_ = std::move(request);
  done_ = std::move(done);
  // The answer is a cache entry: a header line, eight bytes a place and, for a schematic map, a
  // count and a few corners an edge. More is not an answer.
  constexpr long long kCornerRoomPerEdge = 4 + 8 * 16;
  answerLimit_ = 256 + 8 * static_cast<long long>(request_->graph.places.size()) +
                 (request_->style == MapStyle::kSchematic
                      ? kCornerRoomPerEdge * static_cast<long long>(request_->graph.edges.size())
                      : 0);
  process_ = std::make_unique<QProcess>();
  QProcess& process = *process_;
  // The child's complaints (and a sanitizer's report) go where the program's own go.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(&process, &QProcess::finished, &process, [this] { Finished(); });
  // Queued: a start that fails at once is told from the event loop too, never inside Start.
  QObject::connect(
      &process, &QProcess::errorOccurred, &process,
      [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
          Fail(LayoutFailure::kNotStarted);
        }
      },
      Qt::QueuedConnection);
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
    if (process_->bytesAvailable() > answerLimit_) {
      Fail(LayoutFailure::kBroken);
    }
  });
  // Quitting the program ends the layout with it, whoever owns this.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    QObject::connect(application, &QCoreApplication::aboutToQuit, &process, [this] { Cancel(); });
  }
  const QStringList command = MapLayoutCommand();
  process.start(command.front(), command.mid(1));
  const std::string job =
      FormatLayoutJob(request_->key, request_->graph, request_->style, request_->engine);
  process.write(job.data(), static_cast<qint64>(job.size()));
  process.closeWriteChannel();
  return true;
}

void LayoutProcess::Cancel() {
  if (!process_) {
    return;
  }
  std::unique_ptr<QProcess> process = std::move(process_);
  process->disconnect();
  process->kill();
  process->waitForFinished(kMostMillisecondsToReap);
  done_ = nullptr;
}

long long LayoutProcess::ChildId() const {
  return process_ ? process_->processId() : 0;
}

void LayoutProcess::Finished() {
  QProcess& process = *process_;
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > kChildFailed) {
    Fail(LayoutFailure::kBroken);
    return;
  }
  if (process.exitCode() == kChildFailed) {
    Fail(LayoutFailure::kFailed);
    return;
  }
  const QByteArray answer = process.readAllStandardOutput();
  std::optional<MapPositions> positions = TakeLayoutAnswer(
      *request_, std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())));
  if (!positions) {
    Fail(LayoutFailure::kBroken);
    return;
  }
  Deliver({std::move(positions), LayoutFailure::kNone});
}

void LayoutProcess::Fail(LayoutFailure failure) {
  Deliver({std::nullopt, failure});
}

void LayoutProcess::Deliver(LayoutOutcome outcome) {
  if (!process_) {
    return;
  }
  // The caller may start the next layout from `done`: this one is over before it is told.
  std::unique_ptr<QProcess> process = std::move(process_);
  process->disconnect();
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(kMostMillisecondsToReap);
  }
  process.release()->deleteLater();
  std::function<void(LayoutOutcome)> done = std::move(done_);
  done_ = nullptr;
  if (done) {
    done(std::move(outcome));
  }
}

}  // namespace sorvela
