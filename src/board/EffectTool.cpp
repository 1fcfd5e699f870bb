/*
 * Finds cubes with short ray casts and shows pooled effects over the board. The probes differ in
 * where their ray starts and all end in CastCube, which works on the current world. Effects picked
 * by number go through Spawn, which logs a bad index, while the optional looks go through
 * SpawnLook, which stays silent; both take their object from FromPool. Awake publishes the
 * instance, and until then ShowCubeEffect does nothing.
 */
#include "board/EffectTool.hpp"

#include <cmath>

#include "board/CubeBaseInfo.hpp"
#include "board/DesPartical.hpp"
#include "core/MainParameter.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/tween/Shortcuts.hpp"

void EffectTool::Awake() { effectInstance = this; }

CubeBase* EffectTool::RayDir(glm::vec2 p, glm::vec2 dir, float distance) {
  return CastCube({p.x, p.y + 0.5f, 0.f}, {dir.x, dir.y, 0.f}, distance, CubeBaseInfo::CubeMask());
}

CubeBase* EffectTool::RayDirVct3(glm::vec3 p, glm::vec3 dir, float distance) {
  return CastCube({p.x, p.y + 0.5f, p.z}, dir, distance, CubeBaseInfo::CubeMask());
}

CubeBase* EffectTool::ItemRayDir(glm::vec3 p) {
  // The ray runs along z from 1 to -1 through the cell's centre, so p.z plays no part: for a cell
  // at (3, 2) it passes through (3, 2.5, 0).
  return CastCube({p.x, p.y + 0.5f, 1.f}, {0.f, 0.f, -1.f}, 2.f, CubeBaseInfo::CubeMask());
}

CubeBase* EffectTool::RayDirCommon(glm::vec2 p, glm::vec2 dir, float distance) {
  return CastCube({p.x, p.y, 0.f}, {dir.x, dir.y, 0.f}, distance, CubeBaseInfo::CubeMask());
}

float EffectTool::JudgeDistanceVe2(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b); }
float EffectTool::JucdgeDistancefloat(float a, float b) { return std::fabs(a - b); }
bool EffectTool::JudgeBoolVe2(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.2f; }

// The upper bound comes first so that the lower one can default to 0: GetRangeNum(2) draws 0 or 1.
// A reversed pair is logged and gives 0.
int EffectTool::GetRangeNum(int maxNum, int minNum) {
  if (maxNum < minNum) {
    eng::Debug::Log("随机值参数大小不对");
    return 0;
  }
  if (maxNum == minNum) return minNum;
  return eng::W().random.Range(minNum, maxNum);
}

bool EffectTool::HalfNumBool() { return GetRangeNum(2) == 1; }

glm::vec2 EffectTool::GetPointUpReset(glm::vec2 oldVec) { return oldVec + glm::vec2(0.f, 0.5f); }

eng::GameObject* EffectTool::Spawn(const std::vector<eng::Template>& list, int index, glm::vec3 pos,
                                   const char* what) {
  // The index is tested before the slot is read, and a slot in range but left unset fails in the
  // same way.
  if (index < 0 || index >= int(list.size()) || !list[size_t(index)]) {
    eng::Debug::LogError(std::string("EffectTool.") + what + ": no effect template at index " +
                         std::to_string(index) + " (the scene sets " + std::to_string(list.size()) + ")");
    return nullptr;
  }
  return FromPool(list[size_t(index)], pos);
}

eng::GameObject* EffectTool::FromPool(const eng::Template& t, glm::vec3 pos) {
  // The key is the template's address, not its content, so two slots set to the same template keep
  // separate pools.
  std::vector<Pooled>& pool = pools_[&t];
  for (Pooled& p : pool) {
    eng::GameObject* o = p.obj.get();
    // Only an object that still exists, has ended and is not about to be destroyed can be shown
    // again. If none qualifies, a new one is made below and the pool grows.
    if (!o || o->activeSelf() || o->destroyPending()) continue;
    eng::Transform& tr = o->transform();
    // Callers tween scale and colour after the spawn, so the recorded look is put back before the
    // object is activated.
    tr.SetLocalScale(p.scale);
    tr.SetLocalRotation(p.rotation);
    tr.SetPosition(pos);
    for (auto& [sprite, colour] : p.colours)
      if (sprite) sprite->SetColor(colour);
    o->SetActive(true);
    return o;
  }
  eng::GameObject* o = world().Instantiate(t, nullptr, pos);
  if (!o) return nullptr;
  // One without a lifetime of its own stays the caller's, as made.
  auto* life = o->GetComponent<DesPartical>();
  // Without a DesPartical nothing here would mark its end, so it stays out of the pool and each
  // such spawn makes a new object.
  if (!life) return o;
  life->needReGet = true;
  Pooled p;
  p.obj = o;
  p.scale = o->transform().localScale();
  p.rotation = o->transform().localRotation();
  std::vector<eng::SpriteRenderer*> sprites;
  o->GetComponentsInChildren(sprites, true);
  // Colours are recorded before the caller can fade them. ChainFlashShow, for one, takes alpha to
  // 0, and a reused flash would stay invisible without this record.
  for (auto* s : sprites) p.colours.emplace_back(eng::Ref<eng::SpriteRenderer>(s), s->color());
  pool.push_back(std::move(p));
  return o;
}

eng::GameObject* EffectTool::EffectShow(int tempType, glm::vec3 creatPos) {
  return Spawn(effectPrefeb, tempType, creatPos, "EffectShow");
}

eng::GameObject* EffectTool::EffectDie_Item(int tempType, glm::vec3 creatPos) {
  return Spawn(effectDie_ItemArr, tempType, creatPos, "EffectDie_Item");
}

void EffectTool::ShowCubeEffect(const CubeBase& cube) {
  auto* fx = effectInstance.get();
  if (!fx) return;
  const glm::vec3 p = cube.pos();
  fx->EffectShow(ToInt(cube.colorMy), {p.x, p.y + 0.5f, -1.f});
}

void EffectTool::EffectText(eng::Text* targetText) {
  if (!targetText) return;
  targetText->SetEnabled(true);
  eng::Transform& t = targetText->transform();
  // Both targets are cleared: the swell belongs to the transform, the wait before hiding to the
  // text. A wait left over from an earlier pop would hide the new message too soon.
  eng::DOKill(*targetText);
  eng::DOKill(t);
  t.SetLocalScale(glm::vec3(1.f));
  // The callbacks run up to 1.3 s later, so they hold a Ref and test it in case the text has gone.
  eng::Ref<eng::Text> text(targetText);
  eng::DOScale(t, 1.5f, 0.3f).SetEase(eng::Ease::OutBack).OnComplete([text] {
    if (!text) return;
    // The wait is a tween of the text's, so that a new pop ends it.
    eng::DOVirtualFloat(1.f, 0.f, 1.f, [](float) {}).SetTarget(text.get()).OnComplete([text] {
      if (text) text->SetEnabled(false);
    });
  });
}

eng::GameObject* EffectTool::SpawnLook(const eng::Template& t, glm::vec3 pos) {
  return t ? FromPool(t, pos) : nullptr;
}

void EffectTool::StoneChipShow(const CubeBase& stone) {
  const glm::vec3 p = stone.pos();
  SpawnLook(chipPrefeb, {p.x, p.y + 0.5f, -1.f});
}

void EffectTool::ChainFlashShow(const CubeBase& cube) {
  const glm::vec3 p = cube.pos();
  eng::GameObject* o = SpawnLook(flashPrefeb, {p.x, p.y + 0.5f, -1.5f});
  if (!o) return;
  // Swells a little past the cell and fades over the cube's blink.
  eng::DOScale(o->transform(), 1.45f, 0.3f).SetEase(eng::Ease::OutQuad);
  if (auto* s = o->GetComponent<eng::SpriteRenderer>()) eng::DOFade(*s, 0.f, 0.3f).SetEase(eng::Ease::InQuad);
}

void EffectTool::ChainBurstShow(const CubeBase& cube) {
  const int kind = ToInt(cube.colorMy);
  // Kinds without a burst of their own are skipped quietly here, whereas EffectShow would log
  // them.
  if (kind < 0 || kind >= int(chainBurstPrefeb.size())) return;
  const glm::vec3 p = cube.pos();
  SpawnLook(chainBurstPrefeb[size_t(kind)], {p.x, p.y + 0.5f, -1.2f});
}

void EffectTool::ImpactShow(const CubeBase& cube) {
  // The cube breaks on the character's head: its pieces, and a burst where they meet.
  const glm::vec3 p = cube.pos();
  EffectShow(ToInt(cube.colorMy), {p.x, p.y + 0.5f, -1.f});
  glm::vec3 feet;
  // The burst sits 0.95 above the feet and in front of the pieces at z -1; without a character it
  // falls back to the cube's own position.
  const glm::vec3 at = PlayerPosition(feet) ? glm::vec3(feet.x, feet.y + 0.95f, -1.6f) : glm::vec3(p.x, p.y, -1.6f);
  if (eng::GameObject* o = SpawnLook(impactPrefeb, at)) {
    o->transform().SetLocalScale(glm::vec3(0.4f));
    eng::DOScale(o->transform(), 1.f, 0.18f).SetEase(eng::Ease::OutBack);
    // The fade waits until the 0.18 s swell is over, then runs from 0.2 s to 0.45 s.
    if (auto* s = o->GetComponent<eng::SpriteRenderer>()) eng::DOFade(*s, 0.f, 0.25f).SetDelay(0.2f);
  }
}

bool EffectTool::PlayerPosition(glm::vec3& out) {
  return MainParameter::PlayerPosition(out);
}

CubeBase* EffectTool::CastCube(glm::vec3 origin, glm::vec3 dir, float distance, uint32_t mask, bool* hitSomething) {
  if (hitSomething) *hitSomething = false;
  eng::World* w = eng::World::CurrentOrNull();
  if (!w) return nullptr;
  eng::RaycastHit hit;
  if (!w->system<eng::Physics>().Raycast(origin, dir, distance, mask, hit)) return nullptr;
  if (hitSomething) *hitSomething = true;
  // A hit on something other than a cube also returns null, so only hitSomething tells it from a
  // miss.
  eng::GameObject* o = hit.gameObject.get();
  return o ? o->GetComponent<CubeBase>() : nullptr;
}
