#include "billing/paidrows.h"
#include "shell/billstatus.h"

#include "billing/shownrows.h"
#include "platform/data/datasource.h"
#include "platform/exception.h"
#include "platform/ui.h"

bool BillRowPaid(TDataSet* bills) {
  if (!bills || !bills->Active() || bills->IsEmpty() || bills->State() == dsInsert) return false;
  return BillStateIsPaid(ShownBillOf(bills).state);
}

QString PaidBillRowMessage(TDataSet* bills) {
  const ShownBill b = ShownBillOf(bills);
  return QString::fromUtf8("房屋 %1 的 %2（%3年%4月）已经缴费，不能修改或删除！").arg(b.house, b.item, b.year, b.month);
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
