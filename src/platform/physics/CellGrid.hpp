#pragma once
// A sparse uniform grid of unit cells, addressed by integer cell coordinates.
// Each cell lists the ids of the boxes that reach into it. The physics system
// converts world positions to cell coordinates; this class knows only cells.
//
// Cells live in an open-addressing hash table. A cell that becomes empty keeps
// its entry (boxes that move tend to come back); the table is rebuilt without
// the empty cells once they outnumber the occupied ones.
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
    const uint64_t key = Pack(x, y, z);
    size_t i = Hash(key) & mask_;
    for (;;) {
      const Entry& e = table_[i];
      if (e.key == key) {
        const std::vector<uint32_t>& l = lists_[e.list];
        count = uint32_t(l.size());
        return l.data();
      }
      if (e.key == kEmptyKey) {
        count = 0;
        return nullptr;
      }
      i = (i + 1) & mask_;
    }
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
  static constexpr uint64_t kEmptyKey = ~uint64_t(0);
  static uint64_t Pack(int x, int y, int z) {
    constexpr uint64_t off = 1u << 20, m = (1u << 21) - 1;
    return ((uint64_t(x) + off) & m) << 42 | ((uint64_t(y) + off) & m) << 21 | ((uint64_t(z) + off) & m);
  }
  // Every bit of the key reaches the low bits that index the table.
  static size_t Hash(uint64_t k) {
    k ^= k >> 31;
    k *= 0x7FB5D329728EA185ull;
    k ^= k >> 27;
    k *= 0x81DADEF4BC2DD44Dull;
    return size_t(k ^ (k >> 33));
  }

  std::vector<uint32_t>& ListFor(int x, int y, int z);  // makes the cell
  std::vector<uint32_t>* ListIfAny(int x, int y, int z);
  void Grow();
  void Rebuild();  // drops empty cells, recomputes the bounds
  void Place(uint64_t key, uint32_t list);

  std::vector<Entry> table_;
  size_t mask_ = 0;
  std::vector<std::vector<uint32_t>> lists_;  // one per cell in the table
  std::vector<uint64_t> listKeys_;            // the key of each list
  size_t occupied_ = 0;                       // cells with at least one id
  CellRange bounds_;
};

}  // namespace eng
