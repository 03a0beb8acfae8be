/*
 * Turns template objects into records on a built page, and into attributes of the XML template. A
 * view's EmitToPage starts from its Memo text and lets a bound field, the report's OnBeforePrint
 * handler and its script change it. It then writes a type byte, for an add-in the class name, and
 * its record to the stream. The memo version adds highlighting, splitting text across pages and
 * skipping repeated text. PrintingBand holds the band being printed, and both EmitToPage versions
 * read it to place band-aligned objects. Each WriteXmlAttrs leaves its start tag open, and the
 * caller appends the rest of the element.
 */
#include <QRegularExpression>
#include <QBuffer>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/format.h"
#include "report/FR_Class.h"
#include "report/FR_DBSet.h"
#include "report/FR_Intrp.h"
#include "report/FR_Utils.h"

// What objects do while a report is built: running their scripts, taking text from bound fields
// and the before-print event, highlight, writing themselves into built pages; and their
// attributes in the XML template.

TfrPrintingBand*& PrintingBand() {
  // Null whenever no band is being printed; both EmitToPage methods then leave Top and Width as
  // they are.
  static TfrPrintingBand* band = nullptr;
  return band;
}

// When set, the hook runs in place of the interpreter for every view's RunScript, even a view
// whose Script is empty.
std::function<void(TfrView*)>& TfrView::RunScriptHook() {
  static std::function<void(TfrView*)> hook;
  return hook;
}

void TfrView::RunScript() {
  if (RunScriptHook()) {
    RunScriptHook()(this);
    return;
  }
  if (Script.isEmpty()) return;
  QStringList coded;
  // Every compile error is collected, but only the first is raised, and nothing runs when any is
  // found.
  const QStringList errors = ReportInterpreter().CompileToRun(Script, coded);
  if (!errors.isEmpty()) throw EParserError(errors.first());
  ReportInterpreter().RunScript(coded);
}

bool TfrView::FillFromBinding() {
  // False means there is no usable binding, so callers keep the text already copied from Memo.
  if (!BoundDataSet || BoundField.isEmpty()) return false;
  TField* f = BoundDataSet->FindField(BoundField);
  if (!f) return false;
  if (Typ == gtMemo && f->DataType() == ftMemo) {
    // A memo field holds text: it is printed as the text it is, line by line.
    EvaluatedMemo.clear();
    if (!f->IsNull()) EvaluatedMemo = SplitLines(f->AsString());
    return true;
  }
  // Any other field, or a memo object bound to a field that is not a memo, goes through the blob
  // path; a null field passes empty bytes and the null flag to FillFromBlob.
  QByteArray bytes;
  if (!f->IsNull()) {
    QBuffer b(&bytes);
    b.open(QIODevice::ReadWrite);
    BlobToTarget(f, &b);
  }
  FillFromBlob(bytes, f->IsNull());
  return true;
}

void TfrView::EmitToPage(QIODevice& s) {
  AlignInBand(Canvas);
  // Each emit starts again from the template's text, so an earlier record's result never carries
  // into this one; the binding, the handler and the script may then replace it.
  EvaluatedMemo = Memo;
  FillFromBinding();
  if (TfrReport* r = CurrentReport(); r && r->OnBeforePrint) r->OnBeforePrint(EvaluatedMemo, this);
  RunScript();
  // An object hidden by its handler or script writes nothing to the page.
  if (!Visible) return;
  // Bracket expressions in Tag are expanded only for the record written, and Tag is put back
  // afterwards, so the template keeps its expression.
  const QString savedTag = Tag;
  if (Tag.contains(QLatin1Char('['))) ExpandBracketBlocks(Tag, this, TfrDisplayFormat{Format, FormatStr}, false);
  if (const TfrPrintingBand* band = PrintingBand()) {
    // Alignment 5 puts the object's bottom on the band's bottom: a band at top 100 with height 50
    // and an object of height 20 gives Top 130. Alignment 6 moves the object to the band's top,
    // and 4 in a cross band takes the column width.
    if (BandAlign == 5) Top = band->rect.top() + band->rect.height() - Height;
    else if (BandAlign == 6) Top = band->rect.top();
    else if (BandAlign == 4 && band->cross) Width = band->crossColumnWidth;
  }
  frs::WriteU8(s, Typ);
  if (Typ == gtAddIn) WriteCountedString(s, ClassName());
  StoreRecord(s);
  Tag = savedTag;
}

// ---- text object
void TfrMemoView::prepareText(bool runScript, bool expand) {
  // runScript is false for callers that have already run the script, as the memo EmitToPage does.
  if (runScript) RunScript();
  EvaluatedMemo = Memo;
  const bool fromField = FillFromBinding();
  TfrReport* r = CurrentReport();
  if (r && r->OnBeforePrint) {
    const QStringList before = EvaluatedMemo;
    r->OnBeforePrint(EvaluatedMemo, this);
    // A handler that changes the text, or a bound field, gives final text, so its brackets are not
    // expanded; only Memo text that stays unchanged is expanded.
    if (EvaluatedMemo != before || fromField) return;   // the handler (or the field) gave the text
  } else if (fromField) {
    return;
  }
  if (expand) ExpandMemo();
}

void TfrMemoView::ApplyHighlight() {
  // Cleared first so that RestoreHighlight does nothing when the condition is empty, false or
  // failing.
  highlighted_ = false;
  if (HighlightCondition.trimmed().isEmpty()) return;
  bool on = false;
  try {
    // The condition is coded once and kept in HighlightCoded; later calls evaluate the kept form.
    if (HighlightCoded.isEmpty()) HighlightCoded = ReportParser().ToCodedForm(HighlightCondition);
    const Variant v = ReportParser().EvaluateCoded(HighlightCoded);
    // A boolean is used as it is, and a number is on when it is not zero. Anything else is on when
    // it is not null, not empty and not the text 0.
    if (v.type() == Variant::Bool) on = v.toBool();
    else if (v.isNumeric()) on = Variant::compare(v, Variant(0)) != 0;
    else on = !v.isNullOrEmpty() && v.toString() != QLatin1String("0");
  } catch (const Exception&) {
    on = false;   // a failing condition leaves the object unhighlighted
  }
  if (!on) return;
  // Font and fill are saved only when the highlight applies; RestoreHighlight puts them back after
  // the record is written.
  savedFont_ = Font;
  savedFill_ = FillColor;
  Font.setStyle(FontStyleFromStored(uint8_t(HighlightStyle)));
  Font.setColor(HighlightColor);
  FillColor = HighlightFill;
  highlighted_ = true;
}

void TfrMemoView::RestoreHighlight() {
  // Only undoes an ApplyHighlight that took effect, so a second call does nothing.
  if (!highlighted_) return;
  Font = savedFont_;
  FillColor = savedFill_;
  highlighted_ = false;
}

void TfrMemoView::EmitToPage(QIODevice& s) {
  AlignInBand(&MeasureCanvas());
  ClipToBottom = true;
  // DrawMode 0 is a fresh emit: the script runs once here and prepareText is told not to run it
  // again. Other modes reuse the text left by an earlier pass.
  if (DrawMode == 0) RunScript();
  if (DrawMode == 0) prepareText(false, true);
  if (!Visible) {
    // The mode is reset even for a hidden object, so the next emit starts fresh.
    DrawMode = 0;
    return;
  }
  ApplyHighlight();
  QStringList full;
  if (DrawMode == 2) {
    // The continuation of a split: only the lines that fit the object's height are written.
    full = EvaluatedMemo;
    TCanvas* saved = Canvas;
    Canvas = &MeasureCanvas();
    ScaleForDraw();
    ShowMemo();
    RestoreScale();
    Canvas = saved;
    EvaluatedMemo = full.mid(0, PrintedLineCount);
    bool hasMark = false;
    // A paragraph mark is added only when none of the written lines already holds one.
    for (const QString& l : EvaluatedMemo) hasMark |= l.contains(kParagraphMark);
    if (!hasMark) EvaluatedMemo.append(QString(kParagraphMark));
  }
  const QString savedTag = Tag;
  // Memo objects expand Tag with no display format, unlike plain views.
  if (Tag.contains(QLatin1Char('['))) ExpandBracketBlocks(Tag, this, TfrDisplayFormat{0, QString()}, false);
  const uint8_t savedAlign = BandAlign;
  const int savedTop = Top, savedWidth = Width;
  if (const TfrPrintingBand* band = PrintingBand()) {
    // Unlike plain views, a memo does not act on alignment 5 here. Both 4 and 5 are written as 0,
    // and BandAlign, Top and Width are all restored once the record is written.
    if (BandAlign == 6) Top = band->rect.top();
    else if (BandAlign == 4 && band->cross) Width = band->crossColumnWidth;
  }
  if (BandAlign == 4) BandAlign = 0;
  if (BandAlign == 5) BandAlign = 0;
  const QString text = EvaluatedMemo.join(QLatin1Char('\n'));
  // With repeats suppressed, a text equal to the last one written gives no record; LastPrintedText
  // changes only when a record is written.
  if (!((Flags & flSuppressRepeated) && text == LastPrintedText)) {
    frs::WriteU8(s, Typ);
    if (Typ == gtAddIn) WriteCountedString(s, ClassName());
    StoreRecord(s);
    LastPrintedText = text;
  }
  // The remainder is cut from the full text saved before the split, after the record is written.
  if (DrawMode == 2) EvaluatedMemo = full.mid(PrintedLineCount);
  RestoreHighlight();
  Tag = savedTag;
  BandAlign = savedAlign;
  Top = savedTop;
  Width = savedWidth;
  DrawMode = 0;
}

// ---- XML attributes
namespace {
// The value is written as given; callers escape texts with XmlEscape where they need it.
void attr(QString& out, const QString& name, const QString& value) {
  out += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}
void attr(QString& out, const QString& name, long long value) { attr(out, name, QString::number(value)); }

// The start of a view's element: its name and its bounds.
void openViewElement(QString& out, const QString& element, const TfrView& view) {
  // The start tag is left open: callers append more attributes and the writer closes the element.
  out += QLatin1Char('<') + element + QLatin1Char(' ');
  out += QStringLiteral("Name=\"") + XmlEscape(view.Name) + QLatin1Char('"');
  attr(out, "Left", view.Left);
  attr(out, "Top", view.Top);
  attr(out, "Width", view.Width);
  attr(out, "Height", view.Height);
}
}  // namespace

void TfrView::WriteXmlAttrs(QString& out) {
  openViewElement(out, ClassName(), *this);
  attr(out, "Color", FillColor);
  if (!Visible) attr(out, "Visible", "False");
  // Frame bits are renumbered for the XML template: stored bit 4 becomes 1, 1 becomes 2, 8 becomes
  // 4 and 2 becomes 8, so FrameTyp 5 gives 3.
  const int typ = ((FrameTyp & 4) ? 1 : 0) | ((FrameTyp & 1) ? 2 : 0) | ((FrameTyp & 8) ? 4 : 0) | ((FrameTyp & 2) ? 8 : 0);
  attr(out, "Frame.Typ", typ);
  attr(out, "Frame.Width", FloatToStr(FrameWidth));
  attr(out, "Frame.Color", FrameColor);
  attr(out, "Frame.Style", FrameStyle);
  attr(out, "GapX", GapX);
  attr(out, "GapY", GapY);
  attr(out, "TagStr", XmlEscape(Tag));
  attr(out, "Memo.text", XmlEscape(Memo.join("\r\n")));
  // Alignment 7 is written as 4 and 6 as 0; other values pass through.
  attr(out, "Align", BandAlign == 7 ? 4 : BandAlign == 6 ? 0 : BandAlign);
  // Each of the three event attributes gets the same routine name, the object's name followed by
  // OnBeforePrint.
  if (!Script.isEmpty())
    for (const char* ev : {"OnBeforePrint", "OnClick", "OnActivate"}) attr(out, ev, Name + "OnBeforePrint");
  // Any of the four low restriction bits gives 1, and bits 16, 32 and 64 give 2, 4 and 8;
  // Restrictions 3 gives 1 and 48 gives 6.
  const int r = ((Restrictions & 15) ? 1 : 0) | ((Restrictions & 16) ? 2 : 0) | ((Restrictions & 32) ? 4 : 0) |
                ((Restrictions & 64) ? 8 : 0);
  attr(out, "Restrictions", r);
}

void TfrMemoView::WriteXmlAttrs(QString& out) {
  TfrView::WriteXmlAttrs(out);
  if (Flags & flStretched) attr(out, "StretchMode", "smMaxHeight");
  // Word wrap is written only when off; the other flags are written only when on.
  if (!(Flags & flWordWrap)) attr(out, "WordWrap", "False");
  if (Flags & flAutoSize) attr(out, "AutoWidth", "True");
  if (Flags & flTextOnly) attr(out, "AllowExpressions", "False");
  if (Flags & flSuppressRepeated) attr(out, "SuppressRepeated", "True");
  if (Flags & flHideZeros) attr(out, "HideZeros", "True");
  if (Flags & flUnderlines) attr(out, "Underlines", "True");
  if (Flags & flRTLReading) attr(out, "RTLReading", "True");
  attr(out, "Font.Name", XmlEscape(Font.name()));
  attr(out, "Font.Height", Font.height());
  attr(out, "Font.Color", Font.color());
  // Only the four low style bits are written.
  attr(out, "Font.Style", Font.style() & 15);
  attr(out, "Highlight.Condition", XmlEscape(HighlightCondition));
  attr(out, "Highlight.Font.Style", HighlightStyle);
  attr(out, "Highlight.Font.Color", HighlightColor);
  attr(out, "Highlight.Color", HighlightFill);
  attr(out, "LineSpacing", LineSpacing);
  attr(out, "CharSpacing", CharSpacing);
  attr(out, "HAlign", Alignment & 3);
  // frtaMiddle is tested before frtaDown, so a value with both bits gives 1.
  attr(out, "VAlign", (Alignment & frtaMiddle) ? 1 : (Alignment & frtaDown) ? 2 : 0);
  if (Alignment & frtaVertical) attr(out, "Rotation", "90");
}

void TfrBandView::WriteXmlAttrs(QString& out) {
  static const char* const elements[] = {
      "TfrReportTitle", "TfrReportSummary", "TfrPageHeader", "TfrPageFooter", "TfrHeader", "TfrMasterData",
      "TfrFooter", "TfrHeader", "TfrDetailData", "TfrFooter", "TfrHeader", "TfrSubDetailData", "TfrFooter",
      nullptr, "TfrColumnHeader", "TfrColumnFooter", "TfrGroupHeader", "TfrGroupFooter", nullptr, nullptr,
      nullptr, "TfrChild", nullptr};
  const int k = BandKind();
  // Kinds 13, 18 to 20, 22 and any above 22 have no element. An empty out tells WriteXmlTemplate
  // to write the band under the engine's own class name.
  if (k > 22 || !elements[k]) return;   // left out of the XML template whole
  openViewElement(out, QString::fromLatin1(elements[k]), *this);
  attr(out, "Columns", Columns);
  attr(out, "ColumnWidth", ColumnWidth);
  attr(out, "ColumnGap", ColumnGap);
  if (!Visible) attr(out, "Visible", "False");
  if (Flags & 1) attr(out, "Stretched", "True");
  if (Flags & 2) attr(out, "StartNewPage", "True");
  if (Flags & 4) attr(out, "PrintIfDetailEmpty", "True");
  if (Flags & 8) attr(out, "AllowSplit", "True");
  if (!(Flags & 16)) attr(out, "PrintOnFirstPage", "False");
  if (!(Flags & 32)) attr(out, "PrintOnLastPage", "False");
  if (Flags & 64) attr(out, "ReprintOnNewPage", "True");
  if (Flags & 128) attr(out, "PrintChildIfInvisible", "True");
  if (!Script.isEmpty()) attr(out, "OnBeforePrint", Name + "OnBeforePrint");
  // Kinds 5, 8 and 11, the data bands of the table, write FormatStr as their data set; kind 16,
  // the group header, writes it as the condition.
  if (k == 5 || k == 8 || k == 11) attr(out, "DataSet", XmlEscape(FormatStr));
  if (k == 16) attr(out, "Condition", XmlEscape(FormatStr));
}

void TfrSubReportView::WriteXmlAttrs(QString& out) {
  TfrView::WriteXmlAttrs(out);
  // SubPage counts from 0 while page elements are named from Page1, so SubPage 0 gives Page1.
  attr(out, "Page", "Page" + QString::number(SubPage + 1));
}

void TfrPictureView::WriteXmlAttrs(QString& out) {
  TfrView::WriteXmlAttrs(out);
  if (!Picture.isEmpty()) attr(out, "Picture.Propdata", StreamToHex(Picture.streamForm()));
  if (!Memo.isEmpty()) {
    TfrDBDataSet* src = nullptr;
    QString field;
    QObject* owner = CurrentReport() ? CurrentReport()->Dictionary.Owner : nullptr;
    // The first Memo line names a data source and field, looked up among the components of the
    // dictionary's owner. DataSet is the parent's object name, a dot and the source's name;
    // nothing is written when either part is not found.
    FindComponentAndField(owner, Memo[0], src, field);
    if (src && !field.isEmpty()) {
      attr(out, "DataSet", (src->parent() ? src->parent()->objectName() : QString()) + "." + src->objectName());
      attr(out, "DataField", XmlEscape(field));
    }
  }
  // Bit 1 of Flags is written as Stretched only when off, for pictures and lines alike.
  if (!(Flags & 1)) attr(out, "Stretched", "False");
  if (Flags & flPictCenter) attr(out, "Center", "True");
  if (!(Flags & flPictRatio)) attr(out, "KeepAspectRatio", "False");
}

void TfrLineView::WriteXmlAttrs(QString& out) {
  TfrView::WriteXmlAttrs(out);
  if (!(Flags & 1)) attr(out, "Stretched", "False");
}
