#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <utility>

#include "shell/startwait.h"

// How far billing or payment work that may run long got: told the steps done and their number
// before each step and once all are done. False when the clerk pressed 取消 in its window: the
// work then takes back everything it wrote.
using BillProgress = std::function<bool(int done, int total)>;

// When the window of such work shows (the work has lasted that long) and how often its bar
// moves at most, so that telling it costs the work nothing (tests show it at once and move it
// on every step).
inline int BillProgressShowsAfterMs = 1000;
inline int BillProgressEveryMs = 250;

// The one window of every long billing and payment command (object name "BillProgress"): its
// text says what runs, its bar the steps done, told through Tell(). Only work that takes back
// what it wrote offers 取消 (MayCancel); the other shows progress only and cannot be closed.
// While it shows it is the only window the clerk reaches (application modal).
class TBillProgressWindow {
 public:
  TBillProgressWindow(const QString& text, TStartWait::Stop stop);
  TBillProgressWindow(const TBillProgressWindow&) = delete;
  TBillProgressWindow& operator=(const TBillProgressWindow&) = delete;
  // What the work calls: the bar told at most every BillProgressEveryMs, and at the end.
  BillProgress Tell();

 private:
  QString text_;
  TStartWait window_;
  QElapsedTimer told_;
};

// Runs `work` (given the BillProgress to tell) with that window; the window goes when the work
// returns or raises, before anything is said to the clerk.
template <class Work>
auto WithBillProgress(const char* text, TStartWait::Stop stop, Work&& work) -> decltype(work(BillProgress())) {
  TBillProgressWindow window(QString::fromUtf8(text), stop);
  return work(window.Tell());
}

// What work that takes back everything it wrote raises once its clerk pressed 取消: out of its
// transaction, which then rolls back.
struct BillWorkCancelled {};
// Tells `progress` (when there is one) how far the work got; raises BillWorkCancelled when the
// clerk gave the work up.
inline void TellOrStop(const BillProgress& progress, int done, int total) {
  if (progress && !progress(done, total)) throw BillWorkCancelled{};
}
// WithBillProgress for work that can be given up whole (its window offers 取消; the work calls
// TellOrStop inside its one transaction): true when it ran to its end, false when the clerk gave
// it up and nothing it wrote stays.
template <class Work>
bool WithCancellableBillProgress(const char* text, Work&& work) {
  try {
    WithBillProgress(text, TStartWait::MayCancel, std::forward<Work>(work));
    return true;
  } catch (const BillWorkCancelled&) {
    return false;
  }
}

// The texts of the commands' windows.
namespace BillWork {
inline constexpr const char* Generating = "正在生成收费记录，请稍候……";
inline constexpr const char* Apportioning = "正在分摊，请稍候……";
inline constexpr const char* Computing = "正在计算收费金额，请稍候……";
inline constexpr const char* AssigningItems = "正在增加业主收费项目，请稍候……";
inline constexpr const char* SettingPrice = "正在给收费标准赋值，请稍候……";
inline constexpr const char* Paying = "正在缴费，请稍候……";
inline constexpr const char* Deleting = "正在删除，请稍候……";
inline constexpr const char* Reversing = "正在撤销缴费，请稍候……";
inline constexpr const char* ClearingChange = "正在清除余额，请稍候……";
inline constexpr const char* Recounting = "正在重算余额，请稍候……";
}

// What the clerk is told of a command given up with 取消.
namespace BillWorkGivenUp {
inline constexpr const char* Deleting = "已取消，没有删除任何记录。";
inline constexpr const char* Reversing = "已取消，没有撤销任何缴费。";
inline constexpr const char* ClearingChange = "已取消，没有清除任何余额。";
inline constexpr const char* Computing = "已取消，没有计算任何收费标准的金额。";
}  // namespace BillWork
