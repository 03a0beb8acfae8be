#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/data/field.h"

// The compact in-memory snapshot of a dataset's rows.
//
// Each cell is 9 bytes: a type tag and a 64-bit slot (an integer, the bits of a double, money
// units, or the place of a text in the string pool). Columns are stored in blocks of up to
// 65,536 cells so that growing never copies large arrays; texts and blobs live in pool chunks
// of up to 16 MB, each preceded by its 4-byte length. A million rows of ten columns therefore
// take about 90 MB plus their text bytes, and no Variant exists until a field is read. The
// first block of each column and the first chunks start small and double as rows come, so
// that a result of a few rows (most queries) allocates a few kilobytes, not 576 KB a column
// and 16 MB of pool, which the allocator would map, fault in and give back on every query.
//
// The pool only grows: a cell that is overwritten leaves its old text in the pool, so a Cell
// copied earlier (the original values of an edit) stays readable.
enum CellTag : uint8_t { ctNull = 0, ctInt, ctReal, ctMoney, ctText, ctBlob };

struct Cell {
  uint8_t tag = ctNull;
  uint64_t slot = 0;
  static Cell fromInt(int64_t v) { Cell c; c.tag = ctInt; c.slot = uint64_t(v); return c; }
  static Cell fromReal(double v) { Cell c; c.tag = ctReal; std::memcpy(&c.slot, &v, 8); return c; }
  static Cell fromMoney(int64_t units) { Cell c; c.tag = ctMoney; c.slot = uint64_t(units); return c; }
  int64_t asInt() const { return int64_t(slot); }
  double asReal() const { double d; std::memcpy(&d, &slot, 8); return d; }
  // A Null cell's slot means nothing (a new row leaves it as the memory was): Nulls are equal.
  bool operator==(const Cell& o) const { return tag == o.tag && (tag == ctNull || slot == o.slot); }
};

// Where a result column comes from and what it is.
struct ColumnInfo {
  QString name;          // the result column's name
  TFieldType type = ftUnknown;
  int size = 0;          // text length for ftString
  QString baseColumn;    // the table column it reads, empty for an expression
  bool updatable = false;
  // The table column keeps a code (StoredFormOf): a text written to it is kept without the
  // blanks around it, whichever window or work writes it.
  bool code = false;
};

class RowStore {
 public:
  static constexpr int kBlockBits = 16;
  static constexpr uint32_t kBlockSize = 1u << kBlockBits;
  static constexpr size_t kChunkSize = 16u << 20;

  void reset(int columnCount);
  int columnCount() const { return columnCount_; }
  uint32_t rowCount() const { return rowCount_; }

  // Appends a row of Null cells and returns its number.
  uint32_t addRow();

  Cell get(uint32_t row, int col) const {
    const Block& b = *cols_[col][row >> kBlockBits];
    uint32_t i = row & (kBlockSize - 1);
    return Cell{b.tags()[i], b.vals()[i]};
  }
  void set(uint32_t row, int col, Cell c) {
    Block& b = *cols_[col][row >> kBlockBits];
    uint32_t i = row & (kBlockSize - 1);
    b.tags()[i] = c.tag;
    b.vals()[i] = c.slot;
  }

  // Copies bytes into the pool; tag is ctText or ctBlob.
  Cell makeBytes(const char* data, size_t len, CellTag tag = ctText);
  // The text's UTF-8 bytes (as QString::toUtf8 gives them), written straight into the pool.
  Cell makeText(QStringView s);
  // The bytes of a ctText or ctBlob cell.
  const char* bytes(Cell c, uint32_t& len) const;
  QByteArray byteArray(Cell c) const { uint32_t n; const char* p = bytes(c, n); return QByteArray(p, int(n)); }
  QString text(Cell c) const { uint32_t n; const char* p = bytes(c, n); return QString::fromUtf8(p, int(n)); }
  // Whether two cells hold the same value: a text or blob written again with the same bytes (a
  // new place in the pool) is the same.
  bool same(Cell a, Cell b) const {
    if (a == b) return true;
    if (a.tag != b.tag || (a.tag != ctText && a.tag != ctBlob)) return false;
    uint32_t n, m;
    const char* p = bytes(a, n);
    const char* q = bytes(b, m);
    return n == m && std::memcmp(p, q, n) == 0;
  }

  // Database row identity of each row (SQLite rowid; PostgreSQL ctid packed as page<<16|item).
  std::vector<int64_t> rowIds;
  std::vector<ColumnInfo> columns;
  QString updateTable;   // the one table edits write back to; empty = read-only result

  size_t memoryBytes() const;

 private:
  // The cells of a block follow its header: `capacity` slots, then `capacity` tags.
  struct alignas(8) Block {
    uint32_t capacity;
    uint64_t* vals() { return reinterpret_cast<uint64_t*>(this + 1); }
    const uint64_t* vals() const { return reinterpret_cast<const uint64_t*>(this + 1); }
    uint8_t* tags() { return reinterpret_cast<uint8_t*>(vals() + capacity); }
    const uint8_t* tags() const { return reinterpret_cast<const uint8_t*>(vals() + capacity); }
  };
  static constexpr size_t blockBytes(uint32_t capacity) { return sizeof(Block) + size_t(capacity) * (sizeof(uint64_t) + 1); }
  struct FreeMemory {
    void operator()(void* p) const { std::free(p); }
  };
  using Memory = std::unique_ptr<char, FreeMemory>;
  static Memory allocate(size_t size);
  // The first block's cells at first, and the first chunk's bytes.
  static constexpr uint32_t kFirstBlockCapacity = 64;
  static constexpr size_t kFirstChunkSize = 64u << 10;
  // A result that grows past its first block is large: its further blocks (those of all
  // columns for the same rows together) and its pool chunks from 2 MB on take memory that the
  // kernel backs with large pages, so that filling it costs one page fault and one address
  // translation entry for each 2 MB instead of each 4 KB. Smaller memory keeps ordinary pages:
  // a result of a few rows never touches more than it fills.
  static constexpr size_t kLargePage = 2u << 20;
  int columnCount_ = 0;
  uint32_t rowCount_ = 0;
  uint32_t lastBlockCapacity_ = 0;  // of every column's last block
  // Each column's blocks in row order. The first blocks are owned by `firstBlocks_` (one a
  // column, replaced as it doubles), the further ones live in `slabs_`.
  std::vector<std::vector<Block*>> cols_;
  std::vector<Memory> firstBlocks_;
  // A store read again (a reopen, a detail following its master) takes the small first blocks
  // and the first chunk of its last reading instead of new memory. Their cells hold whatever
  // that reading left: a new row sets only its tags.
  std::vector<Memory> spareBlocks_;
  Memory spareChunk_;
  std::vector<Memory> slabs_;
  size_t slabBytes_ = 0;  // of all slabs
  // Room for `need` more bytes at the end of the pool (a new chunk when the last is full).
  char* reserve(size_t need);
  std::vector<Memory> chunks_;
  size_t chunkUsed_ = kChunkSize;  // bytes used in the last chunk
  size_t lastChunkSize_ = 0;
  size_t poolBytes_ = 0;  // of all chunks
};
