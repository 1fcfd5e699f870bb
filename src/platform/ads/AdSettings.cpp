#include "platform/ads/AdSettings.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/ads/Ads.hpp"
#include "platform/storage/ShownText.hpp"
#include "platform/storage/Storage.hpp"

namespace eng {

namespace {

using Json = nlohmann::json;

// Deeper than this the file is refused before it is parsed: the settings are
// two levels deep, and a value nested thousands deep would take the reader
// and anything that walks the value down with it.
constexpr int kMaxDepth = 16;

// True when no array or object in the text lies deeper than kMaxDepth.
// Brackets inside strings do not count.
bool ShallowEnough(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The start of a value in compact JSON, stopping once `budget` bytes are
// written: a message shows only its first few characters, and a value of
// megabytes is never written out whole for that.
void Preview(const Json& v, size_t budget, std::string& out) {
  if (out.size() > budget) return;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    out += '"';
    for (size_t i = 0; i < s.size() && out.size() <= budget; ++i) {
      if (s[i] == '"' || s[i] == '\\') out += '\\';
      out += s[i];
    }
    out += '"';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
      if (!first) out += ',';
      first = false;
      Preview(Json(it.key()), budget, out);
      out += ':';
      Preview(*it, budget, out);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
      if (!first) out += ',';
      first = false;
      Preview(*it, budget, out);
    }
    out += ']';
  } else {
    out += v.dump();
  }
}

// A value as a message shows it: cut, with control bytes escaped.
std::string Shown(const Json& v) {
  std::string s;
  Preview(v, kShownWordLength * 4 + 16, s);
  return ShownText(s, kShownWordLength);
}

// A key, as given in the file, as a message shows it.
std::string Shown(const std::string& key) { return ShownText(key, kShownWordLength); }

bool Number(const Json& v, const std::string& key, float lo, float hi, float& out, std::string& error) {
  if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", double(lo), double(hi));
    error = Shown(key) + " must be " + range + ", found " + Shown(v);
    return false;
  }
  out = v.get<float>();
  return true;
}

bool NetworkPart(const Json& j, const std::string& name, SimulatedAdNetwork::Settings& s, std::string& error) {
  if (!j.is_object()) {
    error = Shown(name) + " must be an object such as {\"available\": true, \"loadSeconds\": 2, \"failRate\": 0.1}, found " +
            Shown(j);
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = name + "." + it.key();
    if (it.key() == "available") {
      if (!it->is_boolean()) {
        error = Shown(key) + " must be true or false, found " + Shown(*it);
        return false;
      }
      s.available = it->get<bool>();
    } else if (it.key() == "loadSeconds") {
      if (!Number(*it, key, 0.f, AdSettings::kMaxLoadSeconds, s.loadSeconds, error)) return false;
    } else if (it.key() == "failRate") {
      if (!Number(*it, key, 0.f, 1.f, s.failRate, error)) return false;
    } else {
      error = "unknown key " + Shown(key) + " (known: available, loadSeconds, failRate)";
      return false;
    }
  }
  return true;
}

}  // namespace

bool AdSettings::Parse(const std::string& text, const std::string& where, AdSettings& out, std::string& error) {
  const std::string shownWhere = ShownText(where, kShownPathLength);
  if (!ShallowEnough(text)) {
    error = shownWhere + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = shownWhere + ": not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = shownWhere + ": must be one JSON object, found " + Shown(j);
    return false;
  }
  AdSettings s = out;
  float video = s.primary.videoSeconds;
  std::string why;
  for (auto it = j.begin(); it != j.end() && why.empty(); ++it) {
    if (it.key() == "primary")
      NetworkPart(*it, "primary", s.primary, why);
    else if (it.key() == "secondary")
      NetworkPart(*it, "secondary", s.secondary, why);
    else if (it.key() == "videoSeconds")
      Number(*it, "videoSeconds", kMinVideoSeconds, kMaxVideoSeconds, video, why);
    else
      why = "unknown key " + Shown(it.key()) + " (known: videoSeconds, primary, secondary)";
  }
  if (!why.empty()) {
    error = shownWhere + ": " + why;
    return false;
  }
  s.primary.videoSeconds = s.secondary.videoSeconds = video;
  out = s;
  return true;
}

AdSettings AdSettings::Load(std::string& warning) {
  AdSettings s;
  if (!Storage::Exists(kFileName)) return s;
  const std::string path = Storage::PathFor(kFileName);
  auto text = Storage::ReadAll(kFileName);
  if (!text) {
    warning = ShownText(path, kShownPathLength) + ": cannot be read; the adverts use their default settings";
    return s;
  }
  std::string error;
  if (!Parse(*text, path, s, error)) warning = error + "; the adverts use their default settings";
  return s;
}

// Both seeds derive from the world's, so the same world seed gives each network the same seed
// again.
void InstallSimulatedAds(World& world, const AdSettings& settings) {
  Ads& ads = world.system<Ads>();
  // Fixed offsets keep the two networks' draws apart from each other and from the game's.
  const uint64_t seed = world.random.seed();
  ads.Install(Ads::Slot::Primary,
              std::make_unique<SimulatedAdNetwork>("primary", settings.primary, seed ^ 0x5eed'ad01'0000'0001ull));
  ads.Install(Ads::Slot::Secondary,
              std::make_unique<SimulatedAdNetwork>("secondary", settings.secondary, seed ^ 0x5eed'ad02'0000'0002ull));
}

}  // namespace eng
