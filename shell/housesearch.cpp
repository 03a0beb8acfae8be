/*
 * Builds two windows over the house table 房屋资料. TForm_houseinfo_query collects optional filters
 * and checks its two date ranges in BuildCondition. It joins the filled filters into one condition
 * and passes it to SearchFromDialog over Dm1->q_houseinfo, which must succeed before the dialog
 * closes as accepted. TForm_house_zhuangtai empties the shared scratch table 通用, copies one row
 * per house into it with a △ under either 入住 or 空置, and totals the marks in the grid footers.
 * RunOverEmptiedScratch opens a window over an emptied 通用 and closes the scratch query afterwards.
 */
#include "shell/housesearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "grid/DBGridEh.h"
#include "grid/PrnDbgeh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/loginstate.h"
#include "shell/windowparts.h"
#include "shell/depositrange.h"

namespace {

// The test is wrapped in parentheses so it stays one unit when BuildCondition joins the parts. The
// text is quoted as a pattern by SqlQuote::Like with both flags set, and the escape clause from
// SqlQuote::LikeEscape is appended, so the result reads (field like <pattern><escape>).
QString like(const QString& field, const QString& text) {
  return u("(") + field + u(" like ") + SqlQuote::Like(text, true, true) + SqlQuote::LikeEscape() + u(")");
}

// A date box is empty when its text begins with a blank (or holds nothing).
bool dateEmpty(const QLineEdit* box) {
  const QString text = box->text();
  // Only the first character is looked at, so anything typed after a leading blank does not make
  // the box count as filled.
  return text.isEmpty() || text.at(0).isSpace();
}
}  // namespace

// ---------------------------------------------------------------------------------------
// TForm_houseinfo_query

TForm_houseinfo_query::TForm_houseinfo_query(QWidget* parent) : QDialog(parent) {
  SetupFixedDialog(this, "Form_houseinfo_query", u("查询"), false);

  auto line = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    SignCutText(e);
    return e;
  };
  // The combo boxes are editable and start with no selection and no edit text, so an untouched box
  // adds no condition.
  auto choice = [this](const char* name, const QStringList& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
  };
  Edit1 = line("Edit1");
  ComboBox1 = choice("ComboBox1", {});
  ComboBox2 = choice("ComboBox2", {u("完全产权"), u("使用权"), u("没有产权")});
  ComboBox3 = choice("ComboBox3", {u("一房一厅"), u("二房一厅"), u("二房二厅"), u("三房一厅"), u("三房二厅"),
                                   u("四房一厅"), u("四房二厅"), u("别墅")});
  Edit2 = line("Edit2");
  Edit3 = line("Edit3");
  Edit4 = line("Edit4");
  Edit5 = line("Edit5");
  Edit6 = line("Edit6");
  MaskEdit1 = line("MaskEdit1");
  MaskEdit2 = line("MaskEdit2");
  MaskEdit3 = line("MaskEdit3");
  MaskEdit4 = line("MaskEdit4");
  // The placeholder gives the order the dates are typed in; BuildCondition reads them with
  // TryReadTypedDate.
  for (QLineEdit* d : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4}) d->setPlaceholderText(u("年-月-日"));
  using D = TForm_houseinfo_query;
  AddDialogButtons<D>(this, {{&D::BitBtn1, "BitBtn1", "查询 (&F)", &D::BitBtn1Click},
                            {&D::BitBtn2, "BitBtn2", "返回 (&R)", &D::BitBtn2Click}});

  auto* grid = new QGridLayout;
  int r = 0;
  // Each captioned row puts its label right-aligned in column 0, lets the widget span columns 1 to
  // 3, and then moves to the next row.
  auto put = [&](const char* caption, QWidget* w) {
    grid->addWidget(new QLabel(u(caption), this), r, 0, Qt::AlignRight);
    grid->addWidget(w, r++, 1, 1, 3);
  };
  put("房屋代码：", Edit1);
  put("楼宇名称：", ComboBox1);
  // 产权状况 and 房型 share one row, each box taking a single column.
  grid->addWidget(new QLabel(u("产权状况："), this), r, 0, Qt::AlignRight);
  grid->addWidget(ComboBox2, r, 1);
  grid->addWidget(new QLabel(u("房型："), this), r, 2, Qt::AlignRight);
  grid->addWidget(ComboBox3, r++, 3);
  put("关联单位：", Edit2);
  put("车辆车位：", Edit3);
  put("业主名称：", Edit4);
  put("装修情况：", Edit5);
  put("备注：", Edit6);
  // A date range fills one row: the start box in column 1, the label 到 in column 2, and the end
  // box in column 3.
  auto range = [&](const char* caption, QLineEdit* from, QLineEdit* to) {
    grid->addWidget(new QLabel(u(caption), this), r, 0, Qt::AlignRight);
    grid->addWidget(from, r, 1);
    grid->addWidget(new QLabel(u("到"), this), r, 2, Qt::AlignCenter);
    grid->addWidget(to, r++, 3);
  };
  range("入住日期 从：", MaskEdit1, MaskEdit2);
  range("入伙日期 从：", MaskEdit3, MaskEdit4);
  auto* buttons = NewButtonRow({BitBtn1, BitBtn2});
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  setFixedSize(sizeHint());
  CentreOnScreen(this);

  auto* chain = new TEnterChain(this);
  // Enter moves through the boxes in layout order, and BitBtn1Click is passed as the chain's final
  // action.
  chain->Chain({Edit1, ComboBox1, ComboBox2, ComboBox3, Edit2, Edit3, Edit4, Edit5, Edit6, MaskEdit1, MaskEdit2,
                MaskEdit3, MaskEdit4},
               [this] { BitBtn1Click(); });
  // Only the boxes for Chinese text get the operator's input method; the code, parking and date
  // boxes keep the current one.
  for (QWidget* w : {static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(ComboBox1),
                     static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(ComboBox2)})
    SetImeName(w, CurrentOperatorIme);
  Edit1->setFocus();
}

// Returns the joined condition. When a date pair fails, it shows a notice, puts focus on the
// pair's start box, sets *refused and returns an empty string. With no filled box and no estate
// scope, it returns an empty string with *refused false.
QString TForm_houseinfo_query::BuildCondition(bool* refused) {
  *refused = false;
  // The date pairs: both filled or both empty, real dates, the start not after the end.
  struct Pair {
    QLineEdit* from;
    QLineEdit* to;
    const char* field;
    const char* wrong;
    const char* reversed;
    // start and end are set only by TryReadTypedDate, and used marks a pair that passed every
    // check.
    TDateTime start = 0, end = 0;
    bool used = false;
  } pairs[] = {
      {MaskEdit1, MaskEdit2, "迁入日期", "入住日期输入错误,请重新输入!", "入住日期从大于入住日期到,请重新输入!"},
      {MaskEdit3, MaskEdit4, "入伙日期", "入伙日期输入错误,请重新输入!", "入伙日期从大于入伙日期到,请重新输入!"},
  };
  for (Pair& p : pairs) {
    const bool fromEmpty = dateEmpty(p.from);
    const bool toEmpty = dateEmpty(p.to);
    if (fromEmpty && toEmpty) continue;
    // One box alone, or a text that is no date, cannot be searched for.
    if (fromEmpty != toEmpty || !TryReadTypedDate(p.from->text(), p.start) ||
        !TryReadTypedDate(p.to->text(), p.end)) {
      ShowNotice(u(p.wrong));
      p.from->setFocus();
      *refused = true;
      return QString();
    }
    // Only a strictly reversed range is refused. The same day in both boxes passes and searches
    // that one whole day.
    if (p.end < p.start) {
      ShowNotice(u(p.reversed));
      p.from->setFocus();
      *refused = true;
      return QString();
    }
    p.used = true;
  }

  QStringList parts;
  auto text = [](const QString& t) { return t.trimmed(); };
  // The house code goes through TypedCode first; an empty result adds no condition.
  if (const QString code = TypedCode(Edit1->text()); !code.isEmpty()) parts << like(u("房屋代码"), code);
  if (!text(ComboBox1->currentText()).isEmpty()) parts << like(u("楼宇名称"), text(ComboBox1->currentText()));
  // The house type the box offers selects its houses however it is kept, as the roster does.
  if (!text(ComboBox3->currentText()).isEmpty()) parts << KeptCodeIs(u("房型"), ComboBox3->currentText());
  // 产权状况 is matched exactly against the trimmed text, not with like.
  if (!text(ComboBox2->currentText()).isEmpty())
    parts << u("(产权状况 = ") + SqlQuote::Text(text(ComboBox2->currentText())) + u(")");
  // The box labelled 关联单位 searches the house's associated unit.
  if (!text(Edit2->text()).isEmpty()) parts << like(u("关联单位"), text(Edit2->text()));
  if (!text(Edit4->text()).isEmpty()) parts << like(u("业主名称"), text(Edit4->text()));
  if (!text(Edit5->text()).isEmpty()) parts << like(u("装修情况"), text(Edit5->text()));
  if (!text(Edit6->text()).isEmpty()) parts << like(u("备注"), text(Edit6->text()));
  if (!text(Edit3->text()).isEmpty()) parts << like(u("车辆车位"), text(Edit3->text()));
  for (const Pair& p : pairs) {
    if (!p.used) continue;
    // Whole days: from the first second of the start to the last second of the end.
    parts << StoredDateWithin(u(p.field), SqlQuote::DateText(DateOf(p.start)), SqlQuote::DateText(EndOfDay(p.end)));
  }
  // An estate-scoped log-in restricts the search to the current estate's houses.
  if (GardenScoped) parts << u("(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(")");
  // The separator has no spaces. The parts written directly in this method begin and end with
  // parentheses.
  return parts.join(u("and"));
}

void TForm_houseinfo_query::BitBtn1Click() {
  bool refused = false;
  const QString condition = BuildCondition(&refused);
  if (refused) return;
  // The dialog stays open when SearchFromDialog returns false; Edit1 is passed to it along with
  // the query parts.
  if (SearchFromDialog(Dm1->q_houseinfo, u("select * from 房屋资料"), condition, u("order by 房屋代码"), Edit1))
    done(Accepted);
}

void TForm_houseinfo_query::BitBtn2Click() { done(Rejected); }

// ---------------------------------------------------------------------------------------
// TForm_house_zhuangtai

TForm_house_zhuangtai::TForm_house_zhuangtai(QWidget* parent) : QDialog(parent) {
  SetupDialog(this, "Form_house_zhuangtai", u("房屋状态表"));

  auto* bar = new QHBoxLayout;
  auto button = [this, bar](const char* name, const char* caption) { return NewToolButton(this, bar, name, u(caption)); };
  bitbtn_tj = button("bitbtn_tj", "统计");
  bitbtn_delete = button("bitbtn_delete", "删除");
  bitbtn_out = button("bitbtn_out", "导出");
  bitbtn_print = button("bitbtn_print", "打印");
  SpeedButton4 = button("SpeedButton4", "返回");
  // The delete button is hidden, and its handler does nothing.
  bitbtn_delete->setVisible(false);
  // Animate1 is visible only while bitbtn_tjClick runs.
  Animate1 = new QLabel(u("正在统计……"), this);
  Animate1->setObjectName(QStringLiteral("Animate1"));
  Animate1->setVisible(false);
  bar->addWidget(Animate1);
  bar->addStretch(1);

  // The grid shows Dm1->ds_tongyong, so each column is one scratch field: texta code, textg
  // estate, textf building, textd owner, texte phone, textb 入住, textc 空置.
  DBGridEh1 = NewListGrid(this, "DBGridEh1", Dm1->ds_tongyong);
  TColumnEh* code = AddGridColumn(DBGridEh1, u("texta"), u("房屋代码"), true, 100);
  code->Footer()->SetValueType(fvtStaticText);
  code->Footer()->SetValue(u("合计"));
  // Two estates keep the same house codes: each code's estate beside it.
  AddEstateColumn(DBGridEh1, u("textg"));
  AddGridColumn(DBGridEh1, u("textf"), u("楼宇名称"), true, 100);
  AddGridColumn(DBGridEh1, u("textd"), u("业主名称"), true, 100);
  AddGridColumn(DBGridEh1, u("texte"), u("联系电话"), true, 110);
  // These footers stay blank until bitbtn_tjClick writes the counts into them.
  for (const auto& [field, title] : {std::pair{"textb", "入      住"}, std::pair{"textc", "空      置"}}) {
    TColumnEh* c = AddGridColumn(DBGridEh1, u(field), u(title), true, 70);
    c->Footer()->SetValueType(fvtStaticText);
  }
  AddGridColumn(DBGridEh1, QString(), u(" "), false, 60);
  StripeGridRows(DBGridEh1);
  DBGridEh1->OnSortMarkingChanged = [this](QObject*) { Guard([this] { DBGridEh1SortMarkingChanged(); }); };
  PrintDBGridEh1 = NewGridPrint(this, "PrintDBGridEh1", DBGridEh1, u("房屋状态表"));

  auto* column = new QVBoxLayout(this);
  column->addLayout(bar);
  column->addWidget(DBGridEh1, 1);
  OpenMaximised(this, QSize(800, 560));

  connect(bitbtn_tj, &QToolButton::clicked, this, Guarded([this] { bitbtn_tjClick(); }));
  connect(bitbtn_out, &QToolButton::clicked, this, Guarded([this] { bitbtn_outClick(); }));
  connect(bitbtn_print, &QToolButton::clicked, this, Guarded([this] { bitbtn_printClick(); }));
  connect(bitbtn_delete, &QToolButton::clicked, this, Guarded([this] { bitbtn_deleteClick(); }));
  connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
}

// Rebuilds the status list from scratch each time, so a second click does not duplicate rows.
void TForm_house_zhuangtai::bitbtn_tjClick() {
  TADOQuery* scratch = Dm1->q_tongyong;
  TADOQuery* houses = Dm1->q_search;
  Animate1->setVisible(true);
  scratch->DisableControls();
  // The destructor hides the animation and re-enables the scratch controls on every exit,
  // including when the method rethrows.
  struct Restore {
    TForm_house_zhuangtai* w;
    TADOQuery* scratch;
    ~Restore() {
      w->Animate1->setVisible(false);
      scratch->EnableControls();
    }
  } restore{this, scratch};

  // Every row of 通用 is deleted before the scratch query is reopened ordered by texta and textg.
  scratch->Close();
  scratch->SQL.Clear();
  scratch->SQL.Add(u("delete from 通用"));
  scratch->ExecSQL();
  scratch->SQL.Clear();
  scratch->SQL.Add(u("select * from "));
  scratch->SQL.Add(u("通用"));
  scratch->SQL.Add(u(" order by texta, textg"));
  scratch->Open();

  houses->Close();
  houses->SQL.Clear();
  houses->SQL.Add(u("select * from 房屋资料"));
  houses->SQL.Add(u("order by 房屋代码, 小区名称"));
  houses->Open();
  int occupied = 0, other = 0;
  const QString mark = u("△");
  // A house kept without its estate's name shows the estate by the rule, as every list does.
  TRowEstateNames estates(Dm1->ADO_system);
  // One transaction for the whole list: thousands of rows are written at once.
  TADOConnection* local = Dm1->db_local;
  // The level BeginTrans returns is what the rollback loop counts down to.
  const int level = local->BeginTrans();
  try {
    for (houses->First(); !houses->Eof(); houses->Next()) {
      // Only the exact text 入住 counts as occupied. Any other 使用状况, including an empty one, is
      // marked and counted under 空置. For example, three houses with 入住, 出租 and an empty status
      // give footers 1 and 2.
      const bool in = houses->FieldByName(u("使用状况"))->AsString() == u("入住");
      scratch->Append();
      scratch->FieldByName(u("texta"))->SetAsString(houses->FieldByName(u("房屋代码"))->AsString());
      scratch->FieldByName(u("textf"))->SetAsString(houses->FieldByName(u("楼宇名称"))->AsString());
      // ShownOf supplies the estate name shown for the house row.
      scratch->FieldByName(u("textg"))->SetAsString(estates.ShownOf(houses));
      if (in) {
        scratch->FieldByName(u("textd"))->SetAsString(houses->FieldByName(u("业主名称"))->AsString());
        scratch->FieldByName(u("texte"))->SetAsString(houses->FieldByName(u("联系电话"))->AsString());
        scratch->FieldByName(u("textb"))->SetAsString(mark);
        ++occupied;
      } else {
        scratch->FieldByName(u("textc"))->SetAsString(mark);
        ++other;
      }
      scratch->Post();
    }
    local->CommitTrans();
  } catch (const Exception&) {
    // A row still being appended is cancelled before the rollback.
    if (scratch->State() == dsInsert) scratch->Cancel();
    while (local->TransactionLevel() >= level) local->RollbackTrans();
    houses->Close();
    // The scratch query is reopened so the grid shows 通用 as the rollback left it; then the error
    // is rethrown.
    scratch->Close();
    scratch->Open();
    throw;
  }
  // The counts under 入住 and 空置, wherever the columns stand.
  TDBGridColumnsEh* columns = DBGridEh1->Columns();
  // Footers are found by field name, not by position, so the counts still land correctly if the
  // columns are reordered.
  for (int i = 0; i < columns->Count(); ++i) {
    if (columns->Items(i)->FieldName() == u("textb")) columns->Items(i)->Footer()->SetValue(QString::number(occupied));
    if (columns->Items(i)->FieldName() == u("textc")) columns->Items(i)->Footer()->SetValue(QString::number(other));
  }
  scratch->First();
  houses->Close();
}

void TForm_house_zhuangtai::bitbtn_outClick() { ExportShownRows(DBGridEh1, u("房屋状态表"), nullptr, false); }

void TForm_house_zhuangtai::bitbtn_printClick() { PrintShownRows(PrintDBGridEh1, nullptr, false); }

void TForm_house_zhuangtai::bitbtn_deleteClick() {}

void TForm_house_zhuangtai::SpeedButton4Click() { close(); }

void TForm_house_zhuangtai::DBGridEh1SortMarkingChanged() { SortByTitleMarkers(DBGridEh1, Dm1->q_tongyong); }

// Takes ownership of window: it runs modally over an emptied 通用 ordered by texta, then is deleted,
// and the scratch query is closed after it.
void RunOverEmptiedScratch(QDialog* window) {
  TADOQuery* q = Dm1->q_tongyong;
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(u("delete from 通用"));
  q->ExecSQL();
  ReopenQuery(q, {u("select * from 通用"), u("order by texta")});
  RunModal(window);
  delete window;
  q->Close();
}

void OpenHouseStatusWindow(QWidget* owner) { RunOverEmptiedScratch(new TForm_house_zhuangtai(owner)); }
