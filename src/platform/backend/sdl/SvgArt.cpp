/*
 * Turns SVG text into straight-alpha pixels. Source reads a file once and remembers its text or
 * its failure, Prepare picks the text and element to draw, and DrawSvg renders them through
 * librsvg and cairo. Rasterise first takes a picture made ahead by the worker threads, and draws
 * on the calling thread when there is none. The maps of sources, failures and sizes have no lock,
 * so calls that reach them belong on one thread; the checker and the workers keep to their own
 * copies, atomic flags, and ahead_ under its lock.
 */
#include "platform/backend/sdl/SvgArt.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "platform/render/Art.hpp"

namespace eng::sdl {

namespace fs = std::filesystem;

namespace {
// An RsvgHandle is a reference-counted GObject, so it is given up with an unref and not with
// delete.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const {
    if (h) g_object_unref(h);
  }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Null on failure, with the reason copied to `why` (which may be null) before the GError holding
// it is freed.
Handle Parse(const std::string& text, std::string* why) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!h) {
    if (why) *why = err && err->message ? err->message : "not an SVG document";
    if (err) g_error_free(err);
    return nullptr;
  }
  return Handle(h);
}

// A document sized in percentages has no size in pixels, so the extent of its drawing is tried
// next.
glm::vec2 SizeOf(RsvgHandle* h) {
  gdouble w = 0, hh = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) && w > 0 && hh > 0) return {float(w), float(hh)};
  RsvgRectangle ink{}, logical{};
  if (rsvg_handle_get_geometry_for_layer(h, nullptr, nullptr, &ink, &logical, nullptr) && logical.width > 0)
    return {float(logical.width), float(logical.height)};
  // Neither way gave a size; callers divide by this one, so it must not be zero.
  return {100.f, 100.f};
}

// A palette name wins: an element whose id is also a palette's name cannot be drawn alone.
bool IsElementVariant(const SpriteRef& s) { return !s.variant.empty() && !Art::FindPalette(s.variant); }
}  // namespace

SvgArt::SvgArt(std::string artDir) : dir_(std::move(artDir)) {}

// The parse here only proves the text and measures it. The handle is dropped and the text kept, so
// each later drawing parses its own copy and no handle is shared between threads.
SvgArt::Read SvgArt::ReadFile(const std::string& file) const {
  Read r;
  fs::path p = fs::path(dir_) / file;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    r.why = "art file " + p.string() + " is missing";
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  Handle h = Parse(ss.str(), &why);
  if (!h) {
    r.why = "art file " + p.string() + " is not a valid SVG: " + why;
    return r;
  }
  r.size = SizeOf(h.get());
  r.text = ss.str();
  r.ok = true;
  return r;
}

// The pointer returned stays good while other files are added, because map nodes do not move and
// nothing erases from sources_.
const std::string* SvgArt::Keep(const std::string& file, Read r) {
  if (!r.ok) {
    failed_[file] = std::move(r.why);
    return nullptr;
  }
  // Recorded here and not in ReadFile, which the checker thread also runs.
  Art::SetNativeSize(file, r.size);
  sizes_[file] = r.size;
  return &(sources_[file] = std::move(r.text));
}

// A failure is remembered too: a bad file is read once, and later calls repeat the message from
// failed_ without touching the disk.
const std::string* SvgArt::Source(const std::string& file, std::string* error) {
  if (auto it = sources_.find(file); it != sources_.end()) return &it->second;
  if (auto it = failed_.find(file); it == failed_.end()) {
    if (const std::string* kept = Keep(file, ReadFile(file))) return kept;
  }
  if (error) *error = failed_[file];
  return nullptr;
}

// Both kinds of thread use this object, so they must end before its members go. The checker looks
// at stop_ between files, so the wait is for one file at most, not the whole folder.
SvgArt::~SvgArt() {
  stop_ = true;
  if (checker_.joinable()) checker_.join();
  DropAhead();
}

// The error_code forms end the walk on a folder that cannot be read, keeping the files found so
// far. Sorting makes the order of the messages the same on every run.
std::vector<std::string> SvgArt::AllFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg")
      files.push_back(fs::relative(it->path(), dir_).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Starts at most one check in the object's life: a call while it runs, or after it was finished,
// does nothing.
void SvgArt::StartCheckingAll() {
  if (checker_.joinable() || checked_) return;
  checker_ = std::thread([this] {
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) {
      // The empty file name marks a problem of the whole folder, which FinishCheckingAll reports
      // whatever the frames have read.
      lateProblems_.emplace_back("", "art folder " + dir_ + " is missing");
    } else {
      for (const std::string& f : AllFiles()) {
        if (stop_) break;
        Read r = ReadFile(f);
        if (!r.ok) lateProblems_.emplace_back(f, std::move(r.why));
      }
    }
    // Set last: once it is seen, the join in FinishCheckingAll has no files left to wait for.
    checkDone_ = true;
  });
}

// False when no check was started, even with `wait`. The join is what makes lateProblems_ readable
// without a lock, and checked_ makes later calls return at once, so each message is given only
// once.
bool SvgArt::FinishCheckingAll(bool wait, std::vector<std::string>& problems) {
  if (checked_) return true;
  if (!checker_.joinable() || (!wait && !checkDone_)) return false;
  checker_.join();
  checked_ = true;
  // A file that a frame has read already was named then (or reads well now).
  for (auto& [file, why] : lateProblems_)
    if (file.empty() || (!sources_.count(file) && !failed_.count(file))) problems.push_back(why);
  lateProblems_.clear();
  return true;
}

// Without an element variant, a readable file is enough. Otherwise the text is parsed again to
// look for the id, which librsvg wants with a leading '#'.
bool SvgArt::Check(const SpriteRef& s, std::string* error) {
  std::string file = Art::FileOf(s);
  const std::string* src = Source(file, error);
  if (!src) return false;
  if (!IsElementVariant(s)) return true;
  Handle h = Parse(*src, nullptr);
  std::string id = "#" + s.variant;
  if (h && rsvg_handle_has_sub(h.get(), id.c_str())) return true;
  if (error) *error = "art file " + (fs::path(dir_) / file).string() + " has no element '" + s.variant + "'";
  return false;
}

// Keep fills sizes_ and sources_ together, so the size is there once Source succeeds. An element
// is measured by its ink rectangle, which takes in its strokes.
std::optional<glm::vec2> SvgArt::NativeSize(const SpriteRef& s) {
  std::string file = Art::FileOf(s);
  const std::string* src = Source(file, nullptr);
  if (!src) return std::nullopt;
  if (!IsElementVariant(s)) return sizes_[file];
  Handle h = Parse(*src, nullptr);
  RsvgRectangle ink{}, logical{};
  std::string id = "#" + s.variant;
  if (!h || !rsvg_handle_get_geometry_for_element(h.get(), id.c_str(), &ink, &logical, nullptr)) return std::nullopt;
  return glm::vec2(float(ink.width), float(ink.height));
}

namespace {
// Draws SVG text (already recoloured for a palette variant) into `out`: the
// whole document, or the element `id` alone when it is not empty. Touches
// nothing shared, so it runs on any thread.
// `parsed` tells a text that is not SVG from one that does not draw.
bool DrawSvg(const std::string& text, const std::string& id, glm::vec2 size, glm::vec2 ex, glm::vec2 ey,
             glm::vec2 origin, glm::ivec2 picture, RgbaImage& out, std::string& why, bool& parsed) {
  // The upper limit keeps one picture within 4096 x 4096 x 4 bytes, 64 MiB.
  const int w = std::clamp(picture.x, 1, 4096), h = std::clamp(picture.y, 1, 4096);
  Handle hd = Parse(text, &why);
  parsed = hd != nullptr;
  if (!hd) return false;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surf);
  // The art's rectangle of `size` pixels, its axes along ex and ey, its
  // top-left corner at `origin` of the picture.
  cairo_matrix_t m;
  // A point (u, v) of the art lands on origin + u * ex + v * ey. With ex (0, 1), ey (-1, 0) and
  // origin (10, 0), the far corner (20, 10) of a 20 x 10 sprite lands on (0, 20).
  cairo_matrix_init(&m, ex.x, ex.y, ey.x, ey.y, origin.x, origin.y);
  cairo_set_matrix(cr, &m);
  RsvgRectangle viewport{0, 0, double(size.x), double(size.y)};
  GError* err = nullptr;
  gboolean ok;
  if (!id.empty()) {
    const std::string ref = "#" + id;
    ok = rsvg_handle_render_element(hd.get(), cr, ref.c_str(), &viewport, &err);
  } else if (ex.y == 0.f && ey.x == 0.f) {
    // Art is stretched to the drawn rectangle, as sprites are; an SVG's own
    // preserveAspectRatio would otherwise letterbox it.
    glm::vec2 n = SizeOf(hd.get());
    // A 50 x 100 document drawn at 200 x 100 is scaled by 4 and 1. The viewport is then the
    // document's own size, so librsvg has nothing left to fit.
    cairo_scale(cr, double(size.x) / double(n.x), double(size.y) / double(n.y));
    RsvgRectangle own{0, 0, double(n.x), double(n.y)};
    ok = rsvg_handle_render_document(hd.get(), cr, &own, &err);
  } else {
    // Turned art is drawn upright first and the picture turned: librsvg 2.54
    // aborts the program on some turned elements with an opacity of their
    // own (near 45 degrees), which no error return reports.
    const int uw = std::clamp(int(std::ceil(size.x)), 1, 4096), uh = std::clamp(int(std::ceil(size.y)), 1, 4096);
    cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, uw, uh);
    cairo_t* ucr = cairo_create(upright);
    glm::vec2 n = SizeOf(hd.get());
    cairo_scale(ucr, double(uw) / double(n.x), double(uh) / double(n.y));
    RsvgRectangle own{0, 0, double(n.x), double(n.y)};
    ok = rsvg_handle_render_document(hd.get(), ucr, &own, &err);
    cairo_destroy(ucr);
    cairo_surface_flush(upright);
    if (ok) {
      cairo_scale(cr, double(size.x) / double(uw), double(size.y) / double(uh));
      cairo_set_source_surface(cr, upright, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
    // The pattern set on cr holds its own reference, so this gives up only ours.
    cairo_surface_destroy(upright);
  }
  // Left empty when librsvg gives no message; RasteriseMapped then words one from the variant.
  if (!ok) why = err && err->message ? err->message : "";
  if (err) g_error_free(err);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surf);
  // `out` is written only on success; a failed drawing leaves it as it was.
  if (ok) {
    out.w = w;
    out.h = h;
    out.px.resize(size_t(w) * size_t(h) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
      uint8_t* o = &out.px[size_t(y) * size_t(w) * 4];
      for (int x = 0; x < w; ++x) {
        // Cairo keeps premultiplied ARGB in native words; undo the premultiplication.
        uint32_t p = row[x];
        uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Alpha 0 would divide by zero, and 255 needs no change. Half of alpha is added to round:
        // a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        if (a > 0 && a < 255) {
          r = std::min(255u, (r * 255 + a / 2) / a);
          g = std::min(255u, (g * 255 + a / 2) / a);
          b = std::min(255u, (b * 255 + a / 2) / a);
        }
        o[4 * x + 0] = uint8_t(r);
        o[4 * x + 1] = uint8_t(g);
        o[4 * x + 2] = uint8_t(b);
        o[4 * x + 3] = uint8_t(a);
      }
    }
  }
  cairo_surface_destroy(surf);
  return ok;
}

// Both callers clamp w and h first, so a request for 5000 pixels and the picture made ahead for it
// share the key of 4096.
std::string RasterKey(const SpriteRef& s, int w, int h) {
  return s.art + '|' + s.variant + '|' + std::to_string(w) + 'x' + std::to_string(h);
}
}  // namespace

// Hands out copies, so that a worker can draw from them without touching sources_. FindPalette
// cannot be null where it is dereferenced: a variant that names no palette has gone to `id`.
bool SvgArt::Prepare(const SpriteRef& s, std::string& text, std::string& id, std::string* error) {
  std::string file = Art::FileOf(s);
  const std::string* src = Source(file, error);
  if (!src) return false;
  text = *src;
  id.clear();
  if (IsElementVariant(s))
    id = s.variant;
  else if (!s.variant.empty())
    text = Art::ApplyPalette(text, *Art::FindPalette(s.variant));
  return true;
}

// A picture that failed ahead is no longer in ahead_, so it is drawn again here and its error
// reported.
bool SvgArt::Rasterise(const SpriteRef& s, int w, int h, RgbaImage& out, std::string* error) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  if (TakeAhead(RasterKey(s, w, h), out)) return true;
  return RasteriseMapped(s, {float(w), float(h)}, {1.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {w, h}, out, error);
}

// The file parsed when it was read, so text that does not parse here points at the recolouring,
// and the message names the palette.
bool SvgArt::RasteriseMapped(const SpriteRef& s, glm::vec2 size, glm::vec2 ex, glm::vec2 ey, glm::vec2 origin,
                             glm::ivec2 picture, RgbaImage& out, std::string* error) {
  std::string text, id, why;
  if (!Prepare(s, text, id, error)) return false;
  bool parsed = false;
  if (DrawSvg(text, id, size, ex, ey, origin, picture, out, why, parsed)) return true;
  if (error)
    *error = "art file " + Art::FileOf(s) +
             (parsed ? ": " + (why.empty() ? "cannot draw variant " + s.variant : why)
                     : " (palette " + s.variant + ") is not a valid SVG: " + why);
  return false;
}

// Everything that needs the source maps is done here on the calling thread; workers get finished
// jobs. A sprite that cannot be prepared is skipped without a message, which Rasterise gives when
// it is asked for.
void SvgArt::RasteriseAhead(const std::vector<std::pair<SpriteRef, glm::ivec2>>& wanted) {
  auto jobs = std::make_shared<std::vector<AheadJob>>();
  std::set<std::string> keys;
  {
    std::lock_guard<std::mutex> held(aheadLock_);
    for (auto& [key, picture] : ahead_) keys.insert(key);  // made or being made already
  }
  for (auto& [s, size] : wanted) {
    const int w = std::clamp(size.x, 1, 4096), h = std::clamp(size.y, 1, 4096);
    AheadJob j;
    j.key = RasterKey(s, w, h);
    if (!keys.insert(j.key).second || !Prepare(s, j.text, j.id, nullptr)) continue;
    j.size = {w, h};
    jobs->push_back(std::move(j));
  }
  if (jobs->empty()) return;
  // The largest first: they take longest.
  std::sort(jobs->begin(), jobs->end(),
            [](const AheadJob& a, const AheadJob& b) { return a.size.x * a.size.y > b.size.x * b.size.y; });
  {
    // Entered before any worker starts, so a TakeAhead right after this call finds the entry and
    // waits, where it would otherwise draw the same picture twice.
    std::lock_guard<std::mutex> held(aheadLock_);
    for (auto& j : *jobs) ahead_[j.key];  // pending: no picture yet
  }
  // Workers share this counter, and each increment hands one job to one worker. It and the jobs
  // are shared pointers because the threads outlive this call.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  // One processor is left for the calling thread: 4 give 3 workers, 16 give the limit of 6, and an
  // unknown count (0) gives 1.
  const unsigned threads = std::min<unsigned>(std::max(std::thread::hardware_concurrency(), 2u) - 1, kAheadThreads);
  for (unsigned k = 0; k < threads && k < jobs->size(); ++k)
    aheadThreads_.emplace_back([this, jobs, next] {
      for (size_t i; (i = (*next)++) < jobs->size();) {
        const AheadJob& j = (*jobs)[i];
        auto img = std::make_unique<RgbaImage>();
        std::string why;
        bool parsed = false;
        // After a stop the remaining jobs are still walked through, undrawn, so that their pending
        // entries are erased and nobody waits on them for good.
        bool ok = !stop_ && !aheadStop_ && DrawSvg(j.text, j.id, glm::vec2(j.size), {1.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, j.size,
                                    *img, why, parsed);
        // Taken only after the drawing, so pictures are made side by side.
        std::lock_guard<std::mutex> held(aheadLock_);
        if (ok)
          ahead_[j.key] = std::move(img);
        else
          ahead_.erase(j.key);  // drawn again when asked for, to name the fault
        aheadDone_.notify_all();
      }
    });
}

// Moves the picture out and forgets it, so each one is handed over once.
bool SvgArt::TakeAhead(const std::string& key, RgbaImage& out) {
  std::unique_lock<std::mutex> held(aheadLock_);
  auto it = ahead_.find(key);
  if (it == ahead_.end()) return false;
  aheadDone_.wait(held, [&] {
    // Looked up again at each wake: a worker may have erased the entry while the lock was
    // released, leaving the old iterator dangling.
    it = ahead_.find(key);
    return it == ahead_.end() || it->second;
  });
  if (it == ahead_.end()) return false;
  out = std::move(*it->second);
  ahead_.erase(it);
  return true;
}

// The joins come before the lock, which workers need to finish their jobs. Lowering the flag again
// lets a later RasteriseAhead draw.
void SvgArt::DropAhead() {
  aheadStop_ = true;  // the pictures not begun are not made
  for (auto& t : aheadThreads_) t.join();
  aheadThreads_.clear();
  aheadStop_ = false;
  std::lock_guard<std::mutex> held(aheadLock_);
  ahead_.clear();
}

// The opposite of the end of DrawSvg: straight alpha is premultiplied into cairo's native words.
// The size check keeps the loops inside img.px.
bool WritePng(const std::string& path, const RgbaImage& img, std::string* error) {
  if (img.w <= 0 || img.h <= 0 || img.px.size() < size_t(img.w) * size_t(img.h) * 4) {
    if (error) *error = "no picture to write to " + path;
    return false;
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
  unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may miss the change.
  cairo_surface_flush(surf);
  for (int y = 0; y < img.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    const uint8_t* in = &img.px[size_t(y) * size_t(img.w) * 4];
    for (int x = 0; x < img.w; ++x) {
      uint32_t r = in[4 * x], g = in[4 * x + 1], b = in[4 * x + 2], a = in[4 * x + 3];
      // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
      r = (r * a + 127) / 255;
      g = (g * a + 127) / 255;
      b = (b * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surf);
  cairo_status_t st = cairo_surface_write_to_png(surf, path.c_str());
  cairo_surface_destroy(surf);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace eng::sdl
