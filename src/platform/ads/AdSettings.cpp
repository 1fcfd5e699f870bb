/*
 * Reads the advert settings from a JSON file and installs two simulated networks built from them.
 * Load fetches the text and passes it to Parse, which checks every key through NetworkPart and
 * Number and hands back settings only when all of them pass. Each failure becomes one message that
 * names the file and, where a key is at fault, the key; Load turns it into a warning and carries
 * on with defaults.
 */
#include "platform/ads/AdSettings.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/ads/Ads.hpp"
#include "platform/storage/Storage.hpp"

namespace eng {

namespace {

using Json = nlohmann::json;

// Quotes a faulty value in a message, cut to its first 40 bytes so that a large object cannot
// flood it.
std::string Shown(const Json& v) {
  std::string s = v.dump();
  return s.size() > 40 ? s.substr(0, 40) + "…" : s;
}

// Both bounds are allowed, and the comparison is made in double before narrowing to float. On
// failure out keeps its value and error is filled.
bool Number(const Json& v, const std::string& key, float lo, float hi, float& out, std::string& error) {
  if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", double(lo), double(hi));
    error = key + " must be " + range + ", found " + Shown(v);
    return false;
  }
  out = v.get<float>();
  return true;
}

// Absent keys leave their fields alone, but keys read before a bad one are already written to s,
// so the caller must pass a copy it can discard. A failRate of 1.5 under primary gives
// "primary.failRate must be a number from 0 to 1, found 1.5".
bool NetworkPart(const Json& j, const std::string& name, SimulatedAdNetwork::Settings& s, std::string& error) {
  if (!j.is_object()) {
    error = name + " must be an object such as {\"available\": true, \"loadSeconds\": 2, \"failRate\": 0.1}, found " +
            Shown(j);
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = name + "." + it.key();
    if (it.key() == "available") {
      if (!it->is_boolean()) {
        error = key + " must be true or false, found " + Shown(*it);
        return false;
      }
      s.available = it->get<bool>();
    } else if (it.key() == "loadSeconds") {
      if (!Number(*it, key, 0.f, AdSettings::kMaxLoadSeconds, s.loadSeconds, error)) return false;
    } else if (it.key() == "failRate") {
      if (!Number(*it, key, 0.f, 1.f, s.failRate, error)) return false;
    } else {
      error = "unknown key " + key + " (known: available, loadSeconds, failRate)";
      return false;
    }
  }
  return true;
}

}  // namespace

bool AdSettings::Parse(const std::string& text, const std::string& where, AdSettings& out, std::string& error) {
  // The false argument turns off exceptions; broken text comes back as a discarded value instead.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = where + ": not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = where + ": must be one JSON object, found " + Shown(j);
    return false;
  }
  // Works on a copy, so out changes only on success and keys missing from the text keep the values
  // out came with.
  AdSettings s = out;
  float video = s.primary.videoSeconds;
  std::string why;
  // The helpers' results are ignored because a filled why ends the loop. The library's default
  // object sorts its keys, so of several mistakes the first by key name is reported, not the first
  // in the text.
  for (auto it = j.begin(); it != j.end() && why.empty(); ++it) {
    if (it.key() == "primary")
      NetworkPart(*it, "primary", s.primary, why);
    else if (it.key() == "secondary")
      NetworkPart(*it, "secondary", s.secondary, why);
    else if (it.key() == "videoSeconds")
      Number(*it, "videoSeconds", kMinVideoSeconds, kMaxVideoSeconds, video, why);
    else
      why = "unknown key " + it.key() + " (known: videoSeconds, primary, secondary)";
  }
  if (!why.empty()) {
    error = where + ": " + why;
    return false;
  }
  // One length serves both networks; without the key, the secondary takes the primary's.
  s.primary.videoSeconds = s.secondary.videoSeconds = video;
  out = s;
  return true;
}

AdSettings AdSettings::Load(std::string& warning) {
  AdSettings s;
  // A missing file is normal and gives defaults without a warning.
  if (!Storage::Exists(kFileName)) return s;
  const std::string path = Storage::PathFor(kFileName);
  auto text = Storage::ReadAll(kFileName);
  if (!text) {
    warning = path + ": cannot be read; the adverts use their default settings";
    return s;
  }
  std::string error;
  // A failed Parse leaves s untouched, so the defaults are what is returned.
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
