/*
 * Draws frames into a memory surface and reads the pixels back. Open must succeed before drawing
 * or reading, as it makes the surface, the renderer on it and the painter, in that order.
 * DrawWorld and DrawCamera build list_ and pass it to DrawPrepared, and Read copies out what the
 * last drawing left.
 */
#include "platform/backend/sdl/SdlOffscreen.hpp"

#include <SDL_ttf.h>

#include <cstdlib>

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

namespace eng::sdl {

bool InitHeadlessSdl(std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The software renderer on a surface needs no video driver; one is started
  // anyway (without a display) so that every SDL call behaves as in a window.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
  } else {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return false;
  }
  return true;
}

SdlOffscreen::SdlOffscreen(SdlGraphics& g) : g_(g) {}

SdlOffscreen::~SdlOffscreen() {
  // The painter's textures belong to the renderer, and the renderer draws into the surface, so
  // they go in this order. Left to the member's own destructor, the painter would go last.
  painter_.reset();
  if (r_) SDL_DestroyRenderer(r_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlOffscreen::Open(int width, int height, std::string* error) {
  if (!InitHeadlessSdl(error)) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    if (error) *error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                        " picture: " + SDL_GetError();
    return false;
  }
  r_ = SDL_CreateSoftwareRenderer(surface_);
  if (!r_) {
    if (error) *error = std::string("SDL's software renderer does not start: ") + SDL_GetError();
    return false;
  }
  w_ = width;
  h_ = height;
  painter_ = std::make_unique<SdlPainter>(r_, g_.art(), g_.fonts());
  // Gives the painter the pixels themselves, so it can blend straight into them.
  painter_->SetSurface(surface_);
  return true;
}

void SdlOffscreen::DrawPrepared(const DrawList& list) {
  SDL_RenderSetClipRect(r_, nullptr);
  // Black where no camera draws; not needed when the first camera clears the whole picture.
  const PixelRect whole{0, 0, w_, h_};
  // The empty test comes first because front() needs an item. A first clear that is smaller than
  // the picture or see-through would leave the previous drawing visible.
  if (list.items.empty() || list.items.front().kind != DrawItem::Kind::Clear || !(list.items.front().clip == whole) ||
      list.items.front().clearColor.a < 1.f) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  painter_->Draw(list);
  // SDL queues its drawing; this puts it into the surface.
  SDL_RenderFlush(r_);
}

void SdlOffscreen::DrawWorld(World& w) {
  Screen::SetSize(w_, h_);
  DrawList::Build(w, {w_, h_}, list_);
  DrawPrepared(list_);
}

// Unlike DrawWorld, this does not set Screen itself.
void SdlOffscreen::DrawCamera(World& w, const Camera& c) {
  DrawList::BuildCamera(w, c, {w_, h_}, list_);
  DrawPrepared(list_);
}

bool SdlOffscreen::Read(RgbaImage& out) {
  out.w = w_;
  out.h = h_;
  // Four bytes a pixel without row padding, so the pitch is w_ * 4: 640 x 360 takes 921600 bytes.
  out.px.assign(size_t(w_) * size_t(h_) * 4, 0);
  return SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, out.px.data(), w_ * 4) == 0;
}

}  // namespace eng::sdl
