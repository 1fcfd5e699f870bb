/*
 * Puts the manager and both network wrappers on one persistent object, or returns the manager that
 * is already live.
 */
#include "scenes/AdsObjects.hpp"

#include "progress/Admob_My.hpp"
#include "progress/Ads_Manager.hpp"
#include "progress/VideoAdsHelper.hpp"
#include "scenes/AdVideo.hpp"

namespace scenes {

Ads_Manager* BuildAdsManager(eng::World& w) {
  // Comes before the early return, so a later scene's world gets its presenter too.
  UseAdVideo(w);
  if (Ads_Manager* live = Ads_Manager::adsManageInstance.get()) return live;
  eng::GameObject* o = w.CreateObject("Ads_Manager");
  w.DontDestroyOnLoad(o);
  auto* m = o->AddComponent<Ads_Manager>();
  m->admob_My = o->AddComponent<Admob_My>();
  m->videoheperMy = o->AddComponent<VideoAdsHelper>();
  return m;
}

}  // namespace scenes
