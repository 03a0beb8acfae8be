/*
 * Shows the documents circulated to the logged-in operator that he has not finished reading, opens
 * one of them read-only with his own circulation row, and extends the document search with a type
 * and a read state. The window registers itself in Form_companyfile_check while it lives. Its edit
 * command builds the reading dialog, loads the operator's row of 阅览公司文件明细表 into q_temp through
 * LoadCirculationRow, runs the dialog modally, then closes q_temp and deletes the dialog. Saving
 * in the dialog stamps the reader's name and the current time onto that row before posting it.
 */
#include "services/companyfile_check.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "services/DM2.h"
#include "services/servicewindow.h"
#include "services/showphoto.h"
#include "shell/bz.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"

// Set by the window's constructor and cleared by its destructor only while it still points at that
// instance, so destroying an older window does not clear a newer one.
TForm_companyfile_check* Form_companyfile_check = nullptr;

// The subquery takes 发文号 from this operator's circulation rows with 阅览完毕 = 0, and "in" lists a
// document once even if several such rows exist. The selection and its order clause are returned
// as two separate lines.
QStringList UnreadDocumentsSql(const QString& operatorCode) {
  return {u("select * from 公司文件 where 发文号 in (select 发文号 from 阅览公司文件明细表 where (代码=") +
              SqlQuote::StoredForServer(operatorCode) + u(")and(阅览完毕 = 0))"),
          u("order by 发文号 desc")};
}

// ---------------------------------------------------------------------------------------
// The reading window

TForm_companyfile_check::TForm_companyfile_check(QWidget* parent)
    : TCompanyFileList(parent, "Form_companyfile_check", u("阅览公司文件"), false,
                       {"文件类别", "发文号", "发文日期", "文件名称", "发文部门", "撰稿人", "校验人", "报送", "抄送",
                        "备注", "关键字", "操作员", "操作日期"}) {
  setWindowState(Qt::WindowMaximized);
  Form_companyfile_check = this;
  StackRows(this, {ToolBar(), DBGrideh1});
}

TForm_companyfile_check::~TForm_companyfile_check() {
  // Compares before clearing, so only the registered instance resets the global.
  if (Form_companyfile_check == this) Form_companyfile_check = nullptr;
}

void TForm_companyfile_check::done(int result) {
  // Closes the document query before the dialog ends; the opener disconnects the company server
  // only after the window returns.
  q_companyfile->Close();
  QDialog::done(result);
}

void TForm_companyfile_check::bitbtn_editClick() {
  // The right is checked before the row test, so the rights message shows even on an empty list.
  if (!CheckActionRight("编辑权")) return;
  // Without a current document there is no circulation row to load, so no dialog is made.
  if (!HasRows(q_companyfile)) return;
  auto* dialog = new TForm_companyfile_check_edit(this);
  // Must run after construction: it reads the owner's current 发文号 and fills q_temp, which the
  // constructor created.
  dialog->LoadCirculationRow();
  RunModal(dialog);
  // q_temp is closed here before the dialog object is deleted.
  dialog->q_temp->Close();
  delete dialog;
}

// Makes the inherited search use the dialog with the 文件类型 and 阅览完毕 fields.
TForm_companyfile_query* TForm_companyfile_check::NewQueryDialog() { return new TForm_companyfile_check_query(this); }

// ---------------------------------------------------------------------------------------
// The reading dialog

TForm_companyfile_check_edit::TForm_companyfile_check_edit(TForm_companyfile_check* owner)
    : QDialog(owner), owner_(owner) {
  setObjectName(QStringLiteral("Form_companyfile_check_edit"));
  setWindowTitle(u("公司文件"));
  // The document editors bind to the owner's data source, so they show whichever row is current in
  // the window's grid; the row itself is not copied.
  TDataSource* ds = owner->ds_companyfile;
  // q_temp runs on form_Dm2's ADO_system1 connection and holds only the operator's circulation
  // row.
  q_temp = NewQuery(this, "q_temp", form_Dm2->ADO_system1);
  ds_temp = NewDataSource(this, "ds_temp", q_temp);
  KeepRecordOnEscape(this, {q_temp});

  DBEdit1 = MakeDBEdit(this, "DBEdit1", ds, u("文件名称"));
  DBEdit2 = MakeDBEdit(this, "DBEdit2", ds, u("发文日期"));
  DBEdit3 = MakeDBEdit(this, "DBEdit3", ds, u("发文号"));
  DBEdit4 = MakeDBEdit(this, "DBEdit4", ds, u("发文部门"));
  DBEdit5 = MakeDBEdit(this, "DBEdit5", ds, u("关键字"));
  // Creates the page control, memos and picture boxes used by the next lines, so it must come
  // before them.
  AddDocumentPages(this, ds);
  DBMemo1->setReadOnly(true);
  for (int i = 1; i <= 4; ++i) {
    TPictureBox* box = PictureBox(i);
    // A double click on any of the four picture boxes shows its picture in the photo viewer.
    OnEditorDoubleClick(box, [this, box] { ShowPhoto(this, box->Picture()); });
  }
  // With no current document, nullptr is passed instead of the owner's query.
  LoadPictures(HasRows(owner->q_companyfile) ? owner->q_companyfile : nullptr);
  DBMemo2->setReadOnly(true);
  // The memo editor reads each memo's read-only state when it is clicked, so both memos open
  // read-only here.
  ViewMemosOnDoubleClick(this, ds, {DBMemo1, DBMemo2});
  DBEdit6 = MakeDBEdit(this, "DBEdit6", ds, u("报送"));
  DBEdit7 = MakeDBEdit(this, "DBEdit7", ds, u("抄送"));
  DBEdit8 = MakeDBEdit(this, "DBEdit8", ds, u("撰稿人"));
  DBEdit9 = MakeDBEdit(this, "DBEdit9", ds, u("校验人"));
  // All nine document editors are read-only; only the three editors bound to ds_temp can be
  // changed.
  for (TDBEditEh* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9}) e->SetReadOnly(true);
  ComboBox1 = NewTextSizeBox(this, DBMemo1);
  DBEdit10 = MakeDBEdit(this, "DBEdit10", ds_temp, u("阅览人"));
  DBDateTimeEditEh1 = MakeDBDateEdit(this, "DBDateTimeEditEh1", ds_temp, u("阅览日期"));
  DBCheckBox1 = MakeDBCheck(this, "DBCheckBox1", ds_temp, u("阅览完毕"), u("阅览完毕："));
  bitbtn_save = new QPushButton(u("保存 (&S)"), this);
  bitbtn_save->setObjectName(QStringLiteral("bitbtn_save"));
  bitbtn_cancel = new QPushButton(u("取消 (&D)"), this);
  bitbtn_cancel->setObjectName(QStringLiteral("bitbtn_cancel"));
  bitbtn_return = new QPushButton(u("返回 (&R)"), this);
  bitbtn_return->setObjectName(QStringLiteral("bitbtn_return"));

  auto* grid = new QGridLayout(this);
  // Returns the next free grid row, from which the page control, 备注 and the four editors below are
  // placed.
  int r = PlaceCaptionedRows(grid, this, 0,
                             {{"文件名称：", DBEdit1}, {"发文日期：", DBEdit2}, {"发文号：", DBEdit3},
                              {"发文部门：", DBEdit4}, {"关键子：", DBEdit5}, {"字号：", ComboBox1}},
                             3);
  grid->addWidget(PageControl1, r++, 0, 1, 4);
  grid->addWidget(new QLabel(u("备注："), this), r, 0, Qt::AlignRight);
  grid->addWidget(DBMemo2, r++, 1, 1, 3);
  PlaceEditors(grid, this,
               {{"报送：", DBEdit6, r, 0}, {"抄送：", DBEdit7, r, 1},
                {"撰稿人：", DBEdit8, r + 1, 0}, {"校验人：", DBEdit9, r + 1, 1}});
  // Skips the two editor rows placed just above.
  r += 2;
  auto* bottom = new QFrame(this);
  bottom->setObjectName(QStringLiteral("Panel3"));
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->addWidget(new QLabel(u("阅览人："), bottom));
  bottomRow->addWidget(DBEdit10);
  bottomRow->addWidget(new QLabel(u("阅览日期："), bottom));
  bottomRow->addWidget(DBDateTimeEditEh1);
  bottomRow->addWidget(new QLabel(u("阅览完毕："), bottom));
  bottomRow->addWidget(DBCheckBox1);
  bottomRow->addStretch(1);
  for (QPushButton* b : {bitbtn_save, bitbtn_cancel, bitbtn_return}) bottomRow->addWidget(b);
  grid->addWidget(bottom, r, 0, 1, 4);
  resize(720, 640);

  connect(bitbtn_save, &QPushButton::clicked, this, Guarded([this] { bitbtn_saveClick(); }));
  connect(bitbtn_cancel, &QPushButton::clicked, this, Guarded([this] { bitbtn_cancelClick(); }));
  // 返回 rejects without saving; done() then drops any unsaved change.
  connect(bitbtn_return, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_companyfile_check_edit::LoadCirculationRow() {
  // With no current document the number stays an empty QString and the select still runs, so
  // q_temp is reopened in either case.
  const QString number =
      HasRows(owner_->q_companyfile) ? owner_->q_companyfile->FieldByName(u("发文号"))->AsString() : QString();
  // Closing and clearing first keeps the previous selection from mixing with the new lines.
  q_temp->Close();
  q_temp->SQL.Clear();
  q_temp->SQL.Add(u("select * from 阅览公司文件明细表 "));
  // The row is keyed by both the document and the operator, and the code is quoted the same way as
  // in UnreadDocumentsSql, so the dialog edits only this operator's row of the listed document.
  q_temp->SQL.Add(u("where (发文号=") + SqlQuote::Text(number) + u(")and(代码=") + SqlQuote::StoredForServer(CurrentOperatorCode) +
                  u(")"));
  q_temp->Open();
}

void TForm_companyfile_check_edit::done(int result) {
  // Unsaved edits on both queries are dropped however the dialog ends: 返回, Escape or the window's
  // close.
  CancelPendingChange(q_temp);
  CancelPendingChange(owner_->q_companyfile);
  q_temp->Close();
  QDialog::done(result);
}

void TForm_companyfile_check_edit::bitbtn_saveClick() {
  // Nothing is saved when the operator has no circulation row for this document.
  if (!HasRows(q_temp)) return;
  // Puts the row in edit so UpdateRecord can write the editors' values into it.
  if (q_temp->State() == dsBrowse) q_temp->Edit();
  q_temp->UpdateRecord();
  // An unchanged row is not posted, so its reader and date are not stamped again.
  if (!q_temp->Modified()) return;
  // Captures the row being saved for the failure report in the handler.
  const TTypedEntry entry(q_temp);
  try {
    // Overwrites whatever was typed into 阅览人 and 阅览日期, so a saved row always records the saving
    // operator and the save time.
    q_temp->FieldByName(u("阅览人"))->SetAsString(CurrentOperatorName);
    q_temp->FieldByName(u("阅览日期"))->SetAsDateTime(Now());
    q_temp->Post();
    ShowNotice(u("存盘完毕！"));
  } catch (const Exception& e) {
    ReportRefusedSave(entry, e, {}, u("存盘失败,请重新输入!"));
  }
}

// Drops the pending change but leaves the dialog open.
void TForm_companyfile_check_edit::bitbtn_cancelClick() { CancelPendingChange(q_temp); }

// ---------------------------------------------------------------------------------------
// The reading window's search

TForm_companyfile_check_query::TForm_companyfile_check_query(QWidget* parent) : TForm_companyfile_query(parent) {
  setObjectName(QStringLiteral("Form_companyfile_check_query"));
  Edit6 = line("Edit6");
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({u("是"), u("否")});
  // No read state is chosen at first, so currentText is empty until the operator picks 是 or 否.
  ComboBox2->setCurrentIndex(-1);
  // The two new rows go in rows 10 and 11 only when the inherited layout is a grid.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(new QLabel(u("文件类型："), this), 10, 0, Qt::AlignRight);
    grid->addWidget(Edit6, 10, 1, 1, 3);
    grid->addWidget(new QLabel(u("阅览完毕："), this), 11, 0, Qt::AlignRight);
    grid->addWidget(ComboBox2, 11, 1);
  }
}

bool TForm_companyfile_check_query::CollectFields(CompanyFileQueryFields& f) {
  // When the inherited fields are refused, the type and read state are not collected and false is
  // passed on.
  if (!TForm_companyfile_query::CollectFields(f)) return false;
  f.type = Edit6->text();
  f.read = ComboBox2->currentText();
  return true;
}
