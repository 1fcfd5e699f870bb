#pragma once
// A sparse uniform grid of unit cells, addressed by integer cell coordinates.
// Each cell lists the ids of the boxes that reach into it. The physics system
// converts world positions to cell coordinates; this class knows only cells.
//
// Cells live in an open-addressing hash table. A cell that becomes empty keeps
// its entry (boxes that move tend to come back); the table is rebuilt without
// the empty cells once they outnumber the occupied ones. While the cells in use
// fit a box of modest volume (a column of cells), a dense array over that box
// finds a cell's list without hashing; cells outside it are found by hash.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// An inclusive box of cells.
struct CellRange {
  int lo[3] = {0, 0, 0};
  int hi[3] = {-1, -1, -1};
  bool empty() const { return hi[0] < lo[0] || hi[1] < lo[1] || hi[2] < lo[2]; }
  long long count() const {
    if (empty()) return 0;
    return (long long)(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
  }
  bool operator==(const CellRange& o) const {
    for (int i = 0; i < 3; ++i)
      if (lo[i] != o.lo[i] || hi[i] != o.hi[i]) return false;
    return true;
  }
};

class CellGrid {
 public:
  // Cell coordinates must lie within +-kCoordLimit on every axis (21 bits each
  // in the packed key).
  static constexpr int kCoordLimit = (1 << 20) - 2;

  CellGrid();

  void Insert(const CellRange& r, uint32_t id);
  void Remove(const CellRange& r, uint32_t id);
  void Clear();

  // The ids in one cell, or null (count 0) when the cell holds nothing.
  const uint32_t* Find(int x, int y, int z, uint32_t& count) const {
    uint32_t list;
    const unsigned dx = unsigned(x - win_.lo[0]), dy = unsigned(y - win_.lo[1]), dz = unsigned(z - win_.lo[2]);
    if (dx < winDim_[0] && dy < winDim_[1] && dz < winDim_[2]) {
      list = dense_[(size_t(dz) * winDim_[1] + dy) * winDim_[0] + dx];
      if (list == kNoList) {
        count = 0;
        return nullptr;
      }
    } else {
      list = HashFind(Pack(x, y, z));
      if (list == kNoList) {
        count = 0;
        return nullptr;
      }
    }
    const Head& h = heads_[list];
    count = h.count;
    return h.count <= kInline ? h.ids : lists_[list].data();
  }

  // Every occupied cell lies inside; may be larger than needed after removals.
  const CellRange& bounds() const { return bounds_; }
  bool empty() const { return occupied_ == 0; }
  size_t occupiedCells() const { return occupied_; }
  size_t tableCells() const { return lists_.size(); }

  static bool InRange(const CellRange& r) {
    for (int i = 0; i < 3; ++i)
      if (r.lo[i] < -kCoordLimit || r.hi[i] > kCoordLimit) return false;
    return true;
  }

 private:
  struct Entry {
    uint64_t key;
    uint32_t list;
  };
  // A cell's count and first ids, copied out of its list, so a query of a
  // cell holding one or two boxes reads a single place.
  static constexpr uint32_t kInline = 2;
  struct Head {
    uint32_t count = 0;
    uint32_t ids[kInline] = {0, 0};
  };
  static constexpr uint64_t kEmptyKey = ~uint64_t(0);
  static constexpr uint32_t kNoList = ~0u;
  // The dense array covers at most this many cells.
  static constexpr long long kMaxDense = 1 << 20;

  uint32_t HashFind(uint64_t key) const {
    size_t i = Hash(key) & mask_;
    for (;;) {
      const Entry& e = table_[i];
      if (e.key == key) return e.list;
      if (e.key == kEmptyKey) return kNoList;
      i = (i + 1) & mask_;
    }
  }
  static uint64_t Pack(int x, int y, int z) {
    constexpr uint64_t off = 1u << 20, m = (1u << 21) - 1;
    return ((uint64_t(x) + off) & m) << 42 | ((uint64_t(y) + off) & m) << 21 | ((uint64_t(z) + off) & m);
  }
  // Every bit of the key reaches the low bits that index the table.
  static size_t Hash(uint64_t k) {
    k *= 0x9E3779B97F4A7C15ull;
    return size_t(k ^ (k >> 29) ^ (k >> 43));
  }

  std::vector<uint32_t>& ListFor(int x, int y, int z);  // makes the cell
  std::vector<uint32_t>* ListIfAny(int x, int y, int z);
  void Grow();
  void Rebuild();  // drops empty cells, recomputes the bounds
  void Place(uint64_t key, uint32_t list);
  void Refresh(uint32_t list);  // the head's copy of the list
  static void Unpack(uint64_t key, int c[3]);
  // Widens the dense box to take the cell, when the volume allows.
  void Cover(const int c[3]);
  void FillDense();

  std::vector<Entry> table_;
  size_t mask_ = 0;
  std::vector<std::vector<uint32_t>> lists_;  // one per cell in the table
  std::vector<Head> heads_;                   // one per list
  std::vector<uint64_t> listKeys_;            // the key of each list
  size_t occupied_ = 0;                       // cells with at least one id
  CellRange bounds_;
  CellRange win_;                  // the dense box; empty at first
  unsigned winDim_[3] = {0, 0, 0};
  std::vector<uint32_t> dense_;    // list per cell of the box, or kNoList
};

}  // namespace eng
