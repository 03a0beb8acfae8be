#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/datafolder.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/process_end.h"
#include "tests/support/sqlite_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

// The child's ends of its three pipes, at the same numbers in every child.
constexpr int kNotesFd = 200;  // its own layer's notes: 's' at the work's start, 'w' at its first write
constexpr int kTellsFd = 201;  // what the work tells its parent
constexpr int kSaysFd = 202;   // what the parent says to the work

constexpr const char* kWorkVariable = "ESTATE_CHILD_WORK";
constexpr const char* kFolderVariable = "ESTATE_CHILD_DATA_FOLDER";
constexpr const char* kWatchVariable = "ESTATE_CHILD_WATCH_WRITES";
constexpr const char* kStopAtVariable = "ESTATE_CHILD_STOP_AFTER_WRITE";  // a count, or "end"
constexpr const char* kCountVariable = "ESTATE_CHILD_COUNT_WRITES";
constexpr const char* kArgCountVariable = "ESTATE_CHILD_ARGC";
constexpr const char* kArgPrefix = "ESTATE_CHILD_ARG";

std::map<std::string, ChildWork::Work>& works() {
  static std::map<std::string, ChildWork::Work> all;
  return all;
}

qint64 nowMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A pipe whose ends are above the numbers the child's ends take, closed at an exec.
bool highPipe(int ends[2]) {
  int raw[2];
  if (pipe2(raw, O_CLOEXEC) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    ends[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, kSaysFd + 1);
    close(raw[i]);
  }
  return ends[0] >= 0 && ends[1] >= 0;
}

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

// Inside a child: tells the parent it stopped where it was asked to and waits to be killed. The
// wait is bounded: a parent that ended (its end of the pipe it says through closed) or that did
// not kill it in time leaves it to end on its own, with a code no work ends with.
[[noreturn]] void stopHere() {
  writeAll(kNotesFd, "p", 1);
  WaitInSteps(120000, [](int stepMs) {
    pollfd p{kSaysFd, 0, 0};
    return poll(&p, 1, stepMs) != 0;
  });
  _exit(5);
}

// The child's case: runs the work its parent named, then ends the process with its outcome.
class ChildWorkCase : public testing::Test {
  void TestBody() override {
    for (const int fd : {kNotesFd, kTellsFd, kSaysFd}) fcntl(fd, F_SETFD, FD_CLOEXEC);
    const std::string name = qgetenv(kWorkVariable).toStdString();
    const auto found = works().find(name);
    if (found == works().end()) {
      ADD_FAILURE() << "no work named " << name << " in this program";
      std::fflush(nullptr);
      _exit(4);
    }
    SetDataFolder(QString::fromUtf8(qgetenv(kFolderVariable)));
    QStringList args;
    const int count = qEnvironmentVariableIntValue(kArgCountVariable);
    for (int i = 0; i < count; ++i) args << QString::fromUtf8(qgetenv((kArgPrefix + std::to_string(i)).c_str()));
    if (qEnvironmentVariableIsSet(kWatchVariable)) {
      WatchSqliteFiles();
      OnWrite([] {
        static std::atomic_flag told = ATOMIC_FLAG_INIT;
        if (!told.test_and_set()) writeAll(kNotesFd, "w", 1);
      });
      const QByteArray stopAt = qgetenv(kStopAtVariable);
      const bool count = qEnvironmentVariableIsSet(kCountVariable);
      const int stopAfter = stopAt == "end" ? 0 : stopAt.toInt();
      if (count || stopAfter > 0)
        OnWritten([count, stopAfter] {
          static std::atomic<int> writes{0};
          const int n = ++writes;
          if (count) writeAll(kNotesFd, "c", 1);
          if (n == stopAfter) stopHere();
        });
      if (stopAt == "end") OnWriteEnded([] { stopHere(); });
    }
    writeAll(kNotesFd, "s", 1);
    int code = 0;
    try {
      found->second(args);
      code = HasFailure() ? 1 : 0;
    } catch (...) {
      code = 2;
    }
    std::cout.flush();
    std::fflush(nullptr);
    _exit(code);
  }
};

}  // namespace

ChildWork::ChildWork(const char* name, Work work) : name_(name) {
  if (!works().emplace(name, std::move(work)).second) {
    std::fprintf(stderr, "two child works are named %s\n", name);
    std::abort();
  }
}

void RegisterChildWorkCase() {
  if (!qEnvironmentVariableIsSet(kWorkVariable)) return;
  testing::RegisterTest("ChildWork", "Run", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new ChildWorkCase; });
}

void TellParent(const QByteArray& bytes) { writeAll(kTellsFd, bytes.constData(), size_t(bytes.size())); }

QByteArray HearFromParent(int n) {
  QByteArray heard;
  while (heard.size() < n) {
    char buffer[256];
    const ssize_t got = read(kSaysFd, buffer, std::min<size_t>(sizeof buffer, size_t(n - heard.size())));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    heard.append(buffer, got);
  }
  return heard;
}

bool ParentSaidOrEnded() {
  pollfd p{kSaysFd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

Child::Child(const ChildWork& work, const QStringList& args, const Options& options) : name_(QString::fromUtf8(work.name())) {
  int notes[2] = {-1, -1}, tells[2] = {-1, -1}, says[2] = {-1, -1};
  if (!highPipe(notes) || !highPipe(tells) || !highPipe(says)) {
    ADD_FAILURE() << "no pipe for the child " << work.name();
    return;
  }
  // Its environment: this one's, without an earlier child's names and those its options set (the
  // first of a name is the one a process reads), with its own.
  auto setByOptions = [&options](const std::string& entry) {
    for (const auto& set : options.environment)
      if (entry.rfind(set.first.toStdString() + "=", 0) == 0) return true;
    return false;
  };
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ESTATE_CHILD_", 0) != 0 && !setByOptions(*e)) environment.emplace_back(*e);
  environment.push_back(std::string(kWorkVariable) + "=" + work.name());
  environment.push_back(std::string(kFolderVariable) + "=" + DataFolder().toStdString());
  environment.push_back(std::string(kArgCountVariable) + "=" + std::to_string(args.size()));
  for (int i = 0; i < args.size(); ++i) environment.push_back(kArgPrefix + std::to_string(i) + "=" + args[i].toStdString());
  if (options.watchWrites || options.countWrites || options.stopAfterWrite > 0 || options.stopAfterWriteEnd)
    environment.push_back(std::string(kWatchVariable) + "=1");
  if (options.countWrites) environment.push_back(std::string(kCountVariable) + "=1");
  if (options.stopAfterWriteEnd) environment.push_back(std::string(kStopAtVariable) + "=end");
  else if (options.stopAfterWrite > 0) environment.push_back(std::string(kStopAtVariable) + "=" + std::to_string(options.stopAfterWrite));
  environment.push_back("GTEST_BRIEF=1");
  for (const auto& [name, value] : options.environment) environment.push_back((name + QLatin1Char('=') + value).toStdString());
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = QCoreApplication::applicationFilePath().toStdString();
  std::string filter = "--gtest_filter=ChildWork.Run";
  char* argv[] = {program.data(), filter.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, notes[1], kNotesFd);
  posix_spawn_file_actions_adddup2(&actions, tells[1], kTellsFd);
  posix_spawn_file_actions_adddup2(&actions, says[0], kSaysFd);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(notes[1]);
  close(tells[1]);
  close(says[0]);
  notes_ = notes[0];
  tells_ = tells[0];
  says_ = says[1];
  if (rc != 0) {
    pid_ = -1;
    ended_ = notesEnded_ = true;
    ADD_FAILURE() << "the child " << work.name() << " could not start: " << std::strerror(rc);
  }
}

Child::~Child() {
  if (pid_ > 0 && !ended_) {
    KillProcessTree(pid_);
    int status = 0;
    if (!ReapWithin(pid_, 10000, &status))
      ADD_FAILURE() << "the child " << name_.toStdString() << " (" << pid_ << ") did not end once killed";
  }
  for (const int fd : {notes_, tells_, says_})
    if (fd >= 0) close(fd);
}

bool Child::readNotes(int timeoutMs) {
  if (notesEnded_ || notes_ < 0) return false;
  pollfd p{notes_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready <= 0) return false;
  char buffer[64];
  const ssize_t got = read(notes_, buffer, sizeof buffer);
  const qint64 at = nowMicroseconds();
  if (got <= 0) {
    if (got < 0 && errno == EINTR) return true;
    notesEnded_ = true;
    if (started_ && !workMicroseconds_) workMicroseconds_ = std::max<qint64>(1, at - startedAt_);
    return false;
  }
  for (ssize_t i = 0; i < got; ++i) {
    if (buffer[i] == 's' && !started_) {
      started_ = true;
      startedAt_ = at;
    }
    if (buffer[i] == 'w') wrote_ = true;
    if (buffer[i] == 'c') ++writes_;
    if (buffer[i] == 'p') stopped_ = true;
  }
  return true;
}

namespace {

// The bound of a wait for a child: `mostMs` on an idle machine, 120 s when 0, as the machine's
// load goes (TestDeadline).
TestDeadline ChildDeadline(int mostMs) { return TestDeadline(mostMs > 0 ? mostMs : 120000); }

}  // namespace

bool Child::Started() {
  TestDeadline deadline = ChildDeadline(0);
  while (!started_ && !notesEnded_ && !deadline.Passed()) readNotes(deadline.LeftMs());
  if (started_) return true;
  if (notesEnded_) {
    ADD_FAILURE() << "the child " << name_.toStdString() << " ended before it started its work";
  } else {
    Kill();
    ADD_FAILURE() << "the child " << name_.toStdString() << " did not start its work within " << WaitLasted(deadline) << "; it was killed";
  }
  return false;
}

QByteArray Child::Hear(int n, const char* what, int mostMs) {
  QByteArray heard;
  TestDeadline deadline = ChildDeadline(mostMs);
  while (heard.size() < n && tells_ >= 0) {
    if (deadline.Passed()) {
      Kill();
      ADD_FAILURE() << "the child " << name_.toStdString() << " did not tell " << what << " within " << WaitLasted(deadline) << "; it was killed";
      break;
    }
    pollfd p{tells_, POLLIN, 0};
    if (poll(&p, 1, deadline.LeftMs()) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(tells_, buffer, std::min<size_t>(sizeof buffer, size_t(n - heard.size())));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ADD_FAILURE() << "the child " << name_.toStdString() << " ended before it told " << what;
      break;
    }
    heard.append(buffer, got);
  }
  return heard;
}

QByteArray Child::Rest() {
  QByteArray rest;
  if (tells_ < 0 || !ended_) return rest;
  for (;;) {
    pollfd p{tells_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) break;
    char buffer[256];
    const ssize_t got = read(tells_, buffer, sizeof buffer);
    if (got <= 0) break;
    rest.append(buffer, got);
  }
  return rest;
}

void Child::Say(const QByteArray& bytes) {
  if (says_ < 0) return;
  // A child that ended reads nothing more; what is said to it is lost, not a signal to this one.
  signal(SIGPIPE, SIG_IGN);
  writeAll(says_, bytes.constData(), size_t(bytes.size()));
}

void Child::EndSaying() {
  if (says_ >= 0) close(says_);
  says_ = -1;
}

void Child::Kill() {
  if (pid_ > 0 && !ended_) KillProcessTree(pid_);
}

bool Child::Running() {
  if (ended_ || pid_ <= 0) return false;
  readNotes(0);
  if (notesEnded_) return false;
  // Its notes may outlive it (a process it started holds them): its own end is looked at, and
  // left to Wait to reap.
  siginfo_t info{};
  return waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

int Child::Wait(const char* what, int mostMs) {
  if (ended_) return code_;
  TestDeadline deadline = ChildDeadline(mostMs);
  // Its end is the end of its process, whoever else holds its notes open (a process it started
  // that inherited them); the notes it wrote are read as they come, and the rest once it ended.
  const int process = int(::syscall(SYS_pidfd_open, pid_, 0));
  int status = 0;
  bool reaped = false;
  for (;;) {
    const pid_t got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      reaped = true;
      break;
    }
    if (got < 0 && errno != EINTR) break;
    if (deadline.Passed()) break;
    pollfd p[2] = {{process, POLLIN, 0}, {notesEnded_ ? -1 : notes_, POLLIN, 0}};
    if (process < 0) p[0].fd = -1;
    // Without a descriptor of the process its end is looked for every millisecond.
    if (poll(p, 2, deadline.LeftMs(process >= 0 ? 1000 : 1)) > 0 && p[1].revents) readNotes(0);
  }
  if (process >= 0) ::close(process);
  const qint64 endedAt = nowMicroseconds();
  ended_ = true;
  if (!reaped) {
    KillProcessTree(pid_);
    if (!ReapWithin(pid_, 10000, &status))
      ADD_FAILURE() << "the child " << name_.toStdString() << " (" << pid_ << ") did not end once killed";
    code_ = -1;
    signal_ = SIGKILL;
    ADD_FAILURE() << "the child " << name_.toStdString() << " did not reach " << what << " within " << WaitLasted(deadline) << "; it was killed";
    return code_;
  }
  while (readNotes(0)) {
  }
  if (started_ && !workMicroseconds_) workMicroseconds_ = std::max<qint64>(1, endedAt - startedAt_);
  code_ = WIFSIGNALED(status) ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : -3;
  signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return code_;
}

bool Child::Wrote() {
  readNotes(0);
  return wrote_;
}

bool Child::Stopped(const char* what) {
  TestDeadline deadline = ChildDeadline(0);
  while (!stopped_ && !notesEnded_ && !deadline.Passed()) readNotes(deadline.LeftMs());
  if (stopped_) return true;
  if (notesEnded_) {
    ADD_FAILURE() << "the child " << name_.toStdString() << " ended before it stopped " << what;
  } else {
    Kill();
    ADD_FAILURE() << "the child " << name_.toStdString() << " did not stop " << what << " within " << WaitLasted(deadline) << "; it was killed";
  }
  return false;
}

int Child::Writes() {
  readNotes(0);
  return writes_;
}

int runChild(const ChildWork& work, const QStringList& args, int delayMicroseconds) {
  Child child(work, args);
  if (!child.Started()) return child.Wait("its end after it failed to start");
  if (delayMicroseconds >= 0) {
    usleep(useconds_t(delayMicroseconds));
    child.Kill();
  }
  return child.Wait();
}

int childDuration(const ChildWork& work, const QStringList& args) {
  Child child(work, args);
  child.Started();
  EXPECT_EQ(child.Wait(), 0) << "the timed run of " << work.name();
  return int(std::max<qint64>(1, child.WorkMicroseconds()));
}

int childWrites(const ChildWork& work, const QStringList& args) {
  Child::Options counted;
  counted.countWrites = true;
  Child child(work, args, counted);
  child.Started();
  EXPECT_EQ(child.Wait(), 0) << "the counted run of " << work.name();
  return child.Writes();
}

int killRuns(int sample) {
  bool ok = false;
  const int asked = qEnvironmentVariableIntValue("ESTATE_KILL_RUNS", &ok);
  return ok && asked > 0 ? asked : sample;
}

int killDelay(QRandomGenerator& random, int run, int runs, int duration) {
  const double span = 1.2 * duration / runs;
  return int(span * run + random.bounded(span));
}

KillCounts KillUntilBothStates(const ChildWork& work, const QStringList& args, int sample, unsigned seed, int duration,
                               const std::function<void()>& reset, const std::function<KillOutcome(int run)>& judge,
                               const std::function<bool()>& leftWrites, KillPart part) {
  QRandomGenerator random(seed);
  KillCounts counts;
  const int runs = killRuns(sample);
  bool childFailed = false;  // a child that did not start or stop: the runs stop, the test has failed
  // One run: the child killed `delay` microseconds after it started its work (-1: once it stopped
  // where `options` said; -2: not at all, it ends by itself).
  auto one = [&](int delay, const Child::Options& options, const char* where) {
    reset();
    Child child(work, args, options);
    if (!child.Started()) {
      childFailed = true;
    } else if (delay == -1) {
      if (!child.Stopped(where)) childFailed = true;
      child.Kill();
    } else if (delay >= 0) {
      usleep(useconds_t(delay));
      child.Kill();
    }
    const bool killed = child.Wait(delay == -2 ? where : "its end once killed") == -1;
    if (delay == -2 && killed) childFailed = true;
    if (killed && (child.Wrote() || (leftWrites && leftWrites()))) ++counts.killedMidWork;
    switch (judge(counts.runs)) {
      case KillOutcome::Before: ++counts.before; break;
      case KillOutcome::After: ++counts.after; break;
      case KillOutcome::Other: break;
    }
    ++counts.runs;
  };
  Child::Options watched;
  watched.watchWrites = true;
  const int parts = std::max(1, part.count);
  for (int run = 0; run < runs && !childFailed; ++run) {
    // Every moment is drawn, so that a part's moments are those the whole would take.
    const int delay = killDelay(random, run, runs, duration);
    if (run % parts == part.index) one(delay, watched, "");
  }
  // What the moments missed is taken where it cannot be missed: the child stopped right after its
  // first write and killed there (the middle of the work, which leaves the state before), and the
  // child left to its end (the state after).
  if (!childFailed && (counts.before == 0 || counts.killedMidWork == 0)) {
    Child::Options firstWrite;
    firstWrite.stopAfterWrite = 1;
    one(-1, firstWrite, "after its first write");
  }
  if (!childFailed && counts.after == 0) one(-2, watched, "its end, not killed");
  return counts;
}

KillCounts KillAtWrites(const ChildWork& work, int sample, unsigned seed, int writes,
                        const std::function<QStringList(int run)>& prepare, const std::function<KillOutcome(int run)>& judge,
                        const std::function<QStringList(int run)>& prepareNext, const std::function<void(int run)>& finished,
                        int atOnce) {
  QRandomGenerator random(seed);
  KillCounts counts;
  if (writes <= 0) {
    ADD_FAILURE() << work.name() << " wrote nothing to stop at";
    return counts;
  }
  // Where each run stops: one write of each slice of the writes, then once the write is over.
  const int runs = killRuns(sample);
  std::vector<Child::Options> stops(size_t(runs) + 1);
  std::vector<std::string> where(stops.size());
  for (int run = 0; run < runs; ++run) {
    const int first = 1 + int(qint64(writes) * run / runs), last = std::max(first, int(qint64(writes) * (run + 1) / runs));
    stops[size_t(run)].stopAfterWrite = first + int(random.bounded(last - first + 1));
    where[size_t(run)] = "after its write " + std::to_string(stops[size_t(run)].stopAfterWrite) + " of " + std::to_string(writes);
  }
  stops.back().stopAfterWriteEnd = true;
  where.back() = "once its write was over";
  // Up to `atOnce` children at a time, each either going to its stop or, once its run was judged,
  // the next start on what the kill left; the oldest is waited for. A child that did not stop
  // (the test has then failed) ends the runs.
  struct Going {
    int run;
    bool nextStart;
    std::unique_ptr<Child> child;
  };
  std::deque<Going> going;
  int next = 0;
  bool failed = false;
  while ((next < int(stops.size()) && !failed) || !going.empty()) {
    while (!failed && next < int(stops.size()) && int(going.size()) < std::max(1, atOnce)) {
      going.push_back({next, false, std::make_unique<Child>(work, prepare(next), stops[size_t(next)])});
      ++next;
    }
    Going oldest = std::move(going.front());
    going.pop_front();
    const int run = oldest.run;
    Child& child = *oldest.child;
    if (oldest.nextStart) {
      if (child.Started()) {
        EXPECT_EQ(child.Wait("the end of the next start"), 0) << "the next start of run " << run;
      }
      finished(run);
      continue;
    }
    const bool stopped = child.Started() && child.Stopped(where[size_t(run)].c_str());
    child.Kill();
    const bool killed = child.Wait() == -1;
    if (!stopped) {
      failed = true;
      continue;
    }
    if (killed && child.Wrote()) ++counts.killedMidWork;
    switch (judge(run)) {
      case KillOutcome::Before: ++counts.before; break;
      case KillOutcome::After: ++counts.after; break;
      case KillOutcome::Other: break;
    }
    ++counts.runs;
    going.push_back({run, true, std::make_unique<Child>(work, prepareNext(run))});
  }
  return counts;
}

void ExpectBothStates(const KillCounts& counts, const char* what) {
  std::cout << what << " killed " << counts.runs << " times (" << counts.killedMidWork
            << " after its first write and before its end): " << counts.before << " left the state before, " << counts.after
            << " the state after\n";
  EXPECT_GT(counts.before, 0) << what << ": no kill left the state before the work";
  EXPECT_GT(counts.after, 0) << what << ": no kill left the state after the work";
  EXPECT_GT(counts.killedMidWork, 0) << what << ": no kill stopped the child after its first write and before its end";
}
