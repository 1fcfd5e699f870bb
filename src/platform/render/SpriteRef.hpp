#pragma once
// Which picture to show: an art file (its name under the art folder, without
// the extension) and, optionally, a named variant inside it (a layer or
// element id). Empty art means no picture: the element is a plain colour.
#include <string>

namespace eng {

struct SpriteRef {
  std::string art;
  std::string variant;
  bool empty() const { return art.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

}  // namespace eng
