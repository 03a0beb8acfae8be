#include "shell/choosegarden.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/loadedlibraries.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/enter_single.h"
#include "shell/loginstate.h"
#include "shell/mainform.h"
#include "shell/qxb.h"
#include "shell/choosestorey.h"
#include "shell/relatedunit.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"
#include "shell/storedcode.h"

TForm_choosegarden::TForm_choosegarden(QWidget* parent)
    : TListPicker(parent, "Form_choosegarden", u("选择楼盘"), {{"小区代码", "楼盘代码", 90}, {"小区名称", "楼盘称", 200}}) {}

void TForm_choosegarden::bitbtn_selectClick() {
  if (CallerTag() == u("enter")) {
    chooseForLogin();
    return;
  }
  if (CallerTag() == u("qxb")) chooseForOperator();
  // "housecompany": the estate of the associated unit being edited (nothing is posted).
  if (CallerTag() == u("housecompany") && Form_housecompany)
    CopyPickedFields(u("小区资料"), q_temp, Form_housecompany->Q_temp, {u("小区代码"), u("小区名称")});
  // The estate picker closes after any selection.
  done(Accepted);
}

void TForm_choosegarden::chooseForLogin() {
  // An empty list chooses nothing; the picker closes all the same.
  if (!q_temp->Active() || q_temp->IsEmpty()) {
    done(Accepted);
    return;
  }
  CurrentGardenCode = q_temp->FieldByName(u("小区代码"))->AsString();
  CurrentGardenName = q_temp->FieldByName(u("小区名称"))->AsString();

  // Each estate may keep its data on a server of its own: the main connection follows it.
  if (PerGardenServerDb == u("是")) {
    // 小区资料 names the server with the same four fields as 公司信息; values holding ';'
    // or quotes stay one value. Read before the connection (and with it the list) closes.
    const QString connectionText = CompanyServerConnectionString(q_temp);
    try {
      TADOConnection* c = Dm1->ADO_system;
      c->Close();
      c->ConnectionString = connectionText;
      c->KeepConnection = true;
      c->Open();
    } catch (const Exception& e) {
      // Without the estate's database nobody can work on it: the program ends.
      ShowNotice(ConnectionRefusal(e, u("该楼盘的数据库连接不上，请检查网络配置！")));
      done(Rejected);
      if (Form_Enter_single) Form_Enter_single->Abandon();
      if (Form_main) Form_main->close();
      return;
    }
  }

  // Only the operators granted this estate can log in on it.
  TADOQuery* q = Dm1->q_qxb;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("select * from 权限表 where (代码 in (select 代码 from 权限小区表 where 小区代码=") +
             SqlQuote::Stored(CurrentGardenCode) + u("))"));
  q->SQL.Add(u("order by 姓名"));
  q->Open();
  if (Form_Enter_single) Form_Enter_single->EstateChosen(CurrentGardenName);
  done(Accepted);
}

void TForm_choosegarden::chooseForOperator() {
  // An empty list (or no operator to give the estate to) has nothing to copy.
  if (!q_temp->Active() || q_temp->IsEmpty()) return;
  if (!Form_qxb || !Form_qxb->q_qxb->Active() || Form_qxb->q_qxb->IsEmpty()) return;
  // Both rows are copied into the operator's estates: one another tool kept with a nought byte
  // is told, naming its row, and nothing is written.
  for (const auto& [table, rows, columns] : {std::tuple{u("小区资料"), static_cast<TDataSet*>(q_temp), QStringList{u("小区代码"), u("小区名称")}},
                                             std::tuple{u("权限表"), static_cast<TDataSet*>(Form_qxb->q_qxb), QStringList{u("代码"), u("姓名")}}})
    if (const QString refused = NoughtByteRefusalOfRow(table, rows, columns, u("没有给操作员加上这个楼盘，")); !refused.isEmpty()) {
      ShowNotice(refused);
      return;
    }
  const QString gardenCode = q_temp->FieldByName(u("小区代码"))->AsString();
  const QString gardenName = q_temp->FieldByName(u("小区名称"))->AsString();
  const QString operatorCode = Form_qxb->q_qxb->FieldByName(u("代码"))->AsString();
  const QString operatorName = Form_qxb->q_qxb->FieldByName(u("姓名"))->AsString();

  const QStringList given{u("select * from 权限小区表 "), u("where (小区代码=") + SqlQuote::Stored(gardenCode) + u(")and(代码=") +
                                                             SqlQuote::Stored(operatorCode) + u(")")};
  if (SearchFindsRows(given)) return;

  TADOTable* t = Form_qxb->t_garden;
  if (!t->Active()) t->Open();
  t->Append();
  CopyRecordValue(u("小区资料"), u("小区代码"), Variant(gardenCode), t->FieldByName(u("小区代码")));
  t->FieldByName(u("小区名称"))->SetAsString(gardenName);
  CopyRecordValue(u("权限表"), u("代码"), Variant(operatorCode), t->FieldByName(u("代码")));
  t->FieldByName(u("姓名"))->SetAsString(operatorName);
  // Under the write lock: the estate listed may have been deleted by another seat since the
  // picker read it, the operator since the operator window read him, and another seat may have
  // given him the estate meanwhile (then, as for a second pick here, nothing more is written
  // and nothing said).
  QString refusal;
  try {
    WithWriteTransaction(Dm1->ADO_system, [&] {
      refusal = PickedRecordGone(Dm1->ADO_system, t);
      if (refusal.isEmpty())
        refusal = ShownOperatorGone(Dm1->ADO_system, Form_qxb->q_qxb, u("没有加上这个楼盘！请返回后重新打开操作员设置。"));
      if (!refusal.isEmpty() || SearchFindsRows(given)) return;
      t->Post();
    });
  } catch (const Exception& e) {
    CancelPendingChange(t);
    ShowDataError(u("存盘失败"), e.message());
    return;
  }
  if (IsEditingRow(t)) CancelPendingChange(t);
  if (!refusal.isEmpty()) ShowNotice(refusal);
}
