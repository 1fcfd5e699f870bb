#pragma once
// What the character may ask of the save, without knowing the save: the save
// implements it and registers with the hub when it wakes.
class SaveView {
 public:
  // The chosen character: 0 rabbit, 1 cat, 2 bear.
  virtual int ChosenCharacter() const = 0;

 protected:
  ~SaveView() = default;
};
