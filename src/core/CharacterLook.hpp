#pragma once
// The chosen character and what it has equipped, as the save keeps them.
struct CharacterLook {
  int typePlayer = 2;  // 0 rabbit, 1 cat, 2 bear
  int skinEquiptId = 0;
  int headEquiptId = 0;
  int bagEquiptId = 0;
  int weaponEquiptId = 0;
  bool operator==(const CharacterLook&) const = default;
};
