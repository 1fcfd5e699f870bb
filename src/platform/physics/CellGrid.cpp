#include "platform/physics/CellGrid.hpp"

#include <algorithm>

namespace eng {

CellGrid::CellGrid() { Clear(); }

void CellGrid::Clear() {
  table_.assign(256, Entry{kEmptyKey, 0});
  mask_ = table_.size() - 1;
  lists_.clear();
  listKeys_.clear();
  occupied_ = 0;
  bounds_ = CellRange{};
}

void CellGrid::Place(uint64_t key, uint32_t list) {
  size_t i = Hash(key) & mask_;
  while (table_[i].key != kEmptyKey) i = (i + 1) & mask_;
  table_[i] = Entry{key, list};
}

void CellGrid::Grow() {
  table_.assign(table_.size() * 2, Entry{kEmptyKey, 0});
  mask_ = table_.size() - 1;
  for (uint32_t l = 0; l < lists_.size(); ++l) Place(listKeys_[l], l);
}

std::vector<uint32_t>* CellGrid::ListIfAny(int x, int y, int z) {
  const uint64_t key = Pack(x, y, z);
  size_t i = Hash(key) & mask_;
  for (;;) {
    Entry& e = table_[i];
    if (e.key == key) return &lists_[e.list];
    if (e.key == kEmptyKey) return nullptr;
    i = (i + 1) & mask_;
  }
}

std::vector<uint32_t>& CellGrid::ListFor(int x, int y, int z) {
  if (auto* l = ListIfAny(x, y, z)) return *l;
  // Keep the table at most half full so probes stay short.
  if ((lists_.size() + 1) * 2 > table_.size()) Grow();
  const uint64_t key = Pack(x, y, z);
  const uint32_t list = uint32_t(lists_.size());
  lists_.emplace_back();
  listKeys_.push_back(key);
  Place(key, list);
  return lists_.back();
}

void CellGrid::Insert(const CellRange& r, uint32_t id) {
  if (r.empty()) return;
  for (int x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
        auto& l = ListFor(x, y, z);
        if (l.empty()) ++occupied_;
        l.push_back(id);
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

void CellGrid::Remove(const CellRange& r, uint32_t id) {
  if (r.empty()) return;
  for (int x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
        auto* l = ListIfAny(x, y, z);
        if (!l) continue;
        auto it = std::find(l->begin(), l->end(), id);
        if (it == l->end()) continue;
        *it = l->back();
        l->pop_back();
        if (l->empty()) --occupied_;
      }
  const size_t emptyCells = lists_.size() - occupied_;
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
  size_t cap = 256;
  while (cap < keys.size() * 2) cap *= 2;
  table_.assign(cap, Entry{kEmptyKey, 0});
  mask_ = cap - 1;
  lists_ = std::move(lists);
  listKeys_ = std::move(keys);
  bounds_ = CellRange{};
  constexpr uint64_t off = 1u << 20, m = (1u << 21) - 1;
  for (uint32_t l = 0; l < lists_.size(); ++l) {
    const uint64_t k = listKeys_[l];
    Place(k, l);
    const int c[3] = {int((k >> 42) & m) - int(off), int((k >> 21) & m) - int(off), int(k & m) - int(off)};
    for (int i = 0; i < 3; ++i) {
      if (l == 0 || c[i] < bounds_.lo[i]) bounds_.lo[i] = c[i];
      if (l == 0 || c[i] > bounds_.hi[i]) bounds_.hi[i] = c[i];
    }
  }
  occupied_ = lists_.size();
}

}  // namespace eng
