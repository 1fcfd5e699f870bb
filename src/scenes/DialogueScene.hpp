#pragma once
// The dialogues of the level map and the speaking characters: the map's
// first-visit dialogue box with its lines (Chinese shown, English kept), and
// speech bubbles for characters that talk when tapped, with their lines.
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

class PeopleTouchTalk;
class TalkManage;

namespace scenes {

// The first-visit dialogue, line by line.
const std::vector<std::string>& FirstTalkCn();
const std::vector<std::string>& FirstTalkEn();
// What the map's marker (the cat) says, and each animal in the shop
// (0 rabbit, 1 cat, 2 bear).
const std::vector<std::string>& MarkerLines();
const std::vector<std::string>& ShopLines(int animal);

// The map's dialogue on a canvas of its own over the map: it runs on the
// first visit and locks the map while it does.
TalkManage* BuildMapDialogue(eng::World& w);

// Makes a canvas object speak its lines when tapped: a bubble above it
// (offset from its centre, canvas units) that pops up for about a second.
PeopleTouchTalk* AddSpeaker(eng::World& w, eng::GameObject* who, const std::vector<std::string>& lines,
                            glm::vec2 bubbleOffset);

}  // namespace scenes
