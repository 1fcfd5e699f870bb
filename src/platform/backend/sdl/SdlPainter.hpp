#pragma once
// Draws a frame's draw list on an SDL renderer: clears, vertex-coloured and
// textured triangles through SDL_RenderGeometry, and text. Sprites are
// rasterised at the size they are drawn and kept as textures; text lines are
// rendered once per content, size, weight and colour, and their opacity is
// applied when drawn, so a fading label does not render its glyphs again
// every frame. A group that the draw list marks as unchanging (an upright
// tile) is drawn once into a texture of its pixel size and then copied: the
// software renderer fills shaded triangles slowly and copies quickly.
//
// Drawing into a memory surface (SetSurface), kept pictures, text and
// sprites mapped onto quads go straight into the surface's pixels
// (SurfaceBlender), and whatever later opaque drawing hides is not drawn.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlFonts.hpp"
#include "platform/backend/sdl/SurfaceBlender.hpp"
#include "platform/backend/sdl/SvgArt.hpp"
#include "platform/render/DrawList.hpp"

namespace eng::sdl {

struct UprightQuad;

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* r, SvgArt& art, SdlFonts& fonts);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void Draw(const DrawList& list);
  // The memory the software renderer draws into, when the painter may draw
  // into it directly (an offscreen picture, a window's surface); null: never.
  // Cheap when the surface's layout stays the same (a window resized).
  void SetSurface(SDL_Surface* s);
  // Drops every cached texture (the renderer is about to change).
  void ClearCaches();

  struct Stats {
    int geometryCalls = 0;
    int spriteRasters = 0;  // sprites rasterised since the start
    int textRenders = 0;    // text lines rendered since the start
    int groupRenders = 0;   // groups drawn into their texture since the start
    int groupCopies = 0;    // groups drawn from their texture since the start
    int rectangleFills = 0; // upright one-colour quads filled as rectangles since the start
    int exactCopies = 0;    // upright art copied at its drawn size since the start
    int mappedItems = 0;    // items of whole-picture quads drawn by the blender since the start
    int hiddenItems = 0;    // items not drawn because later opaque drawing covers them, since the start
    size_t spriteCache = 0, textCache = 0, groupCache = 0;
    size_t textureBytes = 0;       // pixels kept in textures after the last frame, 4 bytes each
    size_t frameTextureBytes = 0;  // of those, the ones the last frame drew
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Cached {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
    SDL_Rect opaque{0, 0, 0, 0};  // the box of fully opaque pixels, if any
    Picture pic;                  // drawing into the surface: the picture instead of a texture
    size_t bytes() const { return size_t(w) * size_t(h) * 4 * ((tex ? 1 : 0) + (pic.empty() ? 0 : 1)); }
  };
  SDL_Texture* SpriteTexture(const SpriteRef& s, glm::ivec2 size);
  const Cached* LineTexture(const std::string& line, int px, bool bold, SDL_Color colour);
  const Cached* GroupTexture(const DrawList& list, size_t first, glm::ivec2 size);
  void AddTriangles(const DrawList& list, const DrawItem& it, float alpha);
  bool FillIfRectangle(const DrawList& list, const DrawItem& it, float alpha);
  bool CopyIfUpright(const DrawList& list, const DrawItem& it, float alpha);
  bool CopyIfTurned(const DrawList& list, const DrawItem& it, float alpha);
  bool SeenAgain(const std::string& key);  // false the first time a kept picture's key is asked for
  SDL_Texture* ExactTexture(const SpriteRef& s, glm::ivec2 size, SDL_Color tint);
  // Art rasterised at exactly this size with its tint in it, kept (Kept).
  Cached Exact(const SpriteRef& s, glm::ivec2 size, SDL_Color tint);
  Cached Kept(RgbaImage& img, SDL_Color tint);
  const Cached* SpritePicture(const SpriteRef& s, glm::ivec2 size);
  bool MapQuads(const DrawList& list, const DrawItem& it, float alpha);
  std::string ExactKey(const DrawItem& it, glm::ivec2 full, SDL_Color tint) const;
  // Marks the items that later opaque drawing covers entirely.
  void FindHidden(const DrawList& list);
  // True when drawing goes straight into the surface; flushes what SDL holds first.
  bool Direct();
  bool CanShow(const Cached& c) const;  // as things stand: a texture, or a picture and the surface
  void CopyQuad(SDL_Texture* tex, const UprightQuad& q, glm::ivec2 full, glm::vec2 shift);
  // Draws a kept picture (texture or picture) on the quad, at an opacity.
  void Show(const Cached& c, const UprightQuad& q, glm::ivec2 full, const SDL_Rect& clip, Uint8 alpha);
  void AddItemVertices(const DrawList& list, const DrawItem& it, glm::vec2 shift, glm::vec2 scale, float alpha);
  void SplitLargeTriangles(size_t firstIdx);
  void PaintText(const eng::DrawText& t, const SDL_Rect& clip);
  void Flush();
  void Evict();

  SDL_Renderer* r_;
  SvgArt& art_;
  SdlFonts& fonts_;
  std::map<std::string, Cached> sprites_;
  std::map<std::string, Cached> texts_;
  std::map<std::string, Cached> groups_;
  std::map<std::string, Cached> exact_;   // upright art at its drawn size, tinted
  std::map<std::string, uint64_t> seen_;  // exact sizes asked for once, by frame
  std::set<std::string> reported_;
  uint64_t frame_ = 0;
  bool software_ = false;
  static constexpr float kSoftwareLargestTriangle = 512.f;  // pixels across, for the software renderer's sake
  SurfaceBlender blend_;  // SDL's software renderer on a surface: drawing there directly costs little
  std::vector<char> hidden_;  // per item of the list being drawn
  struct MappedQuad {
    glm::vec2 o, ex, ey;
    SDL_Color mod;
  };
  std::vector<MappedQuad> mapped_;
  Stats stats_;
  // The batch being gathered: consecutive items with the same texture and clip.
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
  SDL_Texture* batchTex_ = nullptr;
  PixelRect batchClip_{};
  bool batchOpen_ = false;
};

}  // namespace eng::sdl
