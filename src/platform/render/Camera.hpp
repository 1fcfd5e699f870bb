#pragma once
// An orthographic camera.
//
// Conventions: the camera looks toward +z and does not rotate. Tiles and
// sprites stand in the plane z = 0, effects in front of them at smaller z,
// and the cameras sit further toward -z. Things nearer than nearClipPlane or
// further than farClipPlane (measured along +z from the camera) are not drawn.
//
// orthographicSize is half the visible height in world units; the visible
// width follows the aspect of the camera's pixel rectangle. Screen points are
// in pixels with the origin at the bottom-left of the window (as eng::Input
// reports the pointer); viewport points run 0..1 across the camera's rect.
#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Ray.hpp"
#include "platform/scene/Component.hpp"

namespace eng {

class RenderTexture;

class Camera : public Component {
 public:
  enum class Clear { SolidColor, Nothing };

  float orthographicSize = 5.f;
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // normalised x, y (from the bottom-left), width, height
  float depth = 0.f;                   // lower depths draw first
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
  glm::vec4 backgroundColor{0.1f, 0.12f, 0.18f, 1.f};
  Clear clearFlags = Clear::SolidColor;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  // When set, the camera draws into this image instead of the window.
  std::shared_ptr<RenderTexture> targetTexture;
  // The camera's rect is a share of the whole window rather than of the play
  // area (eng::Screen): a backdrop that also fills the window's sides when the
  // window is wider than the play area. Such cameras draw before the others.
  bool fillsWindow = false;

  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the enabled camera of lowest depth; null when none.
  static Camera* main();
  static Camera* main(World& w);

  // Size of the surface the camera draws on: the target texture, else the
  // play area (eng::Screen), or the window for a camera that fills it.
  glm::vec2 surfaceSize() const;
  // x, y, width, height in screen pixels (origin bottom-left of the play area;
  // a camera that fills a wider window starts left of it).
  glm::vec4 pixelRect() const;
  float aspect() const;
  // Half the visible width and height in world units.
  glm::vec2 halfExtents() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // z: distance in front of the camera
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;  // screen.z: distance in front
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // Starts on the camera's plane at the screen point and points along +z.
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  // Whether a screen point falls inside this camera's pixel rectangle.
  bool ContainsScreenPoint(const glm::vec2& screen) const;
};

// An off-screen image a camera can draw into (RGBA, 8 bits per channel, rows top first).
class RenderTexture {
 public:
  RenderTexture(int w, int h) : width(w), height(h) {}
  int width;
  int height;
  std::vector<uint8_t> pixels;  // filled by the back end when it renders the camera
  bool ready() const { return pixels.size() == size_t(width) * size_t(height) * 4; }
};

}  // namespace eng
