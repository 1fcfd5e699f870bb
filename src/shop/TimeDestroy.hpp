#pragma once
// The shop's result window: shows one of four messages, with the celebration
// for a purchase, grows the text in 0.3 s and closes two seconds after it
// opened, time enough to read it; a tap on it closes it sooner.
#include <array>
#include <string>

#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class TimeDestroy : public eng::Component {
 public:
  eng::Ref<eng::Text> successText;
  eng::Ref<eng::GameObject> particleObj;  // the celebration

  // By result: 0 bought, 1 too few coins, 2 a skin of a character not owned,
  // 3 an owned item put on.
  static constexpr std::array<const char*, 4> kMessages = {"恭喜\n购买成功！", "金币不够！",
                                                           "该角色未解锁!\n无法购买皮肤", "更换成功！"};
  static constexpr float kGrowSeconds = 0.3f, kGrowTo = 1.5f, kHoldSeconds = 2.f;

  void ResultMy(int typeResult);
  eng::Routine EffectText();
  // Closes the window now (the tap on it).
  void Close();
  // The message while the window is open, else empty.
  std::string message() const;
};
