#pragma once
// Vector art: SVG files under the art folder rasterised by librsvg and cairo
// at the pixel size they are drawn at. A variant that names a palette
// recolours the file; any other variant is an element id drawn alone.
//
// In the browser the same class draws from pictures rasterised at build time
// (web/PictureArt.cpp): each file, and each palette that recolours it, as a
// PNG at the scale of the page's set, scaled to the size asked for.
#include <atomic>
#include <condition_variable>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/SpriteRef.hpp"

namespace eng::sdl {

// 8-bit RGBA, straight (not premultiplied) alpha, rows top first.
struct RgbaImage {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

class SvgArt {
 public:
  explicit SvgArt(std::string artDir);
  ~SvgArt();
  SvgArt(const SvgArt&) = delete;
  SvgArt& operator=(const SvgArt&) = delete;
  const std::string& dir() const { return dir_; }

  // A file is read and parsed when it is first drawn, sized or checked (and
  // its native size then recorded in eng::Art). Every other file is checked
  // on a thread of its own, once the first frame is out of the way: start it
  // with StartCheckingAll; FinishCheckingAll is true once it is over (waiting
  // for it when `wait`), and adds one message per bad file, naming it, that
  // no frame has met yet. Both from the drawing thread.
  void StartCheckingAll();
  bool FinishCheckingAll(bool wait, std::vector<std::string>& problems);
  // Rasterises a sprite at w x h pixels. False, with a message naming the file, when it cannot.
  bool Rasterise(const SpriteRef& s, int w, int h, RgbaImage& out, std::string* error);
  // Rasterises the sprite as a rectangle of `size` pixels whose axes run along
  // the unit vectors ex and ey (a rotation, perhaps mirrored), its top-left
  // corner at `origin`, into a picture of `picture` pixels.
  bool RasteriseMapped(const SpriteRef& s, glm::vec2 size, glm::vec2 ex, glm::vec2 ey, glm::vec2 origin,
                       glm::ivec2 picture, RgbaImage& out, std::string* error);
  // Rasterises these sprites at these sizes on threads of their own, for a
  // frame about to be drawn (the first one, while the window opens); Rasterise
  // then hands over the picture made, waiting for it if need be. The pictures
  // are the ones Rasterise would make. Pictures not asked for stay until
  // DropAhead; a picture asked for ahead again is made once.
  void RasteriseAhead(const std::vector<std::pair<SpriteRef, glm::ivec2>>& wanted);
  void DropAhead();
  // True when the sprite's file reads and parses (and, for an element
  // variant, holds that element); else false with a message naming the file.
  bool Check(const SpriteRef& s, std::string* error);
  // The file's own size (or the element's, for an element variant).
  std::optional<glm::vec2> NativeSize(const SpriteRef& s);

 private:
  // One file read and parsed: its text and size, or why not.
  struct Read {
    bool ok = false;
    std::string text, why;
    glm::vec2 size{0.f};
  };
  Read ReadFile(const std::string& file) const;  // touches nothing shared: safe from any thread
  const std::string* Keep(const std::string& file, Read r);
  // The SVG text to draw for the sprite (recoloured for a palette variant)
  // and the element to draw alone (empty: the whole document).
  bool Prepare(const SpriteRef& s, std::string& text, std::string& id, std::string* error);
  bool TakeAhead(const std::string& key, RgbaImage& out);
  const std::string* Source(const std::string& file, std::string* error);
  std::string dir_;
  std::map<std::string, std::string> sources_;  // file -> SVG text
  std::map<std::string, std::string> failed_;   // file -> why
  std::map<std::string, glm::vec2> sizes_;      // file -> its own size
  std::vector<std::string> AllFiles() const;     // every .svg, sorted
  // The check of every file: the thread and what it found (file, why),
  // read only once the thread has ended.
  std::thread checker_;
  std::atomic<bool> stop_{false}, checkDone_{false};
  std::vector<std::pair<std::string, std::string>> lateProblems_;
  bool checked_ = false;
  // A picture to make ahead: its key (sprite and size), what to draw, its size.
  struct AheadJob {
    std::string key, text, id;
    glm::ivec2 size{0};
  };
  static constexpr unsigned kAheadThreads = 6;  // per RasteriseAhead
  std::vector<std::thread> aheadThreads_;
  std::mutex aheadLock_;  // guards ahead_
  std::condition_variable aheadDone_;
  std::atomic<bool> aheadStop_{false};
  // Pictures made ahead, by key; null while still being made.
  std::map<std::string, std::unique_ptr<RgbaImage>> ahead_;
#ifdef __EMSCRIPTEN__
  // The build's pictures, decoded on demand (web/PictureArt.cpp).
  struct Pictures;
  std::unique_ptr<Pictures> pictures_;
#endif
};

// Writes an image as PNG (through cairo). False, with a message naming the file, on failure.
bool WritePng(const std::string& path, const RgbaImage& img, std::string* error);

}  // namespace eng::sdl
