#include "platform/data/rowstore.h"
#include "platform/utf8.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

void RowStore::reset(int columnCount) {
  columnCount_ = columnCount;
  // The first blocks are kept while they are small, in column order.
  if (lastBlockCapacity_ == kFirstBlockCapacity) spareBlocks_ = std::move(firstBlocks_);
  if (chunks_.size() == 1 && lastChunkSize_ == kFirstChunkSize) spareChunk_ = std::move(chunks_.front());
  rowCount_ = 0;
  lastBlockCapacity_ = 0;
  cols_.clear();
  cols_.resize(size_t(columnCount));
  firstBlocks_.clear();
  slabs_.clear();
  slabBytes_ = 0;
  chunks_.clear();
  poolBytes_ = 0;
  chunkUsed_ = kChunkSize;
  lastChunkSize_ = 0;
  rowIds.clear();
}

RowStore::Memory RowStore::allocate(size_t size) {
  void* p;
  if (size < kLargePage) {
    p = std::malloc(size);
  } else {
    size = (size + kLargePage - 1) / kLargePage * kLargePage;
    p = std::aligned_alloc(kLargePage, size);
#ifdef MADV_HUGEPAGE
    // Advice only: where the kernel has no large pages to give, the memory works as it is.
    if (p) madvise(p, size, MADV_HUGEPAGE);
#endif
  }
  if (!p) throw std::bad_alloc();
  return Memory(static_cast<char*>(p));
}

uint32_t RowStore::addRow() {
  const uint32_t row = rowCount_;
  const uint32_t i = row & (kBlockSize - 1);
  // Blocks are left uninitialised: each row's tags are set as the row is added.
  if (row == 0) {
    // The first block starts small; a result that needs a second one is large.
    lastBlockCapacity_ = kFirstBlockCapacity;
    firstBlocks_.clear();
    // The spare blocks go back to the columns they had, as far as they reach.
    for (auto& col : cols_) {
      const size_t c = firstBlocks_.size();
      firstBlocks_.push_back(c < spareBlocks_.size() ? std::move(spareBlocks_[c]) : allocate(blockBytes(kFirstBlockCapacity)));
      auto* b = reinterpret_cast<Block*>(firstBlocks_.back().get());
      b->capacity = kFirstBlockCapacity;
      col.push_back(b);
    }
    spareBlocks_.clear();
  } else if (i == 0) {
    // Every column's next block, whole at once, from one slab.
    lastBlockCapacity_ = kBlockSize;
    if (!cols_.empty()) {
      const size_t size = blockBytes(kBlockSize) * cols_.size();
      slabs_.push_back(allocate(size));
      slabBytes_ += size;
      char* at = slabs_.back().get();
      for (auto& col : cols_) {
        auto* b = reinterpret_cast<Block*>(at);
        b->capacity = kBlockSize;
        col.push_back(b);
        at += blockBytes(kBlockSize);
      }
    }
  } else if (i == lastBlockCapacity_) {
    const uint32_t capacity = std::min(lastBlockCapacity_ * 2, kBlockSize);
    for (size_t c = 0; c < cols_.size(); ++c) {
      Memory grown = allocate(blockBytes(capacity));
      auto* b = reinterpret_cast<Block*>(grown.get());
      b->capacity = capacity;
      const Block* old = cols_[c].back();
      std::memcpy(b->vals(), old->vals(), size_t(i) * sizeof(uint64_t));
      std::memcpy(b->tags(), old->tags(), size_t(i));
      cols_[c].back() = b;
      firstBlocks_[c] = std::move(grown);
    }
    lastBlockCapacity_ = capacity;
  }
  for (auto& col : cols_) col.back()->tags()[i] = ctNull;
  ++rowCount_;
  return row;
}

char* RowStore::reserve(size_t need) {
  if (chunkUsed_ + need > lastChunkSize_) {
    // Chunks double from a small first one up to the full size.
    const size_t next = chunks_.empty() ? kFirstChunkSize : std::min(kChunkSize, lastChunkSize_ * 2);
    const size_t size = std::max(need, next);
    chunks_.push_back(size == kFirstChunkSize && spareChunk_ ? std::move(spareChunk_) : allocate(size));
    poolBytes_ += size;
    lastChunkSize_ = size;
    chunkUsed_ = 0;
  }
  return chunks_.back().get() + chunkUsed_;
}

Cell RowStore::makeBytes(const char* data, size_t len, CellTag tag) {
  char* base = reserve(len + 4);
  uint32_t n = uint32_t(len);
  std::memcpy(base, &n, 4);
  if (len) std::memcpy(base + 4, data, len);
  Cell c;
  c.tag = tag;
  c.slot = (uint64_t(chunks_.size() - 1) << 32) | uint64_t(chunkUsed_);
  chunkUsed_ += len + 4;
  return c;
}

Cell RowStore::makeText(QStringView s) {
  // At most three bytes for each UTF-16 unit (a pair of two takes four).
  char* base = reserve(4 + 3 * size_t(s.size()));
  auto* out = reinterpret_cast<unsigned char*>(base + 4);
  out = WriteUtf8(s, out);
  const uint32_t n = uint32_t(out - reinterpret_cast<unsigned char*>(base + 4));
  std::memcpy(base, &n, 4);
  Cell c;
  c.tag = ctText;
  c.slot = (uint64_t(chunks_.size() - 1) << 32) | uint64_t(chunkUsed_);
  chunkUsed_ += n + 4;
  return c;
}

const char* RowStore::bytes(Cell c, uint32_t& len) const {
  const char* base = chunks_[size_t(c.slot >> 32)].get() + (c.slot & 0xffffffffu);
  std::memcpy(&len, base, 4);
  return base + 4;
}

size_t RowStore::memoryBytes() const {
  size_t n = 0;
  for (auto& col : cols_)
    if (!col.empty()) n += blockBytes(col.front()->capacity);
  n += slabBytes_ + poolBytes_;
  return n + rowIds.capacity() * 8;
}
