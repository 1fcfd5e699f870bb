#pragma once
// The game's sound effects, by name. Each is a short layered sound (a
// transient, a body and a little room) that the engine's synthesiser renders
// the first time it is played.
//
//   ui_click        a button press
//   ui_tab          a tab or a switch: a softer tick
//   ui_open         a window opening: an airy rising swoosh with a sparkle
//   ui_close        a window closing: a falling swoosh
//   ui_bubble       a window's soft alternative closing pop
//   page            a tutorial page turned: a paper flick
//   talk            a line of dialogue or a speech bubble: a chirp
//   drill           a drilled group of cubes: a dry crunch
//   drill_2..4      the same, a little lower or higher, a few ms later
//   stone_break     a stone broken; the character hit on the head: a crunching bonk
//   skill_collect   a skill cube collected: a rising chime
//   revive          the character coming back; a skill taking effect
//   impact          a skill or hammer hit on the boss; the character's death
//   cube_clear      a settled group clearing itself: a glassy shatter
//   combo           a combo paid out: a rising power chord
//   boss_attack     the boss launching a skill: a growl
//   fireball        a fireball flying: a flickering whoosh
//   spikes          the spikes pulled down: a metal scrape
//   lock            cubes being locked: a clunk and a click
//   shield          the shield going up: a humming swell
//   stone_rows      rows turned to stone: a rumble with cracks
//   recolour        rows recoloured: a magic swirl
//   coin            a coin gained
//   coin_box        a coin box opened: a creak and a jingle
//   wheel_tick      the lucky wheel passing a slot
//   wheel_prize     the lucky wheel stopping on a prize
//   buy             something bought: a till's ring
//   win             a level won: a fanfare
//   lose            a level lost: a falling sigh
#include <vector>

#include "platform/audio/Synth.hpp"

const std::vector<eng::Recipe>& SoundRecipes();
