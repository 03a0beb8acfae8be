/*
 * Writes a grid's rows to a file or stream as tab-separated text, CSV, HTML, RTF or XLS, with text
 * in GBK. TDBGridEhExport::WriteRowsToStream drives the walk. It picks the columns from the
 * selection, remembers the cursor, then calls BeginOutput, PutTitleRow, PutRecordRow for each
 * record, PutFooterRow for each footer row, and EndOutput; each format subclass overrides these to
 * write its own markup. Bytes gather in a growing buffer that WriteGbk fills from a per-character
 * GBK table, and Flush sends them out once kFlushAt is passed. Footer sums and counts are totalled
 * during the walk, and RTF writes its colour and font tables ahead of the body.
 */
#include "grid/DBGridEhImpExp.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFile>
#include <QIODevice>
#include "platform/wholefile.h"
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/exception.h"
#include "platform/format.h"
#include "grid/DBGridEhBookmarks.h"
#include "platform/gbk.h"
#include "platform/ui.h"

namespace {

QString titleCaption(TColumnEh* column) { return column->Title()->Caption(); }

}  // namespace

// ---- title levels ------------------------------------------------------------------------

TExportTitleLevelsEh BuildExportTitleLevels(const QStringList& captions) {
  // Each caption is split at '|' into a path from its top group down to its own text, and depth is
  // the longest path. For captions "A|x", "A|y" and "B" the depth is 2.
  const int n = int(captions.size());
  std::vector<QStringList> parts(static_cast<size_t>(n));
  int depth = 1;
  for (int c = 0; c < n; ++c) {
    parts[size_t(c)] = captions[c].split(QLatin1Char('|'));
    depth = std::max(depth, int(parts[size_t(c)].size()));
  }
  TExportTitleLevelsEh levels(static_cast<size_t>(depth), std::vector<TExportTitleCellEh>(static_cast<size_t>(n)));
  // Keys identify a group by its whole caption path, so equal texts under different groups
  // never merge.
  std::vector<std::vector<QString>> keys(static_cast<size_t>(depth), std::vector<QString>(static_cast<size_t>(n)));
  // Group texts fill the levels above the caption's own. Their key is the path so far joined with
  // 0x1F, so "A" above column 0 and "A" above column 1 share a key.
  for (int c = 0; c < n; ++c) {
    const QStringList& p = parts[size_t(c)];
    const int k = int(p.size());
    for (int l = 0; l < k - 1; ++l) {
      levels[size_t(l)][size_t(c)].text = p[l];
      keys[size_t(l)][size_t(c)] = QStringList(p.mid(0, l + 1)).join(QChar(0x1F));
    }
    // The column's own caption takes the rest of the height.
    TExportTitleCellEh& leaf = levels[size_t(k - 1)][size_t(c)];
    leaf.text = p[k - 1];
    leaf.leaf = true;
    // rowSpan reaches down to the bottom level: "B" at level 0 with depth 2 gets rowSpan 2, and
    // its level 1 cell is covered.
    leaf.rowSpan = depth - (k - 1);
    keys[size_t(k - 1)][size_t(c)] = QStringLiteral("\x1E%1").arg(c);  // leaves never merge
    for (int l = k; l < depth; ++l) levels[size_t(l)][size_t(c)].covered = true;
  }
  // Neighbouring group cells on one level with equal keys merge into the leftmost. In the example,
  // "A" at level 0 gets colSpan 2 and column 1's cell there is covered; c then jumps past the
  // merged cells.
  for (int l = 0; l < depth; ++l) {
    for (int c = 0; c < n; ++c) {
      TExportTitleCellEh& cell = levels[size_t(l)][size_t(c)];
      if (cell.covered || cell.leaf) continue;
      int e = c + 1;
      while (e < n && !levels[size_t(l)][size_t(e)].covered && !levels[size_t(l)][size_t(e)].leaf &&
             keys[size_t(l)][size_t(e)] == keys[size_t(l)][size_t(c)])
        ++e;
      cell.colSpan = e - c;
      for (int x = c + 1; x < e; ++x) levels[size_t(l)][size_t(x)].covered = true;
      c = e - 1;
    }
  }
  return levels;
}

// ---- the driver --------------------------------------------------------------------------

TDBGridEhExport::TDBGridEhExport() = default;
TDBGridEhExport::~TDBGridEhExport() = default;

void TDBGridEhExport::Reserve(qsizetype n) {
  // Growth takes the largest of what is needed, double the old room, and kFlushAt + 4096, so
  // repeated small writes rarely grow it. The used bytes are copied over; pointers into the old
  // buffer are stale afterwards, which is why the writers take out again after each Reserve.
  if (used_ + n <= room_) return;
  const qsizetype room = std::max({used_ + n, 2 * room_, kFlushAt + 4096});
  std::unique_ptr<char[]> grown(new char[size_t(room)]);
  if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), size_t(used_));
  buffer_ = std::move(grown);
  room_ = room;
}

void TDBGridEhExport::WriteGbk(QChar ch) { WriteGbk(QStringView(&ch, 1)); }

void TDBGridEhExport::WriteGbk(const QString& text) { WriteGbk(QStringView(text)); }

// The GBK bytes of one character, learnt from the converter the first time the character
// is met: byte 0 in bits 0-7, byte 1 in bits 8-15, the length in bits 16-17, and bit 31 when
// the character has no GBK form (then it is written as the converter's "?").
uint32_t TDBGridEhExport::LearnGbk(char16_t unit) {
  // The stored code is never 0, since its length bits are 1 or 2, so 0 in gbkCodes_ means the
  // character has not been met yet. Two bytes 0x81 and 0x40 are stored as 0x00024081.
  int bad = 0;
  const QByteArray bytes = EncodeGbk(QString(QChar(unit)), &bad);
  uint32_t code = 0;
  if (bytes.size() >= 1 && bytes.size() <= 2) {
    code = uint32_t(uchar(bytes[0])) | (bytes.size() == 2 ? uint32_t(uchar(bytes[1])) << 8 : 0u) | (uint32_t(bytes.size()) << 16);
  } else {
    // A result of no bytes or of more than two is kept as a single '?' and counted as replaced.
    code = uint32_t('?') | (1u << 16);
    bad = std::max(bad, 1);
  }
  if (bad > 0) code |= 1u << 31;
  gbkCodes_[unit] = code;
  return code;
}

void TDBGridEhExport::WriteGbk(QStringView text) {
  // Converted at once, character by character from a table the converter fills as
  // characters are met: a list's texts use few distinct characters, so the converter is
  // asked about each once instead of for every cell.
  if (gbkCodes_.empty()) gbkCodes_.assign(0x10000, 0);
  const qsizetype n = text.size();
  const char16_t* p = text.utf16();
  Reserve(2 * n);  // GBK takes at most two bytes for a UTF-16 unit
  char* out = buffer_.get();
  qsizetype used = used_;
  // out and used are locals, so the loop writes without checks inside the room reserved above;
  // used_ is brought up to date before any call that may grow the buffer.
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c < 0x80) {
      out[used++] = char(c);
      continue;
    }
    if (QChar::isSurrogate(c)) {
      // A character beyond the basic plane (or a stray half of one): the converter decides.
      const qsizetype len = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]) ? 2 : 1;
      int bad = 0;
      const QByteArray bytes = EncodeGbk(text.mid(i, len).toString(), &bad);
      ReplacedCharacters += bad;
      used_ = used;
      // Room for the converter's bytes plus two bytes for each unit still to come; out is then
      // taken again, since the buffer may have moved.
      Reserve(bytes.size() + 2 * (n - i));
      std::memcpy(buffer_.get() + used_, bytes.constData(), size_t(bytes.size()));
      used = used_ + bytes.size();
      out = buffer_.get();
      i += len - 1;
      continue;
    }
    uint32_t code = gbkCodes_[c];
    if (code == 0) code = LearnGbk(c);
    out[used++] = char(code & 0xff);
    if (((code >> 16) & 3) == 2) out[used++] = char((code >> 8) & 0xff);
    // Each write of an unmappable character is counted, not only the first time it was learnt.
    if (code >> 31) ++ReplacedCharacters;
  }
  used_ = used;
  if (used_ >= kFlushAt) Flush();
}

void TDBGridEhExport::Flush() {
  // With no stream yet the bytes stay in the buffer. A short write throws with the device's error
  // and leaves used_ as it was, so nothing is counted as written.
  if (used_ == 0 || !Stream) return;
  const qint64 n = Stream->write(buffer_.get(), used_);
  if (n != used_) throw Exception(QStringLiteral("Stream write error: ") + Stream->errorString());
  used_ = 0;  // the room is kept for the next write
}

int TDBGridEhExport::ScreenPixelsPerInch() const { return kScreenPixelsPerInch; }

int TDBGridEhExport::RowsToWrite(bool whole) const {
  // The number of records an export will write: reachable bookmarks for a row selection, the shown
  // range for a rectangle, and the dataset's record count otherwise; 0 without a grid or an active
  // dataset. A rectangle shown from 3 to 7 gives 5.
  TDataSet* ds = Grid ? Grid->DataSet() : nullptr;
  if (!ds || !ds->Active()) return 0;
  TDBGridEhSelection* sel = Grid->CurrentSelection();
  if (!whole && sel->ActiveType() == gstRecordBookmarks) return int(sel->Rows().ReachableBookmarks().size());
  if (!whole && sel->ActiveType() == gstRectangle) {
    int first, last;
    return sel->Rect().ShownRange(first, last) ? last - first + 1 : 0;
  }
  return ds->RecordCount();
}

TField* TDBGridEhExport::FooterField(TColumnEh* column, int footerRow) const {
  TDataSet* ds = Grid ? Grid->DataSet() : nullptr;
  if (!ds) return nullptr;
  TColumnFooterEh* footer = column->FooterAt(footerRow);
  if (!footer) return nullptr;
  // The footer's own field name comes first, then the column's; an empty name gives no field.
  const QString name = footer->FieldName().isEmpty() ? column->FieldName() : footer->FieldName();
  return name.isEmpty() ? nullptr : ds->FindField(name);
}

void TDBGridEhExport::AccumulateFooters() {
  // Each prepared footer adds its field's current value for a sum, or one for a count, into
  // FooterTotals at the index PrepareFooters gave it.
  for (size_t k = 0; k < footerCells_.size(); ++k) {
    const FooterCell& cell = footerCells_[k];
    TFooterUnits& total = FooterTotals[size_t(cell.index)];
    // Exact amounts add exactly; a float enters as its decimal value rounded to
    // ten-thousandths, so 0.1 + 0.2 sums to 0.3.
    if (cell.sum) total += TFooterUnits::Of(cell.field);
    else total += TFooterUnits::Count(1);
  }
}

void TDBGridEhExport::PrepareFooters() {
  // The footers that sum or count, with their fields, found once for the whole walk.
  footerCells_.clear();
  const int n = Columns.Count();
  for (int r = 0; r < Grid->FooterRowCount(); ++r)
    for (int i = 0; i < n; ++i) {
      TColumnFooterEh* footer = Columns[i]->FooterAt(r);
      if (!footer || (footer->ValueType() != fvtSum && footer->ValueType() != fvtCount)) continue;
      TField* f = FooterField(Columns[i], r);
      if (!f) continue;
      // The total's index is column + footer row × columns: with 4 export columns, footer row 1 of
      // column 2 is index 6. Footers whose field is not found are never added to.
      footerCells_.push_back({i + r * n, footer->ValueType() == fvtSum, f});
    }
}

void TDBGridEhExport::WriteRowsToStream(QIODevice& stream, bool whole) {
  Stream = &stream;
  // The buffer is emptied and sized before the checks below, so even a run that writes nothing
  // leaves it ready.
  used_ = 0;
  Reserve(2 * kFlushAt);
  if (!Grid) return;
  TDBGridEhSelection* sel = Grid->CurrentSelection();
  // whole exports every visible column and every record, whatever the selection.
  const TDBGridEhSelectionType kind = whole ? gstAll : sel->ActiveType();
  // Nothing selected: nothing at all is written.
  if (kind == gstNon) return;
  // The footers the export takes from the grid count every row.
  Grid->CountFootersNow();
  Columns.Clear();
  if (kind == gstRectangle) {
    // Only visible columns between the rectangle's left and right indices, bounded by the grid's
    // column count.
    for (int i = sel->Rect().LeftCol(); i <= sel->Rect().RightCol() && i < Grid->Columns()->Count(); ++i)
      if (i >= 0 && Grid->Columns()->Items(i)->Visible()) Columns.Add(Grid->Columns()->Items(i));
  } else if (kind == gstColumns) {
    // A column selection is taken in its own order, without a visibility check.
    for (int i = 0; i < sel->Columns().Count(); ++i) Columns.Add(sel->Columns()[i]);
  } else {
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
      if (Grid->Columns()->Items(i)->Visible()) Columns.Add(Grid->Columns()->Items(i));
  }
  TDataSet* ds = Grid->DataSet();
  const bool active = ds && ds->Active();
  // Totals are zeroed for each run, one per footer row and export column: 2 footer rows and 5
  // columns give 10.
  FooterTotals.assign(size_t(std::max(0, Grid->FooterRowCount()) * Columns.Count()), TFooterUnits{});
  PrepareFooters();
  columnFonts_.clear();
  // The fonts are copied once here; PutRecordRow starts each cell from these copies instead of
  // asking the column for every row.
  for (int i = 0; i < Columns.Count(); ++i) columnFonts_.push_back(Columns[i]->Font());
  if (active) {
    ds->DisableControls();
    Grid->RememberPosition();
  }
  auto restore = [&] {
    if (!active) return;
    Grid->ReturnToPosition();
    ds->EnableControls();
  };
  try {
    BeginOutput();
    if (Grid->Options() & dgTitles) PutTitleRow(Columns);
    // Bookmarks are visited in the order ReachableBookmarks gives, and each valid one is made
    // current before its row is totalled and written.
    if (active && kind == gstRecordBookmarks) {
      const QStringList marks = sel->Rows().ReachableBookmarks();
      for (const QString& bm : marks) {
        // A mark whose record is gone is passed over.
        if (!ds->BookmarkValid(bm.toLatin1())) continue;
        ds->GotoBookmark(bm.toLatin1());
        AccumulateFooters();
        PutRecordRow(Columns);
      }
    } else if (active && kind == gstRectangle) {
      // The records shown between the corners, whether or not the corners' own are.
      const int rows = sel->Rect().GotoFirstShownRow();
      for (int i = 0; i < rows; ++i) {
        if (i > 0) ds->Next();
        PutRecordRow(Columns);
        AccumulateFooters();
      }
    } else if (active) {
      ds->First();
      while (!ds->Eof()) {
        PutRecordRow(Columns);
        AccumulateFooters();
        ds->Next();
      }
    }
    // Footer rows come after the data, so they use the totals just gathered.
    for (int r = 0; r < Grid->FooterRowCount(); ++r) PutFooterRow(Columns, r);
  } catch (...) {
    restore();
    throw;
  }
  // The cursor and controls are restored before the closing markup and the last flush, so a
  // failure there still leaves the grid where it was.
  restore();
  EndOutput();
  Flush();
}

void TDBGridEhExport::WriteRowsToFile(const QString& fileName, bool whole) {
  // The rows go to a TWholeFile, which is committed only after the whole body is written; a failed
  // open or commit throws with the file's error text.
  TWholeFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  WriteRowsToStream(file, whole);
  if (!file.commit())
    throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
  // The format's two tests are handed to RemoveOlderSaveLeftovers with the file name: whether
  // bytes begin like this format, and whether they hold a complete file of it.
  RemoveOlderSaveLeftovers(
      fileName, [this](const QByteArray& head) { return IsHeadOfThisFormat(head); },
      [this](const QByteArray& bytes) { return IsWholeFileOfThisFormat(bytes); });
}

QString CheckBoxExportText(TCheckBoxState state) {
  // A state that is neither checked nor unchecked exports as empty text, which the XLS writer
  // turns into a blank cell.
  switch (state) {
    case cbChecked: return QStringLiteral("是");
    case cbUnchecked: return QStringLiteral("否");
    default: return QString();
  }
}

QString ExportedCellText(TColumnEh* column) {
  // Check-box columns export their state as a word, not as the text the grid draws.
  if (column->ColumnKind() == ckCheckboxEh) return CheckBoxExportText(column->CellCheckState());
  return column->CellDisplayText();
}

void TDBGridEhExport::PutRecordRow(TColumnsEhList& columns) {
  for (int i = 0; i < columns.Count(); ++i) {
    TColumnEh* column = columns[i];
    // A copy, so cell events may change the font without changing the column; the cached copy is
    // used only when columns is the export's own list.
    scratchFont_ = &columns == &Columns && size_t(i) < columnFonts_.size() ? columnFonts_[size_t(i)] : column->Font();
    // Row and Col -1: these parameters belong to no drawn grid cell.
    CellParams.Row = -1;
    CellParams.Col = -1;
    CellParams.State = TGridDrawState();
    CellParams.Font = &scratchFont_;
    CellParams.Background = column->Color();
    CellParams.Alignment = column->Alignment();
    // Only the column's own cell event can look at the image: the formats write none.
    CellParams.ImageIndex = column->OnGetCellParams ? column->CellImageIndex() : -1;
    // NeedsCellText lets a format skip building display text it will not write.
    CellParams.Text = NeedsCellText(column) ? ExportedCellText(column) : QString();
    CellParams.CheckMark = column->Checkboxes() ? column->CellCheckState() : cbUnchecked;
    TColor background = CellParams.Background;
    // The grid event works on its own copy of the background. That copy is stored back after the
    // column event runs, so it replaces any background the column event set.
    if (Grid->OnGetCellParams) Grid->OnGetCellParams(Grid, column, scratchFont_, background, TGridDrawState());
    column->FireGetCellParams(false, CellParams);
    CellParams.Background = background;
    PutDataCell(column, CellParams);
  }
}

TDBGridEhExport::ExportedFooter TDBGridEhExport::ExportedFooterCell(TColumnsEhList& columns, int colIndex,
                                                                    int footerRow, bool withText) {
  // Font, colour and alignment come from the footer; with no footer here they come from the grid's
  // footer font and colour, with left alignment. Sums and counts take their text from the export's
  // totals and other footers from the grid; withText false gives only the formatting, as RTF's row
  // shading needs. The grid event gets the column's index among all grid columns.
  TColumnEh* column = columns[colIndex];
  TColumnFooterEh* footer = column->FooterAt(footerRow);
  ExportedFooter cell{footer ? footer->Font() : Grid->FooterFont(), footer ? footer->Color() : Grid->FooterColor(),
                      footer ? footer->Alignment() : taLeftJustify, QString()};
  if (withText && footer && (footer->ValueType() == fvtSum || footer->ValueType() == fvtCount))
    cell.text = ExportedFooterText(footerRow, colIndex);
  else if (withText && footer)
    cell.text = Grid->FooterCellText(footerRow, column);
  if (Grid->OnGetFooterParams)
    Grid->OnGetFooterParams(Grid, Grid->Columns()->IndexOf(column), footerRow, column, cell.font, cell.background,
                            cell.alignment, TGridDrawState(), cell.text);
  return cell;
}

void TDBGridEhExport::PutFooterRow(TColumnsEhList& columns, int footerRow) {
  for (int i = 0; i < columns.Count(); ++i) {
    const ExportedFooter cell = ExportedFooterCell(columns, i, footerRow, true);
    PutFooterCell(i, footerRow, cell.text, cell.alignment, cell.background, cell.font, columns[i]);
  }
}

QString TDBGridEhExport::ExportedFooterText(int footerRow, int colIndex) {
  TColumnEh* column = Columns[colIndex];
  TColumnFooterEh* footer = column->FooterAt(footerRow);
  // The column comes from the export's own Columns. Totals are held in ten-thousandths: a count of
  // 3 is 30000 units and prints as 3, and an integer sum of 1234500 units prints as 123. A total
  // that does not fit prints FooterOverflowText.
  const TFooterUnits& total = FooterTotal(footerRow, colIndex);
  if (!total.Fits()) return FooterOverflowText();
  const int64_t units = total.Value().units();
  if (footer->ValueType() == fvtCount) return FloatToStr(double(units / 10000));
  TField* f = FooterField(column, footerRow);
  if (!f) return QString();
  const Money value = total.Value();
  const QString& fmt = f->DisplayFormat;
  switch (f->DataType()) {
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
      // A display format, when set, decides the text for every numeric type.
      if (!fmt.isEmpty()) return FormatFloat(fmt, value);
      return QString::number(units / 10000);
    case ftFloat:
      if (!fmt.isEmpty()) return FormatFloat(fmt, value);
      // Without a format a float prints in general form at the field's precision, or as currency
      // with the default currency decimals when the field is marked Currency.
      return FloatToStrF(value.toDouble(), f->Currency ? ffCurrency : ffGeneral, f->Precision,
                         f->Currency ? DefaultFormatSettings().currencyDecimals : 0);
    case ftCurrency: case ftBCD:
      if (!fmt.isEmpty()) return FormatCurr(fmt, value);
      return CurrToStrF(value, f->Currency ? ffCurrency : ffGeneral,
                        f->Currency ? DefaultFormatSettings().currencyDecimals : 0);
    default:
      return QString();
  }
}

// ---- text and CSV ------------------------------------------------------------------------

void TDBGridEhExportAsText::WriteRowsToStream(QIODevice& stream, bool whole) {
  // Reset for each run, so the first line has no line break before it.
  NoLineYet = true;
  TDBGridEhExport::WriteRowsToStream(stream, whole);
}

void TDBGridEhExportAsText::StartLine() {
  // Lines are joined by CRLF, with none before the first or after the last.
  if (NoLineYet)
    NoLineYet = false;
  else
    WriteGbk(QStringLiteral("\r\n"));
}

void TDBGridEhExportAsText::StartCell() {
  // Cells are joined by one tab; NoCellYet is set again at the start of each row.
  if (NoCellYet)
    NoCellYet = false;
  else
    WriteGbk(QLatin1Char('\t'));
}

void TDBGridEhExportAsText::PutTitleRow(TColumnsEhList& columns) {
  StartLine();
  NoCellYet = true;
  for (int i = 0; i < columns.Count(); ++i) {
    StartCell();
    PutText(titleCaption(columns[i]));
  }
}

void TDBGridEhExportAsText::PutRecordRow(TColumnsEhList& columns) {
  StartLine();
  NoCellYet = true;
  TDBGridEhExport::PutRecordRow(columns);
}

void TDBGridEhExportAsText::PutDataCell(TColumnEh*, TColCellParamsEh& params) {
  StartCell();
  PutText(params.Text);
}

void TDBGridEhExportAsText::PutFooterRow(TColumnsEhList& columns, int footerRow) {
  StartLine();
  NoCellYet = true;
  TDBGridEhExport::PutFooterRow(columns, footerRow);
}

void TDBGridEhExportAsText::PutFooterCell(int, int, const QString& text, TAlignment, TColor, const TFontEh&,
                                          TColumnEh*) {
  StartCell();
  PutText(text);
}

TDBGridEhExportAsCSV::TDBGridEhExportAsCSV() : Separator(QLatin1Char(';')) {}

void TDBGridEhExportAsCSV::StartCell() {
  if (NoCellYet)
    NoCellYet = false;
  else
    WriteGbk(Separator);
}

void TDBGridEhExportAsCSV::PutText(const QString& text) {
  // Every cell is quoted and inner quotes are doubled: ab"c becomes "ab""c".
  WriteGbk(QLatin1Char('"'));
  if (text.contains(QLatin1Char('"')))
    WriteGbk(QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
  else
    WriteGbk(text);
  WriteGbk(QLatin1Char('"'));
}

// ---- HTML --------------------------------------------------------------------------------

namespace {

QString htmlColor(TColor color) {
  // clNone gives black; otherwise the colour is RRGGBB in upper-case hex, so red 255, green 128,
  // blue 0 gives FF8000.
  if (color == clNone) return QStringLiteral("000000");
  const TColor rgb = ColorToRGB(color);
  return QStringLiteral("%1%2%3")
      .arg(GetRValue(rgb), 2, 16, QLatin1Char('0'))
      .arg(GetGValue(rgb), 2, 16, QLatin1Char('0'))
      .arg(GetBValue(rgb), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QString alignmentWord(TAlignment a) {
  switch (a) {
    case taRightJustify: return QStringLiteral("RIGHT");
    case taCenter: return QStringLiteral("CENTER");
    default: return QStringLiteral("LEFT");
  }
}

int pointSize(const QFont& f) {
  // A font sized in pixels is converted through kScreenPixelsPerInch at 72 points an inch and
  // rounded; a font with neither size gives 9.
  if (f.pointSize() > 0) return f.pointSize();
  return f.pixelSize() > 0 ? qRound(f.pixelSize() * 72.0 / kScreenPixelsPerInch) : 9;
}

}  // namespace

void TDBGridEhExportAsHTML::PutLine(const QString& text) { WriteGbk(text + QStringLiteral("\r\n")); }

namespace {
const char kHtmlDoctype[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";
const char kRtfHead[] = "{\\rtf1\\ansi\\ansicpg936\\deff0\r\n";
const char kXlsBof[] = {0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00};
}  // namespace

// Each check looks for the exact bytes this format's output begins with.
bool TDBGridEhExportAsHTML::IsHeadOfThisFormat(const QByteArray& head) const { return head.startsWith(kHtmlDoctype); }
bool TDBGridEhExportAsRTF::IsHeadOfThisFormat(const QByteArray& head) const { return head.startsWith(kRtfHead); }
bool TDBGridEhExportAsXLS::IsHeadOfThisFormat(const QByteArray& head) const {
  return head.startsWith(QByteArray(kXlsBof, sizeof kXlsBof));
}

bool TDBGridEhExportAsHTML::IsWholeFileOfThisFormat(const QByteArray& bytes) const {
  const QByteArrayView text = WithoutTrailingBlanks(bytes);
  // Complete when, trailing blanks aside, the bytes end with </HTML> in any case, as EndOutput
  // writes it.
  return text.size() >= 7 && text.last(7).toByteArray().toUpper() == "</HTML>";
}

bool TDBGridEhExportAsRTF::IsWholeFileOfThisFormat(const QByteArray& bytes) const {
  // Every group opened is closed again, the outermost last; an escaped brace is text.
  const QByteArrayView text = WithoutTrailingBlanks(bytes);
  qsizetype depth = 0;
  // A backslash skips the byte after it; the first time depth falls back to zero, the outermost
  // group has closed.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth <= 0) return true;
    }
  }
  return false;
}

bool TDBGridEhExportAsXLS::IsWholeFileOfThisFormat(const QByteArray& bytes) const {
  // Records of a 16-bit type and a 16-bit length, the last the end mark (type 10, empty).
  qsizetype at = 0;
  // Each record is 4 header bytes plus its length, so a record of length 2 moves on 6 bytes; a
  // record running past the end means the file is cut short.
  while (at + 4 <= bytes.size()) {
    const uint type = uchar(bytes[at]) | (uint(uchar(bytes[at + 1])) << 8);
    const qsizetype length = uchar(bytes[at + 2]) | (qsizetype(uchar(bytes[at + 3])) << 8);
    if (at + 4 + length > bytes.size()) return false;
    if (type == 0x000A) return true;
    at += 4 + length;
  }
  return false;
}

void TDBGridEhExportAsHTML::BeginOutput() {
  PutLine(QString::fromLatin1(kHtmlDoctype));
  PutLine(QStringLiteral("<HTML>"));
  PutLine(QStringLiteral("<HEAD>"));
  // The bytes are GBK; a reader must not guess.
  PutLine(QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=GBK\">"));
  // Per-run state is reset, so a reused exporter starts from an empty style list and unstated
  // widths.
  styleFonts_.clear();
  widthsStated_ = false;
  cellStarts_.clear();
  // Every distinct font the cells may use becomes a class .fN, numbered by its place in
  // styleFonts_: each column's data, title and footer fonts, then the grid's title font.
  auto addFont = [&](const TFontEh& f) {
    if (std::find(styleFonts_.begin(), styleFonts_.end(), f) == styleFonts_.end()) styleFonts_.push_back(f);
  };
  for (int i = 0; i < Columns.Count(); ++i) {
    TColumnEh* c = Columns[i];
    addFont(c->Font());
    addFont(c->Title()->Font());
    for (int r = 0; r < Grid->FooterRowCount(); ++r)
      if (TColumnFooterEh* footer = c->FooterAt(r)) addFont(footer->Font());
  }
  addFont(Grid->TitleFont());
  PutLine(QStringLiteral("<STYLE TYPE=\"text/css\">"));
  for (size_t i = 0; i < styleFonts_.size(); ++i)
    PutLine(QStringLiteral(".f%1 { font-family: %2; font-size: %3pt; color: #%4 }")
                .arg(i)
                .arg(styleFonts_[i].Font.family())
                .arg(pointSize(styleFonts_[i].Font))
                .arg(htmlColor(styleFonts_[i].Color)));
  PutLine(QStringLiteral("</STYLE>"));
  PutLine(QStringLiteral("<TITLE>"));
  PutLine(Grid->objectName());
  PutLine(QStringLiteral("</TITLE>"));
  PutLine(QStringLiteral("</HEAD>"));
  PutLine(QStringLiteral("<BODY>"));
  QString borders;
  // Without column or row lines the table has no border; the padding is 1 for a flat grid and 2
  // otherwise.
  if (!(Grid->Options() & (dgColLines | dgRowLines)))
    borders = QStringLiteral("BORDER=0 CELLSPACING=0 CELLPADDING=");
  else
    borders = QStringLiteral("BORDER=1 CELLSPACING=0 CELLPADDING=");  // the grid is drawn three-dimensional
  PutLine(QStringLiteral("<TABLE ") + borders + (Grid->Flat() ? QStringLiteral("1") : QStringLiteral("2")) +
          QStringLiteral(" BGCOLOR=#") + htmlColor(Grid->FixedColor()) + QStringLiteral(">\r\n"));
}

void TDBGridEhExportAsHTML::EndOutput() {
  PutLine(QStringLiteral("</TABLE>"));
  PutLine(QStringLiteral("</BODY>"));
  PutLine(QStringLiteral("</HTML>"));
}

void TDBGridEhExportAsHTML::FontWrappedText(const TFontEh& font, const QString& text) {
  // The opening and closing tags are built again only when the font differs from the last one: a
  // class for a font in styleFonts_, an inline style otherwise.
  if (!haveFont_ || !(font == lastFont_)) {
    int replaced = 0;
    const auto shared = std::find(styleFonts_.begin(), styleFonts_.end(), font);
    if (shared != styleFonts_.end())
      fontOpen_ = "<FONT CLASS=f" + QByteArray::number(qsizetype(shared - styleFonts_.begin())) + ">";
    else
      fontOpen_ = EncodeGbk(QStringLiteral("<FONT STYLE=\"font-family: ") + font.Font.family() + QStringLiteral("; font-size: ") +
                                QString::number(pointSize(font.Font)) + QStringLiteral("pt; color: #") +
                                htmlColor(font.Color) + QStringLiteral("\">"),
                            &replaced);
    fontReplaced_ = replaced;
    fontClose_.clear();
    const bool b = font.Font.bold(), i = font.Font.italic(), u = font.Font.underline(), st = font.Font.strikeOut();
    if (b) fontOpen_ += "<B>";
    if (i) fontOpen_ += "<I>";
    if (u) fontOpen_ += "<U>";
    if (st) fontOpen_ += "<STRIKE>";
    if (b) fontClose_ += "</B>";
    if (i) fontClose_ += "</I>";
    if (u) fontClose_ += "</U>";
    if (st) fontClose_ += "</STRIKE>";
    fontClose_ += "</FONT>";
    lastFont_ = font;
    haveFont_ = true;
  }
  Write(fontOpen_);
  // Characters the converter replaced in the font name are counted again each time the cached tag
  // is written.
  ReplacedCharacters += fontReplaced_;
  bool plain = true;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == u'&' || c == u'<' || c == u'>' || c == u'"') {
      plain = false;
      break;
    }
  }
  // An empty cell gets &nbsp; so the table still draws it. The scan above lets text without markup
  // characters go out without a copy.
  if (text.isEmpty()) {
    Write("&nbsp;");
  } else if (plain) {
    WriteGbk(text);
  } else {
    QString t = text;
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    t.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    WriteGbk(t);
  }
  Write(fontClose_);
}

// "  <TD WIDTH=.. ALIGN=".." BGCOLOR=#..>", remembered per column position while it repeats.
void TDBGridEhExportAsHTML::PutCellStart(int width, TAlignment alignment, TColor background) {
  // cellIndex_ is the cell's position in the row and is reset by each row. A tag is rebuilt only
  // when width, alignment or background differ from the last row's cell at the same position; once
  // widths are stated, the tag has no WIDTH.
  if (cellIndex_ >= int(cellStarts_.size())) cellStarts_.resize(size_t(cellIndex_) + 1);
  CellStart& c = cellStarts_[size_t(cellIndex_++)];
  if (c.width != width || c.alignment != alignment || c.background != background || c.tag.isEmpty()) {
    c.width = width;
    c.alignment = alignment;
    c.background = background;
    c.tag = (widthsStated_ ? QStringLiteral("  <TD ALIGN=\"%2\" BGCOLOR=#%3>")
                           : QStringLiteral("  <TD WIDTH=%1 ALIGN=\"%2\" BGCOLOR=#%3>").arg(width))
                .arg(alignmentWord(alignment), htmlColor(background))
                .toLatin1();
  }
  Write(c.tag);
}

void TDBGridEhExportAsHTML::PutTitleRow(TColumnsEhList& columns) {
  if (columns.Count() == 0) return;
  // The title row carries the column widths, so the data rows after it leave WIDTH out.
  widthsStated_ = true;
  if (!Grid->UseMultiTitle()) {
    PutLine(QStringLiteral("<TR>"));
    for (int i = 0; i < columns.Count(); ++i) {
      TColumnEh* c = columns[i];
      PutRaw(QStringLiteral("  <TD WIDTH=%1 ALIGN=\"%2\">").arg(c->Width()).arg(alignmentWord(c->Title()->Alignment())));
      FontWrappedText(c->Title()->Font(), c->Title()->Caption());
      PutLine(QStringLiteral("</TD>"));
    }
    PutLine(QStringLiteral("</TR>"));
    return;
  }
  QStringList captions;
  for (int i = 0; i < columns.Count(); ++i) captions << columns[i]->Title()->Caption();
  const TExportTitleLevelsEh levels = BuildExportTitleLevels(captions);
  for (const auto& level : levels) {
    PutLine(QStringLiteral("<TR>"));
    for (int i = 0; i < columns.Count(); ++i) {
      const TExportTitleCellEh& cell = level[size_t(i)];
      if (cell.covered) continue;
      // Group cells span their columns and carry no width; only a column's own caption states its
      // width.
      QString tag = cell.leaf ? QStringLiteral("  <TD WIDTH=%1 ALIGN=\"CENTER\"").arg(columns[i]->Width())
                              : QStringLiteral("  <TD ALIGN=\"CENTER\"");
      if (cell.colSpan > 1) tag += QStringLiteral(" COLSPAN = \"%1\"").arg(cell.colSpan);
      if (cell.rowSpan > 1) tag += QStringLiteral(" ROWSPAN = \"%1\"").arg(cell.rowSpan);
      PutRaw(tag + QStringLiteral(">"));
      FontWrappedText(cell.leaf ? columns[i]->Title()->Font() : Grid->TitleFont(), cell.text);
      PutLine(QStringLiteral("</TD>"));
    }
    PutLine(QStringLiteral("</TR>"));
  }
}

void TDBGridEhExportAsHTML::PutRecordRow(TColumnsEhList& columns) {
  cellIndex_ = 0;
  Write("<TR>\r\n");
  TDBGridEhExport::PutRecordRow(columns);
  Write("</TR>\r\n");
  // After the first data or footer row the remembered tags are dropped, so later rows rebuild them
  // without WIDTH; this matters only when no title row came first.
  StateWidths();
}

void TDBGridEhExportAsHTML::StateWidths() {
  if (widthsStated_) return;
  widthsStated_ = true;
  cellStarts_.clear();  // the remembered tags carry the widths
}

void TDBGridEhExportAsHTML::PutDataCell(TColumnEh* column, TColCellParamsEh& params) {
  PutCellStart(column->Width(), params.Alignment, params.Background);
  FontWrappedText(*params.Font, params.Text);
  Write("</TD>\r\n");
}

void TDBGridEhExportAsHTML::PutFooterRow(TColumnsEhList& columns, int footerRow) {
  cellIndex_ = 0;
  Write("<TR>\r\n");
  TDBGridEhExport::PutFooterRow(columns, footerRow);
  Write("</TR>\r\n");
  StateWidths();
}

void TDBGridEhExportAsHTML::PutFooterCell(int, int, const QString& text, TAlignment alignment, TColor background,
                                          const TFontEh& font, TColumnEh* column) {
  PutCellStart(column->Width(), alignment, background);
  FontWrappedText(font, text);
  Write("</TD>\r\n");
}

// ---- RTF ---------------------------------------------------------------------------------

namespace {
void appendHexEscape(QByteArray& out, uchar b) {
  static const char hex[] = "0123456789abcdef";
  // Writes one byte as \'hh in lower-case hex, so 0xA8 becomes \'a8.
  const char e[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
  out.append(e, 4);
}
}  // namespace

QByteArray TDBGridEhExportAsRTF::RtfText(const QString& text) {
  QByteArray out;
  int unmappable = 0;
  const QByteArray gbk = EncodeGbk(text, &unmappable);
  if (unmappable == 0) {
    out.reserve(gbk.size() * 2);
    for (qsizetype i = 0; i < gbk.size(); ++i) {
      const uchar b = uchar(gbk[i]);
      if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
        // Both bytes of a double-byte character as escapes, so that a second byte equal to
        // \ { or } is never read as one.
        appendHexEscape(out, b);
        appendHexEscape(out, uchar(gbk[i + 1]));
        ++i;
      } else if (b >= 0x80) {
        appendHexEscape(out, b);
      } else {
        if (b == '\\' || b == '{' || b == '}') out.append('\\');
        out.append(char(b));
      }
    }
    return out;
  }
  // Some character has no GBK form: character by character, those as Unicode escapes.
  const QList<uint> codes = text.toUcs4();
  for (uint code : codes) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    int bad = 0;
    EncodeGbk(one, &bad);
    if (bad == 0) {
      out.append(RtfText(one));
    } else {
      // The Unicode escape with "?" for readers that do not know it.
      for (QChar unit : one) out.append(QByteArray("\\u") + QByteArray::number(qint16(unit.unicode())) + "?");
    }
  }
  return out;
}

int TDBGridEhExportAsRTF::ColorNumber(TColor color) {
  // Cached by TColor, so each colour is looked up in colors_ only once.
  auto cached = colorCache_.constFind(color);
  if (cached != colorCache_.constEnd()) return *cached;
  const int n = ColorIndex(color);
  colorCache_.insert(color, n);
  return n;
}

int TDBGridEhExportAsRTF::ColorIndex(TColor color) {
  // clNone is written as white. Colours are keyed by their RGB as three numbers three characters
  // wide, so 255, 0, 128 gives "255  0128" and two colours with one RGB share an index; Head reads
  // the key back in three-character slices.
  const TColor rgb = ColorToRGB(color == clNone ? clWhite : color);
  const QString key = QString::asprintf("%3d%3d%3d", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  int i = int(colors_.indexOf(key));
  if (i < 0) {
    colors_ << key;
    i = int(colors_.size()) - 1;
  }
  return i;
}

int TDBGridEhExportAsRTF::FontNumber(const QString& name) {
  // Families match without regard to case; a family's position is its \f number in Head.
  for (int i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  fonts_ << name;
  return int(fonts_.size()) - 1;
}

// Space before and after a paragraph, in twips: 12 for a flat grid, 24 otherwise.
QString TDBGridEhExportAsRTF::Pad() const { return Grid->Flat() ? QStringLiteral("12") : QStringLiteral("24"); }

int TDBGridEhExportAsRTF::CellRight(int k) const {
  // Right edges, in twips, add up column by column and are rebuilt when the column count changes:
  // widths 64 and 100 at 96 pixels an inch give 960 and 2460.
  if (int(rights_.size()) != Columns.Count()) {
    rights_.clear();
    int right = 0;
    const int dpi = ScreenPixelsPerInch();
    for (int i = 0; i < Columns.Count(); ++i) {
      right += int(double(Columns[i]->Width()) / dpi * 1440);
      rights_.push_back(right);
    }
  }
  return rights_[size_t(k)];
}

void TDBGridEhExportAsRTF::PutCellText(const TFontEh& font, const QString& text, TColor background) {
  // The control words are rebuilt only when the font or background changes. \fs counts half
  // points, so 9 points give \fs18; the trailing space ends the last control word before the text.
  if (!haveCellFormat_ || background != lastCellBackground_ || !(font == lastCellFont_)) {
    QByteArray s = "\\fs" + QByteArray::number(pointSize(font.Font) * 2);
    if (font.Font.bold()) s += "\\b";
    if (font.Font.italic()) s += "\\i";
    if (font.Font.strikeOut()) s += "\\strike";
    if (font.Font.underline()) s += "\\ul";
    s += "\\f" + QByteArray::number(FontNumber(font.Font.family()));
    s += "\\cf" + QByteArray::number(ColorNumber(font.Color));
    s += "\\cb" + QByteArray::number(ColorNumber(background));
    s += ' ';
    lastCellFormat_ = s;
    lastCellFont_ = font;
    lastCellBackground_ = background;
    haveCellFormat_ = true;
  }
  Write(lastCellFormat_);
  WriteRtfText(text);
}

// As RtfText, with the GBK bytes of each character taken from the table WriteGbk fills,
// written straight into the buffer's room.
void TDBGridEhExportAsRTF::WriteRtfText(const QString& text) {
  static const char hex[] = "0123456789abcdef";
  if (gbkCodes_.empty()) gbkCodes_.assign(0x10000, 0);
  const qsizetype n = text.size();
  const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
  // A UTF-16 unit takes at most eight bytes here (two escapes of one GBK byte each).
  Reserve(8 * n);
  char* out = buffer_.get();
  qsizetype used = used_;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c < 0x80) {
      if (c == u'\\' || c == u'{' || c == u'}') out[used++] = '\\';
      out[used++] = char(c);
      continue;
    }
    uint32_t code = 0;
    // A surrogate keeps code 0, so it takes the RtfText path together with its pair.
    if (!QChar::isSurrogate(c)) {
      code = gbkCodes_[c];
      if (code == 0) code = LearnGbk(c);
    }
    if (code == 0 || (code >> 31)) {
      // No GBK form (or beyond the basic plane): RtfText writes the Unicode escape.
      const qsizetype len = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]) ? 2 : 1;
      const QByteArray escaped = RtfText(text.mid(i, len));
      used_ = used;
      // Room for the escaped text plus eight bytes for each unit left; out is then taken again,
      // since the buffer may have moved.
      Reserve(escaped.size() + 8 * (n - i));
      std::memcpy(buffer_.get() + used_, escaped.constData(), size_t(escaped.size()));
      used = used_ + escaped.size();
      out = buffer_.get();
      i += len - 1;
      continue;
    }
    const int len = int((code >> 16) & 3);
    for (int k = 0; k < len; ++k) {
      const uchar b = uchar((code >> (8 * k)) & 0xff);
      out[used++] = '\\';
      out[used++] = '\'';
      out[used++] = hex[b >> 4];
      out[used++] = hex[b & 15];
    }
  }
  used_ = used;
  if (used_ >= kFlushAt) Flush();
}

void TDBGridEhExportAsRTF::PutCellBorders(bool left, bool top, bool right, bool bottom) {
  // Each side's border is single and drawn in colour 0, which ResetTables makes black.
  if (left) Write("\\clbrdrl\\brdrs\\brdrcf0\r\n");
  if (top) Write("\\clbrdrt\\brdrs\\brdrcf0\r\n");
  if (bottom) Write("\\clbrdrb\\brdrs\\brdrcf0\r\n");
  if (right) Write("\\clbrdrr\\brdrs\\brdrcf0\r\n");
}

void TDBGridEhExportAsRTF::PutRowStart(const std::vector<TColor>& shading) {
  // A row whose definition equals the one before it only opens its group: RTF readers keep
  // a table row's definition for the rows that follow until the next \trowd, so the
  // borders, shading and edges of a long list are written once per change, not per row.
  if (!lastRowStart_.isEmpty() && shading == lastShading_ && rowDefinitionCurrent_) {
    Write("{\\trrh0\r\n");
    return;
  }
  // A full definition follows a title row that wrote its own (rowDefinitionCurrent_ false), even
  // when the shading is unchanged; the cached text is rebuilt only when the shading changes.
  rowDefinitionCurrent_ = true;
  if (lastRowStart_.isEmpty() || shading != lastShading_) {
    QByteArray s = "\\trowd\\trgaph40\r\n";
    for (int i = 0; i < Columns.Count(); ++i) {
      s += "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n\\clbrdrr\\brdrs\\brdrcf0\r\n";
      // \clshdng10000 fills the cell completely with its pattern colour, which is the column's
      // background.
      s += "\\clshdng10000\\clcfpat" + QByteArray::number(ColorNumber(shading[size_t(i)])) + "\\cellx" +
           QByteArray::number(CellRight(i)) + "\r\n";
    }
    s += "{\\trrh0\r\n";
    lastRowStart_ = s;
    lastShading_ = shading;
  }
  Write(lastRowStart_);
}

namespace {
QByteArray rtfAlignment(TAlignment a) {
  switch (a) {
    case taRightJustify: return "\\qr";
    case taCenter: return "\\qc";
    default: return "\\ql";
  }
}
}  // namespace

void TDBGridEhExportAsRTF::PutTitleRow(TColumnsEhList& columns) {
  if (columns.Count() == 0) return;
  if (!Grid->UseMultiTitle()) {
    std::vector<TColor> shading;
    // A single title row is shaded with each title's colour.
    for (int i = 0; i < columns.Count(); ++i) shading.push_back(columns[i]->Title()->Color());
    PutRowStart(shading);
    for (int i = 0; i < columns.Count(); ++i) {
      TColumnTitleEh* t = columns[i]->Title();
      Write("\\pard\\intbl{" + rtfAlignment(t->Alignment()) + "\\sb" + Pad().toLatin1() + "\\sa" + Pad().toLatin1());
      PutCellText(t->Font(), t->Caption(), t->Color());
      Write("\\cell}\r\n");
    }
    Write("\\pard\\intbl\\row}\r\n");
    return;
  }
  QStringList captions;
  for (int i = 0; i < columns.Count(); ++i) captions << columns[i]->Title()->Caption();
  const TExportTitleLevelsEh levels = BuildExportTitleLevels(captions);
  const int depth = int(levels.size()), n = columns.Count();
  // The title margin is halved, turned into twips and lowered by 20; the absolute value keeps it
  // positive.
  const QByteArray pad = QByteArray::number(std::abs(int(double(Grid->VTitleMargin()) / 2 / ScreenPixelsPerInch() * 1440 - 20)));
  // Borders inside a merged area are left out, so the area reads as one cell.
  std::vector<std::vector<std::array<bool, 4>>> borders(static_cast<size_t>(depth), std::vector<std::array<bool, 4>>(static_cast<size_t>(n), {true, true, true, true}));
  for (int l = 0; l < depth; ++l)
    for (int c = 0; c < n; ++c) {
      const TExportTitleCellEh& cell = levels[size_t(l)][size_t(c)];
      if (cell.covered) continue;
      // Positions 0 to 3 are left, top, right and bottom, the order PutCellBorders takes. A cell
      // spanning columns 0 and 1 clears column 0's right border and column 1's left border.
      for (int cc = c; cc < c + cell.colSpan; ++cc)
        for (int ll = l; ll < l + cell.rowSpan; ++ll) {
          auto& b = borders[size_t(ll)][size_t(cc)];
          if (cc != c) b[0] = false;
          if (cc != c + cell.colSpan - 1) b[2] = false;
          if (ll != l) b[1] = false;
          if (ll != l + cell.rowSpan - 1) b[3] = false;
        }
    }
  rowDefinitionCurrent_ = false;  // these rows carry their own definitions
  for (int l = 0; l < depth; ++l) {
    Write("\\trowd\\trgaph40\r\n");
    for (int c = 0; c < n; ++c) {
      const auto& b = borders[size_t(l)][size_t(c)];
      PutCellBorders(b[0], b[1], b[2], b[3]);
      // The bottom level and the captions' own cells take the title colour; group cells take the
      // grid's fixed colour.
      const TColor shade = l == depth - 1 || levels[size_t(l)][size_t(c)].leaf ? columns[c]->Title()->Color() : Grid->FixedColor();
      Write("\\clshdng10000\\clcfpat" + QByteArray::number(ColorNumber(shade)) + "\\cellx" +
            QByteArray::number(CellRight(c)) + "\r\n");
    }
    Write("{\\trrh0\r\n");
    for (int c = 0; c < n; ++c) {
      const TExportTitleCellEh& cell = levels[size_t(l)][size_t(c)];
      const bool leaf = cell.leaf && !cell.covered;
      const TColor shade = l == depth - 1 || cell.leaf ? columns[c]->Title()->Color() : Grid->FixedColor();
      // Covered cells are still written, empty, because each \cellx of the row needs its cell.
      if (!cell.covered)
        Write("\\pard\\intbl{\\qc\\sb" + pad + "\\sa" + pad);
      else
        Write("\\pard\\intbl{\\qc");
      PutCellText(leaf ? columns[c]->Title()->Font() : Grid->TitleFont(), cell.covered ? QString() : cell.text, shade);
      Write("\\cell}\r\n");
    }
    Write("\\pard\\intbl\\row}\r\n");
  }
}

void TDBGridEhExportAsRTF::PutRecordRow(TColumnsEhList& columns) {
  // The shading is found first, for the row definition, with the grid event run on a copy of the
  // font; the vector is reused from row to row.
  rowShading_.resize(size_t(columns.Count()));
  for (int i = 0; i < columns.Count(); ++i) {
    TColumnEh* c = columns[i];
    TColor bg = c->Color();
    if (Grid->OnGetCellParams) {
      TFontEh font = c->Font();
      Grid->OnGetCellParams(Grid, c, font, bg, TGridDrawState());
    }
    rowShading_[size_t(i)] = bg;
  }
  PutRowStart(rowShading_);
  TDBGridEhExport::PutRecordRow(columns);
  Write("\\pard\\intbl\\row}\r\n");
}

void TDBGridEhExportAsRTF::PutDataCell(TColumnEh*, TColCellParamsEh& params) {
  // Each cell opening is prebuilt by flatness and alignment with the paddings Pad gives, so a data
  // cell needs no string building.
  static const QByteArray starts[2][3] = {
      {"\\pard\\intbl{\\ql\\sb24\\sa24", "\\pard\\intbl{\\qr\\sb24\\sa24", "\\pard\\intbl{\\qc\\sb24\\sa24"},
      {"\\pard\\intbl{\\ql\\sb12\\sa12", "\\pard\\intbl{\\qr\\sb12\\sa12", "\\pard\\intbl{\\qc\\sb12\\sa12"}};
  const int a = params.Alignment == taRightJustify ? 1 : params.Alignment == taCenter ? 2 : 0;
  Write(starts[Grid->Flat() ? 1 : 0][a]);
  PutCellText(*params.Font, params.Text, params.Background);
  Write("\\cell}\r\n");
}

void TDBGridEhExportAsRTF::PutFooterRow(TColumnsEhList& columns, int footerRow) {
  std::vector<TColor> shading;
  for (int i = 0; i < columns.Count(); ++i)
    shading.push_back(ExportedFooterCell(columns, i, footerRow, false).background);
  PutRowStart(shading);
  TDBGridEhExport::PutFooterRow(columns, footerRow);
  Write("\\pard\\intbl\\row}\r\n");
}

void TDBGridEhExportAsRTF::PutFooterCell(int, int, const QString& text, TAlignment alignment, TColor background,
                                         const TFontEh& font, TColumnEh*) {
  Write("\\pard\\intbl{" + rtfAlignment(alignment) + "\\sb" + Pad().toLatin1() + "\\sa" + Pad().toLatin1());
  PutCellText(font, text, background);
  Write("\\cell}\r\n");
}

// Closes the group the head opened.
void TDBGridEhExportAsRTF::EndOutput() { Write("}"); }

void TDBGridEhExportAsRTF::ResetTables() {
  colors_.clear();
  fonts_.clear();
  colorCache_.clear();
  rights_.clear();
  lastRowStart_.clear();
  rowDefinitionCurrent_ = false;
  haveCellFormat_ = false;
  // Black, white and the button face take colours 0, 1 and 2 in every file; the borders' \brdrcf0
  // relies on black being 0.
  ColorNumber(clBlack);
  ColorNumber(clWhite);
  ColorNumber(clBtnFace);
}

QByteArray TDBGridEhExportAsRTF::Head() {
  // Code page 936 and Chinese font charsets, so the \'hh bytes read as GBK.
  QByteArray head = QByteArray(kRtfHead) + "{\\colortbl";
  // The colour table is rebuilt from the RGB keys in the order ColorIndex added them.
  for (const QString& c : colors_) {
    const int r = c.mid(0, 3).trimmed().toInt(), g = c.mid(3, 3).trimmed().toInt(), b = c.mid(6, 3).trimmed().toInt();
    head += "\\red" + QByteArray::number(r) + "\\green" + QByteArray::number(g) + "\\blue" + QByteArray::number(b) + ";";
  }
  head += "\r\n}\r\n{\\fonttbl";
  for (int i = 0; i < fonts_.size(); ++i)
    head += "\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 " + RtfText(fonts_[i]) + ";";
  head += "\r\n}\r\n";
  return head;
}

bool TDBGridEhExportAsRTF::PredictTables(bool whole) {
  // Without cell or footer events every row of a column is formatted alike: the colours and
  // fonts, in the order the rows will first use them, come from the title row, one data row
  // and the footer rows.
  if (!whole || Grid->UseMultiTitle() || Grid->OnGetCellParams || Grid->OnGetFooterParams) return false;
  TColumnsEhList& cols = Grid->VisibleColumns();
  for (int i = 0; i < cols.Count(); ++i)
    if (cols[i]->OnGetCellParams) return false;
  // The registrations below must run in the order the writers will use them, so the predicted
  // indices match: for each row first the shading colours of its definition, then for each cell
  // the font family, font colour and background.
  auto cell = [&](const TFontEh& font, TColor background) {
    FontNumber(font.Font.family());
    ColorNumber(font.Color);
    ColorNumber(background);
  };
  if ((Grid->Options() & dgTitles) && cols.Count() > 0) {
    for (int i = 0; i < cols.Count(); ++i) ColorNumber(cols[i]->Title()->Color());
    for (int i = 0; i < cols.Count(); ++i) cell(cols[i]->Title()->Font(), cols[i]->Title()->Color());
  }
  // Data colours are registered only when there is at least one row to write.
  if (RowsToWrite(whole) > 0) {
    for (int i = 0; i < cols.Count(); ++i) ColorNumber(cols[i]->Color());
    for (int i = 0; i < cols.Count(); ++i) cell(cols[i]->Font(), cols[i]->Color());
  }
  for (int r = 0; r < Grid->FooterRowCount(); ++r) {
    auto footerOf = [&](int i) { return cols[i]->FooterAt(r); };
    for (int i = 0; i < cols.Count(); ++i)
      ColorNumber(footerOf(i) ? footerOf(i)->Color() : Grid->FooterColor());
    for (int i = 0; i < cols.Count(); ++i)
      cell(footerOf(i) ? footerOf(i)->Font() : Grid->FooterFont(), footerOf(i) ? footerOf(i)->Color() : Grid->FooterColor());
  }
  return true;
}

void TDBGridEhExportAsRTF::WriteRowsToStream(QIODevice& stream, bool whole) {
  if (!Grid || (!whole && Grid->CurrentSelection()->ActiveType() == gstNon)) return;  // not even the header
  ResetTables();
  // A file the head can be written to first: the rows go straight after it when their
  // colours and fonts are known beforehand; should a row use one the head lacks, the file
  // is written again through the cache below.
  auto* file = qobject_cast<QFileDevice*>(&stream);
  auto* wholeFile = dynamic_cast<TWholeFile*>(&stream);
  // The direct path needs a seekable file at its start and predictable tables. When the rows still
  // add a colour or font, the stream is emptied and the body is written again through the cache,
  // with fresh tables.
  if (((file && !file->isSequential()) || wholeFile) && stream.pos() == 0 && PredictTables(whole)) {
    const qsizetype colors = colors_.size(), fonts = fonts_.size();
    Stream = &stream;
    Write(Head());
    Flush();
    TDBGridEhExport::WriteRowsToStream(stream, whole);
    if (colors_.size() == colors && fonts_.size() == fonts) return;
    const bool emptied = stream.seek(0) && (file ? file->resize(0) : wholeFile->truncate(0));
    if (!emptied) throw Exception(QStringLiteral("Stream write error: ") + stream.errorString());
    ResetTables();
  }
  // The body goes to memory first: the colour and font tables are complete only at its end.
  QByteArray body;
  // About 60 bytes a cell: reserved at once, so the body is not copied as it grows.
  if (TDataSet* ds = Grid->DataSet(); ds && ds->Active())
    body.reserve(qsizetype(std::min<int64_t>(int64_t(RowsToWrite(whole) + 4) * (Grid->Columns()->Count() + 1) * 80,
                                             int64_t(1) << 30)));
  {
    QBuffer cache(&body);
    cache.open(QIODevice::WriteOnly);
    // The base writer, pointed at the buffer, fills body; the head is then written to the real
    // stream, and body follows it.
    TDBGridEhExport::WriteRowsToStream(cache, whole);
  }
  Stream = &stream;
  Write(Head());
  Flush();
  // The body goes out as it is, without another copy.
  if (stream.write(body) != body.size()) throw Exception(QStringLiteral("Stream write error: ") + stream.errorString());
}

// ---- XLS ---------------------------------------------------------------------------------

namespace {
void putU16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
}  // namespace

void TDBGridEhExportAsXLS::WriteRowsToStream(QIODevice& stream, bool whole) {
  Row = 0;
  Col = 0;
  rowsExhausted_ = false;
  if (Grid) {
    // Records, footer rows and the title row together are checked against kMaxRows before anything
    // is written: 100 records, 1 footer row and titles make 102.
    int rows = RowsToWrite(whole) + std::max(0, Grid->FooterRowCount()) + ((Grid->Options() & dgTitles) ? 1 : 0);
    if (rows > kMaxRows)
      throw Exception(QStringLiteral("列表共有 %1 行，超过了 XLS 文件最多能容纳的 %2 行，无法导出为 XLS 文件。"
                                     "请改用 CSV 或文本格式导出。")
                          .arg(rows)
                          .arg(kMaxRows));
  }
  TDBGridEhExport::WriteRowsToStream(stream, whole);
}

void TDBGridEhExportAsXLS::BeginOutput() {
  Write(QByteArray(kXlsBof, sizeof kXlsBof));
  // CODEPAGE 936: the label bytes are GBK.
  static const char codepage[] = {0x42, 0x00, 0x02, 0x00, char(0xA8), 0x03};
  Write(QByteArray(codepage, sizeof codepage));
}

void TDBGridEhExportAsXLS::EndOutput() {
  static const char eof[] = {0x0A, 0x00, 0x00, 0x00};
  Write(QByteArray(eof, sizeof eof));
}

void TDBGridEhExportAsXLS::NextCell() {
  // After the last export column the position moves to column 0 of the next row. At the last row
  // rowsExhausted_ is set instead, and the next cell written throws.
  if (Col == Columns.Count() - 1) {
    if (Row == kMaxRows - 1) {
      // Never wrap the row number over the rows already written.
      rowsExhausted_ = true;
      return;
    }
    ++Row;
    Col = 0;
  } else {
    ++Col;
  }
}

bool TDBGridEhExportAsXLS::NeedsCellText(TColumnEh* column) {
  // Numbers are written as numbers: their display text is only made when the column's own
  // cell event may look at it, or the grid shows them as words (a key list, a check box).
  if (column->OnGetCellParams || !column->KeyList.isEmpty() || column->ColumnKind() == ckCheckboxEh) return true;
  // Other columns need text only for a non-null field that is not numeric or is shown as stored;
  // null cells and plain numbers skip it.
  TField* f = column->BoundField();
  return f && !f->IsNull() && (!f->IsNumeric() || f->ShowsAsStored());
}

void TDBGridEhExportAsXLS::WriteCellHeader(uint16_t record, uint16_t length, uint16_t xf) {
  if (rowsExhausted_)
    throw Exception(QStringLiteral("列表超过了 XLS 文件最多能容纳的 %1 行，无法导出为 XLS 文件。请改用 CSV 或文本格式导出。")
                        .arg(kMaxRows));
  // Five little-endian 16-bit words: record type, length, row, column and format index. The length
  // counts what follows the first four bytes: row, column, format index and the record's own data.
  const uint16_t words[5] = {record, length, Row, Col, xf};
  char b[10];
  for (int i = 0; i < 5; ++i) qToLittleEndian(words[i], b + 2 * i);
  Write(QByteArray::fromRawData(b, 10));
}

QByteArray TDBGridEhExportAsXLS::LabelBytes(const QString& text) {
  bool ascii = true;
  for (QChar ch : text)
    if (ch.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  // ASCII text is already its own single-byte form.
  if (ascii) return text.toLatin1();
  // Lists repeat their texts (items, states, names): each is converted once.
  auto it = labelCache_.constFind(text);
  int replaced = 0;
  if (it != labelCache_.constEnd()) {
    // A cache hit adds the text's replaced count again, so the notice counts every written cell;
    // at most 4096 texts are kept.
    ReplacedCharacters += labelReplaced_.value(text);
    return *it;
  }
  QByteArray bytes = EncodeGbk(text, &replaced);
  ReplacedCharacters += replaced;
  if (labelCache_.size() < 4096) {
    labelCache_.insert(text, bytes);
    if (replaced) labelReplaced_.insert(text, replaced);
  }
  return bytes;
}

void TDBGridEhExportAsXLS::WriteLabel(const QString& text) {
  QByteArray bytes = LabelBytes(text);
  // A record holds kMaxRecordData bytes of data, the label's text at most kMaxLabelBytes of
  // them. The spreadsheets read no CONTINUE record after a label, so a longer text is cut at
  // a character boundary and its cell named to the operator (CutCells).
  if (bytes.size() > kMaxLabelBytes) {
    int n = 0;
    while (n < bytes.size()) {
      // A byte of 0x81 or more with another byte after it starts a two-byte character, so the cut
      // never splits one.
      const int len = (uchar(bytes[n]) >= 0x81 && n + 1 < bytes.size()) ? 2 : 1;
      if (n + len > kMaxLabelBytes) break;
      n += len;
    }
    bytes.truncate(n);
    const QString title = Col < Columns.Count() ? Columns[Col]->Title()->Caption() : QString();
    // Rows are numbered from 1 in this list.
    CutCells << QStringLiteral("第%1行“%2”").arg(int(Row) + 1).arg(title);
  }
  // Length 8 + text: row, column, format index, the two-byte text length and the text.
  WriteCellHeader(0x0204, uint16_t(8 + bytes.size()), 0);
  QByteArray b;
  putU16(b, uint16_t(bytes.size()));
  b.append(bytes);
  Write(b);
  NextCell();
}

void TDBGridEhExportAsXLS::WriteNumber(double value) {
  // Length 14: row, column, format index and an 8-byte double.
  WriteCellHeader(0x0203, 14, 0);
  char d[8];
  qToLittleEndian(value, d);
  Write(QByteArray(d, 8));
  NextCell();
}

void TDBGridEhExportAsXLS::WriteInteger(int64_t value) {
  // An integer RK holds 30 bits; anything larger is written as a NUMBER.
  if (value < -536870912 || value > 536870911) {
    WriteNumber(double(value));
    return;
  }
  WriteCellHeader(0x027E, 10, 0);
  // The value is shifted up two bits with bit 1 set to mark an integer: 5 becomes 22, and -1
  // becomes 0xFFFFFFFE.
  const uint32_t rk = uint32_t(int32_t(value) * 4 + 2);
  char d[4];
  qToLittleEndian(rk, d);
  Write(QByteArray(d, 4));
  NextCell();
}

void TDBGridEhExportAsXLS::WriteBlank() {
  // Length 6: row, column and format index only.
  WriteCellHeader(0x0201, 6, 0x17);
  NextCell();
}

void TDBGridEhExportAsXLS::PutTitleRow(TColumnsEhList& columns) {
  for (int i = 0; i < columns.Count(); ++i) WriteLabel(columns[i]->Title()->Caption());
}

void TDBGridEhExportAsXLS::PutDataCell(TColumnEh* column, TColCellParamsEh& params) {
  TField* f = column->BoundField();
  // Check-box and key-list columns go out as their words and a null or unbound cell as a blank.
  // Values stored in a form their type does not read go out as display text, integers and decimals
  // as numbers, and anything else as text.
  if (f && column->ColumnKind() == ckCheckboxEh) {
    // A tick as its word; the grey box of a cell without a value as an empty cell.
    if (params.Text.isEmpty()) WriteBlank();
    else WriteLabel(params.Text);
    return;
  }
  if (f && !column->KeyList.isEmpty()) {
    WriteLabel(params.Text);  // a key shown through its pick-list text
    return;
  }
  if (!f || f->IsNull()) {
    WriteBlank();
    return;
  }
  // A value its type does not read is written as the grid shows it: a text another program
  // kept in an amount column is no number the sheet may count.
  if (f->ShowsAsStored()) {
    WriteLabel(params.Text);
    return;
  }
  switch (f->DataType()) {
    case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
      WriteInteger(f->AsLargeInt());
      break;
    case ftFloat: case ftCurrency: case ftBCD:
      WriteNumber(f->AsFloat());
      break;
    default:
      WriteLabel(params.Text);
  }
}

void TDBGridEhExportAsXLS::PutFooterCell(int colIndex, int footerRow, const QString& text, TAlignment, TColor,
                                         const TFontEh&, TColumnEh* column) {
  TColumnFooterEh* footer = column->FooterAt(footerRow);
  // Sum and count footers that fit are written as numbers from the export's totals, so the sheet
  // can calculate with them; the others are written as text.
  if (footer && (footer->ValueType() == fvtSum || footer->ValueType() == fvtCount) &&
      FooterTotal(footerRow, colIndex).Fits())
    WriteNumber(FooterTotal(footerRow, colIndex).Value().toDouble());
  else if (footer && (footer->ValueType() == fvtSum || footer->ValueType() == fvtCount))
    WriteLabel(FooterOverflowText());
  else
    WriteLabel(text);
}

// ---- entry points ------------------------------------------------------------------------

QString CutCellsNotice(const QStringList& cells) {
  // Names at most 10 cells; with more, it adds the total count.
  constexpr int kNamed = 10;
  QString named = cells.mid(0, kNamed).join(QStringLiteral("、"));
  if (cells.size() > kNamed) named += QStringLiteral(" 等 %1 个单元格").arg(cells.size());
  return QStringLiteral("XLS 文件的一个单元格最多容纳 %1 个字节的文字（%2 个汉字），以下单元格的文字较长，只导出了前面的部分：%3。"
                        "需要完整的文字请改用 CSV、文本、HTML 或 RTF 格式导出。")
      .arg(TDBGridEhExportAsXLS::kMaxLabelBytes)
      .arg(TDBGridEhExportAsXLS::kMaxLabelBytes / 2)
      .arg(named);
}

void ExportGridToFile(const TDBGridEhExportClass& exportClass, TCustomDBGridEh* grid, const QString& fileName,
                      bool whole) {
  std::unique_ptr<TDBGridEhExport> exporter = exportClass();
  exporter->Grid = grid;
  exporter->WriteRowsToFile(fileName, whole);
  // Notices appear only after the file is complete: one for characters GBK could not hold, and one
  // listing the cells XLS cut short.
  if (exporter->ReplacedCharacters > 0) ShowNotice(GbkReplacementNotice(exporter->ReplacedCharacters));
  if (!exporter->CutCells.isEmpty()) ShowNotice(CutCellsNotice(exporter->CutCells));
}

void ExportGridToStream(const TDBGridEhExportClass& exportClass, TCustomDBGridEh* grid, QIODevice& stream,
                        bool whole) {
  // Writing to a stream shows no notices.
  std::unique_ptr<TDBGridEhExport> exporter = exportClass();
  exporter->Grid = grid;
  exporter->WriteRowsToStream(stream, whole);
}
