/*
 * Keeps one process-wide table of palettes and native sizes, with a callback that supplies sizes
 * on demand, and recolours SVG text from a palette. Colours are stored in lower case without '#',
 * and ApplyPalette depends on that form when it looks up a colour found in the text. LoadPalettes
 * checks a whole JSON text first and then goes through RegisterPalette, so palettes from either
 * source are stored alike.
 */
#include "platform/render/Art.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
struct Registry {
  std::map<std::string, Palette> palettes;
  std::map<std::string, glm::vec2> sizes;
  Art::SizeReader reader;
};
// Built on first use, so static initialisers elsewhere can register art without depending on
// initialisation order.
Registry& R() {
  static Registry r;
  return r;
}
std::string Lower(std::string s) {
  for (auto& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}
}  // namespace

// "#FF00FF" is stored as "ff00ff". A name registered again replaces its earlier palette.
void Art::RegisterPalette(const std::string& name, Palette p) {
  Palette norm;
  for (auto& [k, v] : p.colours) {
    std::string key = Lower(k);
    if (!key.empty() && key[0] == '#') key.erase(0, 1);
    std::string val = v;
    if (!val.empty() && val[0] == '#') val.erase(0, 1);
    norm.colours[key] = Lower(val);
  }
  R().palettes[name] = std::move(norm);
}

// The pointer leads into the map: adding other palettes leaves it valid, Clear does not.
const Palette* Art::FindPalette(const std::string& name) {
  auto it = R().palettes.find(name);
  return it == R().palettes.end() ? nullptr : &it->second;
}

std::vector<std::string> Art::PaletteNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : R().palettes) out.push_back(k);
  return out;
}

bool Art::LoadPalettes(const std::string& text, const std::string& where, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "palette file " + where + ": " + why;
    return false;
  };
  auto isColour = [](const std::string& c) {
    std::string h = (!c.empty() && c[0] == '#') ? c.substr(1) : c;
    return h.size() == 6 && std::all_of(h.begin(), h.end(), [](char ch) { return std::isxdigit((unsigned char)ch); });
  };
  // The false argument turns parse exceptions off; malformed text gives a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("expected an object of palettes");
  // Collected apart from the registry, so a fault in the last palette leaves nothing half loaded.
  std::map<std::string, Palette> read;
  for (auto& [name, map] : j.items()) {
    if (!map.is_object()) return fail("palette '" + name + "' must be an object of colours");
    Palette p;
    for (auto& [from, to] : map.items()) {
      if (!to.is_string() || !isColour(from) || !isColour(to.get<std::string>()))
        return fail("palette '" + name + "': '" + from + "' must map a #rrggbb colour to a #rrggbb colour");
      p.colours[from] = to.get<std::string>();
    }
    read[name] = std::move(p);
  }
  for (auto& [name, p] : read) RegisterPalette(name, std::move(p));
  return true;
}

void Art::SetNativeSize(const std::string& file, glm::vec2 size) { R().sizes[file] = size; }

std::optional<glm::vec2> Art::NativeSize(const std::string& file) {
  auto it = R().sizes.find(file);
  if (it != R().sizes.end()) return it->second;
  // The reader's answer is not stored here, so the reader is asked again until SetNativeSize is
  // called for the file.
  return R().reader ? R().reader(file) : std::nullopt;
}

Art::SizeReader Art::SetSizeReader(SizeReader reader) {
  // After the swap the parameter holds the old reader, which a caller can keep and install again
  // later.
  std::swap(R().reader, reader);
  return reader;
}

std::string Art::ApplyPalette(const std::string& svg, const Palette& p) {
  // Placeholders are found as "#rrggbb" so that ids or text that happen to
  // hold the same six letters are left alone.
  std::string out;
  out.reserve(svg.size());
  for (size_t i = 0; i < svg.size(); ++i) {
    if (svg[i] == '#' && i + 7 <= svg.size()) {
      std::string hex = Lower(svg.substr(i + 1, 6));
      bool isHex = std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit((unsigned char)c); });
      // A seventh hex digit means a longer number, so "#ff00ff80" is copied unchanged.
      bool ends = i + 7 == svg.size() || !std::isxdigit((unsigned char)svg[i + 7]);
      if (isHex && ends) {
        auto it = p.colours.find(hex);
        if (it != p.colours.end()) {
          out += '#';
          out += it->second;
          // Skips the six digits; the loop's own step passes the '#'.
          i += 6;
          continue;
        }
      }
    }
    out += svg[i];
  }
  return out;
}

std::string Art::FileOf(const SpriteRef& s) {
  const std::string& a = s.art;
  if (a.size() >= 4 && a.compare(a.size() - 4, 4, ".svg") == 0) return a;
  return a + ".svg";
}

void Art::Clear() {
  R().palettes.clear();
  R().sizes.clear();
}

}  // namespace eng
