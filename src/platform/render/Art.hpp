#pragma once
// Sprites are references to vector art (eng::SpriteRef): the name of an SVG
// file under assets/art ("icons/arrow", the ".svg" may be left out) and an
// optional variant. A variant that names a registered palette recolours the
// whole file (placeholder colour -> variant colour: one drawing in several
// colourings); any other variant is the id of one element of the file, drawn
// alone. The registry keeps the palettes and the native size of each file once
// a back end has read it. Nothing here reads files.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SpriteRef.hpp"

namespace eng {

// Maps colours written in an SVG ("#ff00ff", lower case, six digits) to the
// colours of one variant.
struct Palette {
  std::map<std::string, std::string> colours;
};

class Art {
 public:
  static void RegisterPalette(const std::string& name, Palette p);
  static const Palette* FindPalette(const std::string& name);
  static std::vector<std::string> PaletteNames();
  // Reads palettes from JSON: {"name": {"#placeholder": "#colour", ...}, ...}.
  // False, with a message naming `where` and the fault, on bad input; then no
  // palette of the text is kept.
  static bool LoadPalettes(const std::string& jsonText, const std::string& where, std::string* error);

  // The SVG's own size in its user units (for native-size images and aspect).
  static void SetNativeSize(const std::string& file, glm::vec2 size);
  // A size not set yet is asked of the reader, when there is one: the back end
  // that reads art reads the file then, so no file is read before it is used.
  static std::optional<glm::vec2> NativeSize(const std::string& file);
  using SizeReader = std::function<std::optional<glm::vec2>(const std::string& file)>;
  // Installs a reader (an empty one: none) and answers the one it replaces.
  static SizeReader SetSizeReader(SizeReader reader);

  // Applies a palette to SVG source text: every placeholder colour written
  // as #rrggbb (either case) becomes the variant's colour.
  static std::string ApplyPalette(const std::string& svg, const Palette& p);

  // "icons/arrow" and "icons/arrow.svg" both give "icons/arrow.svg".
  static std::string FileOf(const SpriteRef& s);

  static void Clear();  // tests: palettes and sizes (the reader stays)
};

}  // namespace eng
