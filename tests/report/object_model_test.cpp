// The template object model: the factory, defaults, the property protocol and the object records.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include "report/FR_Class.h"

namespace {
// Writes one view into a fresh in-memory buffer and returns the bytes. StreamVersion is global, so
// it is set to 25 before every store. Mode 0 gives the template record and mode 1 the shorter
// built-page record.
QByteArray storeRecord(TfrView* v, int mode = 0) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  StreamVersion() = 25;
  v->StreamMode = uint8_t(mode);
  v->StoreRecord(b);
  return b.data();
}
template <typename T>
std::unique_ptr<T> loadRecord(const QByteArray& bytes, int version = 25, int mode = 0) {
  auto v = std::make_unique<T>();
  QBuffer b;
  b.setData(bytes);
  b.open(QIODevice::ReadOnly);
  StreamVersion() = version;
  v->StreamMode = uint8_t(mode);
  v->LoadRecord(b);
  EXPECT_EQ(b.pos(), b.size()) << "record not read to its end";
  StreamVersion() = 25;
  return v;
}
// Offset of the frame-width field in a record whose name has `nameBytes` bytes.
int frameWidthOffset(int nameBytes) { return 2 + nameBytes + 1 + 2 + 16 + 2 + 2; }
// Reads a little-endian 32-bit field at a byte offset. With the one-letter name L used below,
// frameWidthOffset(1) is 2 + 1 + 1 + 2 + 16 + 2 + 2 = 26.
int32_t int32At(const QByteArray& b, int off) { return qFromLittleEndian<int32_t>(b.constData() + off); }

// A minimal view with its own class name and an empty Paint, registered under that name so
// CreateViewByType can build it for type 10.
struct Box : TfrView {
  QString ClassName() const override { return "TfrTestBox"; }
  void Paint(TCanvas*) override {}
};
}  // namespace

// Types 0 to 4 each yield a view whose type, base name, flags, frame type and fill match the
// table. Each creation takes the current ObjectIDCounter as its ObjectID and advances the counter
// by exactly one, so the counter is read just before each call.
TEST(ReportObjectModel, FactoryMakesEachKindWithItsDefaults) {
  struct Case {
    int type;
    const char* base;
    uint16_t flags;
    uint16_t frameTyp;
    TColor fill;
  };
  const Case cases[] = {
      {0, "Memo", 3, 0, kNoFill}, {1, "Picture", 5, 0, kNoFill}, {2, "Band", 48, 0, kNoFill},
      {3, "SubReport", 1, 0, kNoFill}, {4, "Line", 1, 4, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    const uint32_t id = ObjectIDCounter();
    std::unique_ptr<TfrView> v(CreateViewByType(c.type));
    ASSERT_TRUE(v) << c.type;
    EXPECT_EQ(v->Typ, c.type);
    EXPECT_EQ(v->BaseName, c.base);
    EXPECT_EQ(v->Flags, c.flags) << c.base;
    EXPECT_EQ(v->FrameTyp, c.frameTyp) << c.base;
    EXPECT_EQ(v->FillColor, c.fill) << c.base;
    EXPECT_EQ(v->ObjectID, id);
    EXPECT_EQ(ObjectIDCounter(), id + 1);
    EXPECT_EQ(v->GapX, 2);
    EXPECT_EQ(v->GapY, 1);
    EXPECT_TRUE(v->Visible);
  }
  // Unknown type numbers give null rather than an exception; 10 is not in this list, because the
  // next test uses it with a class name.
  for (int bad : {5, 9, 11, 255}) EXPECT_EQ(CreateViewByType(bad), nullptr) << bad;

  // Defaults that the memo and band constructors set themselves; OnFirstPage and OnLastPage are
  // read by name through the property protocol.
  TfrMemoView m;
  EXPECT_EQ(m.Format, (2u << 8) | '.');
  EXPECT_EQ(m.Font.name(), "Arial");
  EXPECT_EQ(m.Font.size(), 10);
  EXPECT_EQ(m.LineSpacing, 2);
  EXPECT_EQ(m.HighlightStyle, 2);
  EXPECT_EQ(m.HighlightFill, 0xFFFFFF);
  TfrBandView b;
  EXPECT_EQ(b.Format, 0u);
  EXPECT_EQ(b.Columns, 1);
  EXPECT_EQ(b.ColumnWidth, 200);
  EXPECT_EQ(b.ColumnGap, 20);
  EXPECT_TRUE(b.PropRead("OnFirstPage").toBool());
  EXPECT_TRUE(b.PropRead("OnLastPage").toBool());
  TfrPictureView p;
  EXPECT_EQ(ReportConstants().ValueOf("btJPG").toInt(), 1);
  EXPECT_EQ(ReportConstants().ValueOf("btWMF").toInt(), 3);
}

// A type-10 request for an unregistered class throws EClassNotFound and sets the global ErrorFlag.
// The message grows with each miss, so the second exception names both classes, each followed by a
// carriage return. Error state is global, so it is cleared before and after.
TEST(ReportObjectModel, UnknownAddInClassListsEveryMissingName) {
  ErrorFlag() = false;
  ErrorText().clear();
  EXPECT_THROW(CreateViewByType(10, "TfrMissingA"), EClassNotFound);
  try {
    CreateViewByType(10, "TfrMissingB");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.message(), "TfrMissingA\rTfrMissingB\r");
  }
  EXPECT_TRUE(ErrorFlag());
  RegisterAddInObject("TfrTestBox", [] { return new Box; });
  std::unique_ptr<TfrView> v(CreateViewByType(10, "TfrTestBox"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Typ, 10);
  EXPECT_THROW(CreateViewByType(10, "tfrtestbox"), EClassNotFound);   // class names are exact
  UnregisterAddInObject("TfrTestBox");
  ErrorFlag() = false;
  ErrorText().clear();
}

// Property names match in any case. Writing Memo splits the text at CRLF and at a lone LF, and
// reading it joins the lines with CRLF. DataField reads the first memo line, and writing DataField
// replaces the whole memo with that one line.
TEST(ReportObjectModel, PropertiesReadAndWriteByName) {
  TfrMemoView m;
  m.Flags = 0;
  m.PropWrite("Stretched", true);
  EXPECT_EQ(m.Flags, 1);
  EXPECT_EQ(m.PropRead("Memo.Count").toInt(), 0);
  m.PropWrite("memo", "一行\r\n二行\n三行");
  EXPECT_EQ(m.Memo, QStringList({"一行", "二行", "三行"}));
  EXPECT_EQ(m.PropRead("MEMO").toString(), "一行\r\n二行\r\n三行");
  EXPECT_EQ(m.PropRead("DataField").toString(), "一行");
  m.PropWrite("DataField", "账单.\"金额\"");
  EXPECT_EQ(m.Memo, QStringList({"账单.\"金额\""}));

  struct Case {
    const char* name;
    Variant value;
  };
  const Case cases[] = {
      {"Left", 12}, {"Top", 7}, {"Width", 300}, {"Height", 40}, {"FrameTyp", 15}, {"FrameStyle", 5},
      {"FrameWidth", 1.5}, {"FrameColor", 255}, {"FillColor", 0xFF00}, {"GapX", 4}, {"GapY", 3},
      {"BandAlign", 7}, {"Tag", "标签[1]"}, {"Name", "合计"}, {"Alignment", 10}, {"LineSpacing", 5},
      {"CharSpacing", 1}, {"Font.Name", "宋体"}, {"Font.Size", 12}, {"Font.Style", 3}, {"Font.Color", 128},
  };
  // Every name is written upper-cased and must read back equal to what was written. So a
  // FrameWidth of 1.5 must not be truncated, and the dotted Font names must reach the font.
  for (const Case& c : cases) {
    const QString up = QString(c.name).toUpper();
    m.PropWrite(up, c.value);
    EXPECT_EQ(m.PropRead(up), c.value) << c.name;
  }
  // Each flag must turn both on and off, so a flag mapped to the wrong bit, or never cleared,
  // fails here.
  for (const char* b : {"WORDWRAP", "WORDBREAK", "AUTOWIDTH", "TEXTONLY", "SUPPRESS", "HIDEZEROS", "UNDERLINES",
                        "RTLREADING"}) {
    m.PropWrite(b, true);
    EXPECT_TRUE(m.PropRead(b).toBool()) << b;
    m.PropWrite(b, false);
    EXPECT_FALSE(m.PropRead(b).toBool()) << b;
  }
  // An unknown name reads as a null Variant without throwing. A text that cannot become a number
  // makes a numeric write throw EConvertError.
  EXPECT_TRUE(m.PropRead("NoSuchProperty").isNull());
  EXPECT_THROW(m.PropWrite("LEFT", "abc"), EConvertError);
}

// List methods take their arguments as expression text, so 'abc' in quotes adds abc. MEMO and
// LINES name the same list. INDEXOF ignores case: it finds 'ABC' at 0 and gives -1 for an absent
// item.
TEST(ReportObjectModel, ListMethodsAndShowHide) {
  TfrMemoView m;
  m.InvokeMethod("MEMO.ADD", "'abc'", Variant(), Variant());
  m.InvokeMethod("LINES.ADD", "'第二'", Variant(), Variant());
  EXPECT_EQ(m.Memo, QStringList({"abc", "第二"}));
  EXPECT_EQ(m.InvokeMethod("MEMO.INDEXOF", "'ABC'", Variant(), Variant()).toInt(), 0);
  EXPECT_EQ(m.InvokeMethod("LINES.INDEXOF", "'无'", Variant(), Variant()).toInt(), -1);
  // The index-property methods take the list name, the index and the value as separate arguments.
  // After item 1 becomes 改, deleting item 0 leaves only that item.
  m.InvokeMethod("SETINDEXPROPERTY", "MEMO", 1, "改");
  EXPECT_EQ(m.InvokeMethod("GETINDEXPROPERTY", "LINES", 1, Variant()).toString(), "改");
  m.InvokeMethod("MEMO.DELETE", "0", Variant(), Variant());
  EXPECT_EQ(m.Memo, QStringList({"改"}));
  m.InvokeMethod("HIDE", Variant(), Variant(), Variant());
  EXPECT_FALSE(m.Visible);
  m.InvokeMethod("SHOW", Variant(), Variant(), Variant());
  EXPECT_TRUE(m.Visible);
  m.Height = 55;
  TfrLineView l;
  l.Height = 33;
  EXPECT_EQ(l.InvokeMethod("CALCHEIGHT", Variant(), Variant(), Variant()).toInt(), 33);
}

// Properties() depends on the band kind. Kind 3 declares none of the child-band, stretch, frame or
// memo entries, while kind 5 declares child band, columns and data source but no Condition.
TEST(ReportObjectModel, DeclaredPropertiesFollowTheObjectKind) {
  auto names = [](TfrObject& o) {
    QStringList l;
    for (const auto& p : o.Properties()) l.append(p->name);
    return l;
  };
  TfrBandView footer;
  footer.SetBandKind(3);
  QStringList f = names(footer);
  for (const char* absent : {"ChildBand", "PrintChildIfInvisible", "Stretched", "Breaked", "FrameTyp", "Memo"})
    EXPECT_FALSE(f.contains(absent)) << absent;
  for (const char* present : {"OnFirstPage", "OnLastPage", "OnBeforePrint", "EOF", "Name", "Restrictions"})
    EXPECT_TRUE(f.contains(present)) << present;
  TfrBandView data;
  data.SetBandKind(5);
  QStringList d = names(data);
  for (const char* present : {"ChildBand", "Stretched", "FormNewPage", "PrintIfSubsetEmpty", "Columns", "DataSource"})
    EXPECT_TRUE(d.contains(present)) << present;
  EXPECT_FALSE(d.contains("Condition"));

  TfrMemoView m;
  QStringList mn = names(m);
  EXPECT_EQ(mn.first(), "Name");
  EXPECT_TRUE(mn.contains("Font.Name"));
  EXPECT_TRUE(mn.contains("FrameStyle"));
  // FindPropRec matches names in any case and gives null for unknown ones; FrameStyle is an enum
  // with six names.
  TfrPropRec* fs = FindPropRec(&m, "framestyle");
  ASSERT_TRUE(fs);
  EXPECT_EQ(fs->type, frdtEnum);
  EXPECT_EQ(fs->enumNames.size(), 6);
  EXPECT_EQ(FindPropRec(&m, "Name")->type, 257);
  EXPECT_EQ(FindPropRec(&m, "NoSuch"), nullptr);

  // An editor callback reaches the designer's hook with the object.
  TfrView* edited = nullptr;
  // EditorHooks is global. The Memo record's editor passes its own object to EditMemo, and once
  // the hook is back to null the same call must do nothing.
  EditorHooks().EditMemo = [&](TfrView* v) { edited = v; };
  FindPropRec(&m, "Memo")->editor();
  EXPECT_EQ(edited, &m);
  EditorHooks().EditMemo = nullptr;
  FindPropRec(&m, "Memo")->editor();   // unset hook: nothing happens
}

TEST(ReportObjectModel, FrameWidthIsStoredWholeOrInThousandths) {
  struct Case {
    double width;
    int32_t stored;
  };
  const Case cases[] = {{1.5, 1500}, {2, 2}, {12, 12000}, {10, 10}, {0.5, 500}};
  for (const Case& c : cases) {
    TfrLineView v;
    v.Name = "L";
    v.FrameWidth = c.width;
    const QByteArray rec = storeRecord(&v);
    // The raw field is checked as well as the round trip, so a store and a load that scaled the
    // same wrong way would still fail.
    EXPECT_EQ(int32At(rec, frameWidthOffset(1)), c.stored) << c.width;
    EXPECT_DOUBLE_EQ(loadRecord<TfrLineView>(rec)->FrameWidth, c.width);
  }
}

// Which frame widths an entry takes (those the record gives back as they are, none negative), and
// what the record gives back for the others: the nearest width it holds, never a fraction read as
// whole pixels.
TEST(ReportObjectModel, FrameWidthsTheRecordKeeps) {
  struct Case {
    double width;
    bool kept;
    double readBack;
  };
  // 0.011 is stored as 11, above 10, and comes back unchanged. 0.01 would be stored as 10, which
  // reads as whole pixels, so it is not kept and comes back as 0.011, as 0.006 and 0.0114 also do.
  // 1.2346 comes back as 1.235, 1000000.001 as 1000000, and no negative width is kept.
  const Case cases[] = {
      {0, true, 0},           {0.001, false, 0},       {0.005, false, 0},         {0.006, false, 0.011},
      {0.01, false, 0.011},   {0.0105, false, 0.011},  {0.011, true, 0.011},      {0.0114, false, 0.011},
      {0.5, true, 0.5},       {1, true, 1},            {1.2346, false, 1.235},    {9.999, true, 9.999},
      {10, true, 10},         {10.001, true, 10.001},  {12, true, 12},            {1234.567, true, 1234.567},
      {999999.999, true, 999999.999},                  {1000000, true, 1000000},  {1000000.001, false, 1000000},
      {-3, false, -3},        {-0.5, false, -1},       {-1000000, false, -1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(FrameWidthKept(c.width), c.kept);
    TfrLineView v;
    v.Name = "L";
    v.FrameWidth = c.width;
    EXPECT_EQ(loadRecord<TfrLineView>(storeRecord(&v))->FrameWidth, c.readBack);
  }
}

// A mode-1 record is shorter: its memo field holds EvaluatedMemo, and Script, HighlightCondition
// and Format are not written. A mode-1 load therefore keeps the constructor's values for those
// fields.
TEST(ReportObjectModel, BuiltPageRecordCarriesTheEvaluatedText) {
  TfrMemoView m;
  m.Name = "M";
  m.Memo = {"[金额]"};
  m.EvaluatedMemo = {"12.50"};
  m.Script = {"if a then b"};
  m.Format = 0x01000000;
  m.HighlightCondition = "[x] < 0";
  const QByteArray built = storeRecord(&m, 1);
  const QByteArray tmpl = storeRecord(&m, 0);
  EXPECT_LT(built.size(), tmpl.size());
  auto back = loadRecord<TfrMemoView>(built, 25, 1);
  EXPECT_EQ(back->Memo, QStringList({"12.50"}));
  EXPECT_TRUE(back->Script.isEmpty());
  EXPECT_TRUE(back->HighlightCondition.isEmpty());
  EXPECT_EQ(back->Format, (2u << 8) | '.');   // not stored: the default stays
  auto full = loadRecord<TfrMemoView>(tmpl);
  EXPECT_EQ(full->Memo, QStringList({"[金额]"}));
  EXPECT_EQ(full->Script, m.Script);
  EXPECT_EQ(full->HighlightCondition, "[x] < 0");
  EXPECT_EQ(full->Format, 0x01000000u);
}

// Builds a version-22 memo record field by field, in the order the loader reads it. The record
// holds no name, so the loader makes one from the current report, which already holds Memo1,
// giving Memo2. Fields newer than version 22 take their defaults.
TEST(ReportObjectModel, Version22RecordGetsGeneratedNameAndDefaults) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  for (int32_t v : {5, 6, 70, 20}) frs::WriteI32(b, v);
  frs::WriteU16(b, 3);
  frs::WriteU16(b, 15);
  frs::WriteI32(b, 2);
  frs::WriteI32(b, 0);
  frs::WriteU16(b, 0);
  frs::WriteI32(b, kNoFill);
  frs::WriteU32(b, 0);
  frs::WriteRaw(b, QByteArray("\0", 1));             // format text
  // The memo is one zero-terminated text whose lines are split at a lone carriage return, so ab
  // and cd load as two lines.
  frs::WriteRaw(b, QByteArray("ab\rcd\0", 6));        // memo
  frs::WriteRaw(b, QByteArray("Arial\0", 6));
  frs::WriteI32(b, 9);
  frs::WriteU16(b, 2);
  frs::WriteI32(b, 0);
  frs::WriteI32(b, 1);
  frs::WriteU16(b, 134);
  frs::WriteU16(b, 2);
  frs::WriteI32(b, 255);
  frs::WriteI32(b, 0xFFFFFF);
  frs::WriteRaw(b, QByteArray("\0", 1));              // highlight condition
  TfrReport report;
  TfrPage* page = report.AppendPage();
  page->Add(new TfrMemoView)->Name = "Memo1";
  CurrentReport() = &report;
  auto m = loadRecord<TfrMemoView>(b.data(), 22);
  CurrentReport() = nullptr;
  EXPECT_EQ(m->Name, "Memo2");
  EXPECT_EQ(m->Memo, QStringList({"ab", "cd"}));
  EXPECT_EQ(m->GapX, 2);
  EXPECT_EQ(m->GapY, 1);
  EXPECT_TRUE(m->Script.isEmpty());
  EXPECT_TRUE(m->Visible);
  EXPECT_EQ(m->LineSpacing, 2);
  EXPECT_EQ(m->CharSpacing, 0);
  EXPECT_EQ(m->Font.size(), 9);
  EXPECT_EQ(m->Font.charset(), 1);   // below version 23 the default character set
  EXPECT_EQ(m->FrameTyp, 15);
  EXPECT_EQ(m->BandAlign, 0);
}

// Each case edits a stored record down to an older layout. It checks that the dropped field keeps
// its default while the fields after it still read correctly.
TEST(ReportObjectModel, RecordVersionDecidesOptionalFields) {
  // Major 1: no BandAlign byte.
  TfrSubReportView s;
  s.Name = "S";
  s.BandAlign = 3;
  s.SubPage = 4;
  QByteArray rec = storeRecord(&s);
  // BandAlign is the single byte just before the last 4 bytes, which hold SubPage.
  const int alignAt = rec.size() - 4 - 1;
  rec[2 + 1 + 1] = 1;   // major version byte
  rec.remove(alignAt, 1);
  auto back = loadRecord<TfrSubReportView>(rec);
  EXPECT_EQ(back->BandAlign, 0);
  EXPECT_EQ(back->SubPage, 4);

  // A band of record version 2.0 carries child band and columns but no master.
  TfrBandView band;
  band.Name = "B";
  band.SetBandKind(16);
  band.ChildBand = "Child1";
  band.Master = "MasterData1";
  band.Columns = 3;
  QByteArray brec = storeRecord(&band);
  EXPECT_EQ(band.VersionMinor, 1);
  auto full = loadRecord<TfrBandView>(brec);
  EXPECT_EQ(full->Master, "MasterData1");
  EXPECT_EQ(full->BandKind(), 16);
  brec[2 + 1 + 2] = 0;   // minor version 0
  // Master is the last field. Chopping 2 + 11 + 1 bytes, where 11 is the length of MasterData1,
  // removes it and leaves a minor-version-0 record.
  brec.chop(2 + 11 + 1);   // the master string
  auto v20 = loadRecord<TfrBandView>(brec);
  EXPECT_EQ(v20->ChildBand, "Child1");
  EXPECT_EQ(v20->Columns, 3);
  EXPECT_TRUE(v20->Master.isEmpty());
}

// With no graphic, the record ends with a zero kind byte, the BlobType byte and an int32 equal to
// the record's full length.
TEST(ReportObjectModel, PictureRecordWithoutGraphic) {
  TfrPictureView p;
  p.Name = "P";
  p.BlobType = 2;
  const QByteArray rec = storeRecord(&p);
  // kind 0, blob type, end position = just after the end-position field
  EXPECT_EQ(uchar(rec[rec.size() - 6]), 0);
  EXPECT_EQ(uchar(rec[rec.size() - 5]), 2);
  EXPECT_EQ(int32At(rec, rec.size() - 4), rec.size());
  auto back = loadRecord<TfrPictureView>(rec);
  EXPECT_TRUE(back->Picture.isEmpty());
  EXPECT_EQ(back->BlobType, 2);

  // Record version 1.0 has no blob-type byte.
  QByteArray v10 = rec;
  v10[2 + 1] = 1;
  v10[2 + 1 + 1] = 0;
  v10.remove(v10.size() - 6 - 1, 1);   // BandAlign byte goes with major 1
  v10.remove(v10.size() - 5, 1);       // blob type
  // Removing two bytes shortens the record, so the trailing end-position field is rewritten to
  // stay equal to the new size.
  qToLittleEndian<int32_t>(v10.size(), v10.data() + v10.size() - 4);
  auto old = loadRecord<TfrPictureView>(v10);
  EXPECT_EQ(old->BlobType, 0);
}

// CopyViewState must bring over the name, ID, bounds, memo, font and alignment, and must leave the
// source's StreamMode as it was.
TEST(ReportObjectModel, CopyViewStateTakesEveryRecordedProperty) {
  TfrMemoView src;
  src.Name = "源";
  src.ObjectID = 777;
  src.SetBounds(1, 2, 3, 4);
  src.Memo = {"甲", "乙"};
  src.Font.setName("黑体");
  src.Alignment = 9;
  src.StreamMode = 1;
  TfrMemoView dst;
  CopyViewState(&dst, &src);
  EXPECT_EQ(dst.Name, "源");
  EXPECT_EQ(dst.ObjectID, 777u);
  EXPECT_EQ(dst.Memo, src.Memo);
  EXPECT_EQ(dst.Font.name(), "黑体");
  EXPECT_EQ(dst.Alignment, 9);
  EXPECT_EQ(QRect(dst.Left, dst.Top, dst.Width, dst.Height), QRect(1, 2, 3, 4));
  EXPECT_EQ(src.StreamMode, 1);
}

// SplitObjectProperty returns the object a dotted name points at and sets prop to the rest. PageN
// is the N-th page, and object names match in any case. A bare property or Font.Name goes to
// CurrentView with the whole text. An unknown object, or a page past the last, gives null with the
// name left whole.
TEST(ReportObjectModel, SplitObjectPropertyFindsPagesAndObjects) {
  TfrReport r;
  r.setObjectName("frReport1");
  r.AppendPage();
  TfrPage* p2 = r.AppendPage();
  auto* memo = static_cast<TfrMemoView*>(p2->Add(new TfrMemoView));
  memo->Name = "Memo1";
  auto* other = static_cast<TfrMemoView*>(p2->Add(new TfrMemoView));
  other->Name = "Other";
  CurrentReport() = &r;
  CurrentView() = other;
  struct Case {
    const char* name;
    TfrObject* object;
    const char* property;
  };
  const Case cases[] = {
      {"Page2.Height", p2, "Height"},
      {"page1.Width", r.Pages[0].get(), "Width"},
      {"Memo1.Font.Name", memo, "Font.Name"},
      {"memo1.Visible", memo, "Visible"},
      {"Visible", other, "Visible"},
      {"Font.Name", other, "Font.Name"},
      {"Nobody.Visible", nullptr, "Nobody.Visible"},
      {"Page9.Height", nullptr, "Page9.Height"},
  };
  for (const Case& c : cases) {
    QString prop;
    EXPECT_EQ(SplitObjectProperty(c.name, prop), c.object) << c.name;
    EXPECT_EQ(prop, c.property) << c.name;
  }

  ErrorFlag() = false;
  memo->Memo = {"[Sum]", "x"};
  CurrentView() = memo;
  // RecordBuildError sets ErrorFlag and marks the current report Terminated. It builds ErrorText
  // from a heading, the view's memo lines, the report and object names and the message, joined by
  // carriage returns.
  RecordBuildError(EParserError("符号没定义 \"Sum\""));
  EXPECT_TRUE(ErrorFlag());
  EXPECT_EQ(ErrorText(), "计算时发生错误\r[Sum]\rx\r\r报表: frReport1\r对象: Memo1\r\r符号没定义 \"Sum\"");
  EXPECT_TRUE(r.Terminated);
  // The error state, current view and current report are all global, so they are reset here for
  // later tests.
  ErrorFlag() = false;
  ErrorText().clear();
  CurrentView() = nullptr;
  CurrentReport() = nullptr;
}
