#include "tutorial/LanguageChange.hpp"

LanguageChange::LanguageChange()
    : ItemTextArr_Cn{"转换甜筒：将所有蓝、绿砖，变为红、黄砖。", "消除石块：将所有石块随机变为彩色砖块。",
                     "清空砖块：将动物脚下的石块全部清除", "增加空气：补充20%的空气含量"} {}

void LanguageChange::Awake() {
  // The newest wins; the one it replaces would otherwise pile up, one more
  // kept object for every load of a scene that makes one.
  if (LanguageChange* old = languageInstance.get(); old && old != this) world().Destroy(&old->gameObject());
  languageInstance = this;
  world().DontDestroyOnLoad(&gameObject());
}
