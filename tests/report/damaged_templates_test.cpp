// Damaged copies of the shipped templates: every copy with one byte changed is loaded, saved
// (as every build does first) and built in a child process under a memory and a time cap. A
// copy may be refused, but nothing may crash, hang, run away with memory or throw out of the
// engine, and a refused copy must say so.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <fcntl.h>
#include <csignal>
#include <memory>
#include <map>
#include <mutex>
#include <new>
#include <random>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/sourcetree.h"
#include "report/FR_Built.h"
#include "report/FR_Class.h"
#include "report/FR_FileStream.h"
#include "report/FR_Prntr.h"
#include "report/FR_Utils.h"
#include "tests/report/shipped_data.h"
#include "tests/support/child_process.h"
#include "tests/support/load_alarm.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/work_folder.h"

namespace {

QString templatesFolder() { return SourceTreeDir() + "/templates"; }
// The names of the shipped templates, in name order.
QStringList shippedTemplates() {
  return QDir(templatesFolder()).entryList(QStringList{"*.frf"}, QDir::Files, QDir::Name);
}

// Exit codes of the child.
enum : int { kAllSound = 0, kEscaped = 2, kSilentRefusal = 3, kOutOfMemory = 4 };

// How many damaged copies a run makes of each template: a sample in the test suite, more when
// ESTATE_DAMAGED_COPIES names a number (the full run, e.g. ESTATE_DAMAGED_COPIES=20000).
int copiesPerRun(int sample) {
  bool ok = false;
  const int asked = qEnvironmentVariableIntValue("ESTATE_DAMAGED_COPIES", &ok);
  return ok && asked > 0 ? asked : sample;
}

// What the child prints over: the print tables with the rows the template's window fills, and
// the queries and record sources under the names the window gives them.
struct PrintWorld {
  explicit PrintWorld(const QString& templateName, const QString& folder) {
    shippeddata::OpenPrintDatabase(conn, folder);
    window.setObjectName(QStringLiteral("TForm_print"));
    shippeddata::OpenSourcesFor(templateName, conn, window);
  }
  TADOConnection conn;
  QObject window;
};

// Prints every built page of `report` to the PDF file `pdf` (a refused print may say why).
void printToPdf(TfrReport& report, const QString& pdf) {
  if (report.EMFPages().Count() == 0) return;
  QFile::remove(pdf);
  ReportPrinter().OutputFileName = pdf;
  report.PrintBuiltPages(QString(), 1, 0, true);
  ReportPrinter().OutputFileName.clear();
}

// Runs `steps` on one copy: their answer, or what escaped from them (named with `label`).
int escapesNothing(const std::string& label, const std::function<int()>& steps) {
  try {
    return steps();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s let an exception escape: %s\n", label.c_str(), e.message().toUtf8().constData());
    return kEscaped;
  } catch (...) {
    std::fprintf(stderr, "%s let an exception escape\n", label.c_str());
    return kEscaped;
  }
}

// Writes one damaged copy to `path`, then loads, saves, builds it over the data of `world` and
// prints it to a PDF file, as the program would. kAllSound when each step either worked or was
// refused with a word to the operator; `label` names the copy in what goes to the error output.
int tryDamagedCopy(const QByteArray& copy, const QString& path, const std::string& label, PrintWorld* world = nullptr) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(copy) != copy.size()) return kEscaped;
  f.close();
  return escapesNothing(label, [&] {
    ScriptedUi ui;
    TfrReport report(world ? &world->window : nullptr);
    report.setObjectName(QStringLiteral("frReport1"));
    report.ShowProgress = false;
    // A damaged byte may mark the template protected: the password is asked (and not known).
    bool asked = false;
    report.PasswordHook = [&asked](QString&) { return asked = true, false; };
    const bool loaded = report.OpenTemplateFile(path);
    if (!loaded && ui.messages().isEmpty() && !asked) {
      std::fprintf(stderr, "%s was refused without a word\n", label.c_str());
      return int(kSilentRefusal);
    }
    if (loaded) {
      QBuffer saved;
      saved.open(QIODevice::ReadWrite);
      report.SaveTemplate(saved);
      if (!report.BuildReport() && ui.messages().isEmpty()) {
        std::fprintf(stderr, "%s failed to build without a word\n", label.c_str());
        return int(kSilentRefusal);
      }
      printToPdf(report, path + QStringLiteral(".pdf"));
    }
    return int(kAllSound);
  });
}

// `original` with 1 to `maxBytes` bytes changed at random; `at` is the last byte changed.
QByteArray damagedCopy(const QByteArray& original, std::mt19937& rng, int maxBytes, int& at) {
  QByteArray copy = original;
  const int changes = 1 + int(rng() % unsigned(maxBytes));
  for (int k = 0; k < changes; ++k) {
    at = int(rng() % unsigned(copy.size()));
    copy[at] = char(uint8_t(copy[at]) ^ uint8_t(1 + rng() % 255));
  }
  return copy;
}

// Loads, saves, builds over data and prints `copies` damaged copies of the shipped template
// `name`, each with 1 to `maxBytes` bytes changed at random; runs in the child.
int damageRun(const QString& name, const QByteArray& original, const QString& folder, unsigned seed, int copies,
              int maxBytes) {
  PrintWorld world(name, folder);
  std::mt19937 rng(seed);
  for (int i = 0; i < copies; ++i) {
    int at = 0;
    const QByteArray copy = damagedCopy(original, rng, maxBytes, at);
    const int result = tryDamagedCopy(copy, folder + QStringLiteral("/damaged.frf"),
                                      "copy " + std::to_string(i) + " (byte " + std::to_string(at) + ")", &world);
    if (result != kAllSound) return result;
  }
  return kAllSound;
}

// Builds the shipped template `name` over data, saves the built report, and opens and prints
// `copies` damaged copies of that file; runs in the child.
int savedReportDamageRun(const QString& name, const QString& folder, unsigned seed, int copies) {
  PrintWorld world(name, folder);
  const QString saved = folder + QStringLiteral("/built.frp");
  {
    ScriptedUi ui;
    TfrReport report(&world.window);
    report.setObjectName(QStringLiteral("frReport1"));
    report.ShowProgress = false;
    if (!report.OpenTemplateFile(shippeddata::sourceRoot() + QStringLiteral("/templates/") + name) ||
        !report.BuildReport())
      return kEscaped;
    report.SaveBuiltReportFile(saved);
  }
  QFile f(saved);
  if (!f.open(QIODevice::ReadOnly)) return kEscaped;
  const QByteArray original = f.readAll();
  std::mt19937 rng(seed);
  for (int i = 0; i < copies; ++i) {
    int at = 0;
    const QByteArray copy = damagedCopy(original, rng, 1 + int(i % 3), at);
    const QString path = folder + QStringLiteral("/damaged.frp");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(copy) != copy.size()) return kEscaped;
    out.close();
    const std::string label = "saved report copy " + std::to_string(i) + " (byte " + std::to_string(at) + ")";
    const int result = escapesNothing(label, [&] {
      ScriptedUi ui;
      TfrReport report(&world.window);
      report.ShowProgress = false;
      report.LoadBuiltReportFile(path);
      if (report.EMFPages().Count() == 0 && ui.messages().isEmpty()) {
        std::fprintf(stderr, "%s was refused without a word\n", label.c_str());
        return int(kSilentRefusal);
      }
      printToPdf(report, path + QStringLiteral(".pdf"));
      return int(kAllSound);
    });
    if (result != kAllSound) return result;
  }
  return kAllSound;
}

// The sanitized build runs several times slower: its children get that much more time.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned kTimeScale = 5;
#else
constexpr unsigned kTimeScale = 1;
#endif

// Caps a child's data at 512 MB: a copy that grows without end is stopped. Not under
// AddressSanitizer: its shadow memory and the quarantine of freed blocks are data mappings of
// terabytes reserved and gigabytes used, so any cap that stops a runaway copy would stop the
// sanitized child at its first allocations; the time cap still stops a copy that loops.
void capChildMemory() {
#if defined(__SANITIZE_ADDRESS__)
  return;
#else
  rlimit data{512ul << 20, 512ul << 20};
  setrlimit(RLIMIT_DATA, &data);
#endif
}

// The damage runs, by kind (args: the kind, then its own), each in a child of its own: their exit
// code (kAllSound when every copy was read or refused with a word). Defined at the end.
int damageRunOfKind(const QStringList& args);

// A damage run in a child with its data capped and a time cap of its own (args: the seconds on an
// idle machine, then damageRunOfKind's): a copy that loops or grows without end stops it.
const ChildWork kCappedDamageRun("capped damage run", [](const QStringList& args) {
  capChildMemory();
  LoadAlarm::Arm(unsigned(args.value(0).toInt()) * kTimeScale);
  _exit(damageRunOfKind(args.mid(1)));
});

// Runs the damage run `run` (damageRunOfKind's args) in a child with its data capped and
// `seconds` on an idle machine (counted as its load goes) and expects it to end with kAllSound; a fatal
// failure when the child was stopped (call it through ASSERT_NO_FATAL_FAILURE).
void expectSoundInCappedChild(const QStringList& run, const std::string& what = std::string(), unsigned seconds = 120) {
  Child child(kCappedDamageRun, QStringList{QString::number(seconds)} + run);
  const int code = child.Wait(what.c_str(), int(seconds * kTimeScale + 60) * 1000);
  ASSERT_NE(code, -1) << what << ": the child was stopped by signal " << child.Signal()
                      << (child.Signal() == SIGALRM ? " (time cap)" : "");
  EXPECT_EQ(code, kAllSound) << what;
}

}  // namespace

// Every shipped template, with bytes changed at random: each copy is read or refused with a word,
// and a copy that is read is built over the rows its window prints and printed to a PDF file.
// A few hundred copies per template here; the full run sets ESTATE_DAMAGED_COPIES.
TEST(DamagedTemplates, RandomlyDamagedCopiesNeverCrashHangOrRunAway) {
  WorkFolder work;
  const QStringList files = shippedTemplates();
  ASSERT_EQ(files.size(), 6);
  unsigned seed = 1400;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile f(templatesFolder() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    ASSERT_GT(original.size(), 100);
    // Copies with one byte changed, then copies with up to six.
    for (auto [copies, maxBytes] : {std::pair{copiesPerRun(100), 1}, std::pair{copiesPerRun(50), 6}}) {
      const unsigned childSeed = ++seed;
      const QString folder = work.file(QStringLiteral("run%1").arg(childSeed));
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_NO_FATAL_FAILURE(expectSoundInCappedChild(
          {QStringLiteral("template"), name, folder, QString::number(childSeed), QString::number(copies), QString::number(maxBytes)},
          std::to_string(maxBytes) + " bytes changed", unsigned(60 + copies)));
    }
  }
}

// Copies the random runs above found faults in at their full run (ESTATE_DAMAGED_COPIES=3000),
// whatever the sample of the suite: each is made again from its template, its run's seed, the
// most bytes changed and its place in the run, and taken through the same steps.
TEST(DamagedTemplates, CopiesThatFoundFaultsAreReadOrRefusedAndPrint) {
  WorkFolder work;
  struct Case {
    const char* name;
    unsigned seed;
    int maxBytes;
    int copy;
    const char* found;
  };
  const Case cases[] = {
      {"缴费收据.frf", 1408, 6, 2528, "printing read back a built height of 1310736"},
      {"缴费通知单一.frf", 1412, 6, 1195, "printing read back a built height of 1835024"},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    const std::string label = std::string(c.name) + " copy " + std::to_string(c.copy) + " of seed " + std::to_string(c.seed);
    SCOPED_TRACE(label + ": " + c.found);
    ASSERT_TRUE(QFile::exists(templatesFolder() + "/" + name));
    // The child makes the copy again from the template, the seed and its place in the run.
    const QString folder = work.file(QStringLiteral("found%1-%2").arg(c.seed).arg(c.copy));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_NO_FATAL_FAILURE(expectSoundInCappedChild({QStringLiteral("found copy"), name, folder, QString::number(c.seed),
                                                      QString::number(c.maxBytes), QString::number(c.copy), QString::fromStdString(label)},
                                                     label));
  }
}

// The report each shipped template builds over data, saved to a file and damaged: every copy is
// opened or refused with a word, and what opens prints to a PDF file.
TEST(DamagedReports, DamagedSavedReportsOpenOrAreRefusedAndPrint) {
  WorkFolder work;
  unsigned seed = 3100;
  for (const QString& name : shippedTemplates()) {
    SCOPED_TRACE(name.toStdString());
    const unsigned childSeed = ++seed;
    const int copies = copiesPerRun(100);
    const QString folder = work.file(QStringLiteral("saved%1").arg(childSeed));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_NO_FATAL_FAILURE(expectSoundInCappedChild(
        {QStringLiteral("saved report"), name, folder, QString::number(childSeed), QString::number(copies)}, "saved report",
        unsigned(60 + copies)));
  }
}

namespace {

// A field a reader seeks or counts by: where its four bytes stand, and whether the value must be
// a position behind the field itself (an end offset) or is a count.
struct Field {
  int at;
  bool endOffset;
};

// Reads one page record as the writer lays it out.
void skipPageRecord(QIODevice& s) {
  const int32_t first = frs::ReadI32(s);
  if (first == -1) frs::ReadI32(s);
  frs::ReadRaw(s, 4 + 4 + 16 + 1 + 4 + 2 + 2 + 4 + 4 + 1);
  ReadCountedString(s);
  frs::ReadU8(s);
  ReadCountedString(s);
  frs::ReadRaw(s, 4 + 16 + 1);
  QStringList script;
  if (first == -1) ReadCountedMemo(s, script);
}

// The end offsets of every object and picture, and the dictionary's entry counts, of the template
// body that starts at `body` (the field after the version byte).
QList<Field> fieldsOf(const QByteArray& bytes, int body) {
  QList<Field> fields;
  QBuffer s;
  s.setData(bytes);
  s.open(QIODevice::ReadOnly);
  StreamVersion() = kCurrentStreamVersion;
  s.seek(body);
  frs::ReadRaw(s, 4);
  ReadCountedString(s);
  while (!s.atEnd()) {
    const int t = frs::ReadU8(s);
    if (t == 255) {
      skipPageRecord(s);
      continue;
    }
    if (t == 254) {
      frs::ReadI16(s);
      for (int list = 0; list < 3; ++list) {
        fields.append({int(s.pos()), false});
        const int32_t n = frs::ReadI32(s);
        for (int i = 0; i < 2 * n; ++i) ReadCountedString(s);
      }
      break;
    }
    if (t == gtAddIn) ReadCountedString(s);
    frs::ReadU8(s);
    const int at = int(s.pos());
    fields.append({at, true});
    const int32_t end = frs::ReadI32(s);
    if (t == gtPicture) {
      // The picture's own end offset is the last field of its record that equals the object's.
      for (int p = end - 4; p > at + 4; --p)
        if (qFromLittleEndian<int32_t>(bytes.constData() + p) == end) {
          fields.append({p, true});
          break;
        }
    }
    s.seek(end);
  }
  return fields;
}

// What the child was doing, shared with the test so that a copy that hangs or crashes is named.
struct Attempt {
  int job;
  int at;
  int value;
};

enum : int { kHung = 5, kRefusalMissing = 6 };

// Loads every copy of `original` with one byte of a field changed to each other value, under a
// time cap per copy and a memory cap for the whole child. `described`: the copies are templates
// with a description, read from a file.
int fieldRun(const QByteArray& original, const QList<Field>& fields, bool described, const QString& path,
             Attempt* attempt) {
  // The cap of one copy, counted as the load goes (a copy takes milliseconds).
  const unsigned perCopy = 3 * kTimeScale;
  for (const Field& f : fields) {
    for (int byte = 0; byte < 4; ++byte) {
      const int at = f.at + byte;
      for (int value = 0; value < 256; ++value) {
        if (value == uint8_t(original[at])) continue;
        QByteArray copy = original;
        copy[at] = char(value);
        attempt->at = at;
        attempt->value = value;
        const int32_t stored = qFromLittleEndian<int32_t>(copy.constData() + f.at);
        // An end offset before its own field's end, or beyond the stream, can only be refused.
        const bool mustRefuse = f.endOffset && (stored != 0 && (stored < f.at + 4 || stored > copy.size()));
        LoadAlarm::Arm(perCopy);
        try {
          ScriptedUi ui;
          TfrReport report;
          bool loaded;
          if (described) {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(copy) != copy.size()) return kEscaped;
            out.close();
            QStringList description;
            QImage picture;
            loaded = report.ReadDescribedTemplate(path, description, true, picture);
          } else {
            QBuffer in;
            in.setData(copy);
            in.open(QIODevice::ReadOnly);
            loaded = report.LoadTemplate(in);
          }
          const bool told = ui.messageTexts().contains(LocaleText(55345));
          if ((!loaded && !told) || (mustRefuse && (loaded || !told))) {
            std::fprintf(stderr, "byte %d := %d: loaded %d, message %d\n", at, value, int(loaded), int(told));
            return kRefusalMissing;
          }
          if (loaded) {
            QBuffer saved;
            saved.open(QIODevice::ReadWrite);
            report.SaveTemplate(saved);
          }
        } catch (...) {
          std::fprintf(stderr, "byte %d := %d let an exception escape\n", at, value);
          return kEscaped;
        }
        LoadAlarm::Arm(0);
      }
    }
  }
  return kAllSound;
}

// Where the body offset of a template with description stands: right after its description.
int bodyOffsetField(const QByteArray& frt) {
  QBuffer b;
  b.setData(frt);
  b.open(QIODevice::ReadOnly);
  QStringList description;
  ReadCountedMemo(b, description);
  return int(b.pos());
}

QByteArray describedForm(const QByteArray& frf, const QString& path) {
  QBuffer in;
  in.setData(frf);
  in.open(QIODevice::ReadOnly);
  TfrReport report;
  if (!report.LoadTemplate(in)) return {};
  report.WriteDescribedTemplate(path, QStringList{QStringLiteral("说明")}, QImage());
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every shipped template: each byte of every end offset and entry count of the template file, and
// of the body offset of the template with description, set to each of its other values. No copy
// may hang, crash, use up memory or let an exception escape; an offset that points back (or past
// the end) is refused with the damaged-template message, and so is every copy that is not loaded.
namespace {

// The copy a field run's child tried last, as it noted it in `file`.
Attempt attemptNoted(const QString& file) {
  Attempt tried{-1, -1, -1};
  QFile f(file);
  if (f.open(QIODevice::ReadOnly) && f.size() >= qint64(sizeof tried)) f.read(reinterpret_cast<char*>(&tried), sizeof tried);
  return tried;
}

// A field run (args: the file of the template's bytes, "described" for a template with
// description, the path its copies are written to, the file where it notes the copy it tries,
// then each field as "position:1" for an end offset or "position:0" for a count), its data capped.
const ChildWork kFieldRun("field run", [](const QStringList& args) {
  QFile f(args.value(0));
  if (!f.open(QIODevice::ReadOnly)) _exit(kEscaped);
  const QByteArray original = f.readAll();
  QList<Field> fields;
  for (const QString& field : args.mid(4)) fields.append({field.section(QLatin1Char(':'), 0, 0).toInt(), field.endsWith(QStringLiteral(":1"))});
  // The copy it tries, in a page of the file shared with the test: a kill leaves it there.
  const int noted = ::open(QFile::encodeName(args.value(3)).constData(), O_RDWR | O_CLOEXEC);
  void* page = noted < 0 ? MAP_FAILED : mmap(nullptr, sizeof(Attempt), PROT_READ | PROT_WRITE, MAP_SHARED, noted, 0);
  if (page == MAP_FAILED) _exit(kEscaped);
  capChildMemory();
  // Loading a template of a few kilobytes never needs hundreds of megabytes.
  std::set_new_handler([] {
    std::fprintf(stderr, "out of memory\n");
    _exit(kOutOfMemory);
  });
  _exit(fieldRun(original, fields, args.value(1) == QStringLiteral("described"), args.value(2), static_cast<Attempt*>(page)));
});

}  // namespace

TEST(DamagedTemplateFields, EveryValueOfEveryOffsetAndCountIsReadOrRefused) {
  WorkFolder work;
  const QStringList files = shippedTemplates();
  ASSERT_EQ(files.size(), 6);
  struct Job {
    std::string name;
    QByteArray bytes;
    QList<Field> fields;
    bool described;
  };
  std::vector<Job> jobs;
  for (const QString& name : files) {
    QFile f(templatesFolder() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray frf = f.readAll();
    const QByteArray frt = describedForm(frf, work.file("described.frt"));
    ASSERT_FALSE(frt.isEmpty()) << name.toStdString();
    jobs.push_back({name.toStdString() + " (template file)", frf, fieldsOf(frf, 1), false});
    // The body of a template with description is read as a template file's; its own field is the
    // offset of the body.
    jobs.push_back({name.toStdString() + " (with description)", frt, {{bodyOffsetField(frt), true}}, true});
    ASSERT_GT(jobs[jobs.size() - 2].fields.size(), 5) << name.toStdString();
  }
  // Four children at a time, each under its own caps; each notes the copy it tries in a file of
  // its own, so that a copy that hangs or crashes is named.
  struct Running {
    size_t job;
    std::unique_ptr<Child> child;
  };
  std::vector<Running> running;
  auto reap = [&](size_t at) {
    Running r = std::move(running[at]);
    running.erase(running.begin() + qsizetype(at));
    const int code = r.child->Wait("the end of its field run", 600000);
    const Attempt tried = attemptNoted(work.file(QStringLiteral("attempt-%1").arg(r.job)));
    const std::string where = jobs[r.job].name + ", byte " + std::to_string(tried.at) + " := " + std::to_string(tried.value);
    if (code == -1) {
      ADD_FAILURE() << where << ": stopped by signal " << r.child->Signal()
                    << (r.child->Signal() == SIGALRM ? " (time cap: it hung)" : "");
      return;
    }
    EXPECT_EQ(code, kAllSound) << where;
  };
  // The first run to end is taken (looked for every 50 ms: a run takes seconds); when none ends
  // in the time a run may take, the oldest is waited for, which kills it and names it.
  auto reapOne = [&] {
    size_t ended = 0;
    PollUntil(
        [&] {
          for (size_t at = 0; at < running.size(); ++at)
            if (!running[at].child->Running()) {
              ended = at;
              return true;
            }
          return false;
        },
        600000, 50000);
    reap(ended);
  };
  for (size_t j = 0; j < jobs.size(); ++j) {
    if (running.size() == 4) reapOne();
    const QString bytes = work.file(QStringLiteral("job-%1.bin").arg(j)), attempt = work.file(QStringLiteral("attempt-%1").arg(j));
    {
      QFile f(bytes);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(jobs[j].bytes);
      QFile a(attempt);
      ASSERT_TRUE(a.open(QIODevice::WriteOnly));
      const Attempt none{int(j), -1, -1};
      a.write(reinterpret_cast<const char*>(&none), sizeof none);
    }
    QStringList args{bytes, jobs[j].described ? QStringLiteral("described") : QString(),
                     work.file(QStringLiteral("damaged-%1.frt").arg(j)), attempt};
    for (const Field& f : jobs[j].fields) args << QStringLiteral("%1:%2").arg(f.at).arg(f.endOffset ? 1 : 0);
    running.push_back({j, std::make_unique<Child>(kFieldRun, args)});
  }
  while (!running.empty()) reapOne();
}

namespace templateset {
void BuildPaymentList(TfrReport& r);
void BuildReceipt(TfrReport& r);
void BuildStatement(TfrReport& r);
}  // namespace templateset

namespace {

// The XML template of `r` as text.
QString xmlOf(TfrReport& r) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  r.XmlExport = true;
  r.SaveTemplate(b);
  r.XmlExport = false;
  return QString::fromUtf8(b.data());
}

// Loads, saves, builds over data and prints `copies` damaged copies of the XML form of the shipped
// template `name` (bytes changed, inserted or the file cut short), each from a file; runs in the
// child.
int xmlDamageRun(const QString& name, const QByteArray& original, const QString& folder, unsigned seed, int copies) {
  PrintWorld world(name, folder);
  const QString path = folder + QStringLiteral("/damaged.fr3");
  std::mt19937 rng(seed);
  for (int i = 0; i < copies; ++i) {
    QByteArray copy = original;
    const int how = int(rng() % 3);
    const int at = int(rng() % unsigned(copy.size()));
    if (how == 0) {
      for (int k = 1 + int(rng() % 4); k > 0; --k) {
        const int where = int(rng() % unsigned(copy.size()));
        copy[where] = char(uint8_t(copy[where]) ^ uint8_t(1 + rng() % 255));
      }
    } else if (how == 1) {
      static const char* const pieces[] = {"<", ">", "\"", "/>", "&", "&#0;", "<a>", "</TfrReport>", " x=\"1\"", "\xFF"};
      copy.insert(at, pieces[rng() % 10]);
    } else {
      copy.truncate(at);
    }
    const int result = tryDamagedCopy(copy, path,
                                      "XML copy " + std::to_string(i) + " (kind " + std::to_string(how) + " at " +
                                          std::to_string(at) + ")",
                                      &world);
    if (result != kAllSound) return result;
  }
  return kAllSound;
}

}  // namespace

// An XML template that is not what the writer makes is refused: false, one error box that says
// in which line what is wrong, and a report left with one empty page, never half a template.
TEST(DamagedXmlTemplates, MalformedXmlTemplatesAreRefusedWithTheirLine) {
  WorkFolder work;
  TfrReport good;
  templateset::BuildPaymentList(good);
  const QString xml = xmlOf(good);
  ASSERT_TRUE(xml.contains("Stored.Left=\"40\""));
  auto replaced = [&xml](const QString& from, const QString& to) {
    QString t = xml;
    const int at = t.indexOf(from);
    return at < 0 ? QString("<missing %1>").arg(from) : t.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* says;   // part of the message
  };
  const QList<Case> cases = {
      {"empty after the declaration", "<?xml version=\"1.0\"?>\r\n", "没有 TfrReport"},
      {"no declaration", xml.mid(xml.indexOf("<TfrReport")).toUtf8(), "XML 声明"},
      {"cut in the middle", xml.left(xml.size() / 2).toUtf8(), "第"},
      {"cut inside a value", xml.left(xml.indexOf("Stored.Left=\"") + 14).toUtf8(), "属性值没有结束"},
      {"a bare < in a value", replaced("缴费清单 [DATE]", "缴费<清单").toUtf8(), "<"},
      {"an unknown entity", replaced("缴费清单 [DATE]", "&nbsp;").toUtf8(), "&nbsp;"},
      {"a reference to character 0", replaced("缴费清单 [DATE]", "&#0;").toUtf8(), "&#0;"},
      {"an end tag that does not match", replaced("</TfrReportPage>", "</TfrDialogPage>").toUtf8(), "不配对"},
      {"text between elements", replaced("</TfrReportPage>", "文字</TfrReportPage>").toUtf8(), "多余的文字"},
      {"an object inside an object", replaced("/>\r\n</TfrReportPage>", "><x/></TfrMemoView></TfrReportPage>").toUtf8(),
       "三层"},
      {"another root", replaced("<TfrReport ", "<Report ").replace("</TfrReport>", "</Report>").toUtf8(), "根元素"},
      {"a page of another kind", replaced("<TfrReportPage ", "<TfrPage ").replace("</TfrReportPage>", "</TfrPage>").toUtf8(),
       "不是页"},
      {"a stored value missing", replaced(" Stored.Left=\"40\"", "").toUtf8(), "Stored.Left"},
      {"a number that is none", replaced("Stored.Top=\"120\"", "Stored.Top=\"12O\"").toUtf8(), "12O"},
      {"a number out of range", replaced("Stored.Top=\"120\"", "Stored.Top=\"99999999999\"").toUtf8(), "99999999999"},
      {"an object type that is none", replaced("Stored.Typ=\"0\"", "Stored.Typ=\"7\"").toUtf8(), "类型 7"},
      {"an attribute twice", replaced("Stored.Top=\"120\"", "Stored.Top=\"120\" Stored.Top=\"121\"").toUtf8(), "重复"},
      {"lines with a bad escape", replaced("Stored.Script=\"\"", "Stored.Script=\"a\\q&#10;\"").toUtf8(), "\\"},
      {"lines not ended", replaced("Stored.Script=\"\"", "Stored.Script=\"a\"").toUtf8(), "没有结束"},
      {"a value without quotes", replaced("Stored.Top=\"120\"", "Stored.Top=120").toUtf8(), "引号"},
      {"not UTF-8", replaced("缴费清单 [DATE]", "@@").toUtf8().replace("@@", "\xC3\x28"), "UTF-8"},
      {"a character the template file cannot hold", replaced("Stored.Memo=\"缴费清单", "Stored.Memo=\"表情 \U0001F600").toUtf8(), "无法存入模板"},
      {"without the stored values", "<?xml version=\"1.0\"?>\r\n<TfrReport ScriptLanguage=\"Pascal\">\r\n</TfrReport>\r\n",
       "Stored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = work.file("damaged.fr3");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    ScriptedUi ui;
    TfrReport r;
    templateset::BuildPaymentList(r);
    EXPECT_FALSE(r.OpenTemplateFile(file));
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageTexts().join(" | ").toStdString();
    const QString text = ui.messages().front().text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("XML 模板第 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    EXPECT_EQ(ui.messages().front().caption, LocaleText(55206));
    EXPECT_TRUE(r.TemplateRefused);
    ASSERT_EQ(r.Pages.size(), 1u);
    EXPECT_TRUE(r.Pages.front()->Objects.empty());
    EXPECT_EQ(r.Dictionary.Variables.EntryCount(), 0);
  }

  // An object of a class that is not registered: named, as the template file reader does.
  {
    const QString file = work.file("unknown.fr3");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(replaced("Stored.Typ=\"4\"", "Stored.Typ=\"10\" Stored.Class=\"TfrNoSuchView\" Stored.Own=\"\"").toUtf8());
    f.close();
    ScriptedUi ui;
    TfrReport r;
    EXPECT_FALSE(r.OpenTemplateFile(file));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().front().text.contains("TfrNoSuchView")) << ui.messages().front().text.toStdString();
  }
}

// Damaged copies of the XML form of every shipped template (changed and inserted bytes, files cut
// short) in a child under a time and a memory cap: read or refused with a word, built over data
// and printed to a PDF file, never a crash, a hang or an escaped exception.
TEST(DamagedXmlTemplates, DamagedXmlTemplatesNeverCrashHangOrRunAway) {
  WorkFolder work;
  const QStringList files = shippedTemplates();
  ASSERT_EQ(files.size(), 6);
  unsigned seed = 2900;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    TfrReport r;
    {
      ScriptedUi ui;
      ASSERT_TRUE(r.OpenTemplateFile(templatesFolder() + "/" + name));
    }
    const QByteArray original = xmlOf(r).toUtf8();
    const unsigned childSeed = ++seed;
    const int copies = copiesPerRun(150);
    const QString folder = work.file(QStringLiteral("xml%1").arg(childSeed));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
      QFile kept(folder + QStringLiteral("/original.fr3"));
      ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
      kept.write(original);
    }
    ASSERT_NO_FATAL_FAILURE(expectSoundInCappedChild(
        {QStringLiteral("xml"), name, folder, QString::number(childSeed), QString::number(copies)}, "XML", unsigned(60 + copies)));
  }
}

namespace {

QByteArray savedTemplate(TfrReport& r) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  r.SaveTemplate(b);
  return b.data();
}

// Where the mark of the report information stands in a binary template: after the version byte
// and the body (a template of that length ends just before it).
qsizetype reportInfoMark(TfrReport& r) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  StreamVersion() = kCurrentStreamVersion;
  r.WriteBody(b);
  return 1 + b.data().size();
}

// Bytes read as a file is read: not a memory stream, which the reader takes for a template
// held by the program (and asks no password for).
class FileBytes : public QIODevice {
 public:
  explicit FileBytes(const QByteArray& bytes) : bytes_(bytes) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  qint64 size() const override { return bytes_.size(); }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const qint64 n = std::max<qint64>(0, std::min<qint64>(max, bytes_.size() - pos()));
    // A read of nothing may come with no buffer at all.
    if (n > 0) std::memcpy(data, bytes_.constData() + pos(), size_t(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
};

}  // namespace

// Every template the program ships or designs, plain and protected by a password, cut at every
// length short of its own: the clean-up of leftovers takes each cut for one, and opening it is
// refused with a word, never read silently and never asking a password it has lost or kept.
TEST(DamagedTemplates, EveryLengthOfEveryTemplateShortOfItsEndIsACut) {
  WorkFolder work;
  struct Source {
    QString name;
    std::function<void(TfrReport&)> build;
  };
  std::vector<Source> sources;
  for (const QString& name : shippedTemplates())
    sources.push_back({name, [name](TfrReport& r) { ASSERT_TRUE(r.LoadFromFile(templatesFolder() + "/" + name)); }});
  ASSERT_EQ(sources.size(), 6u);
  sources.push_back({"payment list", templateset::BuildPaymentList});
  sources.push_back({"receipt", templateset::BuildReceipt});
  sources.push_back({"statement", templateset::BuildStatement});
  enum Kind { kInBody, kBeforeMark, kAfterMark, kInInfo, kKinds };
  const char* const kindNames[kKinds] = {"inside the body", "just before the report information's mark",
                                         "just after the mark", "inside the report information"};
  int made[kKinds] = {};
  const QString path = work.file(QStringLiteral("cut.frf"));
  for (const Source& src : sources) {
    for (const bool protect : {false, true}) {
      SCOPED_TRACE(src.name.toStdString() + (protect ? " (protected)" : ""));
      TfrReport r;
      ASSERT_NO_FATAL_FAILURE(src.build(r));
      if (protect) {
        r.Protected = true;
        r.Password = QByteArrayLiteral("1234");
      }
      const QByteArray whole = savedTemplate(r);
      const qsizetype mark = reportInfoMark(r);
      ASSERT_EQ(quint8(whole[mark]), 252u) << "the mark of the report information at " << mark;
      ASSERT_TRUE(IsWholeTemplateFile(whole));
      QStringList wrong;
      for (qsizetype n = 0; n < whole.size(); ++n) {
        const Kind kind = n < mark ? kInBody : n == mark ? kBeforeMark : n == mark + 1 ? kAfterMark : kInInfo;
        ++made[kind];
        const QByteArray cut = whole.left(n);
        if (IsWholeTemplateFile(cut)) wrong << QStringLiteral("%1 (%2): taken for whole").arg(n).arg(kindNames[kind]);
        // Every cut is read as a file's bytes; those about the mark also from a file.
        const bool fromFile = n + 2 >= mark && n <= mark + 2;
        if (fromFile) {
          QFile f(path);
          ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
          f.write(cut);
          f.close();
        }
        ScriptedUi ui;
        TfrReport read;
        bool asked = false;
        read.PasswordHook = [&asked](QString& typed) {
          asked = true;
          typed = QStringLiteral("1234");
          return true;
        };
        FileBytes bytes(cut);
        const bool opened = fromFile ? read.LoadFromFile(path) : read.LoadTemplate(bytes);
        if (opened) wrong << QStringLiteral("%1 (%2): opened").arg(n).arg(kindNames[kind]);
        else if (ui.messages().isEmpty()) wrong << QStringLiteral("%1 (%2): refused without a word").arg(n).arg(kindNames[kind]);
        if (asked) wrong << QStringLiteral("%1 (%2): asked the password").arg(n).arg(kindNames[kind]);
      }
      EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << whole.size() << " cuts, first "
                                   << wrong.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    }
  }
  for (int k = 0; k < kKinds; ++k) EXPECT_GT(made[k], 0) << "no cut " << kindNames[k];
}

namespace {

// The copy `copy` of the run of `seed` damaging the shipped template `name` by up to `maxBytes`
// bytes, as the random runs make it.
QByteArray foundCopy(const QString& name, unsigned seed, int maxBytes, int copy) {
  QFile f(templatesFolder() + "/" + name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray original = f.readAll();
  std::mt19937 rng(seed);
  QByteArray made;
  int at = 0;
  for (int i = 0; i <= copy; ++i) made = damagedCopy(original, rng, maxBytes, at);
  return made;
}

QByteArray bytesIn(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int damageRunOfKind(const QStringList& args) {
  const QString kind = args.value(0), name = args.value(1), folder = args.value(2);
  const unsigned seed = args.value(3).toUInt();
  if (kind == QStringLiteral("template"))
    return damageRun(name, bytesIn(templatesFolder() + "/" + name), folder, seed, args.value(4).toInt(), args.value(5).toInt());
  if (kind == QStringLiteral("found copy")) {
    PrintWorld world(name, folder);
    return tryDamagedCopy(foundCopy(name, seed, args.value(4).toInt(), args.value(5).toInt()), folder + QStringLiteral("/damaged.frf"),
                          args.value(6).toStdString(), &world);
  }
  if (kind == QStringLiteral("saved report")) return savedReportDamageRun(name, folder, seed, args.value(4).toInt());
  if (kind == QStringLiteral("xml")) return xmlDamageRun(name, bytesIn(folder + QStringLiteral("/original.fr3")), folder, seed, args.value(4).toInt());
  std::fprintf(stderr, "no damage run of kind %s\n", kind.toUtf8().constData());
  return kEscaped;
}

}  // namespace
