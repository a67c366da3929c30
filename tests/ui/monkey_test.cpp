// A monkey test of the windows: random clicks, keys, typed text, row selections, scroll-bar
// moves, option buttons, context menus and window closes over every window the program shows,
// through Qt's own event paths, for a fixed number of events from a fixed seed. After every event
// the windows must show what the core says for the program's state.
//
// SORVELA_MONKEY_EVENTS (events on each set), SORVELA_MONKEY_SEED, SORVELA_MONKEY_TRACE=1
// (print every event as it is sent) and SORVELA_MONKEY_WATCHDOG (the seconds one event may take)
// change a run; CONTRIBUTING.md says how to run it long.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/display/route_detail.h"
#include "core/display_limit.h"
#include "core/network/name.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/picker_rows.h"
#include "core/pickers/place_search.h"
#include "core/program.h"
#include "core/search/found_routes_view.h"
#include "core/shortcuts.h"
#include "ui/monkey_sets.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/file_system_lists.h"
#include "ui/toolkit/form_window.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

namespace fs = std::filesystem;
using testing::InDirectory;
using testing::LetEventsRun;
using testing::MonkeyTree;
using testing::StartSet;

// ---------------------------------------------------------------------------------------------
// The run's settings and its random numbers.

constexpr uint64_t kDefaultSeed = 20261220;
// Short enough for every CTest run, the sanitizer build's included.
constexpr long kDefaultEvents = 400;
// Far more than any event takes, in the sanitizer build on a loaded machine too (a ranked search
// on the full set takes a few seconds there).
constexpr long kDefaultWatchdogSeconds = 20;

struct MonkeySettings {
  uint64_t seed = kDefaultSeed;
  long events = kDefaultEvents;
  bool trace = false;
  long watchdogSeconds = kDefaultWatchdogSeconds;
};

std::optional<uint64_t> NumberFromEnvironment(const char* name) {
  const char* text = getenv(name);
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  char* end = nullptr;
  const unsigned long long value = strtoull(text, &end, 0);
  if (*end != '\0') {
    ADD_FAILURE() << name << "=" << text << " is no number";
    return std::nullopt;
  }
  return value;
}

MonkeySettings SettingsFromEnvironment() {
  MonkeySettings settings;
  if (const auto seed = NumberFromEnvironment("SORVELA_MONKEY_SEED")) {
    settings.seed = *seed;
  }
  if (const auto events = NumberFromEnvironment("SORVELA_MONKEY_EVENTS")) {
    settings.events = static_cast<long>(*events);
  }
  const char* trace = getenv("SORVELA_MONKEY_TRACE");
  settings.trace = trace != nullptr && std::string_view(trace) == "1";
  if (const auto seconds = NumberFromEnvironment("SORVELA_MONKEY_WATCHDOG")) {
    settings.watchdogSeconds = static_cast<long>(*seconds);
  }
  return settings;
}

// How a user answers a modal box or dialog, once more each time it is still there: Return twice,
// Escape twice, its close box, then it is hidden and the run fails.
struct ModalReply {
  bool first = false;  // the first answer this modal got
  const char* failure = nullptr;
};
class ModalReplies {
 public:
  ModalReply Reply(QWidget* modal) {
    ModalReply reply;
    int& tries = TriesOf(modal, reply.first);
    ++tries;
    if (tries <= 2) {
      QTest::keyClick(modal, Qt::Key_Return);
    } else if (tries <= 4) {
      QTest::keyClick(modal, Qt::Key_Escape);
    } else if (tries == 5) {
      modal->close();
    } else {
      reply.failure = "a modal answers neither Return, Escape nor its close box";
      modal->hide();
    }
    return reply;
  }

 private:
  // Counted for each modal while it shows, so that a dialog and the box its answer opens do not
  // start each other's count again: a save dialog whose Return asks whether to replace a file,
  // answered No, would be asked again for ever.
  int& TriesOf(QWidget* modal, bool& first) {
    std::erase_if(tries_, [](const auto& entry) {
      return entry.first.isNull() || !entry.first->isVisible();
    });
    for (auto& [widget, tries] : tries_) {
      if (widget == modal) {
        return tries;
      }
    }
    first = true;
    return tries_.emplace_back(modal, 0).second;
  }

  std::vector<std::pair<QPointer<QWidget>, int>> tries_;
};

// Calls `answer` whenever `wanted` says so, from every event loop, nested modal ones too. Each
// answer is a call of its own, never this timer's slot: an answer that opens another modal box (a
// file dialog's accept asking to confirm) waits in that box's loop, and Qt fires no timer inside
// its own slot, so only a timer whose slot has returned can answer the box.
class ModalAnswering {
 public:
  ModalAnswering(std::function<bool()> wanted, std::function<void()> answer)
      : wanted_(std::move(wanted)), answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (queued_ || !wanted_()) {
        return;
      }
      queued_ = true;
      QTimer::singleShot(0, &timer_, [this] {
        queued_ = false;
        answer_();
      });
    });
    timer_.start(0);
  }
  ModalAnswering(const ModalAnswering&) = delete;
  ModalAnswering& operator=(const ModalAnswering&) = delete;

 private:
  std::function<bool()> wanted_;
  std::function<void()> answer_;
  QTimer timer_;
  bool queued_ = false;
};

// The stack of the thread this signal is sent to, on standard error.
void PrintOwnStack(int) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

// Fails the run when one event takes longer than its limit: a modal loop that nothing answers, a
// window that stops responding. A thread hung in an event cannot be failed from itself, so the
// watchdog prints the events so far and the hung thread's stack, and ends the process.
class Watchdog {
 public:
  explicit Watchdog(long seconds)
      : limit_(std::chrono::seconds(seconds)),
        watched_(pthread_self()),
        thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // From `what` until Done, the watched thread is in one event.
  void Begin(std::string what) {
    const std::lock_guard<std::mutex> lock(mutex_);
    current_ = std::move(what);
    began_ = std::chrono::steady_clock::now();
    inEvent_ = true;
  }
  void Done(std::string line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    inEvent_ = false;
    recent_.push_back(std::move(line));
    if (recent_.size() > 30) {
      recent_.pop_front();
    }
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ending_) {
      woken_.wait_for(lock, std::chrono::milliseconds(200));
      if (inEvent_ && std::chrono::steady_clock::now() - began_ > limit_) {
        Bite();
      }
    }
  }

  [[noreturn]] void Bite() {
    std::fprintf(
        stderr, "monkey: watchdog: %s has taken over %lld s; the events before it:\n",
        current_.c_str(),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(limit_).count()));
    for (const std::string& line : recent_) {
      std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::fprintf(stderr, "monkey: watchdog: where it hangs:\n");
    std::signal(SIGUSR2, PrintOwnStack);
    pthread_kill(watched_, SIGUSR2);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ADD_FAILURE() << "monkey: " << current_ << " took longer than the watchdog's limit";
    std::fflush(stderr);
    std::abort();
  }

  const std::chrono::steady_clock::duration limit_;
  const pthread_t watched_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool ending_ = false;
  bool inEvent_ = false;
  std::string current_;
  std::chrono::steady_clock::time_point began_;
  std::deque<std::string> recent_;
  std::thread thread_;
};

// splitmix64: the same numbers from a seed with every compiler and standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1; 0 when n <= 0.
  int Below(qsizetype n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
  }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(Below(static_cast<qsizetype>(from.size())))];
  }

 private:
  uint64_t state_;
};

// ---------------------------------------------------------------------------------------------
// What a user can press.

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

std::string KeyText(const Key& key) {
  return QKeySequence(QKeyCombination(key.modifiers, key.key)).toString().toStdString();
}

const std::vector<Key>& PlainKeys() {
  static const std::vector<Key> keys = {
      {Qt::Key_Return},
      {Qt::Key_Enter},
      {Qt::Key_Escape},
      {Qt::Key_Tab},
      {Qt::Key_Backtab},
      {Qt::Key_Up},
      {Qt::Key_Down},
      {Qt::Key_Left},
      {Qt::Key_Right},
      {Qt::Key_PageUp},
      {Qt::Key_PageDown},
      {Qt::Key_Home},
      {Qt::Key_End},
      {Qt::Key_Space},
      {Qt::Key_Backspace},
      {Qt::Key_Delete},
      {Qt::Key_Menu},
      {Qt::Key_F1},
      {Qt::Key_Down, Qt::AltModifier},
      {Qt::Key_A, Qt::ControlModifier},
      {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Tab, Qt::ControlModifier},
  };
  return keys;
}

// Ctrl+C and every key of the commands table, chord by chord: the windows' shortcuts, those
// added later included.
const std::vector<Key>& ShortcutKeys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> found = {{Qt::Key_C, Qt::ControlModifier}};
    for (const CommandEntry& entry : kCommands) {
      if (entry.keys.empty()) {
        continue;
      }
      const QKeySequence sequence(ToQString(entry.keys), QKeySequence::PortableText);
      for (int chord = 0; chord < sequence.count(); ++chord) {
        found.push_back({sequence[chord].key(), sequence[chord].keyboardModifiers()});
      }
    }
    return found;
  }();
  return keys;
}

// ---------------------------------------------------------------------------------------------
// The windows on the screen and their controls, found generically.

// The windows shown, in the order they were first seen (QApplication keeps its windows in a
// hash: its own order changes from run to run).
class WindowOrder {
 public:
  std::vector<FormWindow*> Shown() {
    std::vector<FormWindow*> fresh;
    std::vector<FormWindow*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<FormWindow*>(widget);
      if (window == nullptr || !window->isVisible()) {
        continue;
      }
      if (!window->property(kSerial).isValid()) {
        fresh.push_back(window);
      } else {
        shown.push_back(window);
      }
    }
    // Windows that came up in the same event get their serials by class and caption.
    std::sort(fresh.begin(), fresh.end(), [](const FormWindow* a, const FormWindow* b) {
      return std::pair(std::string(a->metaObject()->className()), a->windowTitle()) <
             std::pair(std::string(b->metaObject()->className()), b->windowTitle());
    });
    for (FormWindow* window : fresh) {
      window->setProperty(kSerial, ++serial_);
      shown.push_back(window);
      seen.insert(window->metaObject()->className());
    }
    std::sort(shown.begin(), shown.end(), [](const FormWindow* a, const FormWindow* b) {
      return a->property(kSerial).toLongLong() < b->property(kSerial).toLongLong();
    });
    return shown;
  }

  std::set<std::string> seen;  // class names of every window shown

 private:
  static constexpr const char* kSerial = "monkeySerial";
  long long serial_ = 0;
};

bool InsideItemView(const QWidget* widget, const QWidget* window) {
  for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
       up = up->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(up) != nullptr) {
      return true;
    }
  }
  return false;
}

// The controls a user can reach in `window`: shown, enabled and of some size. A list stands for
// its rows (its viewport is not a control of its own); its scroll bars are.
std::vector<QWidget*> Controls(FormWindow* window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || widget->width() <= 0 ||
        widget->height() <= 0) {
      continue;
    }
    if (InsideItemView(widget, window) && qobject_cast<QScrollBar*>(widget) == nullptr) {
      continue;
    }
    controls.push_back(widget);
  }
  return controls;
}

template <typename T>
std::vector<T*> ControlsOfKind(const std::vector<FormWindow*>& windows) {
  std::vector<T*> found;
  for (FormWindow* window : windows) {
    for (QWidget* widget : Controls(window)) {
      if (auto* control = qobject_cast<T*>(widget)) {
        found.push_back(control);
      }
    }
  }
  return found;
}

std::string Describe(const QWidget* widget) {
  if (widget == nullptr) {
    return "(none)";
  }
  std::string text = widget->window()->metaObject()->className();
  if (widget != widget->window()) {
    text += std::string(" ") + widget->metaObject()->className();
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// The oracle: what each window must show, asked of the core functions the windows call.
//
// The line and station pickers and the found routes always show what the core gives for the
// state now: a load closes the pickers, and only the search command changes the search. The
// landmark picker, the place-name hits and the origin/destination labels show the network of
// when they were filled, since a load leaves those windows open; they are checked while no other
// set has been loaded since. The route window is checked while the network, the search and the
// endpoints are those of the found route it was filled with.

uint64_t Mix(uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  }
  return (hash ^ 0xFF) * 0x100000001B3ULL;
}
uint64_t Mix(uint64_t hash, int64_t value) {
  return Mix(hash, std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

// Which set is loaded: its counts, names and lengths.
uint64_t NetworkPrint(const Network& network) {
  uint64_t hash = 0xCBF29CE484222325ULL;
  hash = Mix(hash, network.LineCount);
  hash = Mix(hash, network.XferPointCount);
  hash = Mix(hash, network.LandmarkCount);
  for (const LineRecord& line : network.Lines) {
    hash = Mix(Mix(hash, line.OperatorName), line.LineName);
    hash = Mix(Mix(hash, line.StationCount), line.IsLoop);
    hash = Mix(hash, line.StationName[1].view());
    const auto last =
        static_cast<std::size_t>(std::clamp<int16_t>(line.StationCount, 0, kMaxStations));
    hash = Mix(hash, line.StationName[last].view());
  }
  for (const TransferPointRecord& point : network.XferPoints) {
    hash = Mix(hash, point.BranchCount);
  }
  for (const LandmarkRecord& landmark : network.Landmarks) {
    hash = Mix(Mix(hash, landmark.LandmarkName), landmark.AccessCount);
  }
  return hash;
}

uint64_t SearchPrint(const SearchState& search) {
  uint64_t hash = 0xCBF29CE484222325ULL;
  hash = Mix(hash, search.SearchRecordCount);
  hash = Mix(hash, search.FoundCount);
  hash = Mix(hash, search.SearchOverflow);
  hash = Mix(hash, search.XferRecordCount);
  for (const FoundRoute& route : search.FoundRoutes) {
    hash = Mix(Mix(hash, route.LastRecord), route.Depth);
  }
  return hash;
}

// The endpoints as the route window reads them: what the next pick sets does not matter.
Endpoints Ends(const Endpoints& endpoints) {
  Endpoints ends = endpoints;
  ends.PickState = 0;
  return ends;
}

bool SameEnds(const Endpoints& a, const Endpoints& b) {
  return a.OriginLandmark == b.OriginLandmark && a.DestLandmark == b.DestLandmark &&
         a.OriginLine == b.OriginLine && a.OriginStation == b.OriginStation &&
         a.DestLine == b.DestLine && a.DestStation == b.DestStation &&
         a.SelectedLine == b.SelectedLine && a.SelectedStation == b.SelectedStation;
}

// The caption the origin/destination window shows for an endpoint that has been picked: the
// core's own text for it where the core has one (an endpoint may then be a group of stations
// too), else the text its pick gave, the station's or the landmark's name.
template <typename Tables>
std::string ShownEndpoint(const Tables& network, const Endpoints& endpoints, Endpoint endpoint) {
  if constexpr (requires { EndpointText(network, endpoints, endpoint); }) {
    return EndpointText(network, endpoints, endpoint);
  } else {
    const bool origin = endpoint == Endpoint::kOrigin;
    const int16_t landmark = origin ? endpoints.OriginLandmark : endpoints.DestLandmark;
    if (landmark < 0 || landmark > kMaxLandmarks) {
      return "(landmark " + std::to_string(landmark) + " outside the table)";
    }
    if (landmark != 0) {
      return CutForDisplay(network.Landmarks[static_cast<std::size_t>(landmark)].LandmarkName,
                           TextLength::kShown);
    }
    return origin ? StationText(network, endpoints.OriginLine[1], endpoints.OriginStation[1],
                                TextLength::kShown)
                  : StationText(network, endpoints.DestLine[1], endpoints.DestStation[1],
                                TextLength::kShown);
  }
}

std::string FirstDifference(const std::vector<std::string>& shown,
                            const std::vector<std::string>& core) {
  if (shown.size() != core.size()) {
    return std::to_string(shown.size()) + " rows shown, the core gives " +
           std::to_string(core.size());
  }
  for (std::size_t row = 0; row < shown.size(); ++row) {
    if (shown[row] != core[row]) {
      return "row " + std::to_string(row) + " shows \"" + shown[row].substr(0, 200) +
             "\", the core gives \"" + core[row].substr(0, 200) + "\"";
    }
  }
  return {};
}

// Watches one window slot: which instance it holds, and whether that one's list was refilled.
template <typename Window>
class Watched {
 public:
  // The window now in the slot; `fresh` tells whether it is another one than at the last event
  // or its list got new rows since.
  Window* Look(FormSlot<Window>& slot, bool& fresh) {
    Window* window = slot.Loaded();
    fresh = false;
    if (window == nullptr) {
      current_ = nullptr;
      return nullptr;
    }
    if (current_ != window || !window->property(kWatched).isValid()) {
      window->setProperty(kWatched, true);
      current_ = window;
      refilled_ = true;
      if constexpr (requires(Window * w) { w->List1; }) {
        QObject::connect(window->List1, &ListBox::RowsChanged, window, [this, window] {
          if (current_ == window) {
            refilled_ = true;
          }
        });
      }
    }
    fresh = refilled_;
    refilled_ = false;
    return window;
  }

 private:
  static constexpr const char* kWatched = "monkeyWatched";
  QPointer<Window> current_;
  bool refilled_ = false;
};

class Oracle {
 public:
  // Called after every event; what the windows show that the core does not say, or nothing.
  std::string Check(Program& program, Forms& forms) {
    const Network& network = program.network;
    if (const uint64_t print = NetworkPrint(network); print != networkPrint_) {
      networkPrint_ = print;
      ++networkGeneration_;
      ++setsLoaded;
    }
    bool foundRefilled = false;
    Form6* found = found_.Look(forms.Form6, foundRefilled);
    if (const uint64_t print = SearchPrint(program.search);
        print != searchPrint_ || foundRefilled) {
      searchPrint_ = print;
      ++searchGeneration_;
    }
    if (!SameEnds(ends_, program.endpoints)) {
      ends_ = Ends(program.endpoints);
      ++endsGeneration_;
    }

    std::string wrong;
    auto expect = [&wrong](const char* what, const std::string& difference) {
      if (wrong.empty() && !difference.empty()) {
        wrong = std::string(what) + ": " + difference;
      }
    };
    auto expectText = [&expect](const char* what, const std::string& shown,
                                const std::string& core) {
      if (shown != core) {
        expect(what, "shows \"" + shown.substr(0, 200) + "\", the core gives \"" +
                         core.substr(0, 200) + "\"");
      }
    };

    bool fresh = false;
    if (Form2* lines = lines_.Look(forms.Form2, fresh)) {
      expect("line picker",
             FirstDifference(lines->List1->Rows(), LineRows(network, TextLength::kShown)));
    }
    if (Form3* stations = stations_.Look(forms.Form3, fresh)) {
      expect("station picker", FirstDifference(stations->List1->Rows(),
                                               StationRows(network, program.endpoints.SelectedLine,
                                                           TextLength::kShown)));
    }
    if (found != nullptr) {
      const FoundRoutesView view = MakeFoundRoutesView(program.search);
      expect("found routes", FirstDifference(found->List1->Rows(), view.rows));
      expectText("found routes' count", found->Label1->Caption(), view.countText);
      expectText("found routes' status", found->Label2->Caption(), view.statusText);
    }
    if (Form8* landmarks = landmarks_.Look(forms.Form8, fresh)) {
      if (fresh) {
        landmarksFilledIn_ = networkGeneration_;
      }
      if (landmarksFilledIn_ == networkGeneration_) {
        expect("landmark picker", FirstDifference(landmarks->List1->Rows(),
                                                  LandmarkRows(network, TextLength::kShown)));
      }
    }
    const bool landmarksStale = forms.Form8.IsLoaded() && landmarksFilledIn_ != networkGeneration_;
    if (Form9* places = places_.Look(forms.Form9, fresh)) {
      if (fresh) {
        hitsFilledIn_ = networkGeneration_;
      }
      if (hitsFilledIn_ == networkGeneration_ && places->List1->ListCount() > 0) {
        expect("place-name hits",
               FirstDifference(places->List1->Rows(),
                               PlaceHitRows(program.places, network, TextLength::kShown)));
      }
    }
    const bool hitsStale = forms.Form9.IsLoaded() && hitsFilledIn_ != networkGeneration_;
    if (Form4* endpoints = endpoints_.Look(forms.Form4, fresh)) {
      CheckLabel(*endpoints->Label1, fresh, origin_, landmarksStale || hitsStale, "origin",
                 ShownEndpoint(network, program.endpoints, Endpoint::kOrigin), expectText);
      CheckLabel(*endpoints->Label2, fresh, destination_, landmarksStale || hitsStale,
                 "destination", ShownEndpoint(network, program.endpoints, Endpoint::kDestination),
                 expectText);
    }
    if (Form5* route = route_.Look(forms.Form5, fresh)) {
      if (fresh) {
        // Filled from the row selected in the found routes; from anywhere else it cannot be told
        // which route it shows.
        routeRow_ = found != nullptr ? found->List1->ListIndex() : -1;
        routeFilledIn_ = {networkGeneration_, searchGeneration_, endsGeneration_};
      }
      if (routeRow_ >= 0 &&
          routeFilledIn_ == std::array{networkGeneration_, searchGeneration_, endsGeneration_}) {
        RoutePathTable scratch = program.RoutePath;
        const std::optional<RouteDetailView> view = SelectFoundRoute(
            network, program.endpoints, program.search, routeRow_, scratch, TextLength::kShown);
        if (!view) {
          expect("route", "shown for found-routes row " + std::to_string(routeRow_) +
                              ", which the core says shows no route");
        } else {
          expect("route", FirstDifference(route->List1->Rows(), view->rows));
          expectText("route summary", route->Label2->Caption(), view->summary);
        }
      }
    }
    return wrong;
  }

  long setsLoaded = 0;  // other networks than the one before, the start's included

 private:
  struct LabelWatch {
    QPointer<Label> label;
    std::string caption;
    long filledIn = -1;  // the network generation, or -1 when taken from a stale window
  };

  template <typename Expect>
  void CheckLabel(Label& label, bool freshWindow, LabelWatch& watch, bool sourceStale,
                  const char* what, const std::string& core, Expect& expectText) {
    const std::string caption = label.Caption();
    if (freshWindow || watch.label != &label || caption != watch.caption) {
      watch.label = &label;
      watch.caption = caption;
      watch.filledIn = sourceStale ? -1 : networkGeneration_;
    }
    if (!caption.empty() && watch.filledIn == networkGeneration_) {
      expectText(what, caption, core);
    }
  }

  uint64_t networkPrint_ = 0;
  uint64_t searchPrint_ = 0;
  Endpoints ends_{};
  long networkGeneration_ = 0;
  long searchGeneration_ = 0;
  long endsGeneration_ = 0;

  Watched<Form2> lines_;
  Watched<Form3> stations_;
  Watched<Form4> endpoints_;
  Watched<Form5> route_;
  Watched<Form6> found_;
  Watched<Form8> landmarks_;
  Watched<Form9> places_;
  long landmarksFilledIn_ = -1;
  long hitsFilledIn_ = -1;
  LabelWatch origin_;
  LabelWatch destination_;
  int routeRow_ = -1;
  std::array<long, 3> routeFilledIn_{};
};

// ---------------------------------------------------------------------------------------------
// The monkey.

// HOME and the XDG directories inside the run's tree for the life of the object.
class UserDirectories {
 public:
  explicit UserDirectories(const fs::path& home) {
    for (const auto& [name, sub] : kVariables) {
      if (const char* was = getenv(name)) {
        previous_.emplace_back(name, std::string(was));
      } else {
        previous_.emplace_back(name, std::nullopt);
      }
      const fs::path path = home / sub;
      fs::create_directories(path);
      setenv(name, path.c_str(), 1);
    }
  }
  ~UserDirectories() {
    for (const auto& [name, value] : previous_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  UserDirectories(const UserDirectories&) = delete;
  UserDirectories& operator=(const UserDirectories&) = delete;

 private:
  static constexpr std::pair<const char*, const char*> kVariables[] = {
      {"HOME", ""},
      {"XDG_CONFIG_HOME", ".config"},
      {"XDG_STATE_HOME", ".local/state"},
      {"XDG_DATA_HOME", ".local/share"},
      {"XDG_CACHE_HOME", ".cache"}};
  std::vector<std::pair<const char*, std::optional<std::string>>> previous_;
};

struct MonkeyCounts {
  long events = 0;
  long sessions = 0;
  long answeredBoxes = 0;
  long answeredMenus = 0;
  long setsLoaded = 0;
  std::map<std::string, long> actions;
};

class Monkey {
 public:
  Monkey(const MonkeyTree& tree, const MonkeySettings& settings, const char* setName)
      : tree_(tree),
        root_(fs::canonical(tree.Root())),
        settings_(settings),
        setName_(setName),
        random_(settings.seed),
        answers_(settings.seed ^ 0xA5A5A5A5A5A5A5A5ULL),
        watchdog_(settings.watchdogSeconds) {
    // A modal box up between events is answered too: nothing else would end its loop.
    answering_.emplace(
        [this] { return insideEvent_ || QApplication::activeModalWidget() != nullptr; },
        [this] { Answer(answers_); });
  }

  void Run() {
    std::printf("monkey: %ld events on the %s, seed %llu\n", settings_.events, setName_,
                static_cast<unsigned long long>(settings_.seed));
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    StartSession();
    for (long event = 1; event <= settings_.events && !failed_; ++event) {
      if (session_->ended || windows_.Shown().empty()) {
        EndSession(event);
        StartSession();
      }
      QElapsedTimer took;
      took.start();
      watchdog_.Begin("event #" + std::to_string(event) + " on the " + setName_ + ", seed " +
                      std::to_string(settings_.seed));
      std::string what = Act();
      ++counts_.events;
      Remember(event, what);
      LetEventsRun();
      NoteTime(took.elapsed(), event, what);
      const std::string wrong = oracle_.Check(*session_->program, session_->forms);
      watchdog_.Done(recent_.back());
      if (!wrong.empty()) {
        Fail(event, wrong);
      }
      if (const std::string outside = OutsideTheTree(); !outside.empty()) {
        Fail(event, outside);
      }
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::string seen;
    for (const std::string& name : windows_.seen) {
      seen += " " + name;
    }
    counts_.setsLoaded += oracle_.setsLoaded;
    std::printf(
        "monkey: %ld events in %.1f s over %ld program starts; %ld sets loaded; %ld message "
        "boxes and %ld menus answered; windows shown:%s\n",
        counts_.events, seconds, counts_.sessions, counts_.setsLoaded, counts_.answeredBoxes,
        counts_.answeredMenus, seen.c_str());
    std::string actions;
    for (const auto& [action, count] : counts_.actions) {
      actions += " " + action + " " + std::to_string(count);
    }
    std::printf("monkey: actions:%s\n", actions.c_str());
    for (const auto& [milliseconds, what] : slowest_) {
      std::printf("monkey: one of the slowest: %lld ms, %s\n", static_cast<long long>(milliseconds),
                  what.c_str());
    }
    std::fflush(stdout);
    EndSession(settings_.events);
  }

 private:
  struct Session {
    std::unique_ptr<Program> program = std::make_unique<Program>();
    Forms forms{*program};
    bool ended = false;
  };

  // The program is gone with every name it loaded; the block still being filled stays.
  void EndSession(long event) {
    watchdog_.Begin("the program's end after event #" + std::to_string(event));
    session_.reset();
    LetEventsRun();
    watchdog_.Done("the program ends");
    if (Name::BlocksHeld() > namesBefore_ + 1) {
      Fail(event, "the ended program keeps " + std::to_string(Name::BlocksHeld() - namesBefore_) +
                      " blocks of names");
    }
  }

  void StartSession() {
    session_ = std::make_unique<Session>();
    ++counts_.sessions;
    if (settings_.trace) {
      std::fprintf(stderr, "-- the program starts\n");
    }
    counts_.setsLoaded += oracle_.setsLoaded;
    oracle_ = Oracle{};
    Session& session = *session_;
    session.forms.endProgram = [&session] { session.ended = true; };
    // The volumes the drive list offers: the tree, and one that is not ready.
    session.forms.mountedVolumes = [root = root_] {
      return std::vector<std::string>{root.string(), (root / "no-volume").string()};
    };
    watchdog_.Begin("the program's start");
    insideEvent_ = true;
    session.forms.Form1.Show();
    insideEvent_ = false;
    LetEventsRun();
    watchdog_.Done("the program starts");
  }

  // One user action, through Qt's event paths; returns what it was.
  std::string Act() {
    insideEvent_ = true;
    std::string what;
    if (QApplication::activePopupWidget() != nullptr) {
      what = Answer(random_);
    } else {
      what = ActOnWindows();
    }
    insideEvent_ = false;
    const std::string kind = what.substr(0, what.find(' '));
    ++counts_.actions[kind];
    // Clicks apart in time, so that two in a row are no double click, unless chance wants one.
    if (!random_.Chance(5)) {
      QTest::lastMouseTimestamp += 1000;
    }
    return what;
  }

  std::string ActOnWindows() {
    const std::vector<FormWindow*> windows = windows_.Shown();
    if (windows.empty()) {
      return "nothing shown";
    }
    // Mostly the window the user works in, the one that came up last.
    FormWindow* window = random_.Pick(windows);
    if (auto* active = qobject_cast<FormWindow*>(QApplication::activeWindow());
        active != nullptr && active->isVisible() && random_.Chance(50)) {
      window = active;
    }
    const int roll = random_.Below(100);
    if (roll < 22) {
      return ClickControl(window);
    }
    if (roll < 34) {
      return SelectRow(windows, /*doubleClick=*/false);
    }
    if (roll < 54) {
      return PressKey(random_.Pick(PlainKeys()));
    }
    if (roll < 61) {
      if (random_.Chance(30)) {
        Activate(window);
      }
      return "shortcut " + PressKey(random_.Pick(ShortcutKeys()));
    }
    if (roll < 69) {
      return TypeInto(windows);
    }
    if (roll < 74) {
      const auto bars = ControlsOfKind<QScrollBar>(windows);
      return bars.empty() ? "scroll-bar none" : MoveScrollBar(random_.Pick(bars));
    }
    if (roll < 78) {
      const auto options = ControlsOfKind<QRadioButton>(windows);
      if (options.empty()) {
        return "option none";
      }
      QRadioButton* option = random_.Pick(options);
      Activate(option->window());
      QTest::mouseClick(option, Qt::LeftButton, {}, RandomPoint(option));
      return "option " + Describe(option) + " " + option->text().toStdString();
    }
    // Closing the last window ends the program: a user seldom does that while at work.
    if (roll < 83 && (windows.size() > 1 || random_.Chance(20))) {
      // Mostly the window that came up last, as a user closes what they are done with.
      if (random_.Chance(60)) {
        window = windows.back();
      }
      if (random_.Chance(30)) {
        Activate(window);
        QTest::keyClick(window, Qt::Key_Escape);
        return "close " + Describe(window) + " by Escape";
      }
      window->close();  // as its close box does
      return "close " + Describe(window);
    }
    if (roll < 88) {
      Activate(window);  // also for a close that did not happen
      return "activate " + Describe(window);
    }
    if (roll < 93) {
      return ContextMenu(window);
    }
    if (roll < 96) {
      return Wheel(window);
    }
    if (roll < 98) {
      return Resize(window);
    }
    return SelectRow(windows, /*doubleClick=*/true);
  }

  // A click makes its window the active one, as the desktop does.
  static void Activate(QWidget* window) {
    if (QApplication::activeWindow() != window) {
      window->activateWindow();
      QCoreApplication::processEvents();
    }
  }

  QPoint RandomPoint(const QWidget* widget) {
    return {random_.Below(widget->width()), random_.Below(widget->height())};
  }

  std::string ClickControl(FormWindow* window) {
    const std::vector<QWidget*> controls = Controls(window);
    if (controls.empty()) {
      Activate(window);
      QTest::mouseClick(window, Qt::LeftButton, {}, RandomPoint(window));
      return "click " + Describe(window);
    }
    QWidget* control = random_.Pick(controls);
    if (auto* list = qobject_cast<ListBox*>(control)) {
      return ClickRow(list, false);
    }
    if (auto* bar = qobject_cast<QScrollBar*>(control)) {
      return MoveScrollBar(bar);
    }
    Activate(window);
    QTest::mouseClick(control, Qt::LeftButton, {}, RandomPoint(control));
    std::string what = "click " + Describe(control);
    if (const auto* button = qobject_cast<QAbstractButton*>(control)) {
      what += " " + button->text().toStdString();
    }
    return what;
  }

  // A row the monkey may click: in the data-file window's directory list only the tree and
  // what lies under it, so that every load stays inside the run's directory.
  std::vector<int> RowsToClick(const ListBox* list) const {
    std::vector<int> rows;
    const auto* directories = qobject_cast<const DirListBox*>(list);
    for (int row = 0; row < list->ListCount(); ++row) {
      if (directories == nullptr || Inside(directories->Entry(row))) {
        rows.push_back(row);
      }
    }
    return rows;
  }

  bool Inside(const std::string& path) const {
    const std::string root = root_.string();
    return path == root || path.starts_with(root + "/");
  }

  std::string ClickRow(ListBox* list, bool doubleClick, Qt::MouseButton button = Qt::LeftButton) {
    const std::vector<int> rows = RowsToClick(list);
    Activate(list->window());
    if (rows.empty()) {
      QTest::mouseClick(list->viewport(), button, {}, RandomPoint(list->viewport()));
      return "click " + Describe(list) + " (no row)";
    }
    const int row = random_.Pick(rows);
    list->scrollToItem(list->item(row));  // as the user scrolls to it
    const QPoint at = list->visualItemRect(list->item(row)).center();
    const std::string what = std::string(doubleClick ? "double-click " : "click ") +
                             Describe(list) + " row " + std::to_string(row) + " \"" +
                             list->Item(row).substr(0, 60) + "\"";
    if (doubleClick) {
      QTest::mouseDClick(list->viewport(), button, {}, at);
    } else {
      QTest::mouseClick(list->viewport(), button, {}, at);
    }
    return what;
  }

  std::string SelectRow(const std::vector<FormWindow*>& windows, bool doubleClick) {
    const auto lists = ControlsOfKind<ListBox>(windows);
    if (lists.empty()) {
      return "row none";
    }
    return ClickRow(random_.Pick(lists), doubleClick);
  }

  // Where the keys go: the focus of the active window, as on a desktop.
  QWidget* KeyTarget() {
    QWidget* active = QApplication::activeWindow();
    if (qobject_cast<FormWindow*>(active) == nullptr || !active->isVisible()) {
      const std::vector<FormWindow*> windows = windows_.Shown();
      if (windows.empty()) {
        return nullptr;
      }
      active = random_.Pick(windows);
      Activate(active);
    }
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == active ? focus : active;
  }

  // In the directory list a key that would open a directory outside the tree goes to the window
  // instead.
  bool KeepsInside(const DirListBox& list, const Key& key) const {
    if (key.modifiers != Qt::NoModifier && key.modifiers != Qt::ShiftModifier) {
      return key.key == Qt::Key_C && key.modifiers == Qt::ControlModifier;
    }
    const int selected = list.ListIndex();
    switch (key.key) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        return selected >= 0 && list.currentRow() == selected;
      case Qt::Key_Up:
        return selected >= 0 && list.currentRow() == selected && Inside(list.Entry(selected - 1));
      case Qt::Key_Down:
        return selected >= 0 && list.currentRow() == selected && Inside(list.Entry(selected + 1));
      case Qt::Key_End:
        return selected >= 0 && list.currentRow() == selected &&
               Inside(list.Entry(list.ListCount() - 1));
      default:
        return false;
    }
  }

  std::string PressKey(const Key& key) {
    QWidget* target = KeyTarget();
    if (target == nullptr) {
      return "key none";
    }
    if (const auto* directories = qobject_cast<DirListBox*>(target);
        directories != nullptr && !KeepsInside(*directories, key)) {
      target = target->window();
    }
    const std::string what = "key " + KeyText(key) + " to " + Describe(target);
    QTest::keyClick(target, key.key, key.modifiers);
    return what;
  }

  // A text a user might type: a piece of a name in the network, a file name of the tree, or
  // one of a few odd ones. No "/": a name typed into the data-file window stays in its folder.
  std::string SomeText(bool fileName) {
    const std::vector<std::string>& files = tree_.FileNames();
    if (fileName && !files.empty() && random_.Chance(70)) {
      return random_.Pick(files);
    }
    const Network& network = session_->program->network;
    const int kind = random_.Below(5);
    if (kind <= 2 && network.LineCount > 0) {
      const LineRecord& line =
          network.Lines[static_cast<std::size_t>(1 + random_.Below(network.LineCount))];
      QString name;
      if (line.StationCount > 0 && random_.Chance(80)) {
        name = ToQString(
            line.StationName[static_cast<std::size_t>(1 + random_.Below(line.StationCount))]
                .view());
      } else {
        name = ToQString(random_.Chance(50) ? line.LineName : line.OperatorName);
      }
      const int from = random_.Below(name.size());
      return ToUtf8(name.mid(from, 1 + random_.Below(name.size() - from)));
    }
    if (kind == 3 && network.LandmarkCount > 0) {
      return network.Landmarks[static_cast<std::size_t>(1 + random_.Below(network.LandmarkCount))]
          .LandmarkName;
    }
    static const std::vector<std::string> odd = {"",
                                                 " ",
                                                 "駅",
                                                 "東",
                                                 "線",
                                                 "ありません",
                                                 "ｱｲｳｴｵ",
                                                 "NUVA.EKI",
                                                 "nuva.eki",
                                                 "NUVA",
                                                 ".eki",
                                                 "a.b.eki",
                                                 "\t",
                                                 "😀",
                                                 "名所1",
                                                 "x",
                                                 "  ",
                                                 "…",
                                                 std::string(3000, 'w')};
    return random_.Pick(odd);
  }

  std::string TypeInto(const std::vector<FormWindow*>& windows) {
    const auto boxes = ControlsOfKind<QLineEdit>(windows);
    if (boxes.empty()) {
      return "type none";
    }
    QLineEdit* box = random_.Pick(boxes);
    QPointer<QLineEdit> alive = box;
    Activate(box->window());
    QTest::mouseClick(box, Qt::LeftButton, {}, RandomPoint(box));
    if (alive.isNull() || !box->isVisible()) {
      return "type into " + Describe(box) + " (gone)";
    }
    const bool dataFile =
        std::string_view(box->window()->metaObject()->className()) == "sorvela::Form10";
    const std::string text = SomeText(dataFile);
    if (random_.Chance(70)) {
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // typed over
    }
    const QString typed = ToQString(text);
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (ascii && text.size() < 100 && random_.Chance(70)) {
      QTest::keyClicks(box, typed);  // key by key
    } else {
      // Japanese comes through the input method, as one committed string.
      QInputMethodEvent commit;
      commit.setCommitString(typed);
      QCoreApplication::sendEvent(box, &commit);
    }
    std::string what = "type \"" + text.substr(0, 60) + "\" into " + Describe(box);
    if (!alive.isNull() && random_.Chance(50)) {
      QTest::keyClick(box, Qt::Key_Return);
      what += " and Enter";
    }
    return what;
  }

  std::string MoveScrollBar(QScrollBar* bar) {
    Activate(bar->window());
    const bool vertical = bar->orientation() == Qt::Vertical;
    const int length = vertical ? bar->height() : bar->width();
    const int across = (vertical ? bar->width() : bar->height()) / 2;
    auto at = [vertical, across](int along) {
      return vertical ? QPoint(across, along) : QPoint(along, across);
    };
    const std::string what = "scroll-bar " + Describe(bar);
    switch (random_.Below(4)) {
      case 0:
        QTest::mouseClick(bar, Qt::LeftButton, {}, at(2));
        return what + " arrow back";
      case 1:
        QTest::mouseClick(bar, Qt::LeftButton, {}, at(length - 3));
        return what + " arrow on";
      case 2: {
        const int along = random_.Below(length);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at(along));
        return what + " at " + std::to_string(along);
      }
      default: {
        static const std::vector<Key> keys = {{Qt::Key_Up},       {Qt::Key_Down}, {Qt::Key_PageUp},
                                              {Qt::Key_PageDown}, {Qt::Key_Home}, {Qt::Key_End}};
        const Key key = random_.Pick(keys);
        QTest::keyClick(bar, key.key);
        return what + " key " + KeyText(key);
      }
    }
  }

  std::string ContextMenu(FormWindow* window) {
    if (random_.Chance(20)) {
      return "menu " + PressKey({Qt::Key_Menu});
    }
    const std::vector<QWidget*> controls = Controls(window);
    QWidget* control = controls.empty() ? window : random_.Pick(controls);
    if (auto* list = qobject_cast<ListBox*>(control)) {
      return "menu " + ClickRow(list, false, Qt::RightButton);
    }
    Activate(window);
    QTest::mouseClick(control, Qt::RightButton, {}, RandomPoint(control));
    return "menu on " + Describe(control);
  }

  std::string Wheel(FormWindow* window) {
    const std::vector<QWidget*> controls = Controls(window);
    if (controls.empty()) {
      return "wheel none";
    }
    QWidget* control = random_.Pick(controls);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(control)) {
      control = view->viewport();
    }
    const QPoint at = RandomPoint(control);
    const int steps = random_.Chance(50) ? 120 : -120;
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
    return "wheel " + Describe(control) + (steps > 0 ? " up" : " down");
  }

  // A border drag, a minimise or a restore, where the window allows it.
  std::string Resize(FormWindow* window) {
    if (window->windowState() & Qt::WindowMinimized) {
      window->showNormal();
      return "restore " + Describe(window);
    }
    if ((window->windowFlags() & Qt::WindowMinimizeButtonHint) && random_.Chance(30)) {
      window->showMinimized();
      return "minimise " + Describe(window);
    }
    if (window->minimumSize() == window->maximumSize()) {
      return "resize " + Describe(window) + " (fixed)";
    }
    const QSize size(window->width() + random_.Below(201) - 100,
                     window->height() + random_.Below(201) - 100);
    window->resize(size.expandedTo(QSize(40, 40)));
    return "resize " + Describe(window);
  }

  // Answers the message box, file dialog or menu in front, as a user would: a menu gets an item
  // or Escape, a box its default button, a file dialog the run's own folder.
  std::string Answer(Random& random) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++counts_.answeredMenus;
      QWidget* keys = popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
      const auto* menu = qobject_cast<QMenu*>(popup);
      const qsizetype items = menu != nullptr ? menu->actions().size() : 4;
      if (items == 0 || random.Chance(30)) {
        QTest::keyClick(keys, Qt::Key_Escape);
        return "answer " + Describe(popup) + " Escape";
      }
      const int downs = 1 + random.Below(items);
      for (int i = 0; i < downs; ++i) {
        QTest::keyClick(keys, Qt::Key_Down);
      }
      QTest::keyClick(keys, Qt::Key_Return);
      return "answer " + Describe(popup) + " item " + std::to_string(downs);
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      return "answer nothing";
    }
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      files->setDirectory(ToQString((root_ / "home").string()));
    }
    const ModalReply reply = modalReplies_.Reply(modal);
    counts_.answeredBoxes += reply.first ? 1 : 0;
    if (reply.failure) {
      // Hidden, a dialog's own event loop ends: the run goes on to tell what it found.
      ADD_FAILURE() << reply.failure;
      failed_ = true;
    }
    return "answer " + Describe(modal);
  }

  // The data-file window never shows a directory outside the run's tree.
  std::string OutsideTheTree() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) {
        continue;
      }
      for (const DirListBox* list : widget->findChildren<DirListBox*>()) {
        if (!Inside(list->Path())) {
          return "the directory list left the run's folder for " + list->Path();
        }
      }
    }
    return {};
  }

  // The few events that took longest, to say where a run spends its time.
  void NoteTime(qint64 milliseconds, long event, const std::string& what) {
    slowest_.emplace(milliseconds, "#" + std::to_string(event) + " " + what.substr(0, 120));
    if (slowest_.size() > 3) {
      slowest_.erase(slowest_.begin());
    }
  }

  void Remember(long event, const std::string& what) {
    std::string line = "#" + std::to_string(event) + " " + what;
    if (settings_.trace) {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    recent_.push_back(std::move(line));
    if (recent_.size() > 30) {
      recent_.pop_front();
    }
  }

  void Fail(long event, const std::string& wrong) {
    failed_ = true;
    std::string last;
    for (const std::string& line : recent_) {
      last += "  " + line + "\n";
    }
    ADD_FAILURE() << "on the " << setName_ << ", seed " << settings_.seed << ", after event "
                  << event << ": " << wrong << "\nthe last events:\n"
                  << last;
  }

  const MonkeyTree& tree_;
  const fs::path root_;
  const MonkeySettings settings_;
  const char* setName_;
  const std::size_t namesBefore_ = Name::BlocksHeld();
  Random random_;
  Random answers_;  // answers come at their own times: their own numbers keep the run's sequence
  std::optional<ModalAnswering> answering_;
  bool insideEvent_ = false;
  ModalReplies modalReplies_;
  std::unique_ptr<Session> session_;
  WindowOrder windows_;
  Oracle oracle_;
  MonkeyCounts counts_;
  std::deque<std::string> recent_;
  std::multimap<qint64, std::string> slowest_;
  bool failed_ = false;
  Watchdog watchdog_;
};

struct MonkeyCase {
  const char* name;
  StartSet start;
};

void PrintTo(const MonkeyCase& monkeyCase, std::ostream* out) {
  *out << monkeyCase.name;
}

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

// The offscreen platform says, for every window shown, that it cannot raise it.
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (message.startsWith("This plugin does not support")) {
    return;
  }
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

TEST_P(MonkeyTest, EveryWindowStaysConsistentWithTheCore) {
  const QtMessageHandler previous = qInstallMessageHandler(QuietAboutThePlatform);
  const MonkeySettings settings = SettingsFromEnvironment();
  const MonkeyTree tree(GetParam().start, SORVELA_SAMPLE_DIR);
  const UserDirectories home(tree.Home());
  const InDirectory there(tree.Root());
  Monkey monkey(tree, settings, GetParam().name);
  monkey.Run();
  qInstallMessageHandler(previous);
}

// A file dialog whose accept asks whether to replace the file: the box it opens is answered too,
// and the dialog ends. Were it not, or were the two asked in turn for ever, a timer of this test
// ends the boxes and fails it.
TEST(MonkeyAnswers, ABoxThatAnAnswerOpensIsAnsweredToo) {
  const testing::TempDir directory;
  const fs::path existing = directory.path() / "map.png";
  std::ofstream(existing) << "old";
  QFileDialog dialog(nullptr, QStringLiteral("保存"), ToQString(directory.path().string()));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectFile(ToQString(existing.string()));
  // Answered as the monkey answers: the box's Return says not to replace, and the dialog is asked
  // again until Escape ends it.
  int boxesAnswered = 0;
  ModalReplies replies;
  const ModalAnswering answering([] { return QApplication::activeModalWidget() != nullptr; },
                                 [&] {
                                   QWidget* modal = QApplication::activeModalWidget();
                                   boxesAnswered +=
                                       qobject_cast<QMessageBox*>(modal) != nullptr ? 1 : 0;
                                   EXPECT_EQ(replies.Reply(modal).failure, nullptr);
                                 });
  bool rescued = false;
  QTimer::singleShot(15000, [&rescued] {
    rescued = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isModal()) {
        widget->hide();
      }
    }
  });
  dialog.exec();
  EXPECT_FALSE(rescued) << "the boxes had to be ended";
  EXPECT_GE(boxesAnswered, 1);
}

// An event that hangs ends the run with the events before it, not a CTest timeout with nothing.
TEST(MonkeyWatchdog, EndsARunWhoseEventHangsWithTheEventsBeforeIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Watchdog watchdog(1);
        watchdog.Begin("event #1");
        watchdog.Done("#1 click sorvela::Form1");
        watchdog.Begin("event #2");
        std::this_thread::sleep_for(std::chrono::seconds(10));
      },
      "event #2 has taken over 1 s.*#1 click sorvela::Form1.*where it hangs");
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyTest,
                         ::testing::Values(MonkeyCase{"sample set", StartSet::kSample},
                                           MonkeyCase{"full-capacity set",
                                                      StartSet::kFullCapacity}),
                         [](const ::testing::TestParamInfo<MonkeyCase>& which) {
                           return which.param.start == StartSet::kSample ? "SampleSet"
                                                                         : "FullCapacitySet";
                         });

}  // namespace
}  // namespace sorvela
