#pragma once
// A window that springs open each time it is shown and shrinks away when a
// close button is pressed: the close buttons are switched off at once and on
// again when it next opens. The open spring runs on unscaled time; a window
// used while the game is paused sets unscaledTime for its close too.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.hpp"

class WindowOpenCloseEffect : public eng::Component {
 public:
  // The buttons that close the window (Button or ButtonAniEffect components).
  std::vector<eng::Ref<eng::Component>> btnCloseTargetArr;
  bool bubbleAudioBool = false;  // closes with the bubble sound
  int openAudioType = 5;         // UI sound when it opens; -1 for none
  bool unscaledTime = false;
  std::function<void()> onClosed;  // after the close, once the window is hidden

  void Awake() override;
  void OnEnable() override;
  void OpenWindowOpenEffect();
  void CloseWindowOpenEffect();
  void MusicPlayButton();

 private:
  void SetButtons(bool on);
  glm::vec3 restScale_{1.f};
};
