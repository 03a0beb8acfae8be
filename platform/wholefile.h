#pragma once
// Files written whole. Every file the program writes (templates, dictionaries, saved reports,
// exports, PDF files) goes first into a work file that has no name, made in the target's folder
// (O_TMPFILE), and takes the target's name once complete and on disk: linked in place when the
// name is free, else linked under a hidden name (".NAME.part-XXXXXX") and renamed over the
// target. A reader, or a program killed in the middle, finds the old file or the new one, never
// part of one, and a kill leaves nothing in the folder but, between that link and the rename,
// the whole new file under the hidden name (its note below names it). Where the folder's file
// system makes no unnamed file (a network folder) the work file is the hidden one from the
// start, locked by the writing process while it writes. Whenever a hidden name is given, a note in the data folder
// (".writing-XXXXXX", locked as well) names the work file first, and then its identity. The
// work file a killed write left is removed by the next start or the next whole-file write of any
// name: only the file its note (no longer held) proves the write made. A file is never removed
// because of its name or its age: a file of a work file's shape may be the clerk's.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class TWholeFile : public QIODevice {
 public:
  explicit TWholeFile(const QString& path);
  ~TWholeFile() override;  // a file not committed leaves the target as it was
  TWholeFile(const TWholeFile&) = delete;
  TWholeFile& operator=(const TWholeFile&) = delete;

  // Opens the work file for writing (the only mode); false, with the reason in errorString(),
  // when the folder takes no file or the target is a file marked read-only.
  bool open(OpenMode mode = WriteOnly) override;
  // Opens the work file under its hidden name, named by a held note first (as in a folder that
  // offers no unnamed file), for a writer that must reach it by name (a database copied into
  // it by SQLite): workFileName() gives the name; commit() gives it the target's. The same
  // clean-up, by the note alone, removes it after a kill.
  bool openNamed();
  const QString& workFileName() const { return part_; }
  // Syncs the work file and renames it to the target; false (the target unchanged, the work file
  // gone) when anything written failed or the rename did.
  bool commit();
  // As commit(), but only while the target's name is free: never over another file (`taken`
  // says when that was why it failed).
  bool commitIfAbsent(bool* taken);
  // Drops what was written: the target stays as it was.
  void cancelWriting();

  const QString& fileName() const { return path_; }
  // Writers that go back to fill in an offset seek as in any file.
  bool seek(qint64 pos) override;
  qint64 size() const override;
  // Cuts what was written to its first `size` bytes (a writer that starts again).
  bool truncate(qint64 size);

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  void discard();
  bool openWorkFile(bool unnamed);
  void openNote();
  void noteNames(const QString& work);
  void noteMade(const QString& work);
  QString workFileCandidate() const;
  int openNamedWorkFile();
  // Syncs the file and gives it the target's name (over a file there when `replace`).
  bool finish(bool replace, bool* taken);
  // Gives the written file the target's name (over a file there when `replace`).
  bool giveName(bool replace, bool* taken);
  QString path_;  // the target (a link's target when the name is a symbolic link)
  QString part_;  // the hidden work file while it has a name; empty for an unnamed one
  QString note_;  // the note in the data folder naming the work file
  int fd_ = -1;
  int noteFd_ = -1;
  bool failed_ = false;
};

// Writes `bytes` as the whole file `path`; false with the reason in `error` when it could not.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Removes the work files that the notes in the data folder name and that no process holds any
// more (their writers were killed), wherever they are, and those notes. Only the file the killed
// write made goes (the note gives its device, inode and birth time, or, written before it, predates it): a
// file whose name was taken when the write began, or one the clerk put there since, stays, as
// does a file of a note's name that is no note. The start calls it, and every whole-file write.
// Returns the number of work files removed.
int RemoveNotedWorkFileLeftovers();

// Whether work files are made unnamed where the file system offers it (the default); off, they
// are made as in a folder that offers none. For tests of that way.
void SetUnnamedWorkFiles(bool on);

// Removes what saves of an older release of the program, killed in the middle, left beside
// `path`: files named exactly "NAME.XXXXXX" (six letters or digits, not all digits, so a copy
// kept under a date or serial stays) whose first bytes `sameFormat` takes for the format of the
// file `path` holds, that `whole` finds cut short (a killed save leaves part of a file; a whole
// file, whatever its name, is a clerk's copy and stays), untouched for ten minutes (a seat still
// on the older release may be writing one now; a save takes a moment). An office's own file of a
// similar name in another format is never touched; without a `whole` check (a format that
// cannot tell a cut file) nothing is. Returns the number of files removed.
int RemoveOlderSaveLeftovers(const QString& path, const std::function<bool(const QByteArray& head)>& sameFormat,
                             const std::function<bool(const QByteArray& bytes)>& whole);

// The bytes without the blanks (spaces, tabs, line ends, zero bytes) a file may end in: where
// the checks of a file's end mark look.
QByteArrayView WithoutTrailingBlanks(const QByteArray& bytes);

// True when a file's first bytes are a PDF file's header.
bool IsPdfFileHead(const QByteArray& head);
// True when a PDF file's bytes run to their end: the cross-reference's "startxref" and the
// closing "%%EOF" (blanks after it allowed).
bool IsWholePdfFile(const QByteArray& bytes);

// A digest of what `path` holds now (empty when there is no such file): a writer that noted it
// when it read the file tells from it whether another program wrote the file since. `progress`,
// when given, is told the bytes read of the whole after each part; false from it stops the
// reading (empty then).
QByteArray FileContentDigest(const QString& path, const std::function<bool(qint64 done, qint64 total)>& progress = {});
