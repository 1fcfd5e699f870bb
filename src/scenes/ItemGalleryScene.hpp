#pragma once
// Sheets for looking the character's items over: "ItemGallery" (every item
// on every animal, from the front and the side) and "ItemPoses" (every pose
// of every animal, the outfit changing every second and a half).

namespace scenes {

void RegisterItemGalleryScene();

}  // namespace scenes
