/*
 * Builds the rights dialog: one check box per right, bound to the field of the same name in the
 * operator row of Form_qxb's ds_qxb, laid out on tabs with up to eight rows per column, and the
 * five action rights in a column beside the tabs. Ticking a box edits q_qxb directly; 保存 posts
 * that row, and leaving the dialog by any route goes through done, which cancels what was not
 * saved. Without an open operators window the boxes have no source and 保存 does nothing.
 */
#include "shell/qxb_qxsz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "platform/data/ado.h"
#include "platform/data/rowchanged.h"
#include "platform/exception.h"
#include "platform/ui.h"
#include "shell/qxb.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"
#include "platform/enterkey.h"

namespace {

// The pages of the dialog and the rights on each, in the order shown. 物资库存管理,
// 编辑公司文件 and 阅读公司文件 have no box.
struct Page {
  const char* caption;
  std::initializer_list<const char*> rights;
};
// Each right's text is both a box caption and the 权限表 field the box is bound to, so renaming one
// means renaming the column.
const Page kPages[] = {
    {"系统维护", {"操作员设置", "数据初始化"}},
    {"基本资料",
     {"楼宇资料设置", "业主资料设置", "收费项目设置", "房屋收费项目设置", "到期报警", "到期报警设置",
      "楼宇电表分摊管理", "楼宇水表分摊管理"}},
    {"业主投诉", {"业主投诉", "业主投诉统计"}},
    {"收费管理",
     {"业主应缴费用管理", "业主缴费管理", "业主资料明细表", "前台管理模式", "实收费用明细表", "业主缴费明细查询",
      "业主押金管理", "业主押金明细表", "业主押金汇总表", "业主缴费全况表", "业主已缴费项目明细表",
      "业主未缴费项目明细表", "业主欠费总表", "按月份统计缴费总金额", "按收费项目统计缴费总金额"}},
    {"工作日志", {"编辑工作日志", "阅审工作日志"}},
    {"其它管理", {"保洁项目设置", "保洁明细表", "设备资料设置", "设备维护明细表"}},
};
// These sit in the column beside the tabs, not on a page.
const char* const kActionRights[] = {"编辑权", "打印权", "删除权", "查找权", "导出权"};
}  // namespace

TForm_qxb_qxsz::TForm_qxb_qxsz(QWidget* parent) : QDialog(parent) {
  SetupFixedDialog(this, "Form_qxb_qxsz", u("权限编辑"), false);

  // With no operators window the boxes are built unbound.
  TDataSource* source = Form_qxb ? Form_qxb->ds_qxb : nullptr;
  auto makeBox = [this, source](QWidget* parent, const char* right) {
    auto* box = new TDBCheckBoxEh(parent);
    box->setObjectName(u("DBCheckBox_") + u(right));
    box->Caption = u(right);
    // The semicolon lists name the stored values counted as ticked and as clear.
    box->SetValueChecked(QStringLiteral("True;1"));
    box->SetValueUnchecked(QStringLiteral("False;0"));
    box->SetDataSource(source);
    box->SetDataField(u(right));
    box->setMinimumSize(150, 20);
    // CheckBoxes collects every box so CheckBoxFor can find one by its field.
    CheckBoxes.append(box);
    return box;
  };

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  int chargePage = 0;
  for (const Page& page : kPages) {
    auto* sheet = new QWidget(PageControl1);
    auto* grid = new QGridLayout(sheet);
    int i = 0;
    for (const char* right : page.rights) {
      // Boxes fill eight rows, then start the next column: the ninth right (index 8) goes to row
      // 0, column 1, so the 15 rights of 收费管理 use two columns.
      grid->addWidget(makeBox(sheet, right), i % 8, i / 8);
      ++i;
    }
    // The stretch on row 8 keeps the boxes at the top of short pages.
    grid->setRowStretch(8, 1);
    const int index = PageControl1->addTab(sheet, u(page.caption));
    // The dialog opens on 收费管理, the fourth page, index 3.
    if (u(page.caption) == u("收费管理")) chargePage = index;
  }
  PageControl1->setCurrentIndex(chargePage);

  auto* right = new QVBoxLayout;
  for (const char* action : kActionRights) right->addWidget(makeBox(this, action));
  right->addStretch(1);
  bitbtn_save = new QPushButton(u("保存(&S)"), this);
  bitbtn_save->setObjectName(QStringLiteral("bitbtn_save"));
  bitbtn_return = new QPushButton(u("返回(&R)"), this);
  bitbtn_return->setObjectName(QStringLiteral("bitbtn_return"));
  for (QPushButton* b : {bitbtn_save, bitbtn_return}) {
    SetDefaultButton(b, false);
    right->addWidget(b);
  }
  connect(bitbtn_save, &QPushButton::clicked, this, Guarded([this] { bitbtn_saveClick(); }));
  connect(bitbtn_return, &QPushButton::clicked, this, Guarded([this] { bitbtn_returnClick(); }));

  auto* row = new QHBoxLayout(this);
  row->addWidget(PageControl1, 1);
  row->addLayout(right);
  setFixedSize(640, 320);
  CentreOnScreen(this);
  // Rights ticked and not yet saved stay through an Escape; 保存 or 返回 decide.
  KeepRecordOnEscape(this, [] { return Form_qxb && IsEditingRow(Form_qxb->q_qxb); });
}

// Searches CheckBoxes by DataField; returns null for a right with no box.
TDBCheckBoxEh* TForm_qxb_qxsz::CheckBoxFor(const QString& right) const {
  for (TDBCheckBoxEh* box : CheckBoxes)
    if (box->DataField() == right) return box;
  return nullptr;
}

void TForm_qxb_qxsz::bitbtn_saveClick() {
  // Without the operators window or an operator row there is nothing to post, and the click is
  // ignored silently.
  if (!Form_qxb) return;
  TADOQuery* q = Form_qxb->q_qxb;
  if (!q->Active() || q->IsEmpty()) return;
  // A browsing row is put into edit so UpdateRecord can copy the box states; when nothing differs,
  // the edit is cancelled and nothing is posted or reported.
  if (q->State() == dsBrowse) q->Edit();
  q->UpdateRecord();
  if (!q->Modified()) {
    q->Cancel();
    return;
  }
  // Taken before Post so ReportRefusedSave can put the ticked rights back after a refusal.
  const TTypedEntry entry(q);
  try {
    q->Post();
  } catch (const ERowChanged&) {
    // Another seat changed or deleted this operator's rights since the list read them: the
    // operator is named, so the administrator knows whose rights to look at again.
    const QString refusal = ShownRowRefusal(u("权限表"), q, u(" 的权限已被其他电脑修改或删除，没有保存！请返回后重新打开权限编辑。"));
    // The refusal text is built while q still holds the edited row; only then is the change
    // dropped.
    CancelPendingChange(q);
    ShowNotice(refusal);
    return;
  } catch (const Exception& e) {
    // Any other failure goes through ReportRefusedSave with no reopen step and shows this fixed
    // notice instead of the database message.
    ReportRefusedSave(entry, e, {}, u("存盘失败,请重新输入!"));
    return;
  }
  ShowNotice(u("保存完毕!"));
}

void TForm_qxb_qxsz::bitbtn_returnClick() { done(Rejected); }

void TForm_qxb_qxsz::done(int result) {
  // Leaving the dialog, by 返回 or otherwise, drops a change not saved.
  if (Form_qxb) {
    TADOQuery* q = Form_qxb->q_qxb;
    // done is the one exit, so closing by the title bar also drops rights ticked but not saved.
    CancelPendingChange(q);
  }
  QDialog::done(result);
}
