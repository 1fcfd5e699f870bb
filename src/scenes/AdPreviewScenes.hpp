#pragma once
// Scenes for looking the rewarded videos over: "AdRevive", the fight in which
// the character dies a second after the start, so the revival window is up
// (its button asks for a video); the short alone is "AdVideo".
namespace scenes {

void RegisterAdPreviewScenes();

}  // namespace scenes
