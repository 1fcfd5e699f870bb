#pragma once
// The picture tutorial of the game scene: its seven sets of pages with their
// captions, the pointing hands and the try-it gauge, and the tap area.
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

class TeacherImageManage;

namespace scenes {

struct TutorialPage {
  std::string art;      // the picture, under assets/art
  std::string caption;  // the game's words below it
};

// The sets by number: 0 the first level's, 1 the help set, 2 to 6 the later levels'.
const std::vector<std::vector<TutorialPage>>& TutorialSets();

// The tutorial as a canvas of its own over everything else of the scene;
// it shows the level's set and removes itself when read.
TeacherImageManage* BuildTutorial(eng::World& w);

}  // namespace scenes
