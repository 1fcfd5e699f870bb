#include "platform/backend/sdl/SdlFonts.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <filesystem>

#include "platform/ui/LineBreak.hpp"

namespace eng::sdl {

#ifndef __EMSCRIPTEN__
namespace {
// A face is usable when it has these CJK glyphs.
const FcChar32 kProbe[] = {0x8FDE /*连*/, 0x51FB /*击*/, 0x4F24 /*伤*/, 0x5BB3 /*害*/};

// The character set belongs to the pattern, so it is not freed here. Lacking a single probe glyph
// rules a face out.
bool HasProbe(FcPattern* p) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (FcChar32 c : kProbe)
    if (!FcCharSetHasChar(cs, c)) return false;
  return true;
}

std::string FindFace(const char* name) {
  std::string found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pat) return found;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  if (m) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file && HasProbe(m))
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  return found;
}
}  // namespace
#endif

namespace {
// Length in bytes of the UTF-8 sequence starting with byte c.
size_t Utf8Len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  // For example 连 is E8 BF 9E: 0xE8 >> 4 is 0xE, so three bytes.
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;  // a stray byte: step over it alone
}
}  // namespace

SdlFonts::~SdlFonts() {
  // After SDL_ttf has shut down, its fonts can no longer be closed.
  if (TTF_WasInit())
    for (auto& [k, f] : fonts_)
      if (f.font) TTF_CloseFont(f.font);
}

bool SdlFonts::Open(std::string* error) {
#ifdef __EMSCRIPTEN__
  // The page carries its own face: Micro Hei cut down to the characters the game shows.
  return OpenFile("/assets/font/game.ttf", error);
#else
  if (!FcInit()) {
    if (error) *error = "fontconfig cannot start, so the Chinese font cannot be found";
    return false;
  }
  // Micro Hei first; then any face that fontconfig offers for Chinese.
  std::string face;
  for (const char* name : {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei:style=Regular", ":lang=zh-cn"}) {
    face = FindFace(name);
    if (!face.empty()) break;
  }
  // Only the file's path is needed; fontconfig's tables go now.
  FcFini();
  if (!face.empty()) return OpenFile(face, error);
  if (error)
    *error = std::string("no font with Chinese glyphs found (fontconfig looked for WenQuanYi Micro Hei); install the "
                         "Debian package ") +
             kPackage;
  return false;
#endif
}

bool SdlFonts::OpenFile(const std::string& path, std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return false;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
  if (!f) {
    if (error)
      *error = "font file " + path + " cannot be opened (" + TTF_GetError() + "); install the Debian package " +
               kPackage;
    return false;
  }
  // Set only once a size has opened, so isOpen stays false after a first file that failed.
  path_ = path;
  fonts_[{32, false}] = {f, ++tick_};
  return true;
}

TTF_Font* SdlFonts::At(int px, bool bold) {
  if (path_.empty()) return nullptr;
  px = std::clamp(px, 4, 512);
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = ++tick_;
    return it->second.font;
  }
  TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // A failed open is kept as null too, so the file is not tried again at this size until Trim
  // drops the entry.
  fonts_[key] = {f, ++tick_};
  return f;
}

void SdlFonts::Trim(size_t keep) {
  // A Chinese face holds large tables: a window dragged through many sizes
  // would otherwise keep one open face per size it passed.
  while (fonts_.size() > std::max<size_t>(keep, 1)) {
    // The lowest tick is the size unused longest. A keep of 0 counts as 1.
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
}

int SdlFonts::LineWidth(const std::string& line, int px, bool bold) {
  TTF_Font* f = At(px, bold);
  int w = 0, h = 0;
  if (!f || line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::vector<std::string> SdlFonts::Layout(const std::string& text, int px, bool bold, float maxWidth) {
  return BreakLines(text, maxWidth, [&](const std::string& line) { return float(LineWidth(line, px, bold)); });
}

}  // namespace eng::sdl
