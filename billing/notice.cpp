#include "billing/notice.h"

#include "billing/estatescope.h"
#include "billing/jiaofei.h"
#include "billing/printtables.h"
#include "billing/shoukuan.h"
#include "billing/shownrows.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/ui.h"
#include "report/FR_Class.h"
#include "shell/estatehouse.h"

namespace {

// A figure a notice shows beside the amounts (a price, a reading): as an amount where it reads
// as one, else as the row holds it, as the bill list shows it.
Variant shownFigure(TDataSet* ds, const char* name) {
  const Variant stored = ds->FieldByName(u(name))->Value();
  const std::optional<Money> amount = StoredAmount(stored);
  return amount ? Variant(*amount) : stored;
}

// A notice adds its amounts up into a total written in figures and in capitals: a bill whose
// 收费金额 reads as none refuses it (PayableAmount), naming the row, before anything is
// written or a number drawn.
Money printedAmount(const ShownBill& bill) { return PayableAmount(bill, u("打印")); }

void refuse(NoticeOutcome& out, const EPaymentRefused& e) {
  out.refusal = e.message();
  MessageBox(out.refusal, u("提示"), MsgIcon::Exclamation);
}

void closeQueries(const ReceiptQueries& queries) {
  for (TADOQuery* q : {queries.biao1, queries.biao2, queries.shoujuhao})
    if (q) q->Close();
}

// The next receipt number, drawn only while the bill rows printed still hold what the list
// read (CheckBillsAsShown); a refusal is shown and gives an empty number.
QString drawForShownBills(TADOConnection* main, const QList<ShownBill>& bills, const QString& year) {
  try {
    return WithWriteTransaction(main, [&] {
      CheckBillsAsShown(main, bills);
      return DrawReceiptNumber(main, year);
    });
  } catch (const EPaymentRefused& e) {
    MessageBox(e.message(), u("提示"), MsgIcon::Exclamation);
    return QString();
  }
}

// Builds the loaded template and shows it; a failed build says `broken`.
void showLoaded(TfrReport* report, const QString& broken) {
  if (report->BuildReport()) report->ShowBuiltReport();
  else MessageBox(broken, u("提示"), MsgIcon::Exclamation);
}

}  // namespace

PrintRow NoticeLineOf(TDataSet* bills, TRowEstateNames& estates) {
  PrintRow row;
  for (const char* name : {"房屋代码", "业主名称", "收费名称", "单价", "上月表数", "本月表数", "面积或数量", "开始日期",
                           "结束日期", "收费金额", "备注", "缴费状态"})
    row.insert(u(name), bills->FieldByName(u(name))->Value());
  row.insert(u("小区名称"), Variant(estates.Of(RowEstate(bills), bills->FieldByName(u("房屋代码"))->AsString())));
  return row;
}

NoticeOutcome PrintPaymentNotice(TDataSet* bills, const QStringList& marked, TADOConnection* main,
                                 TADOConnection* local, TfrReport* report, const QString& templatePath,
                                 const QString& year, const QString& operatorName, const ReceiptQueries& queries) {
  NoticeOutcome out;
  if (!bills->Active() || bills->IsEmpty()) return out;
  // The house's change as the one reader of stored amounts reads it: one that reads as no amount
  // refuses the notice before anything is written or a number drawn.
  Money balance;
  try {
    balance = KeptChangeOfHouse(main, EstateHouse(RowEstate(bills), bills->FieldByName(u("房屋代码"))->AsString()),
                                HouseRowName(bills), u("打印"));
  } catch (const EPaymentRefused& e) {
    refuse(out, e);
    return out;
  }

  std::vector<PrintRow> rows;
  QList<ShownBill> shown;
  TRowEstateNames estates(main);
  auto copyCurrent = [&](bool withBalance) {
    shown << ShownBillOf(bills);
    PrintRow row = NoticeLineOf(bills, estates);
    if (withBalance) row.insert(u("余额"), Variant(balance));
    rows.push_back(row);
    out.total += printedAmount(shown.back());
  };
  const QByteArray position = bills->GetBookmark();
  try {
    if (marked.isEmpty()) {
      for (bills->First(); !bills->Eof(); bills->Next()) copyCurrent(false);
      bills->GotoBookmark(position);
    } else {
      for (const QString& bookmark : marked) {
        bills->GotoBookmark(bookmark.toLatin1());
        copyCurrent(true);
      }
    }
  } catch (const EPaymentRefused& e) {
    if (marked.isEmpty()) bills->GotoBookmark(position);
    out.total = Money();
    refuse(out, e);
    return out;
  }
  std::vector<PrintRow> totals;
  if (out.total > Money()) {
    PrintRow row;
    row.insert(u("c1"), Variant(operatorName));
    row.insert(u("大写金额"), Variant(MoneyToChineseCapital(out.total)));
    row.insert(u("小写金额"), Variant(out.total));
    totals.push_back(row);
  }
  closeQueries(queries);
  FillPrintTables(local, {{u("收费明细表"), rows}, {u("表2"), totals}});
  out.rows = int(rows.size());
  // No number is drawn for a notice that cannot be shown.
  const QString broken = u("打印文件被破坏，请与程序员联系！");
  if (report && !LoadTemplate(report, templatePath, QString(), broken)) return out;
  out.number = drawForShownBills(main, shown, year);
  if (out.number.isEmpty()) {
    FillPrintTables(local, {{u("收费明细表"), {}}, {u("表2"), {}}});
    return out;
  }
  out.printed = true;
  ReopenQuery(queries.biao1, u("select * from 收费明细表"));
  ReopenQuery(queries.biao2, u("select * from 表2 order by xh"));
  ReopenQuery(queries.shoujuhao,
         u("select ") + SqlQuote::Text(year) + u(" as 年度, ") + SqlQuote::Text(out.number) + u(" as 收据号码"));
  if (report) showLoaded(report, broken);
  closeQueries(queries);
  return out;
}

NoticeOutcome PrintCustomerNotice(TDataSet* bills, const QStringList& marked, TADOConnection* main,
                                  TADOConnection* local, TfrReport* report, const QString& templatePath,
                                  const QString& year, const QString& today, const ReceiptQueries& queries) {
  NoticeOutcome out;
  closeQueries(queries);
  FillPrintTables(local, {{u("澄川交费通知单"), {}}});
  if (!bills->Active() || bills->IsEmpty()) return out;
  auto text = [bills](const char* name) { return bills->FieldByName(u(name))->AsString(); };

  QString noticeYear, noticeMonth;
  if (marked.isEmpty()) {
    noticeYear = text("年度");
    noticeMonth = text("月份");
  } else {
    for (int i = 0; i < marked.size(); ++i) {
      bills->GotoBookmark(marked[i].toLatin1());
      if (i == 0) {
        noticeYear = text("年度");
        noticeMonth = text("月份");
      } else if (text("年度") != noticeYear || text("月份") != noticeMonth) {
        out.refusal = u("一次只能打印同一个月份的收据，请重新选择！");
        MessageBox(out.refusal, u("提示"), MsgIcon::Exclamation);
        return out;
      }
    }
  }
  // The current row is the last marked one (or the current one when nothing is marked).
  PrintRow row;
  row.insert(u("房屋代码"), Variant(text("房屋代码")));
  row.insert(u("小区名称"), Variant(TRowEstateNames(main).Of(RowEstate(bills), text("房屋代码"))));
  row.insert(u("业主姓名"), Variant(text("业主名称")));
  row.insert(u("年"), Variant(noticeYear));
  row.insert(u("月"), Variant(noticeMonth));
  row.insert(u("计费日"), Variant(today));

  QList<ShownBill> shown;
  if (marked.isEmpty()) shown << ShownBillOf(bills);
  struct Column { const char* item; const char* fee; const char* meter; };
  const Column columns[] = {{"房费", "房费", nullptr},     {"卫生费", "卫生费", nullptr}, {"保安费", "保安费", nullptr},
                            {"其他费", "其它费", nullptr}, {"水费", nullptr, "水表"},     {"电费", nullptr, "电表"}};
  try {
    for (const QString& bookmark : marked) {
      bills->GotoBookmark(bookmark.toLatin1());
      shown << ShownBillOf(bills);
      const QString item = text("收费名称");
      for (const Column& c : columns) {
        if (item != u(c.item)) continue;
        const Money amount = printedAmount(shown.back());
        out.total += amount;
        if (c.fee) {
          row.insert(u(c.fee), Variant(amount));
        } else {
          const QString m = u(c.meter);
          row.insert(m + u("上期数"), shownFigure(bills, "上月表数"));
          row.insert(m + u("本期数"), shownFigure(bills, "本月表数"));
          row.insert(m + u("度数"), shownFigure(bills, "面积或数量"));
          row.insert(m + u("单价"), shownFigure(bills, "单价"));
          row.insert(m + u("金额"), Variant(amount));
        }
      }
    }
  } catch (const EPaymentRefused& e) {
    out.total = Money();
    refuse(out, e);
    return out;
  }
  row.insert(u("合计金额"), Variant(out.total));
  // The template is loaded before the number is drawn: no number is burnt for a notice that
  // cannot be shown. The number goes into the row, which is written right after.
  const QString broken = u("收款收据打印文件被破坏，请与程序员联系！");
  if (report && !LoadTemplate(report, templatePath, QString(), broken)) return out;
  out.number = drawForShownBills(main, shown, year);
  if (out.number.isEmpty()) return out;
  row.insert(u("编号"), Variant(out.number));
  FillPrintTables(local, {{u("澄川交费通知单"), {row}}});
  out.rows = 1;
  out.printed = true;
  ReopenQuery(queries.biao2, u("select * from 澄川交费通知单"));
  if (report) showLoaded(report, broken);
  closeQueries(queries);
  return out;
}
