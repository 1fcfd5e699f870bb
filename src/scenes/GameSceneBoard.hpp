#pragma once
// The game scene's board: the cube template, the material of every kind, the
// effect templates, and the object that carries the board's singletons.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/scene/World.hpp"

class CreatCubeLevel;
class EffectTool;

namespace scenes {

// The look of each kind, indexed by COLOR_TYPE (entry 4, the skill cube, has
// no body); every colour carries its own inner mark as well.
std::vector<eng::MaterialPtr> BoardMaterials();
eng::MaterialPtr ClearStageMaterial();
glm::vec4 KindColour(int kind);

// A cube: tile body, unit box collider on the cube layer, the cube record,
// an icon child (hidden until a skill, hammer or lock shows on it) and a
// crack child (hidden until a stone takes a hit).
eng::GameObject* MakeCube(eng::World& w);

// A sprite of the given art and size that ends itself after 1.5 s (its
// spawner animates it).
eng::Template LookTemplate(const char* name, const char* art, float size);
// A short particle burst in a colour that ends itself after 1.5 s.
eng::Template BurstTemplate(const char* name, glm::vec4 colour, glm::vec4 colour2, int count, float speed,
                            float gravity, float size);
// Effects by the kind of a removed cube (0 to 6).
std::vector<eng::Template> CubeEffectTemplates();
// Death (0), revival (1, 2) and clear-stage (6) effects.
std::vector<eng::Template> DieItemEffectTemplates();

struct BoardObjects {
  eng::GameObject* manager = nullptr;  // carries the board singletons
  eng::Transform* cubeParent = nullptr;
  CreatCubeLevel* generator = nullptr;
  EffectTool* effects = nullptr;
};

// Builds the board's objects. The generator builds the start rows and the
// first chunk at its first frame unless generate is false (it is then
// disabled and only serves as the pool).
BoardObjects BuildGameSceneBoard(eng::World& w, bool generate = true);

}  // namespace scenes
