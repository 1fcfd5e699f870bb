// Pictures for game code through the SDL back end: a camera drawn into its
// own image (not the window), that image as a PNG, and screenshots queued for
// the window's next drawn frame.
#include <filesystem>
#include <fstream>

#include "OffscreenFixture.hpp"
#include "platform/backend/sdl/SdlCapture.hpp"
#include "platform/render/Capture.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace eng;
using testing_render::OffscreenTest;

TEST_F(OffscreenTest, CameraIntoItsOwnImageThenAPng) {
  std::vector<std::string> queued;
  sdl::InstallCaptureHooks(world, testing_render::Graphics(),
                           [&queued](const std::string& p) { queued.push_back(p); });
  Camera* shop = MakeCamera({0.f, 0.f, -10.f}, 1.f);  // 2 units tall
  shop->backgroundColor = {0.f, 1.f, 0.f, 1.f};
  auto* o = world.CreateObject("Cube");
  o->transform().SetPosition({0.5f, 0.f, 0.f});
  o->AddComponent<MeshRenderer>(Material::Make("red", Material::Look::Flat, {1.f, 0.f, 0.f, 1.f}))->size = {1.f, 2.f};
  std::string error;
  ASSERT_TRUE(Capture::RenderCamera(*shop, 40, 20, &error)) << error;
  ASSERT_TRUE(shop->targetTexture && shop->targetTexture->ready());
  // 40 x 20 pixels show 4 x 2 units: the cube covers x = 0..1, pixels 20..30.
  auto px = [&](int x, int y) { return &shop->targetTexture->pixels[(size_t(y) * 40 + size_t(x)) * 4]; };
  EXPECT_EQ(px(25, 10)[0], 255);
  EXPECT_EQ(px(25, 10)[1], 0);
  EXPECT_EQ(px(5, 10)[1], 255);
  EXPECT_EQ(px(35, 10)[1], 255);
  // A camera with its own image is not drawn in the window.
  Draw();
  EXPECT_EQ(Count(0, 0, 200, 400, [](testing_render::Rgba c) { return c.r || c.g || c.b; }), 0);

  auto path = std::filesystem::temp_directory_path() / ("digduel_capture_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(Capture::WritePng(path.string(), *shop->targetTexture, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  EXPECT_EQ(uint8_t(head[19]), 40);  // width, big-endian
  EXPECT_EQ(uint8_t(head[23]), 20);  // height
  std::filesystem::remove(path);
  EXPECT_FALSE(Capture::WritePng("/no/such/folder/x.png", *shop->targetTexture, &error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);

  EXPECT_TRUE(Capture::Screenshot("shot.png", &error));
  EXPECT_EQ(queued, std::vector<std::string>{"shot.png"});
  EXPECT_FALSE(Capture::RenderCamera(*shop, 0, 10, &error));
  sdl::RemoveCaptureHooks();
  EXPECT_FALSE(Capture::Screenshot("shot.png", &error));
}
