// Which video drivers the window may try: a display's driver only where the
// display is named, the console's always, never one that draws nowhere, and
// nothing of ours when SDL_VIDEODRIVER is set.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlWindow.hpp"

TEST(WindowDrivers, OnlyDriversThatShowAWindow) {
  struct Case {
    const char *sdl, *wayland, *x11, *want;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "KMSDRM"},
      {"", "", "", "KMSDRM"},
      {nullptr, nullptr, ":0", "x11,KMSDRM"},
      {nullptr, "wayland-0", ":0", "wayland,x11,KMSDRM"},
      {nullptr, "wayland-0", nullptr, "wayland,KMSDRM"},
      {"dummy", nullptr, nullptr, ""},
      {"x11", "wayland-0", ":0", ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(eng::sdl::WindowDrivers(k.sdl, k.wayland, k.x11), k.want)
        << (k.sdl ? k.sdl : "-") << " " << (k.wayland ? k.wayland : "-") << " " << (k.x11 ? k.x11 : "-");
}
