/*
 * Keeps the built report as a list of entries, each holding one page's paper settings and a byte
 * stream of object records. Objects are appended to the stream while a page is formed. A page's
 * stream is turned into a TfrPage only when it is drawn, searched or hit-tested, and that page
 * stays cached until the stream changes. PageToObjects writes an edited cached page back into its
 * stream. SaveToFile and LoadFromFile move the whole list to and from a file: a printer name, a
 * header for each page, then its raw stream. StreamVersion is a shared global that ObjectsToPage
 * saves and restores around its reading.
 */
#include "report/FR_Built.h"

#include <QBuffer>
#include <QPainter>

#include "platform/canvas.h"
#include "report/FR_Class.h"
#include "report/FR_FileStream.h"

// Parented to the report through QObject, so Qt deletes the page list together with the report.
TfrEMFPages::TfrEMFPages(TfrReport* report) : QObject(report), report_(report) {
  setObjectName(QStringLiteral("EMFPages"));
}

TfrEMFPages::~TfrEMFPages() = default;

void TfrEMFPages::Clear() { entries_.clear(); }

// Prefers the pixel size the printer reported for this paper, and converts the stored tenths of a
// millimetre only when the metrics give none.
static int pageWidthPixels(const TfrEMFPages::Entry& e) {
  if (e.Metrics.PageWidth > 0) return e.Metrics.PageWidth;
  return TenthsMmToPixels(e.pgWidth);
}
static int pageHeightPixels(const TfrEMFPages::Entry& e) {
  if (e.Metrics.PageHeight > 0) return e.Metrics.PageHeight;
  return TenthsMmToPixels(e.pgHeight);
}

// The paper as oriented, and the page metrics the printer gives for it.
static void fillPaper(TfrEMFPages::Entry& e) {
  TfrPrinter& p = ReportPrinter();
  // The paper is set before FillPageMetrics so that the metrics describe this entry's paper and
  // not whatever was selected before.
  p.SetPaper(e.pgSize, e.pgWidth, e.pgHeight, e.pgBin, e.pgOr, false);
  p.FillPageMetrics(e.Metrics);
  // The printer may know the paper by its code only; keep what the page asked for otherwise.
  if (e.pgSize != 256 && FindPaper(e.pgSize)) {
    e.pgWidth = p.PaperWidth;
    e.pgHeight = p.PaperHeight;
  }
}

// Returns the page's UseMargins. An index at or past Count() appends, and a negative one inserts
// at the front: with 3 entries, index 5 becomes position 3 and index -2 becomes position 0.
bool TfrEMFPages::InsertPage(int index, TfrPage* t) {
  auto e = std::make_unique<Entry>();
  e->pgSize = uint16_t(t->pgSize);
  e->pgOr = t->pgOr;
  // The template page keeps its paper in portrait form; the entry keeps it as oriented.
  e->pgWidth = t->pgOr == 1 ? t->pgHeight : t->pgWidth;
  e->pgHeight = t->pgOr == 1 ? t->pgWidth : t->pgHeight;
  e->pgBin = t->pgBin;
  e->UseMargins = t->UseMargins;
  e->LeftMargin = t->LeftMargin;
  e->TopMargin = t->TopMargin;
  e->RightMargin = t->RightMargin;
  e->BottomMargin = t->BottomMargin;
  fillPaper(*e);
  // Objects are appended one by one while the page is formed; room for a full page up front.
  e->Stream.reserve(16384);
  // The first stream byte is the record version, which ObjectsToPage reads back before the first
  // object.
  e->Stream.append(char(25));
  const bool use = e->UseMargins;
  if (index >= Count()) entries_.push_back(std::move(e));
  else entries_.insert(entries_.begin() + std::max(0, index), std::move(e));
  return use;
}

// OnBeginPage fires on the owning report, and also on the current report when that is a different
// one, each with its own PageNo.
void TfrEMFPages::AddPage(TfrPage* templatePage) {
  InsertPage(Count(), templatePage);
  TfrReport* outer = report_;
  if (outer && outer->OnBeginPage) outer->OnBeginPage(outer->PageNo);
  TfrReport* cur = CurrentReport();
  if (cur && cur != outer && cur->OnBeginPage) cur->OnBeginPage(cur->PageNo);
}

// Indices out of range are ignored.
void TfrEMFPages::DeletePage(int index) {
  if (index < 0 || index >= Count()) return;
  entries_.erase(entries_.begin() + index);
}

void TfrEMFPages::AppendToStream(int index, const QByteArray& bytes) {
  if (index < 0 || index >= Count()) return;
  Entry& e = EntryAt(index);
  e.Stream.append(bytes);
  e.Page.reset();   // objects read earlier no longer match the stream
}

// Builds the page once and caches it in the entry; later calls return the cached page until
// AppendToStream or Draw drops it.
TfrPage* TfrEMFPages::ObjectsToPage(int index) {
  Entry& e = EntryAt(index);
  if (e.Page) return e.Page.get();
  auto page = std::make_unique<TfrPage>();
  page->pgSize = e.pgSize;
  page->pgOr = e.pgOr;
  // The entry holds the paper as oriented and the page wants it in portrait form, so a landscape
  // page (pgOr 1) swaps the two sides back, undoing InsertPage.
  page->pgWidth = e.pgOr == 1 ? e.pgHeight : e.pgWidth;
  page->pgHeight = e.pgOr == 1 ? e.pgWidth : e.pgHeight;
  page->pgBin = e.pgBin;
  page->UseMargins = e.UseMargins;
  page->LeftMargin = e.LeftMargin;
  page->TopMargin = e.TopMargin;
  page->RightMargin = e.RightMargin;
  page->BottomMargin = e.BottomMargin;
  QBuffer b(&e.Stream);
  b.open(QIODevice::ReadOnly);
  const int savedVersion = StreamVersion();
  // An empty stream has no version byte and is read as version 25.
  StreamVersion() = b.atEnd() ? 25 : frs::ReadU8(b);
  try {
    while (!b.atEnd()) {
      const int type = frs::ReadU8(b);
      // Only add-in objects carry a class name after their type byte, which the factory needs to
      // pick the class.
      const QString cls = type == gtAddIn ? ReadStreamString(b) : QString();
      TfrView* v = CreateViewByType(type, cls);
      if (!v) throw EReadError(QStringLiteral("报表页中有未知的对象类型 %1").arg(type));
      // Owned until added, so a throw from LoadRecord frees the view. On a throw the cache is left
      // unset and the next call parses the stream again.
      std::unique_ptr<TfrView> owned(v);
      v->StreamMode = 1;
      v->LoadRecord(b);
      v->EvaluatedMemo = v->Memo;
      page->Add(owned.release());
    }
  } catch (...) {
    StreamVersion() = savedVersion;
    throw;
  }
  StreamVersion() = savedVersion;
  e.Page = std::move(page);
  return e.Page.get();
}

// Only a cached page is written back; without one the stream is already current. The version is
// set to 25 to match the leading byte written below.
void TfrEMFPages::PageToObjects(int index) {
  Entry& e = EntryAt(index);
  if (!e.Page) return;
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  StreamVersion() = 25;
  frs::WriteU8(b, 25);
  for (auto& v : e.Page->Objects) {
    v->StreamMode = 1;
    v->EvaluatedMemo = v->Memo;
    frs::WriteU8(b, v->Typ);
    if (v->Typ == gtAddIn) WriteCountedString(b, v->ClassName());
    v->StoreRecord(b);
  }
  e.Stream = bytes;
}

void TfrEMFPages::Draw(int index, TCanvas* canvas, const QRect& rect) {
  if (index < 0 || index >= Count()) return;
  Entry& e = EntryAt(index);
  const bool savedBuild = BuildMode();
  // The flag is set before the visibility check, so both returns restore it.
  BuildMode() = true;
  if (!e.Visible) {
    e.Page.reset();
    BuildMode() = savedBuild;
    return;
  }
  TfrPage* page = ObjectsToPage(index);
  TfrPage* savedPage = CurrentPage();
  CurrentPage() = page;
  // Scales the page's pixel size to the target rectangle: a page 758 pixels wide drawn into 379
  // pixels gives ScaleX 0.5. The max(1, …) guards against a zero size.
  const double sx = double(rect.width()) / std::max(1, pageWidthPixels(e));
  const double sy = double(rect.height()) / std::max(1, pageHeightPixels(e));
  const bool printing = canvas->painter() && canvas->painter()->device() &&
                        canvas->painter()->device()->devType() == QInternal::Printer;
  for (auto& v : page->Objects) {
    // Band objects frame the layout and are not painted on a built page.
    if (v->Typ == gtBand) continue;
    v->ScaleX = sx;
    v->ScaleY = sy;
    v->PaperScaleX = e.pgWidth / 254.0 / std::max(1, pageWidthPixels(e));
    v->PaperScaleY = e.pgHeight / 254.0 / std::max(1, pageHeightPixels(e));
    v->OffsetX = rect.left();
    v->OffsetY = rect.top();
    v->IsPrinting = printing;
    v->Paint(canvas);
  }
  CurrentPage() = savedPage;
  BuildMode() = savedBuild;
}

// Returns one string per memo object, in object order, with paragraph marks removed and lines
// joined by '\n'.
QStringList TfrEMFPages::PageTexts(int index) {
  QStringList texts;
  TfrPage* page = ObjectsToPage(index);
  for (auto& v : page->Objects)
    if (v->Typ == gtMemo) {
      QStringList lines = v->Memo;
      for (QString& l : lines) l.remove(kParagraphMark);
      texts << lines.join(QLatin1Char('\n'));
    }
  return texts;
}

TfrView* TfrEMFPages::ObjectAt(int index, const QPoint& point) {
  TfrPage* page = ObjectsToPage(index);
  // Searched from last to first, so the object painted on top wins. The rectangle grows by one
  // pixel to take in its right and bottom edges: Left 10 and Width 20 cover x from 10 to 30.
  for (auto it = page->Objects.rbegin(); it != page->Objects.rend(); ++it) {
    TfrView* v = it->get();
    if (QRect(v->Left, v->Top, v->Width + 1, v->Height + 1).contains(point)) return v;
  }
  return nullptr;
}

// ---- the built-report file

void TfrEMFPages::SaveToFile(QIODevice& s) {
  // File layout: version byte, compression byte, printer name, page count, then for each page its
  // end offset, paper header and raw stream, and finally the generator version.
  StreamVersion() = 25;
  frs::WriteU8(s, 25);
  frs::WriteU8(s, 0);   // not compressed
  WriteCountedString(s, ReportPrinter().SelectedName());
  frs::WriteI32(s, Count());
  for (int i = 0; i < Count(); ++i) {
    Entry& e = EntryAt(i);
    // Edits made to a cached page are written into its stream before the stream is saved.
    if (e.Page) PageToObjects(i);
    const qint64 at = s.pos();
    // A placeholder for the page's end offset; once the stream is written, the code seeks back,
    // fills in the real end and returns to the end.
    frs::WriteI32(s, int32_t(at));
    frs::WriteU16(s, e.pgSize);
    WriteLength(s, e.pgWidth);
    WriteLength(s, e.pgHeight);
    frs::WriteU8(s, e.pgOr);
    frs::WriteI32(s, e.pgBin);
    frs::WriteU8(s, e.UseMargins ? 1 : 0);
    WriteLength(s, e.LeftMargin);
    WriteLength(s, e.TopMargin);
    WriteLength(s, e.RightMargin);
    WriteLength(s, e.BottomMargin);
    frs::WriteRaw(s, e.Stream);
    const qint64 end = s.pos();
    frs::SeekTo(s, at);
    frs::WriteI32(s, int32_t(end));
    frs::SeekTo(s, end);
  }
  frs::WriteU8(s, report_ ? report_->GeneratorVersion : 88);
}

void TfrEMFPages::LoadFromFile(QIODevice& s) {
  Clear();
  int version = frs::ReadU8(s);
  // A first byte outside 24 to 31 means the file has no version byte, so reading restarts at
  // offset 0 and the records are read as version 22.
  if (version < 24 || version > 31) {
    version = 0;
    frs::SeekTo(s, 0);
  }
  const int compressed = frs::ReadU8(s);
  if (compressed != 0 && compressed != 1 && compressed != 255)
    throw EReadError(QStringLiteral("不支持这种旧格式的报表文件（整页图片）"));
  StreamVersion() = version >= 23 ? version : 22;
  const QString printer = ReadStreamString(s);
  if (report_) report_->SelectPrinterByName(printer);
  const int count = frs::ReadI32(s);
  // A page needs at least one byte, so a count larger than the bytes left cannot be right and is
  // refused before any loop.
  if (count < 0 || count > s.size() - s.pos()) throw EReadError(QStringLiteral("报表文件的页数 %1 无效").arg(count));
  for (int i = 0; i < count; ++i) {
    auto e = std::make_unique<Entry>();
    // Each page starts with the absolute offset where it ends, so its stream is everything from
    // the end of the header up to that offset.
    const qint64 end = frs::ReadI32(s);
    e->pgSize = frs::ReadU16(s);
    e->pgWidth = StoredLength(frs::ReadI32(s), "PaperWidth");
    e->pgHeight = StoredLength(frs::ReadI32(s), "PaperHeight");
    e->pgOr = frs::ReadU8(s);
    // Records up to version 23 carry no bin or margins; the bin becomes -1 and the margins keep
    // their defaults.
    e->pgBin = version > 23 ? frs::ReadI32(s) : -1;
    e->UseMargins = frs::ReadU8(s) != 0;
    if (version > 23) {
      e->LeftMargin = StoredLength(frs::ReadI32(s), "LeftMargin");
      e->TopMargin = StoredLength(frs::ReadI32(s), "TopMargin");
      e->RightMargin = StoredLength(frs::ReadI32(s), "RightMargin");
      e->BottomMargin = StoredLength(frs::ReadI32(s), "BottomMargin");
    }
    if (end < s.pos() || end > s.size()) throw EReadError(QStringLiteral("报表文件的第 %1 页已损坏").arg(i + 1));
    e->Stream = frs::ReadRaw(s, end - s.pos());
    fillPaper(*e);
    entries_.push_back(std::move(e));
  }
  // The generator version is optional at the end of the file.
  if (!s.atEnd() && report_) report_->GeneratorVersion = frs::ReadU8(s);
  // Every page is read through once now: a page whose objects are damaged refuses the file here,
  // instead of failing later wherever the page is drawn, searched, printed or edited.
  for (int i = 0; i < Count(); ++i) {
    try {
      ObjectsToPage(i);
    } catch (const Exception& e) {
      throw EReadError(QStringLiteral("报表文件的第 %1 页已损坏：%2").arg(i + 1).arg(e.message()));
    }
    // The parsed page is dropped after the check, so loading keeps only the streams.
    entries_[size_t(i)]->Page.reset();
  }
}
