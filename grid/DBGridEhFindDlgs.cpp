// The grids' find window.
#include "grid/DBGridEhFindDlgs.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/ui.h"
#include "platform/enterkey.h"

namespace {

// Last entry of the range list, paired with a null slot in rangeColumns_; choosing it searches
// every shown column. kUp makes the search run backwards, and kAll makes a fresh search start at
// the first record.
const QString kAllColumns = QStringLiteral("<全部>");
const QString kUp = QStringLiteral("向上");
const QString kDown = QStringLiteral("向下");
const QString kAll = QStringLiteral("全部");

TDBComboBoxEh* Combo(QWidget* parent, const char* name, QRect r, int order) {
  auto* c = new TDBComboBoxEh(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(r);
  c->DropDownBox.Rows = 17;
  c->DropDownBox.Sizable = true;
  (void)order;
  return c;
}

// A caption before `buddy`, ending where `r` ends and as wide as its text: its "&" marks the
// key that moves to the box, never drawn as a character.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect r, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setBuddy(buddy);
  // The label's right edge stays at r's and it widens leftwards when its text needs more room: r
  // at x 15 with width 67 ends at 81, so a text 80 wide is placed at x 2 with width 80.
  const QSize shown = l->sizeHint();
  l->setGeometry(QRect(r.right() + 1 - std::max(r.width(), shown.width()), r.top(), std::max(r.width(), shown.width()),
                       std::max(r.height(), shown.height())));
  return l;
}

// A tick box as wide as its box and its caption.
void FitCheckBox(TDBCheckBoxEh* box, QPoint at) {
  // Width is 13 + 5 + the caption's width without its & mark + 2, so a caption 60 wide gives 80;
  // height is the font's line height, at least 14.
  const int text = box->fontMetrics().size(Qt::TextHideMnemonic, box->Caption).width();
  box->setGeometry(at.x(), at.y(), 13 + 5 + text + 2, std::max(14, box->fontMetrics().height()));
}

std::unique_ptr<TDBGridEhFindDlg>& DialogSlot() {
  static std::unique_ptr<TDBGridEhFindDlg> dlg;
  return dlg;
}

}  // namespace

TDBGridEhFindDlg::TDBGridEhFindDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DBGridEhFindDlg"));
  setWindowTitle(QStringLiteral("查找文本"));
  setFixedSize(455, 152);
  cbText = Combo(this, "cbText", QRect(93, 11, 250, 21), 0);
  cbFindIn = Combo(this, "cbFindIn", QRect(93, 39, 250, 21), 1);
  cbMatchinType = Combo(this, "cbMatchinType", QRect(93, 67, 250, 21), 2);
  // The same words serve as items and key items; Matches takes the chosen position: 0 for anywhere
  // in the cell, 1 for the whole cell, 2 for its start.
  const QStringList matchItems = {QStringLiteral("任意匹配"), QStringLiteral("完全匹配"), QStringLiteral("起始匹配")};
  cbMatchinType->SetItems(matchItems);
  cbMatchinType->SetKeyItems(matchItems);
  cbMatchinType->SetText(matchItems[0]);
  cbFindDirection = Combo(this, "cbFindDirection", QRect(93, 95, 250, 21), 3);
  cbFindDirection->SetItems({kUp, kDown, kAll});
  cbFindDirection->SetKeyItems({kUp, kDown, kAll});
  cbFindDirection->SetText(kAll);
  Label1 = Label(this, "Label1", QStringLiteral("查找内容(&N):"), QRect(15, 14, 67, 13), cbText);
  Label2 = Label(this, "Label2", QStringLiteral("查找范围(&I):"), QRect(18, 43, 64, 13), cbFindIn);
  cbMatchType = Label(this, "cbMatchType", QStringLiteral("匹配方式(&H):"), QRect(15, 71, 67, 13), cbMatchinType);
  Label3 = Label(this, "Label3", QStringLiteral("搜索方向(&R):"), QRect(15, 99, 67, 13), cbFindDirection);
  cbCharCase = new TDBCheckBoxEh(this);
  cbCharCase->setObjectName(QStringLiteral("cbCharCase"));
  cbCharCase->Caption = QStringLiteral("区分大小写(&C)");
  FitCheckBox(cbCharCase, QPoint(93, 128));
  cbCharCase->SetChecked(false);
  cbUseFormat = new TDBCheckBoxEh(this);
  cbUseFormat->setObjectName(QStringLiteral("cbUseFormat"));
  cbUseFormat->Caption = QStringLiteral("匹配格式化结果(&M)");
  FitCheckBox(cbUseFormat, QPoint(cbCharCase->geometry().right() + 14, 128));
  cbUseFormat->SetChecked(true);
  bFind = new QPushButton(QStringLiteral("查找下一个(&F)"), this);
  bFind->setObjectName(QStringLiteral("bFind"));
  bFind->setGeometry(354, 11, 91, 22);
  SetDefaultButton(bFind, false);
  bCancel = new QPushButton(QStringLiteral("关闭(&L)"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  bCancel->setGeometry(354, 38, 91, 22);
  SetDefaultButton(bCancel, false);
  setTabOrder(cbText, cbFindIn);
  setTabOrder(cbFindIn, cbMatchinType);
  setTabOrder(cbMatchinType, cbFindDirection);
  setTabOrder(cbFindDirection, cbCharCase);
  setTabOrder(cbCharCase, cbUseFormat);
  setTabOrder(cbUseFormat, bFind);
  setTabOrder(bFind, bCancel);
  connect(bFind, &QPushButton::clicked, this, [this] { bFindClick(); });
  connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
  cbText->OnChange = [this](TCustomMaskEdit*) { cbTextChange(); };
  cbFindDirection->OnChange = [this](TCustomMaskEdit*) { cbTextChange(); };
  cbFindIn->OnChange = [this](TCustomMaskEdit*) { cbFindInChange(); };
  // Shown beside the grid the window does not pass through RunModal: Enter on 关闭 must still
  // close it, not search.
  KeepEnterForBoxes(this);
}

TDBGridEhFindDlg::~TDBGridEhFindDlg() = default;

void TDBGridEhFindDlg::FillRangeList() {
  // The change handler is taken off while the items are replaced, so the refill never runs
  // cbFindInChange halfway; it is put back at the end. rangeColumns_ follows the item list index
  // for index, so a chosen item's position picks its column.
  auto handler = std::move(cbFindIn->OnChange);
  cbFindIn->OnChange = nullptr;
  rangeColumns_.clear();
  QStringList items;
  if (Grid) {
    TColumnsEhList& shown = Grid->VisibleColumns();
    for (int i = 0; i < shown.Count(); ++i) {
      items << shown[i]->Title()->Caption();
      rangeColumns_ << shown[i];
    }
  }
  items << kAllColumns;
  rangeColumns_ << nullptr;
  cbFindIn->SetItems(items);
  cbFindIn->SetKeyItems(items);
  cbFindIn->OnChange = std::move(handler);
}

void TDBGridEhFindDlg::cbFindInChange() {
  if (!searchColumns_) searchColumns_ = std::make_unique<TColumnsEhList>();
  searchColumns_->Clear();
  // A text not in the list, such as the empty caption OpenFindDialog sets when the selected column
  // is not shown, falls back to the last entry, which is written back without re-entering this
  // handler.
  int chosen = int(cbFindIn->Items().indexOf(cbFindIn->Text()));
  if (chosen < 0) {
    chosen = int(cbFindIn->Items().size()) - 1;
    auto handler = std::move(cbFindIn->OnChange);
    cbFindIn->OnChange = nullptr;
    cbFindIn->SetText(cbFindIn->Items().value(chosen));
    cbFindIn->OnChange = std::move(handler);
  }
  // The last entry stands for all columns before it: three shown columns and <全部> give chosen 3,
  // so columns 0, 1 and 2 are searched.
  if (chosen == int(rangeColumns_.size()) - 1) {
    for (int i = 0; i < chosen; ++i) searchColumns_->Add(rangeColumns_[i]);
  } else if (chosen >= 0) {
    searchColumns_->Add(rangeColumns_[chosen]);
  }
  cbTextChange();
}

void TDBGridEhFindDlg::cbTextChange() {
  // A fresh search is not stepped past its first cell in FindNext. CellIndex starts at the last
  // searched column going up and at the first otherwise, so three columns with 向上 give 2.
  Restart = true;
  const int n = searchColumns_ ? searchColumns_->Count() : 0;
  CellIndex = cbFindDirection->Text() == kUp ? n - 1 : 0;
}

void TDBGridEhFindDlg::bCancelClick() {
  if (modal_) reject();
  else close();
}

bool TDBGridEhFindDlg::Matches(const QString& cellText, const QString& wanted) const {
  // A type position of -1 (text not in the list) falls to the default and matches anywhere. For
  // the start match, cell "ABCD" and wanted "ab" without case compare "AB" with "ab" and match.
  const Qt::CaseSensitivity cs = cbCharCase->Checked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const int type = int(cbMatchinType->Items().indexOf(cbMatchinType->Text()));
  switch (type) {
    case 1: return QString::compare(cellText, wanted, cs) == 0;
    case 2: return QString::compare(cellText.left(int(wanted.size())), wanted, cs) == 0;
    default: return cellText.contains(wanted, cs);
  }
}

void TDBGridEhFindDlg::Step(TDataSet* ds, bool forward) {
  // Moves one cell in reading order through the searched columns and changes record at either end.
  // With two columns and CellIndex 1, forward calls Next and sets 0; backward from 0 calls Prior
  // and sets 1.
  const int last = searchColumns_->Count() - 1;
  if (forward) {
    if (CellIndex >= last) {
      ds->Next();
      CellIndex = 0;
    } else {
      ++CellIndex;
    }
  } else {
    if (CellIndex <= 0) {
      ds->Prior();
      CellIndex = last;
    } else {
      --CellIndex;
    }
  }
}

void TDBGridEhFindDlg::bFindClick() { FindNext(QApplication::keyboardModifiers() & Qt::ControlModifier); }

void TDBGridEhFindDlg::FindNext(bool reverse) {
  bool forward = cbFindDirection->Text() != kUp;
  if (reverse) forward = !forward;
  const QString wanted = cbText->Text();
  // The searched text joins the box's history once; a text already there is not added again.
  if (!cbText->Items().contains(wanted)) {
    QStringList items = cbText->Items();
    items << wanted;
    cbText->SetItems(items);
  }
  bool found = false;
  TDataSet* ds = Grid ? Grid->DataSet() : nullptr;
  if (ds && ds->Active() && searchColumns_ && searchColumns_->Count() > 0) {
    ds->DisableControls();
    Grid->RememberPosition();
    try {
      // For 全部 a fresh search begins at the first record's first column; up and down begin at the
      // current record and CellIndex.
      if (cbFindDirection->Text() == kAll && Restart) {
        ds->First();
        CellIndex = 0;
      }
      // After a hit the search first steps past the found cell, so the next click finds the one
      // after it.
      if (!Restart) Step(ds, forward);
      for (;;) {
        // The walk ends at Eof going forward or Bof going back; it never wraps round to the other
        // end.
        if (forward ? ds->Eof() : ds->Bof()) break;
        TColumnEh* c = (*searchColumns_)[qBound(0, CellIndex, searchColumns_->Count() - 1)];
        TField* f = c->BoundField();
        // With 匹配格式化结果 ticked the text is the cell as the grid shows it; otherwise it is the
        // field's stored string, empty for a column with no field.
        const QString text = cbUseFormat->Checked() ? c->CellDisplayText() : (f ? f->AsString() : QString());
        if (Matches(text, wanted)) {
          found = true;
          Restart = false;
          // The matching record stays current and its column becomes the grid's selected one.
          Grid->SelectColumnIndex(c->Index());
          break;
        }
        Step(ds, forward);
      }
      if (!found) Grid->ReturnToPosition();
    } catch (...) {
      ds->EnableControls();
      throw;
    }
    ds->EnableControls();
  }
  if (!found)
    MessageBox(QStringLiteral("字符串 \"%1\" 没有找到.").arg(wanted), QStringLiteral("查找文本"), MsgIcon::Information);
}

void TDBGridEhFindDlg::keyPressEvent(QKeyEvent* e) {
  // Enter searches, and Ctrl+Enter searches the other way. Escape closes a window shown beside the
  // grid here; in a modal run it goes on to QDialog, which rejects.
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter) {
    FindNext(e->modifiers() & Qt::ControlModifier);
    cbText->SetModified(false);
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    cbText->SetModified(false);
    if (!modal_) {
      close();
      e->accept();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

TDBGridEhFindDlg* DBGridEhFindDlg() {
  auto& slot = DialogSlot();
  if (!slot) {
    slot = std::make_unique<TDBGridEhFindDlg>();
    // The window goes with the application, never after it: its labels give their access keys
    // back to the application's table of keys as their boxes go.
    qAddPostRoutine([] { DialogSlot().reset(); });
  }
  return slot.get();
}

void OpenFindDialog(TCustomDBGridEh* grid, const QString& text, bool modal) {
  // Prepares the shared window for grid: the text, the range list, and the range set to the
  // caption of the grid's selected column, or to <全部> when that caption is not in the list.
  TDBGridEhFindDlg* d = DBGridEhFindDlg();
  d->CellIndex = -1;
  d->cbText->SetText(text);
  d->Grid = grid;
  d->FillRangeList();
  const int i = grid ? grid->SelectedColumnIndex() : -1;
  const QString caption =
      grid && i >= 0 && i < grid->Columns()->Count() ? grid->Columns()->Items(i)->Title()->Caption() : QString();
  {
    auto handler = std::move(d->cbFindIn->OnChange);
    d->cbFindIn->OnChange = nullptr;
    // The handler is off while the caption is set, so the searched columns are built once, by the
    // explicit cbFindInChange call below.
    d->cbFindIn->SetText(d->cbFindIn->Items().contains(caption) ? caption : QString());
    d->cbFindIn->OnChange = std::move(handler);
  }
  d->Restart = true;
  if (d->isVisible()) d->hide();
  d->cbText->setFocus();
  d->cbFindInChange();
  d->SetModalShow(modal);
  if (modal) {
    // Only the window shown beside the grid stays on top, so it remains over the grid while the
    // user works there.
    d->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    RunModal(d);
  } else {
    d->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    d->show();
    d->activateWindow();
  }
}
