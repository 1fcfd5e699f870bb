/*
 * Two routes write the same PNG path: CaptureScreen renders one camera into its target texture,
 * and ScreenNewFull asks for a capture of the whole window. Both make the folder first, gather the
 * reason for a failure in one string and end in Say. Say keeps and logs the sentence and, when
 * there is a text, shows it until HideNotice closes it.
 */
#include "shop/screenImage.hpp"

#include <filesystem>

#include "platform/input/Screen.hpp"
#include "platform/render/Capture.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"

namespace fs = std::filesystem;

std::string screenImage::PicturePath() { return eng::Storage::PathFor(kFile); }

namespace {
// Makes the picture's folder; the reason when it cannot.
bool MakeFolder(const std::string& path, std::string& why) {
  // The error code keeps a failure from throwing, and a folder that already exists is no error.
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) why = "cannot make the folder " + fs::path(path).parent_path().string() + ": " + ec.message();
  return !ec;
}
}  // namespace

void screenImage::CaptureScreen() {
  const std::string path = PicturePath();
  std::string why;
  if (!cameraMy) {
    why = "no camera for the picture";
  } else if (MakeFolder(path, why) &&
             eng::Capture::RenderCamera(*cameraMy, eng::Screen::width(), eng::Screen::height(), &why)) {
    // A picture with no see-through pixels: the camera's background fills it.
    auto& px = cameraMy->targetTexture->pixels;
    // Alpha is the last of a pixel's four bytes, so the walk touches bytes 3, 7, 11 and so on.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    if (eng::Capture::WritePng(path, *cameraMy->targetTexture, &why)) {
      Say("照片已保存到\n" + path);
      return;
    }
  }
  eng::Debug::LogWarning("screenImage: " + why);
  Say("照片没有保存：" + why);
}

void screenImage::ScreenNewFull() {
  const std::string path = PicturePath();
  std::string why;
  if (MakeFolder(path, why) && eng::Capture::Screenshot(path, &why)) {
    Say("截图已保存到\n" + path);
    return;
  }
  eng::Debug::LogWarning("screenImage: " + why);
  Say("截图没有保存：" + why);
}

void screenImage::Say(const std::string& s) {
  notice_ = s;
  eng::Debug::Log(s);
  // This test must come before Box(), which falls back to the text's own object.
  if (!noticeText) return;
  noticeText->SetText(s);
  Box()->SetActive(true);
  StartCoroutine("HideNotice", HideNotice());
}

eng::GameObject* screenImage::Box() const { return noticeBox ? noticeBox.get() : &noticeText->gameObject(); }

eng::Routine screenImage::HideNotice() {
  co_await eng::WaitSeconds(3.f);
  if (noticeText) Box()->SetActive(false);
}
