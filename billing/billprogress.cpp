/*
 * Limits how often long billing work updates its wait window.
 */
#include "billing/billprogress.h"

#include "platform/utf8.h"

TBillProgressWindow::TBillProgressWindow(const QString& text, TStartWait::Stop stop)
    : text_(text), window_("BillProgress", BillProgressShowsAfterMs, stop) {}

BillProgress TBillProgressWindow::Tell() {
  return [this](int done, int total) {
    // A report sooner than BillProgressEveryMs after the last is dropped as not cancelled; the
    // first and final reports always pass.
    if (told_.isValid() && told_.elapsed() < BillProgressEveryMs && done < total) return true;
    told_.start();
    return window_.Progress(text_, done, total);
  };
}
