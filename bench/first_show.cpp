// Measures how long a program takes from its start until its window of a given title is
// mapped on the X display, from outside the program: first_show TITLE PROGRAM [ARGS...]
// Prints the milliseconds and, a moment later when the window has been painted, the program's
// peak resident memory (VmHWM) in kilobytes; then ends the program.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string WindowTitle(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  for (Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), items);
      XFree(data);
      if (!title.empty())
        return title;
    }
  }
  return {};
}

// The peak resident set of process `pid` in kilobytes, or -1.
long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_show TITLE PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string wanted = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("exec");
    _exit(127);
  }

  const int fd = ConnectionNumber(display);
  int result = -1;  // still waiting
  double shownAfterMs = 0;
  while (result < 0) {
    while (result < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && WindowTitle(display, event.xmap.window) == wanted) {
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        shownAfterMs = elapsed.count();
        result = 0;
      }
    }
    if (result >= 0)
      break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
      std::fprintf(stderr, "no window titled %s within 60 s\n", wanted.c_str());
      result = 1;
      break;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "the program ended before showing %s\n", wanted.c_str());
      XCloseDisplay(display);
      return 1;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval tick{0, 10000};
    select(fd + 1, &readable, nullptr, nullptr, &tick);
  }
  if (result == 0) {
    // The first paint and whatever the program does right after showing its window count too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::printf("%.2f %ld\n", shownAfterMs, PeakResidentKb(child));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return result;
}
