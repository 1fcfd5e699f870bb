/*
 * Maps integer cells to lists of box ids. A cell's packed key leads through the hash table, or its
 * position through the dense window, to a list number that indexes lists_, heads_ and listKeys_
 * alike. Inserting creates missing lists while removing only empties them, so list numbers hold
 * until a rebuild or a clear. Each edit of a list must be followed by Refresh, because Find
 * answers short cells from the head alone.
 */
#include "platform/physics/CellGrid.hpp"

#include <algorithm>

namespace eng {

CellGrid::CellGrid() { Clear(); }

void CellGrid::Clear() {
  // The table size must stay a power of two, since mask_ is used in place of a modulo.
  table_.assign(256, Entry{kEmptyKey, 0});
  mask_ = table_.size() - 1;
  lists_.clear();
  heads_.clear();
  listKeys_.clear();
  occupied_ = 0;
  bounds_ = CellRange{};
  win_ = CellRange{};
  winDim_[0] = winDim_[1] = winDim_[2] = 0;
  dense_.clear();
}

void CellGrid::Unpack(uint64_t k, int c[3]) {
  // Undoes Pack, which adds 2^20 so that negatives fit in 21 unsigned bits: -3 is stored as
  // 1048573.
  constexpr uint64_t off = 1u << 20, m = (1u << 21) - 1;
  c[0] = int((k >> 42) & m) - int(off);
  c[1] = int((k >> 21) & m) - int(off);
  c[2] = int(k & m) - int(off);
}

void CellGrid::Place(uint64_t key, uint32_t list) {
  // The key must not be in the table yet. The probe ends because callers keep at least half the
  // slots free.
  size_t i = Hash(key) & mask_;
  while (table_[i].key != kEmptyKey) i = (i + 1) & mask_;
  table_[i] = Entry{key, list};
}

void CellGrid::Refresh(uint32_t list) {
  const auto& l = lists_[list];
  Head& h = heads_[list];
  h.count = uint32_t(l.size());
  for (uint32_t k = 0; k < kInline && k < h.count; ++k) h.ids[k] = l[k];
}

void CellGrid::Grow() {
  table_.assign(table_.size() * 2, Entry{kEmptyKey, 0});
  mask_ = table_.size() - 1;
  // List numbers do not change here, so dense_ stays valid.
  for (uint32_t l = 0; l < lists_.size(); ++l) Place(listKeys_[l], l);
}

void CellGrid::FillDense() {
  dense_.assign(size_t(win_.count()), kNoList);
  for (uint32_t l = 0; l < lists_.size(); ++l) {
    int c[3];
    Unpack(listKeys_[l], c);
    // A cell below lo wraps to a huge unsigned value, so one comparison per axis tests both sides;
    // an empty window has zero dimensions and rejects every cell.
    const unsigned dx = unsigned(c[0] - win_.lo[0]), dy = unsigned(c[1] - win_.lo[1]), dz = unsigned(c[2] - win_.lo[2]);
    if (dx < winDim_[0] && dy < winDim_[1] && dz < winDim_[2])
      dense_[(size_t(dz) * winDim_[1] + dy) * winDim_[0] + dx] = l;
  }
}

void CellGrid::Cover(const int c[3]) {
  if (!win_.empty()) {
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && c[i] >= win_.lo[i] && c[i] <= win_.hi[i];
    if (inside) return;
  }
  // The new box takes the old one and the cell, widened by its own size on
  // the sides it grew, so a column growing downward rebuilds rarely.
  CellRange w;
  for (int i = 0; i < 3; ++i) {
    int lo = win_.empty() ? c[i] : std::min(win_.lo[i], c[i]);
    int hi = win_.empty() ? c[i] : std::max(win_.hi[i], c[i]);
    const int span = hi - lo + 1;
    // With a window of 0..3 and a new cell at -1, the span is 5 and lo becomes -6, so cells down
    // to -6 need no further refill.
    if (!win_.empty() && lo < win_.lo[i]) lo = std::max(-kCoordLimit, lo - span);
    if (!win_.empty() && hi > win_.hi[i]) hi = std::min(kCoordLimit, hi + span);
    w.lo[i] = lo;
    w.hi[i] = hi;
  }
  if (w.count() > kMaxDense) {
    // Too wide: keep the old box (cells outside it are found by hash), unless
    // the cells in use are spread so far that no box helps.
    return;
  }
  win_ = w;
  for (int i = 0; i < 3; ++i) winDim_[i] = unsigned(w.hi[i] - w.lo[i] + 1);
  FillDense();
}

std::vector<uint32_t>* CellGrid::ListIfAny(int x, int y, int z) {
  const uint32_t l = HashFind(Pack(x, y, z));
  return l == kNoList ? nullptr : &lists_[l];
}

// The reference lasts only until another cell is created, which may reallocate lists_.
std::vector<uint32_t>& CellGrid::ListFor(int x, int y, int z) {
  if (auto* l = ListIfAny(x, y, z)) return *l;
  // Keep the table at most half full so probes stay short.
  if ((lists_.size() + 1) * 2 > table_.size()) Grow();
  const uint64_t key = Pack(x, y, z);
  const uint32_t list = uint32_t(lists_.size());
  lists_.emplace_back();
  heads_.emplace_back();
  listKeys_.push_back(key);
  Place(key, list);
  // The list is recorded before Cover runs, because FillDense finds the new cell through
  // listKeys_.
  const int c[3] = {x, y, z};
  const unsigned dx = unsigned(x - win_.lo[0]), dy = unsigned(y - win_.lo[1]), dz = unsigned(z - win_.lo[2]);
  if (dx < winDim_[0] && dy < winDim_[1] && dz < winDim_[2])
    dense_[(size_t(dz) * winDim_[1] + dy) * winDim_[0] + dx] = list;
  else
    Cover(c);
  return lists_.back();
}

// The range must lie within kCoordLimit, or Pack would wrap coordinates onto other cells.
void CellGrid::Insert(const CellRange& r, uint32_t id) {
  if (r.empty()) return;
  for (int x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
        auto& l = ListFor(x, y, z);
        if (l.empty()) ++occupied_;
        l.push_back(id);
        Refresh(uint32_t(&l - lists_.data()));
      }
  if (bounds_.empty()) {
    bounds_ = r;
  } else {
    for (int i = 0; i < 3; ++i) {
      bounds_.lo[i] = std::min(bounds_.lo[i], r.lo[i]);
      bounds_.hi[i] = std::max(bounds_.hi[i], r.hi[i]);
    }
  }
}

// Takes the same range the id was inserted with; cells outside it would keep the id.
void CellGrid::Remove(const CellRange& r, uint32_t id) {
  if (r.empty()) return;
  for (int x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
        auto* l = ListIfAny(x, y, z);
        if (!l) continue;
        // The last id fills the gap, so order within a cell is not kept.
        auto it = std::find(l->begin(), l->end(), id);
        if (it == l->end()) continue;
        *it = l->back();
        l->pop_back();
        if (l->empty()) --occupied_;
        Refresh(uint32_t(l - lists_.data()));
      }
  const size_t emptyCells = lists_.size() - occupied_;
  // With 1500 empty and 1400 occupied cells this rebuilds; with 1000 empty it never does.
  if (emptyCells > 1024 && emptyCells > occupied_) Rebuild();
}

void CellGrid::Rebuild() {
  std::vector<std::vector<uint32_t>> lists;
  std::vector<uint64_t> keys;
  for (size_t l = 0; l < lists_.size(); ++l) {
    if (lists_[l].empty()) continue;
    lists.push_back(std::move(lists_[l]));
    keys.push_back(listKeys_[l]);
  }
  // For 300 cells the capacity doubles from 256 to 1024, the first size that is at most half full.
  size_t cap = 256;
  while (cap < keys.size() * 2) cap *= 2;
  table_.assign(cap, Entry{kEmptyKey, 0});
  mask_ = cap - 1;
  lists_ = std::move(lists);
  listKeys_ = std::move(keys);
  heads_.assign(lists_.size(), Head{});
  bounds_ = CellRange{};
  for (uint32_t l = 0; l < lists_.size(); ++l) {
    Place(listKeys_[l], l);
    Refresh(l);
    int c[3];
    Unpack(listKeys_[l], c);
    for (int i = 0; i < 3; ++i) {
      // The first cell seeds both corners, as the default range would otherwise pull cell 0 into
      // the bounds.
      if (l == 0 || c[i] < bounds_.lo[i]) bounds_.lo[i] = c[i];
      if (l == 0 || c[i] > bounds_.hi[i]) bounds_.hi[i] = c[i];
    }
  }
  occupied_ = lists_.size();
  // The dense box starts again from the cells still in use.
  win_ = CellRange{};
  winDim_[0] = winDim_[1] = winDim_[2] = 0;
  dense_.clear();
  // If the cells are spread too widely, the window stays empty and lookups go by hash.
  if (!lists_.empty() && bounds_.count() <= kMaxDense) {
    win_ = bounds_;
    for (int i = 0; i < 3; ++i) winDim_[i] = unsigned(win_.hi[i] - win_.lo[i] + 1);
    FillDense();
  }
}

}  // namespace eng
