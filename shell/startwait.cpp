#include "shell/startwait.h"

#include "shell/seats.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressDialog>

#include <algorithm>

#include "platform/data/upgrade.h"
#include "platform/utf8.h"

namespace {
// The window of work the operator cannot stop: neither Esc nor its frame's close button takes it
// away while the work goes on.
class UnstoppableWindow : public QProgressDialog {
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) return e->accept();
    QProgressDialog::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
}  // namespace

TStartWait::~TStartWait() { delete dialog_; }

QString TStartWait::BusyText() {
  return u("另一台电脑（或窗口）正在保存数据，数据库暂时被它占用。\n正在等它完成，完成后本系统自动继续启动……");
}

QString TStartWait::WriteWaitText() {
  return u("另一台电脑（或窗口）正在保存数据，数据库暂时被它占用。\n正在等它完成，完成后自动继续；选“取消”则放弃这次操作。");
}

QString TStartWait::ExclusiveText() {
  return u("另一台电脑（或窗口）正在恢复、初始化或整理数据。\n正在等它完成，完成后本系统自动继续启动……");
}

QString TStartWait::WholeCheckText() {
  return u("上次没有正常退出本系统（程序被中止或停电），\n正在检查整个数据库文件，请稍候……");
}

QString TStartWait::CheckText() { return u("正在检查数据库文件，请稍候……"); }

QString TStartWait::LogModeText() {
  // A seat of the office that read the file after another tool switched it keeps it open in that
  // mode too, until it ends.
  return u("数据库文件正被另一个程序，或文件改成预写日志（WAL）方式之后读过它的本系统其他座席，以预写日志方式打开。\n"
           "等它们都关闭后（请其他座席退出本系统），本系统把文件改回回滚日志方式并继续启动……");
}

void TStartWait::Moved(qint64 done, qint64 total) {
  // Work told of its part done is a start's work moving on (the other seats wait for it).
  StartMoves();
  done_ = done;
  total_ = total;
}

bool TStartWait::Progress(const QString& text, qint64 done, qint64 total) {
  if (!started_.isValid()) started_.start();
  Moved(done, total);
  return turn(text, started_.elapsed(), -1, false);
}

bool TStartWait::Tick(const QString& text, qint64 waitedMs, int showAfterMs) {
  return turn(text, waitedMs, showAfterMs, true);
}

bool TStartWait::Work(const QString& text, qint64 workedMs) {
  StartMoves();
  return turn(text, workedMs, kWorkShowsAfterMs, false);
}

bool TStartWait::turn(const QString& text, qint64 waitedMs, int showAfterMs, bool wait) {
  if (cancelled_) return false;
  if (wait) {
    waitTold_.start();
  } else if (waitTold_.isValid() && waitTold_.elapsed() < kWaitWordsHoldMs && dialog_) {
    // The wait's words stay; the window only turns.
    if (!lastEvents_.isValid() || lastEvents_.elapsed() >= 5) {
      lastEvents_.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !cancelled_;
  }
  if (!dialog_ && waitedMs < (showAfterMs >= 0 ? showAfterMs : showAfterMs_)) return true;
  if (!dialog_) {
    dialog_ = cancellable_ ? new QProgressDialog() : new UnstoppableWindow();
    dialog_->setObjectName(QString::fromLatin1(name_));
    dialog_->setWindowTitle(QApplication::applicationDisplayName());
    if (cancellable_) {
      dialog_->setCancelButtonText(u("取消"));
    } else {
      dialog_->setCancelButton(nullptr);
      dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    dialog_->setRange(0, 0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(420);
    dialog_->setWindowModality(Qt::ApplicationModal);
    if (cancellable_) QObject::connect(dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    lastEvents_.invalidate();
  }
  const QString label = (wait || workWords_.isEmpty() ? text : workWords_) + (done_ >= 0 ? u("\n已用 %1 秒").arg(waitedMs / 1000) : u("\n已等待 %1 秒").arg(waitedMs / 1000));
  if (dialog_->labelText() != label) dialog_->setLabelText(label);
  if (done_ >= 0 && total_ > 0) {
    if (dialog_->maximum() != 1000) dialog_->setRange(0, 1000);
    dialog_->setValue(int(std::min<qint64>(1000, done_ * 1000 / total_)));
  }
  if (!dialog_->isVisible()) dialog_->show();
  // The window turns at most every 5 ms: work that tells it often (a file copied block by block)
  // keeps it painting at little cost.
  if (!lastEvents_.isValid() || lastEvents_.elapsed() >= 5) {
    lastEvents_.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return !cancelled_;
}

TUpgradeWordsShownBy::TUpgradeWordsShownBy(TStartWait& wait, Words words) : wait_(wait), previous_(UpgradeProgress) {
  if (words == UpgradesWords)
    UpgradeProgress = [this](const QString& text) { wait_.SetWorkWords(text); };
  else
    UpgradeProgress = [](const QString&) {};
}

TUpgradeWordsShownBy::~TUpgradeWordsShownBy() {
  wait_.SetWorkWords(QString());
  UpgradeProgress = previous_;
}
