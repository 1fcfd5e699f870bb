// Which video drivers the window may try: a display's driver only where the
// display is named, the console's always, never one that draws nowhere, and
// nothing of ours when SDL_VIDEODRIVER is set; and which renderer it draws with.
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

TEST(WindowRenderer, TheVariableElseTheMachineChooses) {
  struct Case {
    const char* variable;
    bool device;
    eng::sdl::RendererChoice want;
    const char* warning;
  };
  using eng::sdl::RendererChoice;
  const Case cases[] = {
      {nullptr, false, RendererChoice::Software, ""},
      {nullptr, true, RendererChoice::Gpu, ""},
      {"", true, RendererChoice::Gpu, ""},
      {"software", true, RendererChoice::Software, ""},
      {"gpu", false, RendererChoice::Gpu, ""},
      {"GL", false, RendererChoice::Software,
       "DIGDUEL_RENDERER is \"software\" or \"gpu\", found \"GL\"; the machine decides (software)"},
      {"opengl", true, RendererChoice::Gpu,
       "DIGDUEL_RENDERER is \"software\" or \"gpu\", found \"opengl\"; the machine decides (gpu)"},
  };
  for (const Case& k : cases) {
    std::string warning;
    EXPECT_EQ(eng::sdl::ChooseRenderer(k.variable, k.device, &warning), k.want) << (k.variable ? k.variable : "-");
    EXPECT_EQ(warning, k.warning);
  }
}
