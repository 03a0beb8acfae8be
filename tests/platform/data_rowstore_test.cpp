#include <gtest/gtest.h>

#include "platform/data/rowstore.h"

// A new block is not cleared: every row must start as nulls in every column, in the first block
// and in the following ones, and every cell must read back as written, across blocks and text
// chunks (one text larger than a chunk).
TEST(RowStoreTest, CellsKeepTheirValuesWhileBlocksAndChunksGrow) {
  RowStore store;
  store.reset(3);
  const uint32_t rows = RowStore::kBlockSize * 2 + 100;
  auto textOf = [](uint32_t r) {
    // Some texts are long, so that chunks fill at odd places; one is larger than a whole chunk.
    if (r == 70000) return QByteArray(int(RowStore::kChunkSize) + 10, 'x');
    return QByteArray::number(r) + QByteArray(int(r % 97), 'a');
  };
  for (uint32_t r = 0; r < rows; ++r) {
    ASSERT_EQ(store.addRow(), r);
    ASSERT_EQ(store.get(r, 0).tag, ctNull);
    ASSERT_EQ(store.get(r, 2).tag, ctNull);
    store.set(r, 0, Cell::fromInt(int64_t(r) * 3 - 7));
    const QByteArray t = textOf(r);
    store.set(r, 1, store.makeBytes(t.constData(), size_t(t.size())));
    if (r % 5 == 0) store.set(r, 2, Cell::fromReal(r / 4.0));
  }
  ASSERT_EQ(store.rowCount(), rows);
  for (uint32_t r = 0; r < rows; ++r) {
    ASSERT_EQ(store.get(r, 0), Cell::fromInt(int64_t(r) * 3 - 7)) << r;
    ASSERT_EQ(store.get(r, 1).tag, ctText) << r;
    ASSERT_EQ(store.byteArray(store.get(r, 1)), textOf(r)) << r;
    if (r % 5 == 0)
      ASSERT_EQ(store.get(r, 2).asReal(), r / 4.0) << r;
    else
      ASSERT_EQ(store.get(r, 2).tag, ctNull) << r;
  }
}

// Cells are equal when they hold the same value: a Null's slot holds nothing (whatever the memory
// held), every other cell compares its slot.
TEST(RowStoreTest, CellsAreEqualByValue) {
  Cell leftover;
  leftover.slot = 0x1234;
  const struct {
    Cell a, b;
    bool equal;
  } cases[] = {
      {Cell{}, Cell{}, true},
      {Cell{}, leftover, true},
      {Cell::fromInt(7), Cell::fromInt(7), true},
      {Cell::fromInt(7), Cell::fromInt(8), false},
      {Cell::fromInt(7), Cell::fromMoney(7), false},
      {Cell::fromInt(0), Cell{}, false},
      {Cell::fromReal(0.5), Cell::fromReal(0.5), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << int(c.a.tag) << ':' << c.a.slot << " " << int(c.b.tag) << ':' << c.b.slot;
    EXPECT_EQ(c.b == c.a, c.equal) << int(c.a.tag) << ':' << c.a.slot << " " << int(c.b.tag) << ':' << c.b.slot;
  }
}

// A store read again takes the memory of its last small reading: its new rows are Null in every
// column (equal to an empty cell although the slots hold the old values), and new values and
// texts read back as written, with as many columns as before, fewer or more.
TEST(RowStoreTest, AStoreReadAgainStartsWithNullRows) {
  RowStore store;
  int round = 0;
  for (int columns : {3, 3, 2, 5, 0, 4}) {
    SCOPED_TRACE(columns);
    store.reset(columns);
    const uint32_t rows = 40 + uint32_t(round) * 9;  // past the first block's first size at the end
    for (uint32_t r = 0; r < rows; ++r) {
      ASSERT_EQ(store.addRow(), r);
      for (int c = 0; c < columns; ++c) {
        ASSERT_EQ(store.get(r, c).tag, ctNull) << r << ' ' << c;
        ASSERT_EQ(store.get(r, c), Cell{}) << r << ' ' << c;
      }
      for (int c = 0; c < columns; c += 2) store.set(r, c, Cell::fromInt(int64_t(r) * 100 + c + round));
      if (columns > 1) store.set(r, 1, store.makeText(QStringLiteral("第%1行").arg(r + uint32_t(round))));
    }
    ASSERT_EQ(store.rowCount(), rows);
    for (uint32_t r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; c += 2) ASSERT_EQ(store.get(r, c), Cell::fromInt(int64_t(r) * 100 + c + round)) << r << ' ' << c;
      if (columns > 1) ASSERT_EQ(store.text(store.get(r, 1)), QStringLiteral("第%1行").arg(r + uint32_t(round))) << r;
      for (int c = 3; c < columns; c += 2) ASSERT_EQ(store.get(r, c).tag, ctNull) << r << ' ' << c;
    }
    ++round;
  }
}

// The blocks after a column's first come from memory shared by all columns: with many columns
// no two columns' blocks may overlap, in the first reading and in the next.
TEST(RowStoreTest, BlocksOfManyColumnsDoNotOverlap) {
  RowStore store;
  const int columns = 40;
  for (int round = 0; round < 2; ++round) {
    store.reset(columns);
    const uint32_t rows = RowStore::kBlockSize * 2 + 3;
    for (uint32_t r = 0; r < rows; ++r) {
      ASSERT_EQ(store.addRow(), r);
      for (int c = 0; c < columns; ++c) {
        ASSERT_EQ(store.get(r, c).tag, ctNull);
        if ((r + uint32_t(c)) % 3 != 0) store.set(r, c, Cell::fromInt(int64_t(r) * 64 + c + round));
      }
    }
    ASSERT_EQ(store.rowCount(), rows);
    for (uint32_t r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        if ((r + uint32_t(c)) % 3 != 0)
          ASSERT_EQ(store.get(r, c), Cell::fromInt(int64_t(r) * 64 + c + round)) << r << ' ' << c;
        else
          ASSERT_EQ(store.get(r, c).tag, ctNull) << r << ' ' << c;
      }
  }
}

// Texts are written into the pool as UTF-8 without a copy on the way: the bytes must be those
// QString::toUtf8 gives for every kind of unit (one to four bytes, a surrogate without its
// partner), and a text must find room when the last chunk is nearly full.
TEST(RowStoreTest, TextsKeepTheBytesOfToUtf8) {
  const char16_t lone[] = {u'a', 0xd800, u'b', 0xdc00, 0xdbff, 0xdfff, 0xdc01, 0xd801};
  const QString cases[] = {QString(),
                           QStringLiteral("ascii only"),
                           QString::fromUtf8("é ß ÿ ߿"),
                           QString::fromUtf8("收费明细表 ￥ \uFFFE\uFFFF"),
                           QString::fromUtf8("\U0001F600 𠀀 \U0010FFFF"),
                           QString(reinterpret_cast<const QChar*>(lone), int(std::size(lone))),
                           QString(reinterpret_cast<const QChar*>(lone + 1), 1),
                           QString(200000, QChar(0x4e2d))};
  RowStore store;
  store.reset(1);
  std::vector<Cell> cells;
  // Enough texts to fill more than one chunk, so some start a new one.
  for (int round = 0; round < 60; ++round)
    for (const QString& s : cases) cells.push_back(store.makeText(s));
  size_t i = 0;
  for (int round = 0; round < 60; ++round)
    for (const QString& s : cases) {
      SCOPED_TRACE(i);
      ASSERT_EQ(cells[i].tag, ctText);
      ASSERT_EQ(store.byteArray(cells[i]), s.toUtf8());
      ++i;
    }
}
