#pragma once
// The board's probes (short ray casts against the cube layer), distance tests,
// random utilities and effect spawners.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <vector>

#include "board/CubeBase.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class EffectTool : public eng::Component {
 public:
  static inline eng::Ref<EffectTool> effectInstance;

  // Effect templates by type: index = kind of the removed cube (0 to 6).
  std::vector<eng::Template> effectPrefeb;
  // Further effects: 0 death, 1 and 2 revival, 6 clear stage.
  std::vector<eng::Template> effectDie_ItemArr;
  // The board's answers to hits, each optional: chips off a stone that takes
  // a hit, the flash over a cube of a chain clear, the burst where a falling
  // cube lands on the character (the flash and the burst are sprites that
  // swell and fade here), and the burst of a chain-cleared cube as it goes,
  // by its kind (0 to 3).
  eng::Template chipPrefeb, flashPrefeb, impactPrefeb;
  std::vector<eng::Template> chainBurstPrefeb;
  // A stone's cracks after its first and its second hit.
  std::vector<eng::SpriteRef> stoneCrackSprites;

  void Awake() override;

  // Probes. Each returns the cube of the nearest collider hit on the cube
  // layer, or none. A collider that contains the origin is never hit.
  // From a cube's position (its cell's bottom centre), raised to its centre.
  static CubeBase* RayDir(glm::vec2 myTrans, glm::vec2 dir, float distance = 1.f);
  static CubeBase* RayDirVct3(glm::vec3 myTrans, glm::vec3 dir, float distance = 1.f);
  // The cube in the cell whose position is (x, y), cast from behind the plane.
  static CubeBase* ItemRayDir(glm::vec3 myTrans);
  // From a point that already is a cell centre.
  static CubeBase* RayDirCommon(glm::vec2 myTrans, glm::vec2 dir, float distance = 1.f);

  // Distances.
  static float JudgeDistanceVe2(glm::vec2 a, glm::vec2 b);
  static float JucdgeDistancefloat(float a, float b);
  // Two points closer than 0.2 are the same point.
  static bool JudgeBoolVe2(glm::vec2 a, glm::vec2 b);

  // Random integer in [minNum, maxNum); minNum when equal.
  static int GetRangeNum(int maxNum, int minNum = 0);
  static bool HalfNumBool();
  // The centre of the cell whose position is oldVec.
  static glm::vec2 GetPointUpReset(glm::vec2 oldVec);

  // Effect spawners.
  eng::GameObject* EffectShow(int tempType, glm::vec3 creatPos);
  eng::GameObject* EffectDie_Item(int tempType, glm::vec3 creatPos);
  // The clear effect of a removed cube: in front of its cell's centre.
  static void ShowCubeEffect(const CubeBase& cube);
  // The answers to hits (nothing when the scene sets no template).
  void StoneChipShow(const CubeBase& stone);
  void ChainFlashShow(const CubeBase& cube);
  void ChainBurstShow(const CubeBase& cube);
  void ImpactShow(const CubeBase& cube);

  // The pop of a message: the text shows, swells from 1 to 1.5 times its
  // size in 0.3 s and is hidden 1 s later. A pop during another starts again.
  static void EffectText(eng::Text* targetText);
  // The character's position (its feet), when there is a character.
  static bool PlayerPosition(glm::vec3& out);
  // The nearest collider on the mask along the segment; its cube, or none.
  // hitSomething tells whether any collider (cube or not) was hit.
  static CubeBase* CastCube(glm::vec3 origin, glm::vec3 dir, float distance, uint32_t mask,
                            bool* hitSomething = nullptr);

 private:
  // Effects are pooled by template: one that has ended (deactivated by its
  // DesPartical) is shown again as it was made, instead of a new one, so a
  // burst of effects neither builds nor destroys hundreds of objects at once.
  struct Pooled {
    eng::Ref<eng::GameObject> obj;
    glm::vec3 scale{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    std::vector<std::pair<eng::Ref<eng::SpriteRenderer>, glm::vec4>> colours;
  };
  std::map<const eng::Template*, std::vector<Pooled>> pools_;
  eng::GameObject* FromPool(const eng::Template& t, glm::vec3 pos);
  eng::GameObject* SpawnLook(const eng::Template& t, glm::vec3 pos);
  eng::GameObject* Spawn(const std::vector<eng::Template>& list, int index, glm::vec3 pos, const char* what);
};
