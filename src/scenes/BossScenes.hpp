#pragma once
// Scenes for looking the bosses over: "BossGallery", all fifteen monsters in
// their three skins (a kind's red, yellow and blue side by side), and
// "BossPoses", every monster (one row each) in every state: idle, the three
// attacks, the flinch, the death half played, and stunned.
namespace scenes {
void RegisterBossScenes();
}
