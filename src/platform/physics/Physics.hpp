#pragma once
// Ray casts against box colliders, backed by a uniform grid index.
//
// What a ray hits, exactly:
// - The ray is the segment from the origin to maxDistance along the
//   (normalised) direction, both ends included: a box touched exactly at
//   maxDistance is hit.
// - A box whose inside strictly contains the origin is never hit, so a probe
//   from a box's centre never reports that box.
// - A box that the ray touches after leaving its origin is hit at the first
//   distance where it touches, grazing contact included (a ray running along
//   the shared face of two columns touches both).
// - An origin on a box's surface: the box is hit at distance 0 when the ray
//   goes into it or slides along that face, and not hit when the ray leaves
//   it. So a ray starting on the shared face of two boxes and pointing into
//   one of them reports that one at distance 0 and never looks through it.
// - Of several boxes touched at the same distance, the collider created first
//   wins, whatever the order of cells or registration.
// - Disabled colliders, colliders of inactive objects and layers outside the
//   mask are never hit.
//
// The index: each live collider sits in the cells its box reaches into.
// Colliders that move are marked by their transform and re-indexed at the
// next query; a box spanning many cells (a backdrop) is kept in a short list
// that every query tests directly.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/physics/CellGrid.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/scene/World.hpp"

namespace eng {

class BoxCollider;

class Physics : public System {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Boxes that would fill more cells than this are tested on every query
  // instead of being indexed.
  static constexpr long long kMaxIndexedCells = 64;

  Physics();
  ~Physics() override;

  // The nearest hit within maxDistance on the layers of layerMask (bit n is
  // layer n). Returns false and clears hit when nothing is hit.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit);
  // The same on the current world.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers);

  // A collider whose box (surface included) holds the point, the earliest
  // created one when several do; null when none. Valid for this frame.
  BoxCollider* OverlapPoint(glm::vec3 point, uint32_t layerMask = kAllLayers);

  // The ray-box rule above for one box; direction must be of unit length.
  static bool RayBox(glm::vec3 origin, glm::vec3 unitDirection, float maxDistance, glm::vec3 boxMin,
                     glm::vec3 boxMax, float& distance, glm::vec3& normal);

  // Cell edge and the position of one cell corner. The default puts cell
  // walls at half units in x and z and at whole units in y, so a unit box
  // standing on an integer row at an integer column fills exactly one cell.
  void SetGrid(glm::vec3 cellCorner, float cellSize);
  glm::vec3 gridCorner() const { return gridCorner_; }
  float cellSize() const { return cellSize_; }

  size_t colliderCount() const { return live_; }
  const CellGrid& grid() {
    Flush();
    return grid_;
  }

  void OnObjectDeactivated(GameObject& obj) override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  friend class BoxCollider;
  enum class Where : uint8_t { Free, Waiting, Grid, Big, Nowhere };

  // What the inner loop reads, packed together.
  struct Hot {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    uint32_t stamp = 0;  // last query that looked at this box
    uint32_t pad = 0;
  };
  struct Cold {
    BoxCollider* collider = nullptr;
    const GameObject* object = nullptr;  // the collider's, read by every hit test
    uint64_t serial = 0;
    CellRange cells;
    uint32_t bigIndex = 0;
    Where where = Where::Free;
    bool dirty = false;
    bool warned = false;
  };
  struct Ray;
  struct Best;

  void Add(BoxCollider& c);
  void Remove(BoxCollider& c);
  void MarkDirty(uint32_t slot);
  void Flush();
  void Place(uint32_t slot);
  void Unplace(uint32_t slot);
  void DropColliders(GameObject& obj);
  CellRange CellsOf(const glm::vec3& min, const glm::vec3& max) const;
  template <bool kOnce>
  inline void Consider(uint32_t slot, const Ray& r, Best& best);  // kOnce: stamp, so a box is tested once
  bool ShortRay(const Ray& r, Best& best);
  void Traverse(const Ray& r, Best& best);
  uint32_t NextStamp();

  std::vector<Hot> hot_;
  std::vector<Cold> cold_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> dirty_;
  std::vector<uint32_t> big_;  // slots tested on every query
  CellGrid grid_;
  glm::vec3 gridCorner_{0.5f, 0.f, 0.5f};
  float cellSize_ = 1.f;
  float invCell_ = 1.f;
  uint32_t stamp_ = 0;
  size_t live_ = 0;
};

}  // namespace eng
