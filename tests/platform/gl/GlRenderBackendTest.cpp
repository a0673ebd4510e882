// SPDX-License-Identifier: MIT
// The OpenGL backend through real engine frames on a hidden context: objects built in code, one
// frame stepped, then coarse checks on regions of the picture (colours, not golden images).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/GlContext.h"
#include "platform/GlRenderBackend.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/MeshPrimitives.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/ParticleSystemRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/RenderSystem.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Shader.h"
#include "platform/Texture2D.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace platform;

namespace {

// Renders small scenes through the engine into a 64 by 64 frame and judges the result by colour
// tolerances and shares of pixels, so small rounding differences between drivers do not matter.
// One hidden context serves the whole suite, while each test gets its own engine, backend and log
// sink. The scene helpers place camera, sun and shapes; Picture then steps one frame and reads it
// back, with row 0 at the bottom. Several tests take picture after picture of the same scene, so a
// later one builds on the state left by those before it.
constexpr int kSize = 64;
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};

struct Region {
  int x0, y0, x1, y1;  // pixels, upper bounds excluded
};
// The middle of the frame, well inside a unit cube seen from 3 units away.
constexpr Region kMiddle{26, 26, 38, 38};

// The tolerance applies to each channel on its own and alpha is ignored. With the default of 40,
// pure red still accepts (215, 40, 40) but not (214, 40, 40).
bool Near(const Color32& c, int r, int g, int b, int tolerance = 40) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class GlPictureTest : public test_support::EngineTest {
 protected:
  // The context is created once and held in a static raw pointer until the suite is torn down. A
  // failure here is only stored; SetUp then reports it for each test.
  static void SetUpTestSuite() {
    std::string error;
    context_ = GlContext::CreateHidden(kSize, kSize, error).release();
    if (!context_) contextError_ = error;
  }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(context_, nullptr) << contextError_;
    EngineTest::SetUp();
    Screen::SetResolution(kSize, kSize);
    // The sink is added before the backend so that messages from loading shaders are caught too.
    // Info lines are dropped, which lets tests expect an exact number of entries.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) logged_.emplace_back(line);
    });
    UseBackend(GAME_SHADER_DIR);
  }
  void TearDown() override {
    EngineTest::TearDown();  // the backend goes with the engine, while the context is current
    // The sink captures this fixture, so it has to go before the fixture does. Removing it after
    // the engine's teardown still lets it hear messages logged during that teardown.
    Log::RemoveSink(sink_);
    Screen::Reset();
  }

  // The render system takes ownership, so the raw pointer is fetched before the move. It is good
  // until the next call here or the engine's teardown, whichever comes first.
  void UseBackend(const std::filesystem::path& shaders) {
    auto backend = std::make_unique<GlRenderBackend>(shaders);
    backend_ = backend.get();
    RenderSystem::Current().SetBackend(std::move(backend));
  }

  Scene& scene() { return engine().ActiveScene(); }

  // At (0, 0, -3) looking along +Z; the sky's colour is `background`.
  Camera& NewCamera(const glm::vec3& position = {0, 0, -3}, const Color& background = {0.2f, 0.3f, 0.5f, 1.f}) {
    auto& object = scene().CreateGameObject("Camera");
    object.GetTransform().SetPosition(position);
    // The direction depends on where the camera stands, so the position has to be set first. A
    // camera at the origin would have no direction to look in.
    object.GetTransform().LookAt(glm::vec3(0.f));
    auto& camera = object.AddComponent<Camera>();
    camera.SetBackgroundColor(background);
    return camera;
  }
  Light& NewSun() {
    auto& object = scene().CreateGameObject("Sun");
    object.GetTransform().SetEulerAngles({30.f, 20.f, 0.f});
    auto& light = object.AddComponent<Light>();
    light.SetType(LightType::Directional);
    return light;
  }
  // A primitive at `position` with a material of `shader` in colour `color`.
  MeshRenderer& NewShape(PrimitiveType type, const char* shader, const Color& color, const glm::vec3& position = {}) {
    auto& object = MeshPrimitives::CreateObject(scene(), type, shader);
    object.GetTransform().SetPosition(position);
    auto& renderer = *object.GetComponent<MeshRenderer>();
    renderer.SharedMaterial()->SetColor(color);
    return renderer;
  }

  // Each call advances the engine by one frame before reading, so particles, trails and other
  // timed behaviour move on between two pictures.
  std::vector<Color32> Picture() {
    engine().Step(test_support::kFrame);
    int w = 0, h = 0;
    auto pixels = backend_->ReadPixels(w, h);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    return pixels;
  }
  static Color32 At(const std::vector<Color32>& pixels, int x, int y) {
    // Rows are stored one after another from the bottom: (32, 63), the top middle, is index 63 *
    // 64 + 32 = 4064. Coordinates are not checked against the frame.
    return pixels[static_cast<std::size_t>(y * kSize + x)];
  }
  // The share of the region's pixels that pass `test`.
  template <class F>
  static double Share(const std::vector<Color32>& pixels, const Region& r, F test) {
    int hits = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) hits += test(At(pixels, x, y)) ? 1 : 0;
    // The upper bounds are excluded, so kMiddle counts 12 * 12 = 144 pixels. An empty region would
    // divide by zero.
    return static_cast<double>(hits) / ((r.x1 - r.x0) * (r.y1 - r.y0));
  }
  bool LoggedContaining(const std::string& part) const {
    return std::any_of(logged_.begin(), logged_.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  static GlContext* context_;
  static std::string contextError_;
  GlRenderBackend* backend_ = nullptr;
  std::uint64_t sink_ = 0;
  std::vector<std::string> logged_;
};

GlContext* GlPictureTest::context_ = nullptr;
std::string GlPictureTest::contextError_;

TEST_F(GlPictureTest, SkyHasAGradientAndALitCubeStandsOutOfIt) {
  NewCamera();
  NewSun();
  NewShape(PrimitiveType::Cube, "Standard", Color::White());
  const auto pixels = Picture();
  const Color32 cube = At(pixels, 32, 32);
  const Color32 top = At(pixels, 32, kSize - 1);
  // Column 2 at half height lies beside the cube, so this is sky close to the horizon.
  const Color32 horizon = At(pixels, 2, 32);
  EXPECT_FALSE(Near(cube, top.r, top.g, top.b, 30)) << "the cube is drawn over the sky";
  EXPECT_GT(horizon.r + horizon.g + horizon.b, top.r + top.g + top.b + 40) << "the horizon is lighter overhead";
  EXPECT_EQ(backend_->LastFrameStats().cameras, 1);
  EXPECT_GE(backend_->LastFrameStats().drawCalls, 2);  // sky, cube, blit
  // A cube has six faces of two triangles each.
  EXPECT_GE(backend_->LastFrameStats().triangles, 12);
}

TEST_F(GlPictureTest, LightAndAmbientShadeLitSurfacesButNotUnlitOnes) {
  NewCamera();
  auto& sun = NewSun();
  sun.GetGameObject().GetTransform().SetEulerAngles({0.f, 0.f, 0.f});  // shines along +Z: onto the face we see
  MeshRenderer& lit = NewShape(PrimitiveType::Cube, "Lit", Color::White(), {-0.8f, 0.f, 0.f});
  // At 0.6 scale the cubes span x from -1.1 to -0.5 and from 0.5 to 1.1, which keeps a gap between
  // them. Columns 16 and 48 each fall on one of them.
  lit.GetGameObject().GetTransform().SetLocalScale(glm::vec3(0.6f));
  MeshRenderer& unlit = NewShape(PrimitiveType::Cube, "Unlit", Color(0.5f, 0.5f, 0.5f, 1.f), {0.8f, 0.f, 0.f});
  unlit.GetGameObject().GetTransform().SetLocalScale(glm::vec3(0.6f));
  auto pixels = Picture();
  const Color32 bright = At(pixels, 16, 32);
  EXPECT_GT(bright.r, 240) << "full light and ambient saturate a white surface";
  EXPECT_TRUE(Near(At(pixels, 48, 32), 128, 128, 128, 6)) << "unlit keeps its colour";

  sun.SetEnabled(false);
  pixels = Picture();
  const Color32 ambientOnly = At(pixels, 16, 32);
  // A white surface shows the ambient colour itself, about (0.42, 0.44, 0.50) as bytes. The unlit
  // cube must not change when the sun goes out.
  EXPECT_TRUE(Near(ambientOnly, 107, 112, 128, 8)) << "the default ambient alone";
  EXPECT_TRUE(Near(At(pixels, 48, 32), 128, 128, 128, 6));
}

// "_Color" and the shader's effects on an unlit red cube, by property value.
TEST_F(GlPictureTest, MaterialPropertiesChangeTheCube) {
  NewCamera();
  MeshRenderer& cube = NewShape(PrimitiveType::Cube, "Unlit", kRed);
  const auto isRed = [](const Color32& c) { return Near(c, 255, 0, 0); };
  const auto isGray = [](const Color32& c) {
    // Red turned gray keeps only the weight given to red, and 40 to 120 admits weights from about
    // 0.16 to 0.47. Pure red, black and white all fail the test.
    return std::abs(c.r - c.g) < 6 && std::abs(c.g - c.b) < 6 && c.r > 40 && c.r < 120;
  };
  struct Case {
    const char* name;
    const char* property;
    float value;
    // These are bounds on the share of pixels in kMiddle. Cutoff 0.5 has to remove some of the
    // cube but not all, so its range is wide, while the end values 0 and 1 are exact.
    double redMin, redMax, grayMin;
  };
  const Case cases[] = {
      {"no effect", "_GrayscaleProgress", 0.f, 1.0, 1.0, 0.0},
      {"grayscale 1", "_GrayscaleProgress", 1.f, 0.0, 0.0, 1.0},
      {"cutoff 0", "_CutoffValue", 0.f, 1.0, 1.0, 0.0},
      {"cutoff 0.5", "_CutoffValue", 0.5f, 0.1, 0.9, 0.0},
      {"cutoff 1", "_CutoffValue", 1.f, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new material for each case keeps a property set by the previous case from lingering.
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor(kRed);
    material->SetFloat(c.property, c.value);
    cube.SetSharedMaterial(material);
    const auto pixels = Picture();
    const double red = Share(pixels, kMiddle, isRed);
    EXPECT_GE(red, c.redMin);
    EXPECT_LE(red, c.redMax);
    EXPECT_GE(Share(pixels, kMiddle, isGray), c.grayMin);
  }
  // Where the cube is gone the sky shows, as beside it on the same rows.
  const auto pixels = Picture();
  // The cube still carries the material of the last case, cutoff 1, which removes it completely.
  // Rows are compared one by one because the sky's colour changes with height.
  for (int y = kMiddle.y0; y < kMiddle.y1; ++y) {
    const Color32 sky = At(pixels, 2, y);
    EXPECT_EQ(Share(pixels, {kMiddle.x0, y, kMiddle.x1, y + 1},
                    [&](const Color32& p) { return Near(p, sky.r, sky.g, sky.b, 8); }),
              1.0);
  }
}

// The renderer's property block overrides the material, which overrides the globals.
TEST_F(GlPictureTest, PropertyBlockOverMaterialOverGlobals) {
  // The layers are added from weakest to strongest, so each picture differs from the one before by
  // a single override.
  NewCamera();
  MeshRenderer& cube = NewShape(PrimitiveType::Cube, "Unlit", kRed);
  auto material = std::make_shared<Material>("Unlit");  // no "_Color" of its own
  cube.SetSharedMaterial(material);
  Shader::SetGlobalColor("_Color", kBlue);
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 0, 255)) << "the global";
  material->SetColor(kRed);
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 255, 0, 0)) << "the material over the global";
  MaterialPropertyBlock block;
  block.SetColor("_Color", kGreen);
  cube.SetPropertyBlock(block);
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 255, 0)) << "the block over the material";
}

TEST_F(GlPictureTest, UnlitColorMixesOverByItsAlphaAndFogFadesToTheFogColour) {
  NewCamera();
  MeshRenderer& cube = NewShape(PrimitiveType::Cube, "Lit", kRed);
  MaterialPropertyBlock block;
  block.SetColor("_UnlitColor", Color(0.f, 0.f, 1.f, 1.f));
  cube.SetPropertyBlock(block);
  // With alpha 1 the unlit colour replaces the shaded red entirely, so the tight tolerance holds
  // although the cube uses the lit shader.
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 0, 255, 4));
  block.SetColor("_UnlitColor", Color(1.f, 1.f, 1.f, 0.f));  // the walls' "no effect"
  cube.SetPropertyBlock(block);
  const Color32 plain = At(Picture(), 32, 32);
  // There is no sun here, so red comes from the ambient light alone and need only pass 60. Blue
  // staying under 10 shows that none of the white was mixed in.
  EXPECT_GT(plain.r, 60);
  EXPECT_LT(plain.b, 10);

  auto& settings = scene().CreateGameObject("Settings").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColor = kGreen;
  settings.fogStart = 0.5f;
  settings.fogEnd = 1.f;  // the cube's face is 2.5 away: all fog
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 255, 0, 4));
}

// "_ColorBack": back faces drawn with that colour; without it they are culled.
TEST_F(GlPictureTest, ColorBackShowsTheBackOfAQuad) {
  Camera& camera = NewCamera();
  MeshRenderer& quad = NewShape(PrimitiveType::Quad, "Unlit", kRed);  // faces -Z, towards the camera
  // Sampled beside the quad at half height, this is what must show through the middle when the
  // back is culled.
  const Color32 sky = At(Picture(), 2, 32);
  struct Case {
    const char* name;
    float cameraZ;
    bool colorBack;
    int r, g, b;
  };
  const Case cases[] = {
      {"front without", -3.f, false, 255, 0, 0},
      {"front with", -3.f, true, 255, 0, 0},
      {"back without", 3.f, false, sky.r, sky.g, sky.b},
      {"back with", 3.f, true, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.GetTransform().SetPosition({0.f, 0.f, c.cameraZ});
    camera.GetTransform().LookAt(glm::vec3(0.f));
    // The block starts empty in each case, so setting it also clears a "_ColorBack" left by the
    // case before.
    MaterialPropertyBlock block;
    if (c.colorBack) block.SetColor("_ColorBack", kBlue);
    quad.SetPropertyBlock(block);
    EXPECT_TRUE(Near(At(Picture(), 32, 32), c.r, c.g, c.b, 12));
  }
}

TEST_F(GlPictureTest, TransparentQueuesBlendAndOpaqueQueuesDoNot) {
  NewCamera();
  NewShape(PrimitiveType::Cube, "Unlit", kRed, {0.f, 0.f, 1.f});
  // The quad stands at z = -1, between the camera at -3 and the cube, whose near face is at 0.5.
  MeshRenderer& glass = NewShape(PrimitiveType::Quad, "Unlit", Color(0.f, 0.f, 1.f, 0.5f), {0.f, 0.f, -1.f});
  glass.SharedMaterial()->SetRenderQueue(Material::kTransparentQueue);
  // Half blue over full red gives 0.5 * 255, about 128, in both channels.
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 128, 0, 128, 10));
  glass.SharedMaterial()->SetRenderQueue(Material::kGeometryQueue);
  // In the geometry queue the alpha of 0.5 has no effect, so the quad hides the red cube
  // completely.
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 0, 255, 4));
}

TEST_F(GlPictureTest, AQuadSamplingARenderTextureShowsThatCamerasView) {
  auto target = std::make_shared<RenderTexture>(32, 32);
  target->SetName("Preview");
  // The preview scene sits around z = -50, behind the main camera, which looks along +Z from -3.
  // So the main view meets it only through the texture.
  Camera& previewCamera = NewCamera({0.f, 0.f, -53.f}, kGreen);
  previewCamera.SetTargetTexture(target);
  previewCamera.SetClearFlags(CameraClearFlags::SolidColor);
  // The lower depth makes this camera draw before the main one, so the texture is already filled
  // when the quad samples it in the same frame.
  previewCamera.SetDepth(-1.f);
  NewShape(PrimitiveType::Cube, "Unlit", kRed, {0.f, 0.f, -50.f});  // what the preview camera sees
  Camera& main = NewCamera();
  main.GetTransform().SetPosition({0.f, 0.f, -3.f});
  main.GetTransform().LookAt(glm::vec3(0.f, 0.f, 1.f));
  MeshRenderer& screen = NewShape(PrimitiveType::Quad, "Unlit", Color::White());
  screen.GetGameObject().GetTransform().SetLocalScale(glm::vec3(2.f));
  screen.SharedMaterial()->SetMainTexture(target);
  const auto pixels = Picture();
  EXPECT_EQ(backend_->LastFrameStats().cameras, 2);
  EXPECT_TRUE(Near(At(pixels, 32, 32), 255, 0, 0)) << "the preview's cube in the middle";
  EXPECT_TRUE(Near(At(pixels, 20, 32), 0, 255, 0)) << "the preview's background around it";
}

TEST_F(GlPictureTest, ParticlesAndTrailsAreDrawn) {
  NewCamera({0.f, 0.f, -6.f});
  const auto isYellow = [](const Color32& c) { return c.r > 180 && c.g > 180 && c.b < 80; };
  const Region whole{0, 0, kSize, kSize};
  // The empty scene has no yellow pixel, so any found later come from the particles or the trail.
  EXPECT_EQ(Share(Picture(), whole, isYellow), 0.0);

  auto& emitter = scene().CreateGameObject("Sparks");
  auto& particles = emitter.AddComponent<ParticleSystem>();
  // Without speed or a steady rate, the scene holds just the 20 particles emitted below, and they
  // stay where they appear.
  particles.Main.startSpeed = 0.f;
  particles.Main.startSize = 0.6f;
  particles.Main.startColor = Color(1.f, 1.f, 0.f, 1.f);
  particles.Emission.rateOverTime = 0.f;
  particles.Shape.radius = 1.5f;
  emitter.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(std::make_shared<Material>("Particles"));
  particles.Emit(20);
  EXPECT_GT(Share(Picture(), whole, isYellow), 0.03) << "particles";
  particles.Clear();
  particles.Stop();
  EXPECT_EQ(Share(Picture(), whole, isYellow), 0.0) << "a frame drawn over the last one's";

  auto& mover = scene().CreateGameObject("Blade");
  mover.GetTransform().SetPosition({-2.f, 0.f, 0.f});
  auto& trail = mover.AddComponent<TrailRenderer>();
  trail.SetStartColor(Color(1.f, 1.f, 0.f, 1.f));
  trail.SetEndColor(Color(1.f, 1.f, 0.f, 1.f));
  trail.SetStartWidth(0.4f);
  trail.SetEndWidth(0.2f);
  trail.SetSharedMaterial(std::make_shared<Material>("Unlit"));
  // Nine positions from x = -2 to 2, 0.5 apart, with a frame stepped after each so the trail can
  // follow the movement. At i = 8 the mover is at -2 + 4 = 2.
  for (int i = 0; i <= 8; ++i) {
    mover.GetTransform().SetPosition({-2.f + 0.5f * static_cast<float>(i), 0.f, 0.f});
    engine().Step(test_support::kFrame);
  }
  const auto pixels = Picture();
  EXPECT_TRUE(isYellow(At(pixels, 20, 32)) && isYellow(At(pixels, 44, 32))) << "a band from x = -2 to 2";
  // The strip has 64 * 4 = 256 pixels, so at least 39 of them must be yellow. The two checks below
  // keep the band within rows 26 to 37.
  EXPECT_GT(Share(pixels, {0, 30, kSize, 34}, isYellow), 0.15);
  EXPECT_EQ(Share(pixels, {0, 0, kSize, 26}, isYellow), 0.0);
  EXPECT_EQ(Share(pixels, {0, 38, kSize, kSize}, isYellow), 0.0);
}

// A shader file that is missing or does not compile: one error naming the file (with the
// driver's message), and its draws still come out, in the placeholder's magenta.
TEST_F(GlPictureTest, ABrokenShaderFileIsLoggedAndDrawnAsAPlaceholder) {
  struct Case {
    const char* name;
    const char* file;
    const char* contents;  // null: the file is missing
    const char* message;
  };
  const Case cases[] = {
      {"missing", "Unlit.frag", nullptr, "cannot be read"},
      {"does not compile", "Unlit.frag", "#version 330 core\nvoid main() { this is not glsl }\n", "does not compile"},
  };
  NewCamera();
  NewShape(PrimitiveType::Cube, "Unlit", kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir shaders;
    // The real shaders are copied except for the one under test, so a single file is broken and
    // the other programs can still load.
    for (const auto& entry : std::filesystem::directory_iterator(GAME_SHADER_DIR))
      if (entry.path().filename() != c.file)
        std::filesystem::copy_file(entry.path(), shaders / entry.path().filename().string());
    if (c.contents) test_support::WriteFile(shaders / c.file, c.contents);
    // Shader errors are logged while the backend is being set up, so the list is emptied just
    // before that to count this case's messages alone.
    logged_.clear();
    UseBackend(shaders.Path());
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find((shaders / c.file).string()), std::string::npos) << logged_[0];
    EXPECT_NE(logged_[0].find(c.message), std::string::npos) << logged_[0];
    if (c.contents) {
      // Driver texts differ, so only the length is checked: the entry must exceed the path by more
      // than 60 characters, which leaves room for a compiler message.
      EXPECT_GT(logged_[0].size(), (shaders / c.file).string().size() + 60) << "the driver's message";
    }
    const auto pixels = Picture();
    EXPECT_TRUE(Near(At(pixels, 32, 32), 255, 0, 255, 4)) << "the placeholder";
    EXPECT_FALSE(Near(At(pixels, 2, 32), 255, 0, 255, 40)) << "the sky's own program still works";
  }
}

// A texture the backend cannot draw shows a checker and is logged once, by name.
TEST_F(GlPictureTest, AnUndrawableTextureShowsACheckerLoggedOnce) {
  // This type derives straight from Texture and carries a size but no pixels and no render target,
  // so there is nothing for the backend to upload.
  class OddTexture final : public Texture {
   public:
    OddTexture() : Texture(4, 4) {}
  };
  NewCamera({0.f, 0.f, -1.2f});
  MeshRenderer& quad = NewShape(PrimitiveType::Quad, "Unlit", Color::White());
  auto odd = std::make_shared<OddTexture>();
  odd->SetName("Odd");
  quad.SharedMaterial()->SetMainTexture(odd);
  // The first picture is thrown away: drawing the same texture in two frames shows that the
  // message is not repeated for each frame.
  Picture();
  const auto pixels = Picture();
  const Region area{16, 16, 48, 48};
  const double magenta = Share(pixels, area, [](const Color32& c) { return Near(c, 255, 0, 255, 10); });
  const double black = Share(pixels, area, [](const Color32& c) { return Near(c, 0, 0, 0, 10); });
  // The area holds 32 * 32 = 1024 pixels, so each colour needs at least 205. Asking for both tells
  // a checker from a plain fill.
  EXPECT_GT(magenta, 0.2);
  EXPECT_GT(black, 0.2);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("'Odd'"), std::string::npos) << logged_[0];
}

TEST_F(GlPictureTest, ThePresentRectLetterboxesTheFrame) {
  NewCamera({0.f, 0.f, -3.f}, Color(0.9f, 0.9f, 0.9f, 1.f));
  // A 32 wide rectangle starting at x = 16 leaves a bar of 16 columns on either side of the 64
  // wide window.
  backend_->SetPresentRect(Rect(16.f, 0.f, 32.f, 64.f), kSize, kSize);
  // Only the stepped frame matters here. The returned pixels are those of the rendered picture,
  // without the bars, so the presented ones are read separately.
  Picture();
  int w = 0, h = 0;
  const auto shown = backend_->ReadPresentedPixels(w, h);
  ASSERT_EQ(w, kSize);
  ASSERT_EQ(h, kSize);
  const auto black = [](const Color32& c) { return c.r == 0 && c.g == 0 && c.b == 0; };
  EXPECT_EQ(Share(shown, {0, 0, 16, kSize}, black), 1.0);
  EXPECT_EQ(Share(shown, {48, 0, kSize, kSize}, black), 1.0);
  // The edge columns 16 and 47 are left out. The bright background makes sure that black inside
  // could not come from the picture itself.
  EXPECT_EQ(Share(shown, {17, 0, 47, kSize}, black), 0.0);
}

TEST_F(GlPictureTest, WritePngStoresTheTopRowFirst) {
  NewCamera();
  NewShape(PrimitiveType::Cube, "Unlit", kRed, {0.f, -1.f, 0.f});  // lower half of the picture
  const auto pixels = Picture();
  std::string error;
  const auto file = dir_ / "frame.png";
  ASSERT_TRUE(WritePng(file, kSize, kSize, pixels, error)) << error;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the loader return four channels whatever the file stores, which the byte
  // offsets below depend on.
  unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, kSize);
  ASSERT_EQ(h, kSize);
  const auto row = [&](int y) {  // the PNG's row y from the top
    const unsigned char* p = png + static_cast<std::size_t>(y * kSize + 32) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
  };
  EXPECT_EQ(row(0), At(pixels, 32, kSize - 1));
  // Row y from the top is row 63 - y of the picture, so row 54 must equal row 9. The cube sits
  // low, which makes an upside-down file fail.
  EXPECT_EQ(row(kSize - 10), At(pixels, 32, 9));
  EXPECT_TRUE(Near(row(kSize - 24), 255, 0, 0));
  stbi_image_free(png);

  EXPECT_FALSE(WritePng(dir_ / "no-such-folder" / "frame.png", kSize, kSize, pixels, error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos);
  // Ten pixels cannot fill a frame of 64 * 64 = 4096, so the call is refused.
  EXPECT_FALSE(WritePng(dir_ / "short.png", kSize, kSize, std::vector<Color32>(10), error));
}

TEST_F(GlPictureTest, GpuCopiesOfUnusedMeshesAndTexturesAreFreed) {
  NewCamera();
  MeshRenderer& cube = NewShape(PrimitiveType::Cube, "Unlit", kRed);
  auto image = std::make_shared<Texture2D>(2, 2);
  cube.SharedMaterial()->SetMainTexture(image);
  Picture();
  // The cube's mesh and its texture account for at least two cached objects.
  const std::size_t used = backend_->CachedObjectCount();
  EXPECT_GE(used, 2u);
  cube.SetEnabled(false);
  // Nothing draws the mesh or the texture during these 400 frames, which is longer than the
  // backend keeps unused copies. The renderer still holds the originals, so they can be uploaded
  // again afterwards.
  engine().RunFrames(400, test_support::kFrame);
  EXPECT_EQ(backend_->CachedObjectCount(), 0u);
  cube.SetEnabled(true);
  EXPECT_TRUE(Near(At(Picture(), 32, 32), 0, 0, 0, 4)) << "uploaded again (a transparent black image times red)";
}

}  // namespace
