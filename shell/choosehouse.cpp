/*
 * Implements the house picker, a search picker over the shared Dm1->q_houseinfo. It searches 房屋资料
 * either by a house code typed into Edit1 or by a building name picked in ComboBox1, then copies
 * the selected house into the caller's row. ComboBox2 picks the search mode and swaps which of the
 * two inputs is visible. RunHousePicker fills the building list and opens the query, shows the
 * picker modally, then deletes it and closes the query; the caller tag decides which fields are
 * copied.
 */
#include "shell/choosehouse.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/ui.h"
#include "shell/choosestorey.h"
#include "shell/dm.h"
#include "shell/estatehouse.h"
#include "shell/gardeninfo.h"
#include "shell/loginstate.h"
#include "shell/recordwindow.h"
#include "shell/windowparts.h"

TForm_choosehouse::TForm_choosehouse(QWidget* parent)
    : TSearchPicker(parent, {"Form_choosehouse", u("选择房屋资料"), "ComboBox2", {u("按房屋代码查找"), u("按楼宇名称查找")},
                             u("选中(&S)"), Dm1->q_houseinfo, Dm1->ds_houseinfo, 0,
                             {{"楼宇名称", 100}, {"房屋代码", 100}, {"业主名称", 100}, {"联系电话", 110}}}) {
  // Two estates may keep the same house codes: the estate tells the houses apart.
  AddEstateColumn(DBGridEh1, u("小区名称"));
  // ComboBox2 is the base class's editable choice box, so its first item, 按房屋代码查找, is current at
  // start, which is why ComboBox1 starts hidden.
  ComboBox2 = ChoiceBox();
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setVisible(false);
  FitSearchList(ComboBox1, SearchListKind::Name);
  // AddSearchWidget places the building box right after Edit1, both in the tool row and in the tab
  // order.
  AddSearchWidget(ComboBox1);
  connect(ComboBox2, &QComboBox::currentTextChanged, this, Guarded([this] { ComboBox2Change(); }));
  // Enter in the building choice searches as well.
  (new TEnterChain(this))->Action(ComboBox1, [this] { bitbtn_seekClick(); });
}

void TForm_choosehouse::ComboBox2Change() {
  // Any other text, including text typed into the editable choice, shows Edit1 and hides the
  // building box.
  const bool byBuilding = ComboBox2->currentText() == u("按楼宇名称查找");
  Edit1->SetVisible(!byBuilding);
  ComboBox1->setVisible(byBuilding);
}

void TForm_choosehouse::bitbtn_seekClick() {
  QString line;
  if (ComboBox2->currentText() == u("按房屋代码查找")) {
    line = u("select * from 房屋资料 where (房屋代码 like ") + SqlQuote::Like(TypedCode(Edit1->Text()), true, true) +
           SqlQuote::LikeEscape() + u(")");
  } else if (ComboBox2->currentText() == u("按楼宇名称查找")) {
    line = u("select * from 房屋资料 where (楼宇名称 like ") + SqlQuote::Like(ComboBox1->currentText(), true, true) +
           SqlQuote::LikeEscape() + u(")");
  } else {
    // Text typed into the choice that is neither mode runs no search, and the list stays as it
    // was.
    return;
  }
  // With GardenScoped, only houses of the estate chosen at login (CurrentGardenCode) are listed.
  if (GardenScoped) line += u("and(小区代码=") + SqlQuote::Stored(CurrentGardenCode) + u(") ");
  TADOQuery* q = Dm1->q_houseinfo;
  // The query is closed before its SQL is replaced; the grid shows it through Dm1->ds_houseinfo.
  q->Close();
  q->SQL.Clear();
  q->SQL.Add(line);
  q->SQL.Add(u("order by 房屋代码"));
  q->Open();
}

void TForm_choosehouse::bitbtn_selectClick() {
  const QString tag = CallerTag();
  QStringList fields;
  if (tag == u("yajin")) {
    fields = {u("小区代码"), u("小区名称"), u("楼宇代码"), u("楼宇名称"), u("楼宇单元"), u("业主名称"), u("房屋代码")};
  } else if (tag == u("houselease")) {
    fields = {u("小区代码"), u("小区名称"), u("楼宇代码"), u("楼宇名称"), u("楼宇单元"), u("房屋代码"), u("房屋位置")};
  } else if (tag == u("tousuinfo")) {
    fields = {u("小区代码"), u("小区名称"), u("楼宇代码"), u("楼宇名称"),
              u("楼宇单元"), u("联系电话"), u("房屋代码"), u("业主名称")};
  } else {
    return;  // an unknown caller: the picker stays open
  }
  // A refusal inside CopyPickedFields is shown to the clerk, but the picker still closes below,
  // since its result is not checked.
  CopyPickedFields(u("房屋资料"), Dm1->q_houseinfo, PickerTargetFor(this, tag, callerDataSet_), fields);
  done(Accepted);
}

void RunHousePicker(QWidget* owner, const QString& tag, TDataSet* target, const QStringList& buildingLines,
                    const QStringList& houseLines) {
  // The building names are read before the house query opens; NamesOnce leaves each name once.
  const QStringList buildings = NamesOnce(FieldValues(Dm1->q_storeyinfo, buildingLines, u("楼宇名称")));
  ReopenQuery(Dm1->q_houseinfo, houseLines);
  auto* picker = new TForm_choosehouse(owner);
  picker->SetCallerTag(tag);
  picker->SetCallerDataSet(target);
  picker->ComboBox1->clear();
  picker->ComboBox1->addItems(buildings);
  RunModal(picker);
  delete picker;
  // Closing the shared query after the picker is freed leaves Dm1->q_houseinfo closed for its next
  // user, whatever was searched.
  Dm1->q_houseinfo->Close();
}
