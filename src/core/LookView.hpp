#pragma once
// What the character's look asks of the save, without knowing the save: the
// chosen character and what it has equipped. The save implements LookView
// and registers with the hub; the models that dress the character read it
// through the hub.
struct CharacterLook {
  int typePlayer = 2;  // 0 rabbit, 1 cat, 2 bear
  int skinEquiptId = 0;
  int headEquiptId = 0;
  int bagEquiptId = 0;
  int weaponEquiptId = 0;
  bool operator==(const CharacterLook&) const = default;
};

class LookView {
 public:
  virtual CharacterLook EquippedLook() const = 0;

 protected:
  ~LookView() = default;
};
