#include "tests/support/process_end.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/modal_watchdog.h"

namespace {

struct ProcessState {
  char state = 0;  // 0 when it is gone
  pid_t parent = 0;
};

// What /proc tells of `pid`: its state letter and its parent.
ProcessState StateOf(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char line[512];
  const ssize_t got = ::read(fd, line, sizeof line - 1);
  ::close(fd);
  if (got <= 0) return {};
  line[got] = '\0';
  // "pid (name) state parent ...": the name may hold any byte, its last ')' ends it.
  const char* close = std::strrchr(line, ')');
  if (!close || close[1] != ' ' || !close[2]) return {};
  ProcessState s;
  s.state = close[2];
  s.parent = pid_t(std::strtol(close + 3, nullptr, 10));
  return s;
}

// Every process's parent, as /proc lists them now.
std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (!proc) return children;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end) continue;
    const ProcessState s = StateOf(pid_t(pid));
    if (s.state) children.emplace(s.parent, pid_t(pid));
  }
  ::closedir(proc);
  return children;
}

// Whether `pid` can start no process any more: stopped, ended, or gone.
bool Still(pid_t pid) {
  const char state = StateOf(pid).state;
  return state == 0 || state == 'T' || state == 't' || state == 'Z' || state == 'X';
}

}  // namespace

void KillProcessTree(pid_t root) {
  if (root <= 0) return;
  std::vector<pid_t> tree{root};
  ::kill(root, SIGSTOP);
  // Each found process is stopped before its children are listed; one that does not stop in
  // time (in the middle of a disk read) is killed as it is. A pass that finds no new process
  // ends the search.
  TestDeadline stopping(2000);
  size_t listed = 0;
  for (bool grew = true; grew;) {
    for (size_t i = listed; i < tree.size(); ++i) PollUntil([&] { return Still(tree[i]); }, stopping, 500);
    listed = tree.size();
    grew = false;
    const std::multimap<pid_t, pid_t> children = ChildrenByParent();
    for (size_t i = 0; i < tree.size(); ++i) {
      const auto [from, to] = children.equal_range(tree[i]);
      for (auto c = from; c != to; ++c) {
        if (std::find(tree.begin(), tree.end(), c->second) != tree.end()) continue;
        ::kill(c->second, SIGSTOP);
        tree.push_back(c->second);
        grew = true;
      }
    }
  }
  for (const pid_t pid : tree) ::kill(pid, SIGKILL);
}

bool ReapWithin(pid_t pid, int ms, int* status) {
  if (pid <= 0) return false;
  // The process's end wakes the wait (a descriptor of the process); without one, it is looked
  // for every millisecond.
  const int process = int(::syscall(SYS_pidfd_open, pid, 0));
  bool reaped = false, gone = false;
  auto reap = [&] {
    const pid_t got = ::waitpid(pid, status, WNOHANG);
    reaped = got == pid;
    gone = got < 0 && errno != EINTR;
    return reaped || gone;
  };
  if (!reap())
    WaitInSteps(ms, [&](int stepMs) {
      if (process >= 0) {
        pollfd p{process, POLLIN, 0};
        ::poll(&p, 1, stepMs);
      } else {
        ::usleep(1000);
      }
      return reap();
    });
  if (process >= 0) ::close(process);
  return reaped;
}

bool ProcessRuns(pid_t pid) {
  const char state = StateOf(pid).state;
  return state != 0 && state != 'Z' && state != 'X';
}

bool EndsSoon(pid_t pid, int ms) {
  return PollUntil([pid] { return !ProcessRuns(pid); }, ms);
}
