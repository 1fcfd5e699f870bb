#include "presentation/DepthBackdrop.hpp"

#include <algorithm>
#include <cmath>

const DepthBackdrop::Stratum* DepthBackdrop::StratumAt(float depthRows) const {
  // Depths above the first stratum still get the first one; null comes back only when there are no
  // strata.
  const Stratum* found = strata.empty() ? nullptr : &strata.front();
  for (const Stratum& s : strata)
    if (depthRows >= s.fromRow) found = &s;
  return found;
}

glm::vec4 DepthBackdrop::ColourAt(float depthRows) const {
  if (strata.empty()) return glm::vec4(1.f);
  if (depthRows <= strata.front().fromRow) return strata.front().colour;
  for (size_t i = 0; i + 1 < strata.size(); ++i) {
    const Stratum &a = strata[i], &b = strata[i + 1];
    // With strata at 0 and 20, depth 5 mixes in a quarter of the second colour. The divisor cannot
    // be zero, since a depth that gets here is at least a.fromRow and below b.fromRow.
    if (depthRows < b.fromRow) return glm::mix(a.colour, b.colour, (depthRows - a.fromRow) / (b.fromRow - a.fromRow));
  }
  return strata.back().colour;
}

DepthBackdrop::Row& DepthBackdrop::TileRow(size_t i) {
  while (rows_.size() <= i) {
    Row r;
    eng::GameObject* o = world().CreateObject("Wall", &transform());
    o->layer = layer;
    o->fitsView = true;  // as many rows as the window is tall
    r.wall = o->AddComponent<eng::SpriteRenderer>();
    eng::GameObject* sh = world().CreateObject("Shaft", &o->transform());
    sh->layer = layer;
    sh->transform().SetLocalPosition({0.f, 0.f, -0.1f});
    r.shaft = sh->AddComponent<eng::SpriteRenderer>();
    for (size_t s = 0; s < 2; ++s) {
      eng::GameObject* side = world().CreateObject("SurfaceSide", &o->transform());
      side->layer = layer;
      r.sides[s] = side->AddComponent<eng::SpriteRenderer>();
      r.sides[s]->flipX = true;
    }
    rows_.push_back(r);
  }
  return rows_[i];
}

void DepthBackdrop::LateUpdate() {
  eng::Camera* cam = view.get();
  if (!cam || tileHeight <= 0.f) return;
  const glm::vec3 c = cam->transform().position();
  const glm::vec2 half = cam->halfExtents();
  // Tile row k spans surfaceY - (k + 1) h to surfaceY - k h: k 0 is the
  // first row of rock, -1 the ground's edge above it, below -1 the sky.
  const int first = int(std::floor((surfaceY - (c.y + half.y)) / tileHeight)) - 1;
  const int last = int(std::floor((surfaceY - (c.y - half.y)) / tileHeight)) + 1;
  size_t used = 0;
  for (int k = first; k <= last; ++k) {
    Row& r = TileRow(used++);
    eng::SpriteRenderer* wall = r.wall.get();
    eng::SpriteRenderer* shaft = r.shaft.get();
    if (!wall || !shaft) continue;
    wall->gameObject().SetActive(true);
    const float top = surfaceY - float(k) * tileHeight;
    // Whole units across, so the texture does not crawl as the view changes width.
    wall->transform().SetPosition({0.f, top - 0.5f * tileHeight, tileZ});
    wall->size = {std::max(tileWidth, 2.f * std::ceil(std::fabs(c.x) + half.x + 1.f)), tileHeight};
    const bool rock = k >= 0;
    // The surface keeps its own width, so its opening stays the column's on
    // any window; a wider view sees its mirror images go on at both sides.
    const bool surface = k == -1 && !surfaceTexture.empty();
    if (surface) wall->size = {tileWidth, tileHeight};
    for (size_t s = 0; s < 2; ++s)
      if (eng::SpriteRenderer* side = r.sides[s].get()) {
        side->SetEnabled(surface);
        side->sprite = surfaceTexture;
        side->size = {tileWidth, tileHeight};
        side->SetColor(skyColour);
        side->transform().SetLocalPosition({s == 0 ? -tileWidth : tileWidth, 0.f, 0.f});
      }
    shaft->SetEnabled(rock && !shaftTexture.empty());
    shaft->sprite = shaftTexture;
    shaft->size = {shaftWidth, tileHeight};
    if (rock) {
      const float depth = float(k) * tileHeight + 0.5f * tileHeight;
      const Stratum* st = StratumAt(depth);
      wall->sprite = st ? st->texture : eng::SpriteRef{};
      wall->SetColor(ColourAt(depth));
    } else {
      wall->sprite = k == -1 && !surfaceTexture.empty() ? surfaceTexture : skyTexture;
      wall->SetColor(skyColour);
    }
  }
  for (size_t i = used; i < rows_.size(); ++i)
    if (rows_[i].wall) rows_[i].wall->gameObject().SetActive(false);
}
