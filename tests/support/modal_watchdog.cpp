#include "tests/support/modal_watchdog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ctime>
#include <unistd.h>

ModalWatchdog::ModalWatchdog(int timeoutMs, QObject* parent) : QObject(parent), timeoutMs_(timeoutMs) {
  timer_.setInterval(qMax(10, timeoutMs / 10));
  connect(&timer_, &QTimer::timeout, this, [this] { check(); });
  // The time a window waits with nobody to close it is the time the event loop waits with
  // nothing to do; while a test's own code works in it (another seat started and waited for, a
  // long step) the window is not forgotten, however slowly that goes.
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { idleSince_.start(); });
    connect(loop, &QAbstractEventDispatcher::awake, this, [this] {
      if (!idleSince_.isValid()) return;
      const qint64 idle = idleSince_.elapsed();
      idleMs_ += idle;
      idleUncounted_ += idle;
      idleSince_.invalidate();
    });
  }
  timer_.start();
}

namespace {

// How many steps the waits of the tests' own code have taken on the thread of the program's
// windows (WaitInSteps). A wait of another thread (one holding a lock until the program is
// ready, one reading a child's file) does nothing in a window: its steps are not counted.
std::atomic<quint64> testSteps{0};

// The modal window that was active when the test running now started (one an earlier test left
// open), and the test before it.
QPointer<QWidget> leftOpen;
std::string leftBy, lastTestStarted;

}  // namespace

void NoteTestStart(const std::string& test) {
  leftOpen = QApplication::activeModalWidget();
  leftBy = lastTestStarted.empty() ? std::string("the program before its tests") : lastTestStarted;
  lastTestStarted = test;
}

void ModalWatchdog::check() {
  QWidget* modal = QApplication::activeModalWidget();
  // The test's own code waited in steps since the last look: it is at work in the window (typing
  // into it, waiting for what its keys do), each of its waits bounded by itself. The time the
  // loop waited before counts no more; a window is forgotten once the loop has waited that long
  // with nothing to do since the test last did anything. A window an earlier test left open is
  // forgotten, however the tests after it wait.
  const quint64 steps = testSteps.load();
  const bool stepped = steps != lastTestSteps_;
  lastTestSteps_ = steps;
  if (stepped && modal && modal == watched_ && modal != leftOpen) {
    idleMs_ = idleUncounted_ = 0;
    idleCounted_ = 0;
  }
  // What a progress window shows now: a change means its work is moving.
  QString progress;
  if (auto* bar = qobject_cast<QProgressDialog*>(modal))
    progress = QString::number(bar->value()) + QLatin1Char('/') + QString::number(bar->maximum()) + QLatin1Char(' ') + bar->labelText();
  if (modal != watched_ || progress != lastProgress_) {
    watched_ = modal;
    lastProgress_ = progress;
    idleMs_ = idleUncounted_ = 0;
    idleCounted_ = 0;
    return;
  }
  // The idle time since the last look counts at the load of now: a load that comes or goes
  // changes what is left of the wait, never what was waited.
  if (idleUncounted_ > 0) idleCounted_ += double(idleUncounted_) / std::max(1e-3, TestWaitScale());
  idleUncounted_ = 0;
  // At the process's time limit a window still open is closed whatever the test does in it: ctest
  // would otherwise end the process with nothing said.
  const bool atTimeLimit = modal && TestTimeLeftMs() <= 0;
  if (!modal || (idleCounted_ < timeoutMs_ && !atTimeLimit)) return;
  ADD_FAILURE() << "modal window " << modal->metaObject()->className() << " \""
                << modal->windowTitle().toStdString() << "\" (" << modal->objectName().toStdString()
                << ") stayed open " << idleMs_ << " ms with nothing to do and nobody to close it (the wait: " << timeoutMs_
                << " ms on an idle machine, as its load went"
                << (atTimeLimit ? std::string(", ") + kCutAtTestTimeLimit : std::string())
                << "); it was closed"
                << (modal == leftOpen ? " (left open by " + leftBy + ")" : std::string());
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
  watched_ = nullptr;
}

namespace {

// The modal windows' wait over its usual 10 s (TEST_MODAL_WAIT_MS), which every wait follows.
double ModalScale() {
  const int modalWait = qEnvironmentVariableIntValue("TEST_MODAL_WAIT_MS");
  return modalWait > 0 ? modalWait / 10000.0 : 1.0;
}

constexpr double kMostLoadScale = 16;
constexpr qint64 kLongestWaitMs = 3600000;

}  // namespace

double TestWaitScale() {
  double scale = ModalScale();
  double load = 0;
  // The cores are read once a process (each read opens a file of the kernel's); the load at each look.
  static const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  if (getloadavg(&load, 1) == 1 && cores > 0 && load > cores) scale *= std::min(load / double(cores), kMostLoadScale);
  return scale;
}

const char kCutAtTestTimeLimit[] = "cut at the test's time limit (TEST_TIMEOUT_S)";

qint64 TestTimeLeftMs() {
  // The process's start, in the boot clock's milliseconds (/proc/self/stat's 22nd field, in clock
  // ticks since the boot): a time limit counts from the process's start, not from a first wait.
  static const qint64 startedMs = [] {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return qint64(-1);
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);  // the 22nd field; the list starts at the 3rd
    const long perSecond = sysconf(_SC_CLK_TCK);
    return ok && perSecond > 0 ? ticks * 1000 / perSecond : qint64(-1);
  }();
  static const qint64 limitMs = [] {
    bool ok = false;
    const qint64 seconds = qEnvironmentVariableIntValue("TEST_TIMEOUT_S", &ok);
    // None given (a test program run by hand, all its suites in one process): no limit.
    if (!ok || seconds <= 0) return std::numeric_limits<qint64>::max();
    const qint64 limit = seconds * 1000;
    // Kept back: a tenth (3 s to 2 min) for killing and reaping the child that did not come, the
    // failure, and the process's end; on the program's runner of an X server of its own, the
    // server's start before the program's.
    return limit - std::clamp<qint64>(limit / 10, 3000, 120000);
  }();
  timespec now{};
  if (limitMs == std::numeric_limits<qint64>::max() || startedMs < 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return limitMs;
  return limitMs - (qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startedMs);
}

std::string WaitLasted(const TestDeadline& deadline) {
  std::string lasted = std::to_string(deadline.WaitedMs()) + " ms (" + std::to_string(deadline.ms()) + " ms on an idle machine, as its load went)";
  if (deadline.CutAtTimeLimit()) lasted += std::string(", ") + kCutAtTestTimeLimit;
  return lasted;
}

TestDeadline::TestDeadline(int ms)
    : TestDeadline(
          ms, TestWaitScale,
          [] {
            static const QElapsedTimer clock = [] {
              QElapsedTimer started;
              started.start();
              return started;
            }();
            return clock.elapsed();
          },
          std::min<qint64>(qint64(double(ms) * ModalScale() * kMostLoadScale), kLongestWaitMs)) {
  const qint64 left = std::max<qint64>(0, TestTimeLeftMs());
  if (left < longest_) {
    longest_ = left;
    atTimeLimit_ = true;
  }
}

TestDeadline::TestDeadline(int ms, std::function<double()> scale, std::function<qint64()> clockMs, qint64 longestMs)
    : ms_(ms), scale_(std::move(scale)), clock_(std::move(clockMs)), longest_(longestMs) {
  start_ = lastLook_ = clock_();
  lastScale_ = std::max(1e-3, scale_());
}

bool TestDeadline::Passed() {
  const qint64 now = clock_();
  lastScale_ = std::max(1e-3, scale_());
  counted_ += double(now - lastLook_) / lastScale_;
  lastLook_ = now;
  return counted_ >= ms_ || now - start_ >= longest_;
}

int TestDeadline::LeftMs(int slice) {
  if (Passed()) return 0;
  const double left = std::min((ms_ - counted_) * lastScale_, double(longest_ - (lastLook_ - start_)));
  return int(std::clamp<double>(std::ceil(left), 1, std::max(1, slice)));
}

bool WaitInSteps(TestDeadline& deadline, const std::function<bool(int stepMs)>& step, int sliceMs) {
  while (true) {
    const int left = deadline.LeftMs(sliceMs);
    if (left <= 0) return false;
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread()) ++testSteps;
    if (step(left)) return true;
  }
}

void HandleEventsWaiting(int ms) {
  // processEvents with a time handles what is pending and returns at once when nothing is: a loop
  // of it keeps a core busy for the whole wait, which on a loaded machine is the core the program
  // or the process waited for needed. The loop sleeps instead until an event comes, or a timer
  // of its own `ms` later.
  if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
    ::usleep(useconds_t(std::max(1, ms)) * 1000);
    return;
  }
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(std::max(1, ms));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void HandleEventsFor(int ms) {
  QElapsedTimer t;
  t.start();
  for (qint64 left = ms; left > 0; left = ms - t.elapsed()) HandleEventsWaiting(int(left));
}

bool HandleEventsUntil(const std::function<bool()>& done, TestDeadline& deadline, int sliceMs) {
  if (done()) return true;
  return WaitInSteps(
      deadline,
      [&done](int stepMs) {
        HandleEventsWaiting(stepMs);
        return done();
      },
      sliceMs);
}

bool PollUntil(const std::function<bool()>& done, TestDeadline& deadline, int pauseUs) {
  if (done()) return true;
  return WaitInSteps(
      deadline,
      [&done, pauseUs](int stepMs) {
        ::usleep(useconds_t(std::min<qint64>(pauseUs, qint64(stepMs) * 1000)));
        return done();
      },
      std::max(1, pauseUs / 1000));
}
