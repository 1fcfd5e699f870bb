#pragma once
// The game's sound effects, by name. Each is a short shaped sound that the
// engine's synthesiser renders the first time it is played.
//
//   ui_click        a button press
//   ui_open         a window opening
//   ui_close        a window closing
//   ui_bubble       a window's soft alternative closing pop
//   drill           a drilled group of cubes
//   stone_hit       a drill on a stone that holds
//   stone_break     a stone broken
//   stun            the character stunned
//   cube_clear      a settled group clearing itself
//   combo           a combo paid out
//   skill_collect   a skill cube collected
//   skill_cast      a skill taking effect (also the revival sparkle)
//   impact          a skill or hammer hit on the boss; the character's death
//   revive          the character coming back
//   die             the character caught by the spikes
//   boss_attack     the boss launching a skill
//   fireball        a fireball flying
//   lock            cubes being locked
//   shield          the shield going up
//   coin            a coin gained
//   coin_box        a coin box opened
//   wheel_tick      the lucky wheel passing a slot
//   wheel_prize     the lucky wheel stopping on a prize
//   win             a level won
//   lose            a level lost
#include <vector>

#include "platform/audio/Synth.hpp"

const std::vector<eng::Recipe>& SoundRecipes();
