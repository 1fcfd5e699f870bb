#pragma once
// The parts of the fifteen boss models, one model per monster kind (the
// catalogue's kind order): which art file each part draws, the part it rides
// on, its joint and size, and its draw order. Model units: 100 px of the art's
// stage are one unit; (0, 0) is the ground under the model's middle, y up.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class BossModels {
 public:
  // A file that replaces a part's own in a state ("hurt" eyes, "open" mouth).
  struct StateFile {
    std::string_view state, file;
  };
  struct Part {
    std::string_view name;    // "head", "wingL", ...; "...R" is the mirrored twin of "...L"
    std::string_view file;    // art file, under the art folder
    std::string_view parent;  // the part it rides on; empty for a root
    int z;                    // draw order within the model, far to near
    glm::vec2 pivot;          // the joint, in model units at rest
    glm::vec2 size;           // the sprite's size
    glm::vec2 offset;         // the sprite's centre from the pivot
    bool flipX;
    std::vector<StateFile> states;
  };
  struct Model {
    std::string_view name;  // the art folder's name under boss/
    bool floating;          // hovers above its shadow
    std::vector<Part> parts;  // far to near
  };

  static const std::vector<Model>& All();
  // Null outside 0 to 14.
  static const Model* Of(int kind) {
    const auto& all = All();
    return kind >= 0 && kind < int(all.size()) ? &all[size_t(kind)] : nullptr;
  }
  static const Part* FindPart(const Model& m, std::string_view name) {
    for (const Part& p : m.parts)
      if (p.name == name) return &p;
    return nullptr;
  }
  // The file of a part in a state, or its own file when it has none for it.
  static std::string_view FileIn(const Part& p, std::string_view state) {
    for (const StateFile& s : p.states)
      if (s.state == state) return s.file;
    return p.file;
  }
};
