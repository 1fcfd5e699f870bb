#pragma once
// The application's text tables, kept across scene loads: the four item
// descriptions. The newest copy is the instance; an older one goes.
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

class LanguageChange : public eng::Component {
 public:
  static inline eng::Ref<LanguageChange> languageInstance;

  std::vector<std::string> ItemTextArr_Cn;

  LanguageChange();
  void Awake() override;
};
