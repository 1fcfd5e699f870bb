#pragma once
// The shop's picture button: draws the dressed character through its own
// camera into a picture the size of the screen and saves it as a PNG in the
// data folder, "Resources/ScreenShot.png", and says where (or why not).
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Text.hpp"

class screenImage : public eng::Component {
 public:
  static constexpr const char* kFile = "Resources/ScreenShot.png";

  eng::Ref<eng::Camera> cameraMy;
  // Where the saying goes, and what shows it for a few seconds (the text's
  // own object when not set).
  eng::Ref<eng::Text> noticeText;
  eng::Ref<eng::GameObject> noticeBox;

  // The character's camera into the picture.
  void CaptureScreen();
  // The whole window, as the next drawn frame shows it, to the same file.
  void ScreenNewFull();
  // The full path of the picture in the data folder.
  static std::string PicturePath();
  // What the last attempt said.
  const std::string& lastNotice() const { return notice_; }

 private:
  void Say(const std::string& s);
  eng::GameObject* Box() const;
  eng::Routine HideNotice();
  std::string notice_;
};
