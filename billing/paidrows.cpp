#include "billing/paidrows.h"

#include <algorithm>

#include "billing/jiaofei.h"
#include "platform/data/datasource.h"
#include "platform/exception.h"
#include "platform/ui.h"

namespace {
// The value a field had when the row was read: an edit in progress has not changed it yet.
QString readText(TDataSet* bills, const char* name) {
  TField* f = bills->FieldByName(QString::fromUtf8(name));
  return (bills->State() == dsEdit ? f->OldValue() : f->Value()).toString();
}
}  // namespace

bool BillRowPaid(TDataSet* bills) {
  if (!bills || !bills->Active() || bills->IsEmpty() || bills->State() == dsInsert) return false;
  return readText(bills, "缴费状态") != QString::fromUtf8(kUnpaid);
}

QString PaidBillRowMessage(TDataSet* bills) {
  return QString::fromUtf8("房屋 %1 的 %2（%3年%4月）已经缴费，不能修改或删除！")
      .arg(readText(bills, "房屋代码"), readText(bills, "收费名称"), readText(bills, "年度"), readText(bills, "月份"));
}

bool BillRowEditable(TDataSet* bills) {
  if (!BillRowPaid(bills)) return true;
  ShowNotice(PaidBillRowMessage(bills));
  return false;
}

void GuardPaidBillRows(TDataSource* source) {
  TDataSet* bills = source->DataSet();
  auto refuse = [](TDataSet* ds) {
    if (!BillRowPaid(ds)) return;
    const QString message = PaidBillRowMessage(ds);
    if (ds->State() == dsEdit) ds->Cancel();
    throw EDatabaseError(message);
  };
  const TDataSetNotifyEvent beforeEdit = bills->BeforeEdit, beforePost = bills->BeforePost,
                            afterScroll = bills->AfterScroll, afterPost = bills->AfterPost;
  bills->BeforeEdit = [refuse, beforeEdit](TDataSet* ds) {
    refuse(ds);
    if (beforeEdit) beforeEdit(ds);
  };
  bills->BeforePost = [refuse, beforePost](TDataSet* ds) {
    refuse(ds);
    if (beforePost) beforePost(ds);
  };
  // Typing into an editor starts an edit only where the source allows it by itself: not on a
  // row that is paid, whether the list read it so or a payment of this window made it so.
  bills->AfterScroll = [source, afterScroll](TDataSet* ds) {
    source->AutoEdit = !BillRowPaid(ds);
    if (afterScroll) afterScroll(ds);
  };
  bills->AfterPost = [source, afterPost](TDataSet* ds) {
    source->AutoEdit = !BillRowPaid(ds);
    if (afterPost) afterPost(ds);
  };
  source->AutoEdit = !BillRowPaid(bills);
}

QString DeleteBillRows(TDataSet* bills, QList<QByteArray> rows) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [bills](const QByteArray& b) { return !bills->BookmarkValid(b); }),
             rows.end());
  std::sort(rows.begin(), rows.end(), [bills](const QByteArray& a, const QByteArray& b) { return bills->CompareBookmarks(a, b) > 0; });
  QString refused;
  for (const QByteArray& bookmark : rows) {
    bills->GotoBookmark(bookmark);
    if (BillRowPaid(bills)) continue;
    try {
      bills->Delete();
    } catch (const Exception& e) {
      if (bills->State() != dsBrowse) bills->Cancel();
      if (refused.isEmpty()) refused = e.message();
    }
  }
  return refused;
}
