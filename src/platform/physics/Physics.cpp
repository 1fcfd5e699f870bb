#include "platform/physics/Physics.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Debug.hpp"

namespace eng {

namespace {

constexpr uint32_t kNone = ~0u;
// Slack, in cells, around every cell wall a query looks at: a point within it
// of a wall counts as lying on both sides, so rounding never hides a box.
constexpr float kWallSlack = 1e-3f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// floor(v) as an int, clamped to [lo, hi] (NaN gives lo).
int FloorIn(float v, int lo, int hi) {
  if (!(v > float(lo))) return lo;
  if (!(v < float(hi))) return hi;
  const int i = int(v);  // v lies within the int range here
  return i - (v < float(i));
}

std::string Vec(const glm::vec3& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// The ray-box rule (see Physics.hpp). axis/sign name the face touched.
inline bool Slab(const glm::vec3& o, const glm::vec3& d, const glm::vec3& inv, float len, const glm::vec3& bmin,
                 const glm::vec3& bmax, float& tOut, int& axisOut, float& signOut) {
  if (o.x > bmin.x && o.x < bmax.x && o.y > bmin.y && o.y < bmax.y && o.z > bmin.z && o.z < bmax.z)
    return false;  // the origin is inside
  float tEnter = -Physics::kInfinity, tExit = Physics::kInfinity;
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.f) {
      if (o[i] < bmin[i] || o[i] > bmax[i]) return false;
      continue;
    }
    const float t1 = (bmin[i] - o[i]) * inv[i];
    const float t2 = (bmax[i] - o[i]) * inv[i];
    const float tn = t1 < t2 ? t1 : t2;
    const float tf = t1 < t2 ? t2 : t1;
    if (tn > tEnter) {
      tEnter = tn;
      axis = i;
    }
    if (tf < tExit) tExit = tf;
  }
  // tExit <= 0: the box lies behind, or the ray leaves it from its surface.
  if (tEnter > tExit || !(tExit > 0.f) || tEnter > len) return false;
  if (tEnter >= 0.f) {
    tOut = tEnter;
    axisOut = axis;
    signOut = d[axis] > 0.f ? -1.f : 1.f;
    return true;
  }
  // The origin is on the surface and the ray slides along a face parallel to
  // it: touched from the start.
  tOut = 0.f;
  axisOut = 0;
  signOut = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] != 0.f) continue;
    if (o[i] == bmin[i]) {
      axisOut = i;
      signOut = -1.f;
      break;
    }
    if (o[i] == bmax[i]) {
      axisOut = i;
      signOut = 1.f;
      break;
    }
  }
  return true;
}

// Unit direction with components too small to invert set to zero.
glm::vec3 UnitDirection(glm::vec3 d, float len, glm::vec3& inv) {
  if (len != 1.f) d /= len;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-20f) d[i] = 0.f;
    inv[i] = d[i] != 0.f ? 1.f / d[i] : 0.f;
  }
  return d;
}

}  // namespace

struct Physics::Ray {
  glm::vec3 o, d, inv;
  float len;
  uint32_t mask;
};

struct Physics::Best {
  float t = kInfinity;
  uint32_t slot = kNone;
  uint64_t serial = 0;
  int axis = 0;
  float sign = 0.f;
};

Physics::Physics() = default;

Physics::~Physics() {
  for (auto& c : cold_) {
    if (!c.collider) continue;
    c.collider->transform().RemoveListener(c.collider);
    c.collider->physics_ = nullptr;
  }
}

// ---------------------------------------------------------------- registry

void Physics::Add(BoxCollider& c) {
  uint32_t s;
  if (!freeSlots_.empty()) {
    s = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    s = uint32_t(cold_.size());
    cold_.emplace_back();
    hot_.emplace_back();
  }
  Cold& k = cold_[s];
  k = Cold{};
  k.collider = &c;
  k.object = &c.gameObject();
  k.serial = c.serial();
  k.where = Where::Waiting;
  hot_[s] = Hot{};
  c.physics_ = this;
  c.slot_ = s;
  ++live_;
  MarkDirty(s);
}

void Physics::Remove(BoxCollider& c) {
  const uint32_t s = c.slot_;
  if (c.physics_ != this || s >= cold_.size() || cold_[s].collider != &c) return;
  Unplace(s);
  cold_[s] = Cold{};
  hot_[s] = Hot{};
  freeSlots_.push_back(s);
  --live_;
  c.physics_ = nullptr;
}

void Physics::MarkDirty(uint32_t s) {
  Cold& c = cold_[s];
  if (c.dirty) return;
  c.dirty = true;
  dirty_.push_back(s);
}

void Physics::DropColliders(GameObject& obj) {
  for (auto& comp : obj.components())
    if (auto* c = dynamic_cast<BoxCollider*>(comp.get()))
      if (c->physics_ == this) c->Unregister();
}

// Normally the collider's OnDisable has already taken it out; these catch a
// collider that missed it, so the index never keeps a dead or hidden box.
void Physics::OnObjectDeactivated(GameObject& obj) { DropColliders(obj); }
void Physics::OnObjectDestroyed(GameObject& obj) { DropColliders(obj); }

void Physics::SetGrid(glm::vec3 corner, float size) {
  if (!(size > 0.f) || !std::isfinite(size) || !Finite(corner)) {
    Debug::LogError("Physics.SetGrid: cell size " + std::to_string(size) + " and corner " + Vec(corner) +
                    " are not usable; the grid is unchanged");
    return;
  }
  gridCorner_ = corner;
  cellSize_ = size;
  invCell_ = 1.f / size;
  grid_.Clear();
  big_.clear();
  for (uint32_t s = 0; s < cold_.size(); ++s) {
    Cold& c = cold_[s];
    if (c.where == Where::Free) continue;
    c.where = Where::Waiting;
    MarkDirty(s);
  }
}

// ---------------------------------------------------------------- index

CellRange Physics::CellsOf(const glm::vec3& min, const glm::vec3& max) const {
  // The cells whose inside the box reaches into; their closed union covers
  // the closed box. Coordinates beyond the grid's reach are clamped just
  // outside it, which makes the box too big to index.
  constexpr int lim = CellGrid::kCoordLimit + 1;
  CellRange r;
  for (int i = 0; i < 3; ++i) {
    const float lo = (min[i] - gridCorner_[i]) * invCell_;
    const float hi = (max[i] - gridCorner_[i]) * invCell_;
    r.lo[i] = FloorIn(lo, -lim, lim);
    const float up = std::ceil(std::clamp(hi, float(-lim), float(lim)));
    r.hi[i] = std::max(r.lo[i], int(up) - 1);
  }
  return r;
}

void Physics::Unplace(uint32_t s) {
  Cold& c = cold_[s];
  if (c.where == Where::Grid) {
    grid_.Remove(c.cells, s);
  } else if (c.where == Where::Big) {
    const uint32_t i = c.bigIndex;
    big_[i] = big_.back();
    cold_[big_[i]].bigIndex = i;
    big_.pop_back();
  }
  c.where = Where::Waiting;
}

void Physics::Place(uint32_t s) {
  Cold& c = cold_[s];
  Hot& h = hot_[s];
  glm::vec3 mn, mx;
  c.collider->GetWorldBounds(mn, mx);
  if (!Finite(mn) || !Finite(mx)) {
    Unplace(s);
    c.where = Where::Nowhere;
    if (!c.warned) {
      c.warned = true;
      Debug::LogError("BoxCollider on '" + c.collider->gameObject().name + "': its box " + Vec(mn) + " - " +
                      Vec(mx) + " is not finite; ray casts cannot hit it");
    }
    return;
  }
  h.min = mn;
  h.max = mx;
  const CellRange cells = CellsOf(mn, mx);
  bool small = CellGrid::InRange(cells);
  for (int i = 0; i < 3 && small; ++i) small = cells.hi[i] - cells.lo[i] < kMaxIndexedCells;
  small = small && cells.count() <= kMaxIndexedCells;
  if (small) {
    if (c.where == Where::Grid && c.cells == cells) return;
    Unplace(s);
    grid_.Insert(cells, s);
    c.cells = cells;
    c.where = Where::Grid;
  } else if (c.where != Where::Big) {
    Unplace(s);
    c.bigIndex = uint32_t(big_.size());
    big_.push_back(s);
    c.where = Where::Big;
  }
}

void Physics::Flush() {
  if (dirty_.empty()) return;
  for (size_t i = 0; i < dirty_.size(); ++i) {
    const uint32_t s = dirty_[i];
    Cold& c = cold_[s];
    if (!c.dirty) continue;  // removed since it was marked
    c.dirty = false;
    Place(s);
  }
  dirty_.clear();
}

uint32_t Physics::NextStamp() {
  if (++stamp_ == 0) {
    for (auto& h : hot_) h.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

// ---------------------------------------------------------------- queries

template <bool kOnce>
inline void Physics::Consider(uint32_t s, const Ray& r, Best& best) {
  Hot& h = hot_[s];
  if constexpr (kOnce) {
    if (h.stamp == stamp_) return;
    h.stamp = stamp_;
  }
  float t, sign;
  int axis;
  if (!Slab(r.o, r.d, r.inv, r.len, h.min, h.max, t, axis, sign)) return;
  if (t > best.t) return;
  const Cold& c = cold_[s];
  if (t == best.t && c.serial > best.serial) return;  // a tie goes to the earlier collider
  // Only enabled colliders are registered (disabling one takes it out), so
  // its object's layer and activity are all that is left to ask.
  const GameObject& go = *c.object;
  const unsigned layer = unsigned(go.layer);
  if (layer > 31u || !((r.mask >> layer) & 1u) || !go.activeInHierarchy()) return;
  best.t = t;
  best.slot = s;
  best.serial = c.serial;
  best.axis = axis;
  best.sign = sign;
}

// A short ray (a neighbour probe) looks at every cell of its segment's
// bounding box, walls widened, when those are only a few: cheaper than
// walking slices. Returns false when the ray is too long for that.
bool Physics::ShortRay(const Ray& r, Best& best) {
  constexpr int kMaxCells = 8;
  const CellRange& b = grid_.bounds();
  const glm::vec3 u0 = (r.o - gridCorner_) * invCell_;
  const glm::vec3 u1 = (r.o + r.d * r.len - gridCorner_) * invCell_;
  int lo[3], hi[3];
  int cells = 1;
  for (int i = 0; i < 3; ++i) {
    // Clamped well inside the int range first; cell coordinates are far smaller.
    const float a = std::clamp(std::min(u0[i], u1[i]) - kWallSlack, -1e9f, 1e9f);
    const float c = std::clamp(std::max(u0[i], u1[i]) + kWallSlack, -1e9f, 1e9f);
    const int fa = int(a) - (a < float(int(a))), fc = int(c) - (c < float(int(c)));
    if (fc < b.lo[i] || fa > b.hi[i]) return true;  // nothing there
    lo[i] = std::max(fa, b.lo[i]);
    hi[i] = std::min(fc, b.hi[i]);
    cells *= hi[i] - lo[i] + 1;
    if (cells > kMaxCells) return false;
  }
  for (int x = lo[0]; x <= hi[0]; ++x)
    for (int y = lo[1]; y <= hi[1]; ++y)
      for (int z = lo[2]; z <= hi[2]; ++z) {
        uint32_t n;
        const uint32_t* ids = grid_.Find(x, y, z, n);
        // A box met in two cells gives the same answer twice: no stamps here.
        for (uint32_t i = 0; i < n; ++i) Consider<false>(ids[i], r, best);
      }
  return true;
}

// Walks the cells along the ray in slices across the axis the ray moves along
// fastest, nearest slice first, and stops once the best hit so far lies
// before anything a later slice could hold.
void Physics::Traverse(const Ray& r, Best& best) {
  const CellRange& b = grid_.bounds();
  const glm::vec3 uo = (r.o - gridCorner_) * invCell_;
  const glm::vec3 ud = r.d * invCell_;

  // Clip the ray to the occupied cells.
  float t0 = 0.f, t1 = r.len;
  for (int i = 0; i < 3; ++i) {
    const float lo = float(b.lo[i]) - kWallSlack, hi = float(b.hi[i] + 1) + kWallSlack;
    if (ud[i] == 0.f) {
      if (uo[i] < lo || uo[i] > hi) return;
      continue;
    }
    float ta = (lo - uo[i]) / ud[i], tb = (hi - uo[i]) / ud[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (!(t0 <= t1)) return;

  int a = 0;
  if (std::abs(ud[1]) > std::abs(ud[a])) a = 1;
  if (std::abs(ud[2]) > std::abs(ud[a])) a = 2;
  const int p = (a + 1) % 3, q = (a + 2) % 3;
  const bool forward = ud[a] > 0.f;
  const float invA = 1.f / ud[a];
  const float ua0 = uo[a] + ud[a] * t0, ua1 = uo[a] + ud[a] * t1;
  int k, kEnd;
  if (forward) {
    k = FloorIn(ua0 - kWallSlack, b.lo[a], b.hi[a]);
    kEnd = FloorIn(ua1 + kWallSlack, b.lo[a], b.hi[a]);
  } else {
    k = FloorIn(ua0 + kWallSlack, b.lo[a], b.hi[a]);
    kEnd = FloorIn(ua1 - kWallSlack, b.lo[a], b.hi[a]);
  }
  const int step = forward ? 1 : -1;
  int cell[3];
  for (;; k += step) {
    // The time span in which the ray lies within slice k (walls widened).
    float sa = (float(k) - kWallSlack - uo[a]) * invA, sb = (float(k + 1) + kWallSlack - uo[a]) * invA;
    if (sa > sb) std::swap(sa, sb);
    const float s0 = std::max(sa, t0), s1 = std::min(sb, t1);
    if (s0 <= s1) {
      const float p0 = uo[p] + ud[p] * s0, p1 = uo[p] + ud[p] * s1;
      const float q0 = uo[q] + ud[q] * s0, q1 = uo[q] + ud[q] * s1;
      const int pLo = FloorIn(std::min(p0, p1) - kWallSlack, b.lo[p], b.hi[p]);
      const int pHi = FloorIn(std::max(p0, p1) + kWallSlack, b.lo[p], b.hi[p]);
      const int qLo = FloorIn(std::min(q0, q1) - kWallSlack, b.lo[q], b.hi[q]);
      const int qHi = FloorIn(std::max(q0, q1) + kWallSlack, b.lo[q], b.hi[q]);
      cell[a] = k;
      for (int j = pLo; j <= pHi; ++j) {
        cell[p] = j;
        for (int m = qLo; m <= qHi; ++m) {
          cell[q] = m;
          uint32_t n;
          const uint32_t* ids = grid_.Find(cell[0], cell[1], cell[2], n);
          for (uint32_t i = 0; i < n; ++i) Consider<true>(ids[i], r, best);
        }
      }
      // A box not met yet reaches no nearer than this slice's far wall.
      if (best.slot != kNone) {
        const float farWall = forward ? float(k + 1) - kWallSlack : float(k) + kWallSlack;
        if (best.t <= (farWall - uo[a]) * invA) return;
      }
    }
    if (k == kEnd) break;
  }
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
  const float len2 = glm::dot(direction, direction);
  const float len = len2 == 1.f ? 1.f : std::sqrt(len2);  // short probes mostly go along unit axes
  if (!(len > 0.f) || !std::isfinite(len) || !Finite(origin) || std::isnan(maxDistance) || maxDistance < 0.f) {
    Debug::LogError("Physics.Raycast: unusable ray, origin " + Vec(origin) + " direction " + Vec(direction) +
                    " distance " + std::to_string(maxDistance) + "; nothing is hit");
    hit = RaycastHit{};
    return false;
  }
  Best best;
  Ray r;
  if (maxDistance > 0.f && live_ > 0) {
    Flush();
    r.o = origin;
    r.d = UnitDirection(direction, len, r.inv);
    r.len = maxDistance;
    r.mask = layerMask;
    for (uint32_t s : big_) Consider<false>(s, r, best);  // each is met once
    if (!grid_.empty() && !ShortRay(r, best)) {
      NextStamp();
      Traverse(r, best);
    }
  }
  if (best.slot == kNone) {
    hit.collider = nullptr;
    hit.gameObject = nullptr;
    hit.point = glm::vec3(0.f);
    hit.distance = 0.f;
    hit.normal = glm::vec3(0.f);
    return false;
  }
  BoxCollider* col = cold_[best.slot].collider;
  const Hot& h = hot_[best.slot];
  hit.collider = col;
  hit.gameObject = &col->gameObject();
  hit.distance = best.t;
  hit.point = r.o + r.d * best.t;
  hit.normal = glm::vec3(0.f);
  if (best.sign != 0.f) {
    hit.normal[best.axis] = best.sign;
    if (best.t > 0.f) hit.point[best.axis] = best.sign < 0.f ? h.min[best.axis] : h.max[best.axis];
  }
  return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  World* w = World::CurrentOrNull();
  if (!w) {
    Debug::LogError("Physics.Raycast: there is no world to cast in");
    hit = RaycastHit{};
    return false;
  }
  return w->system<Physics>().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::RayBox(glm::vec3 origin, glm::vec3 unitDirection, float maxDistance, glm::vec3 boxMin,
                     glm::vec3 boxMax, float& distance, glm::vec3& normal) {
  const float len = glm::length(unitDirection);
  if (!(len > 0.f) || !(maxDistance > 0.f)) return false;
  glm::vec3 inv;
  const glm::vec3 d = UnitDirection(unitDirection, len, inv);
  float t, sign;
  int axis;
  if (!Slab(origin, d, inv, maxDistance, boxMin, boxMax, t, axis, sign)) return false;
  distance = t;
  normal = glm::vec3(0.f);
  if (sign != 0.f) normal[axis] = sign;
  return true;
}

BoxCollider* Physics::OverlapPoint(glm::vec3 point, uint32_t layerMask) {
  if (!Finite(point) || live_ == 0) return nullptr;
  Flush();
  NextStamp();
  BoxCollider* found = nullptr;
  uint64_t foundSerial = 0;
  auto consider = [&](uint32_t s) {
    Hot& h = hot_[s];
    if (h.stamp == stamp_) return;
    h.stamp = stamp_;
    if (point.x < h.min.x || point.x > h.max.x || point.y < h.min.y || point.y > h.max.y || point.z < h.min.z ||
        point.z > h.max.z)
      return;
    const Cold& c = cold_[s];
    if (found && c.serial > foundSerial) return;
    BoxCollider* col = c.collider;
    const unsigned layer = unsigned(col->gameObject().layer);
    if (!col->isActiveAndEnabled() || layer > 31u || !((layerMask >> layer) & 1u)) return;
    found = col;
    foundSerial = c.serial;
  };
  for (uint32_t s : big_) consider(s);
  if (!grid_.empty()) {
    const CellRange& b = grid_.bounds();
    const glm::vec3 u = (point - gridCorner_) * invCell_;
    int lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
      lo[i] = FloorIn(u[i] - kWallSlack, b.lo[i] - 1, b.hi[i] + 1);
      hi[i] = FloorIn(u[i] + kWallSlack, b.lo[i] - 1, b.hi[i] + 1);
    }
    for (int x = lo[0]; x <= hi[0]; ++x)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int z = lo[2]; z <= hi[2]; ++z) {
          uint32_t n;
          const uint32_t* ids = grid_.Find(x, y, z, n);
          for (uint32_t i = 0; i < n; ++i) consider(ids[i]);
        }
  }
  return found;
}

}  // namespace eng
