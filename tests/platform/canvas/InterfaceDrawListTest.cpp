// SPDX-License-Identifier: MIT
// The interface as triangles, from canvases built through the real engine (from a template file
// or in code): where elements land on the screen, fills, nine-slices, canvas-group alpha, what
// adds nothing, batches, text that a rasteriser can read, and a warmed-up build that allocates
// nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/BuiltInComponents.h"
#include "platform/CanvasGroup.h"
#include "platform/InterfaceDrawList.h"
#include "platform/RenderTexture.h"
#include "platform/Templates.h"
#include "platform/TextLayout.h"
#include "platform/Texture2D.h"
#include "tests/platform/canvas/CanvasFixture.h"

// Counts the allocations made while g_counting is set (the build that must make none).
namespace {
// Builds canvases, turns them into a draw list of vertices, indices and batches, and checks that
// list as geometry. Helpers unpack the batches into triangles, which can be picked by colour,
// measured, boxed or drawn into a small coverage picture on the CPU. The tests run at least one
// frame after building a scene and before they build the list, so that the scene is up to date.
// The global allocation functions are replaced for the whole program, so that the last test can
// count the allocations of a single build between two switches of a flag.
std::atomic<bool> g_counting{false};
// Grows only while g_counting is set, and counts calls rather than bytes; frees are not
// subtracted.
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
// Shared by every form of new; returns null on failure and leaves it to the caller whether to
// throw. An alignment of 0 means that none was asked for.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  // Relaxed order is enough, as the flag and the counter guard no other data.
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must return a usable pointer for size 0 as well, while malloc(0) may return null,
  // which would look like a failure.
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t)) {
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 128.
    size = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, size);
  }
  return std::malloc(size);
}
// For the forms of new that may not return null: a failed allocation becomes std::bad_alloc.
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form of the global allocation functions, so that the pairs always match.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms call Allocate directly, so that a failure reaches the caller as null and no
// exception meets the noexcept.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// The compiler picks the align_val_t forms for types aligned more strictly than the default;
// without them such allocations would go uncounted.
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
// Memory from malloc and from aligned_alloc is both released by free, so every delete below can
// ignore the size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace canvas_test {
namespace {

using platform::Color32;
using platform::GameObject;
using platform::Image;
using platform::InterfaceDrawList;
using platform::InterfaceVertex;
using platform::RectTransform;
using platform::Text;

// A small HUD on a 540 x 960 reference, which gives two pixels a unit on a 1080 x 1920 screen.
// Each element has a colour of its own, since the tests find an element's triangles by colour; a
// new element needs an unused one. The hidden yellow image exists to prove that it is absent.
constexpr const char* kHud = R"({
  "objects": [
    {"id": "canvas", "name": "Hud",
     "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.Canvas", "referenceResolution": [540, 960]}]},
    {"id": "panel", "name": "Panel", "parent": "canvas",
     "components": [
       {"$type": "Platform.RectTransform", "sizeDelta": [100, 50], "anchoredPosition": [-150, 250]},
       {"$type": "Platform.Image", "color": [1, 0, 0, 1]}]},
    {"id": "bar", "name": "Bar", "parent": "canvas",
     "components": [
       {"$type": "Platform.RectTransform", "sizeDelta": [200, 20]},
       {"$type": "Platform.Image", "color": [0, 1, 0, 1], "type": "Filled", "fillMethod": "Horizontal",
        "fillAmount": 0.5}]},
    {"id": "faded", "name": "Faded", "parent": "canvas",
     "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.CanvasGroup", "alpha": 0.5}]},
    {"id": "dot", "name": "Dot", "parent": "faded",
     "components": [
       {"$type": "Platform.RectTransform", "sizeDelta": [10, 10], "anchoredPosition": [0, -100]},
       {"$type": "Platform.Image", "color": [0, 0, 1, 0.8]}]},
    {"id": "hidden", "name": "Hidden", "parent": "canvas", "active": false,
     "components": [{"$type": "Platform.RectTransform"}, {"$type": "Platform.Image", "color": [1, 1, 0, 1]}]},
    {"id": "label", "name": "Label", "parent": "canvas",
     "components": [
       {"$type": "Platform.RectTransform", "sizeDelta": [200, 50], "anchoredPosition": [0, -300]},
       {"$type": "Platform.Text", "text": "Hello", "fontSize": 20, "color": [1, 1, 1, 1]}]}
  ]})";

// The vertices are copied, so a triangle outlives the list it came from; the texture is only
// pointed to, and null means untextured.
struct Tri {
  const platform::Texture* texture;
  InterfaceVertex v[3];
};

// Follows the batches in draw order and resolves the indices, so the result is in the order in
// which triangles are painted. Each batch must hold a multiple of three indices.
std::vector<Tri> Triangles(const InterfaceDrawList& list) {
  std::vector<Tri> out;
  for (const auto& batch : list.batches)
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3)
      out.push_back(
          {batch.texture,
           {list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]], list.vertices[list.indices[i + 2]]}});
  return out;
}

// Twice the signed area of the triangle a, b, c, positive when they run counter-clockwise with y
// up: (0,0), (1,0), (0,1) gives 1. Rasterise also uses it to tell on which side of an edge a point
// lies.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The triangles of one colour (rgb), as the elements of these tests have colours of their own.
std::vector<Tri> OfColour(const InterfaceDrawList& list, Color32 rgb) {
  // Only the first vertex is compared and alpha is ignored, which is why callers pass 0 for it.
  std::vector<Tri> out;
  for (const Tri& t : Triangles(list))
    if (t.v[0].color.r == rgb.r && t.v[0].color.g == rgb.g && t.v[0].color.b == rgb.b) out.push_back(t);
  return out;
}

// Adds up absolute areas, so the winding does not matter, but overlapping triangles count twice.
// It equals the covered area only for shapes cut without overlap.
float Area(const std::vector<Tri>& tris) {
  float area = 0.f;
  for (const Tri& t : tris) area += std::fabs(Cross(t.v[0].position, t.v[1].position, t.v[2].position)) * 0.5f;
  return area;
}

// Without triangles the box stays inside out, with min at 1e9 and max at -1e9, so a comparison
// with a real rectangle fails.
void Box(const std::vector<Tri>& tris, glm::vec2& min, glm::vec2& max) {
  min = glm::vec2(1e9f);
  max = glm::vec2(-1e9f);
  for (const Tri& t : tris)
    for (const auto& v : t.v) {
      min = glm::min(min, v.position);
      max = glm::max(max, v.position);
    }
}

// What the draw list shows over a region of the screen: each pixel's coverage (0..1), sampling
// the texture's alpha at the triangle's uv (nearest) times the vertex alpha.
struct Picture {
  // The screen pixel that At(0, 0) stands for.
  glm::ivec2 origin;
  glm::ivec2 size;
  std::vector<float> coverage;
  // Rows are stored one after another; x and y count from origin and must lie inside size.
  float At(int x, int y) const { return coverage[static_cast<std::size_t>(y * size.x + x)]; }
};

// A software painter for the tests. For each triangle it walks the pixels of the bounding box,
// clipped to the region, keeps those whose centre is inside, and blends their alpha over what is
// already there. Triangles are taken in draw order.
Picture Rasterise(const InterfaceDrawList& list, glm::ivec2 origin, glm::ivec2 size) {
  Picture p{origin, size, std::vector<float>(static_cast<std::size_t>(size.x * size.y), 0.f)};
  for (const Tri& t : Triangles(list)) {
    const glm::vec2 a = t.v[0].position, b = t.v[1].position, c = t.v[2].position;
    // The area keeps its sign. Dividing the edge values by it makes the weights positive inside
    // the triangle for either winding.
    const float area = Cross(a, b, c);
    // Triangles without area cover nothing, and dividing by their area would give infinite or
    // undefined weights.
    if (std::fabs(area) < 1e-6f) continue;
    // The bounding box limits the loops below, which also clamp it to the region so that the
    // writes stay inside coverage.
    const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    for (int y = std::max(0, static_cast<int>(lo.y) - origin.y);
         y < std::min(size.y, static_cast<int>(hi.y) + 1 - origin.y); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x) - origin.x);
           x < std::min(size.x, static_cast<int>(hi.x) + 1 - origin.x); ++x) {
        // Pixels are sampled at their centre, half a pixel in from the corner.
        const glm::vec2 q(origin.x + x + 0.5f, origin.y + y + 0.5f);
        // Each weight belongs to the vertex opposite its edge, and the three add up to 1. At
        // vertex a they are 1, 0 and 0.
        const float w0 = Cross(b, c, q) / area, w1 = Cross(c, a, q) / area, w2 = Cross(a, b, q) / area;
        // A centre exactly on an edge shared by two triangles passes for both and is blended
        // twice. That changes nothing at alpha 1, but 0.5 would become 0.75.
        if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
        const glm::vec2 uv = t.v[0].uv * w0 + t.v[1].uv * w1 + t.v[2].uv * w2;
        // Takes the first vertex's alpha for the whole triangle, which suits elements of a single
        // flat colour.
        float alpha = t.v[0].color.a / 255.f;
        // The cast gives null for an untextured triangle and for other kinds of texture; these
        // keep the vertex alpha alone.
        if (const auto* image = dynamic_cast<const platform::Texture2D*>(t.texture)) {
          // A uv of exactly 1 would land one past the last texel, so the index is clamped: on a
          // width of 32, 32 becomes 31.
          const int tx = std::clamp(static_cast<int>(uv.x * image->Width()), 0, image->Width() - 1);
          const int ty = std::clamp(static_cast<int>(uv.y * image->Height()), 0, image->Height() - 1);
          alpha *= image->GetPixel32(tx, ty).a / 255.f;
        }
        float& out = p.coverage[static_cast<std::size_t>(y * size.x + x)];
        // Alpha adds up as in normal blending: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, never
        // more than 1.
        out = out + alpha * (1.f - out);
      }
  }
  return p;
}

// Adds to the canvas fixture the component types that templates name and the HUD template itself.
// Tests that need other assets write them on their own.
class DrawList : public CanvasTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the steps after it rely on what it sets up.
    CanvasTest::SetUp();
    platform::RegisterBuiltInComponents();
    WriteAsset("Resources/UI/Hud.prefab.json", kHud);
  }

  // Starts from an empty list each time, so results never mix; the allocation test avoids it for
  // that very reason.
  InterfaceDrawList Build() {
    InterfaceDrawList list;
    platform::BuildInterfaceDrawList(list);
    return list;
  }

  // A sprite of a generated image.
  std::shared_ptr<platform::Sprite> MakeSprite(const std::string& path, const std::string& json) {
    // The description has to be on disk before the load that reads it.
    WriteAsset(path, json);
    return platform::Sprites::Load(path);
  }
};

TEST_F(DrawList, ElementsFromATemplateLandOnTheirRectanglesWithTheirColourAndGroupAlpha) {
  GameObject& hud = platform::Templates::Instantiate("UI/Hud", Scene());
  Frames(1);
  const InterfaceDrawList list = Build();

  // 540 x 960 units on 1080 x 1920 pixels: two pixels a unit.
  const auto panel = OfColour(list, {255, 0, 0, 0});
  ASSERT_EQ(panel.size(), 2u);
  glm::vec2 min, max;
  Box(panel, min, max);
  // The corners run around the rectangle from the lower left, so 0 and 2 are the opposite ones
  // that make up the box.
  const auto corners =
      hud.GetTransform().Find("Panel")->GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_EQ(min, glm::vec2(corners[0]));
  EXPECT_EQ(max, glm::vec2(corners[2]));
  // In pixels, the offset is (-300, 500) and the half size (100, 50), which puts the lower left
  // corner at (140, 1410).
  EXPECT_EQ(min, glm::vec2(540 - 300 - 100, 960 + 500 - 50));
  EXPECT_EQ(panel[0].v[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(list.batches.front().texture, nullptr) << "plain colour draws untextured";

  const auto bar = OfColour(list, {0, 255, 0, 0});
  // 200 x 20 units are 400 x 40 pixels, and half of those 16000 is 8000.
  EXPECT_FLOAT_EQ(Area(bar), 400.f * 40.f * 0.5f) << "filled to half";
  Box(bar, min, max);
  EXPECT_EQ(min.x, 540.f - 200.f) << "from the left";
  EXPECT_EQ(max.x, 540.f);

  const auto dot = OfColour(list, {0, 0, 255, 0});
  ASSERT_EQ(dot.size(), 2u);
  // 0.8 * 0.5 * 255 = 102.
  EXPECT_EQ(dot[0].v[0].color.a, 102) << "0.8 of its own times the group's 0.5";

  EXPECT_TRUE(OfColour(list, {255, 255, 0, 0}).empty()) << "an inactive object draws nothing";

  const auto label = OfColour(list, {255, 255, 255, 0});
  EXPECT_EQ(label.size(), 10u) << "five glyph quads";
  ASSERT_FALSE(label.empty());
  ASSERT_NE(label[0].texture, nullptr);
  EXPECT_EQ(list.batches.back().texture, label[0].texture);

  // Everything but the text is untextured and drawn in order: one batch, then the glyphs'.
  ASSERT_EQ(list.batches.size(), 2u);
  // Panel, bar and dot give one quad each, so six triangles; the glyphs follow with ten.
  EXPECT_EQ(list.batches[0].indexCount, 3u * 6u);
  EXPECT_EQ(list.batches[1].indexCount, 3u * 10u);
}

TEST_F(DrawList, GroupsDisabledGraphicsAndTransparentColoursAddNothing) {
  GameObject& hud = platform::Templates::Instantiate("UI/Hud", Scene());
  Frames(1);
  // The vertex count of the untouched HUD is the baseline for the differences below, where one
  // plain quad is worth 4.
  const std::size_t all = Build().vertices.size();
  auto& faded = *hud.GetTransform().Find("Faded")->GetGameObject().GetComponent<platform::CanvasGroup>();
  faded.alpha = 0.f;
  EXPECT_EQ(Build().vertices.size(), all - 4);
  // The dot is brought back, so the next drop of 4 belongs to the panel alone.
  faded.alpha = 1.f;
  hud.GetTransform().Find("Panel")->GetGameObject().GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(Build().vertices.size(), all - 4);
  hud.GetTransform().Find("Bar")->GetGameObject().GetComponent<Image>()->color.a = 0.f;
  // The panel is still off, so both missing quads are counted: 4 + 4.
  EXPECT_EQ(Build().vertices.size(), all - 8);
  hud.GetComponent<platform::Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(DrawList, RotatedAndScaledElementsUseTheirWorldCorners) {
  platform::Canvas& canvas = MakeCanvas();
  RectTransform& rect = MakeElement(canvas, "Tilted", {100, 50}, {80, 40});
  rect.GetGameObject().AddComponent<Image>();
  rect.GetTransform().SetLocalEulerAngles({0, 0, 30});
  rect.GetTransform().SetLocalScale({1.5f, 0.5f, 1.f});
  Frames(1);
  const InterfaceDrawList list = Build();
  ASSERT_EQ(list.vertices.size(), 4u);
  const auto corners = rect.GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    // Compares index by index, so the quad's vertices must come in the same order as the world
    // corners. The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(list.vertices[i].position.x, corners[i].x, 1e-3f) << i;
    EXPECT_NEAR(list.vertices[i].position.y, corners[i].y, 1e-3f) << i;
  }
}

TEST_F(DrawList, FilledImagesCoverTheirAmountFromTheirOrigin) {
  platform::Canvas& canvas = MakeCanvas();
  // The image covers x 440 to 640 and y 910 to 1010 around the centre.
  Image& image = MakeImage(canvas, "Fill", {0, 0}, {200, 100});
  image.type = Image::Type::Filled;
  Frames(1);
  const float whole = 200.f * 100.f;
  const glm::vec2 centre(540.f, 960.f);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;      // share of the whole
    glm::vec2 side;  // a direction from the centre into the covered part, or 0
  };
  using M = Image::FillMethod;
  // The rows tell where each origin starts. Radial360 clockwise from origin 0 fills the left half
  // first, so it starts at the bottom; origin 2 fills the right half, so it starts at the top.
  // From origin 1 a quarter turn covers the lower right quadrant, exactly 5000 of the 20000 square
  // pixels.
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.5f, 0.5f, {-1, 0}},     {M::Horizontal, 1, true, 0.25f, 0.25f, {1, 0}},
      {M::Vertical, 0, true, 0.5f, 0.5f, {0, -1}},       {M::Vertical, 1, true, 0.5f, 0.5f, {0, 1}},
      {M::Radial360, 0, true, 0.5f, 0.5f, {-1, 0}},      {M::Radial360, 0, false, 0.5f, 0.5f, {1, 0}},
      {M::Radial360, 2, true, 0.5f, 0.5f, {1, 0}},       {M::Radial360, 1, true, 0.25f, 0.25f, {0.5f, -0.5f}},
      {M::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},      {M::Radial180, 0, true, 1.f, 1.f, {0, 0}},
      {M::Radial90, 0, true, 0.5f, 0.5f, {-0.5f, 0.5f}}, {M::Radial90, 2, false, 0.5f, 0.5f, {-0.5f, 0.5f}},
      {M::Radial360, 3, true, 0.f, 0.f, {0, 0}},         {M::Radial360, 3, true, 1.f, 1.f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << (c.clockwise ? " cw " : " ccw ") << c.amount);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const InterfaceDrawList list = Build();
    const auto tris = Triangles(list);
    // The area alone cannot tell one half from the other; the probe below settles the side.
    EXPECT_NEAR(Area(tris), whole * c.area, 1.f);
    // An empty or full image has no uncovered mirror side to compare, so for these the area is the
    // whole check.
    if (c.side == glm::vec2(0.f)) continue;
    // A point well inside the covered part is covered; its mirror through the centre is not.
    const glm::vec2 probe = centre + c.side * glm::vec2(60.f, 30.f);
    // The region leaves 40 pixels free at the left and right of the image and 30 above and below.
    const glm::ivec2 origin(400, 880);
    const Picture picture = Rasterise(list, origin, {280, 160});
    const glm::ivec2 at = glm::ivec2(probe) - origin;
    const glm::ivec2 mirror = glm::ivec2(centre * 2.f - probe) - origin;
    EXPECT_GT(picture.At(at.x, at.y), 0.9f);
    EXPECT_EQ(picture.At(mirror.x, mirror.y), 0.f);
  }
}

TEST_F(DrawList, SlicedImagesKeepTheirBorderAndPreserveAspectFitsTheSprite) {
  auto framed =
      MakeSprite("UI/Frame.sprite.json", R"({"size": [32, 32], "shape": "roundedRect", "sliceBorder": [8, 4, 8, 4]})");
  // No sliceBorder is given here, and the second half of the test relies on that.
  auto plain = MakeSprite("UI/Plain.sprite.json", R"({"size": [64, 32]})");
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->Border(), glm::vec4(8, 4, 8, 4));
  platform::Canvas& canvas = MakeCanvas();
  Image& sliced = MakeImage(canvas, "Sliced", {0, 0}, {200, 100});
  sliced.sprite = framed;
  sliced.type = Image::Type::Sliced;
  Frames(1);

  InterfaceDrawList list = Build();
  // Nine quads with four vertices each: neighbouring slices share no vertices.
  EXPECT_EQ(list.vertices.size(), 9u * 4u) << "nine quads";
  std::vector<float> xs, us;
  for (const auto& v : list.vertices) {
    xs.push_back(v.position.x);
    us.push_back(v.uv.x);
  }
  using ::testing::Contains;
  EXPECT_THAT(xs, Contains(440.f + 8.f)) << "the left border keeps its 8 units";
  EXPECT_THAT(xs, Contains(640.f - 8.f));
  // The 8 units on screen map to 8 of the sprite's 32 pixels, so u is 0.25 at the inner edge of
  // the border.
  EXPECT_THAT(us, Contains(8.f / 32.f)) << "and samples the sprite's 8 border pixels";
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, framed->GetTexture().get());

  sliced.sprite = plain;  // no border: drawn whole, and fitted to the sprite's 2:1
  sliced.type = Image::Type::Simple;
  sliced.preserveAspect = true;
  // A square rect around a 64 x 32 sprite: the width of 100 fits, the height shrinks to 50, and
  // the result stays centred.
  sliced.GetRectTransform()->SetSizeDelta({100, 100});
  list = Build();
  ASSERT_EQ(list.vertices.size(), 4u);
  glm::vec2 min, max;
  Box(Triangles(list), min, max);
  EXPECT_EQ(max - min, glm::vec2(100, 50));
  EXPECT_EQ((min + max) * 0.5f, glm::vec2(540, 960));
}

TEST_F(DrawList, ConsecutiveElementsOfOneTextureShareABatch) {
  auto icon = MakeSprite("UI/Icon.sprite.json", R"({"size": [16, 16], "shape": "circle"})");
  auto other = MakeSprite("UI/Other.sprite.json", R"({"size": [16, 16], "shape": "star"})");
  platform::Canvas& canvas = MakeCanvas();
  MakeImage(canvas, "A", {-100, 0}, {20, 20}).sprite = icon;
  MakeImage(canvas, "B", {-50, 0}, {20, 20}).sprite = icon;
  MakeImage(canvas, "C", {0, 0}, {20, 20}).sprite = other;
  // D uses the icon again but comes after C. Joining it to the first batch would change the draw
  // order, so it has to open a batch of its own.
  MakeImage(canvas, "D", {50, 0}, {20, 20}).sprite = icon;
  auto& label = MakeElement(canvas, "Label", {0, 100}, {300, 60}).GetGameObject().AddComponent<Text>();
  label.text = "12";
  auto& label2 = MakeElement(canvas, "Label2", {0, 200}, {300, 60}).GetGameObject().AddComponent<Text>();
  label2.text = "34";
  Frames(1);
  const InterfaceDrawList list = Build();
  ASSERT_EQ(list.batches.size(), 4u);
  EXPECT_EQ(list.batches[0].texture, icon->GetTexture().get());
  EXPECT_EQ(list.batches[0].indexCount, 12u) << "A and B";
  EXPECT_EQ(list.batches[1].texture, other->GetTexture().get());
  EXPECT_EQ(list.batches[2].texture, icon->GetTexture().get());
  EXPECT_EQ(list.batches[3].indexCount, 4u * 6u) << "both labels' glyphs, one atlas";
  std::uint32_t next = 0;
  // The batches must cover the index buffer without gaps or overlaps: 12 + 6 + 6 + 24 = 48
  // indices.
  for (const auto& b : list.batches) {
    EXPECT_EQ(b.firstIndex, next);
    next += b.indexCount;
  }
  EXPECT_EQ(next, list.indices.size());
}

// A raw image shows its texture, a camera's render texture here, as one quad over its rectangle
// with the part of the texture its uvRect names, tinted by its colour; without a texture it is
// the colour alone. A template sets uvRect.
TEST_F(DrawList, ARawImageShowsItsTexturePartOverItsRectangle) {
  platform::Canvas& canvas = MakeCanvas();
  auto& raw = MakeElement(canvas, "Preview", {0, 0}, {200, 100}).GetGameObject().AddComponent<platform::RawImage>();
  auto picture = std::make_shared<platform::RenderTexture>(64, 32);
  raw.texture = picture;
  // The rect is x, y, width and height, so u runs from 0.25 to 0.75 and v over the full height.
  raw.uvRect = platform::Rect(0.25f, 0.f, 0.5f, 1.f);
  raw.color = platform::Color(1.f, 1.f, 1.f, 0.5f);
  Frames(1);
  InterfaceDrawList list = Build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, picture.get());
  const auto tris = Triangles(list);
  ASSERT_EQ(tris.size(), 2u);
  glm::vec2 min, max;
  Box(tris, min, max);
  EXPECT_EQ(max - min, glm::vec2(200, 100));
  // Started inside out, so that the first vertex sets both bounds.
  glm::vec2 uvMin(1.f), uvMax(0.f);
  for (const auto& v : list.vertices) {
    uvMin = glm::min(uvMin, v.uv);
    uvMax = glm::max(uvMax, v.uv);
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(v.color, Color32(255, 255, 255, 128));
  }
  EXPECT_EQ(uvMin, glm::vec2(0.25f, 0.f));
  EXPECT_EQ(uvMax, glm::vec2(0.75f, 1.f));

  raw.texture = nullptr;
  // The old list is replaced, since its batch still points to the former texture.
  list = Build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, nullptr) << "the colour alone";

  WriteAsset("Resources/UI/Raw.prefab.json", R"({"objects": [{"id": "a", "name": "A", "components": [
    {"$type": "Platform.RectTransform"}, {"$type": "Platform.RawImage", "uvRect": [0, 0.5, 1, 0.25]}]}]})");
  const platform::Rect read =
      platform::Templates::Instantiate("UI/Raw", Scene()).GetComponent<platform::RawImage>()->uvRect;
  EXPECT_EQ(glm::vec4(read.x, read.y, read.width, read.height), glm::vec4(0.f, 0.5f, 1.f, 0.25f));
}

TEST_F(DrawList, TextShowsLegibleGlyphsInsideItsBoxOnly) {
  platform::Canvas& canvas = MakeCanvas();
  RectTransform& rect = MakeElement(canvas, "Label", {0, 0}, {400, 120});
  auto& text = rect.GetGameObject().AddComponent<Text>();
  text.text = "Hello";
  text.fontSize = 60;
  Frames(1);
  const InterfaceDrawList list = Build();
  const glm::ivec2 origin(300, 860);  // the rect (340..740, 900..1020) with a margin
  // The region covers x 300 to 780 and y 860 to 1060, leaving 40 pixels around the rect in which
  // stray ink would show.
  const Picture picture = Rasterise(list, origin, {480, 200});

  // Ink lies inside the rectangle, and nowhere around it.
  float inside = 0.f;
  for (int y = 0; y < picture.size.y; ++y)
    for (int x = 0; x < picture.size.x; ++x) {
      const float c = picture.At(x, y);
      const glm::ivec2 p = origin + glm::ivec2(x, y);
      if (p.x >= 340 && p.x < 740 && p.y >= 900 && p.y < 1020)
        inside += c;
      else
        ASSERT_EQ(c, 0.f) << p.x << "," << p.y;
    }
  EXPECT_GT(inside, 1500.f);

  // Five letters: five runs of inked columns with clear gaps between them, the two l's as tall
  // as the H.
  std::vector<int> runs;
  // Walks the columns from left to right and notes where ink begins after a gap, so runs holds the
  // first column of each letter.
  bool inRun = false;
  for (int x = 0; x < picture.size.x; ++x) {
    float column = 0.f;
    for (int y = 0; y < picture.size.y; ++y) column += picture.At(x, y);
    // The threshold ignores the faint edge of a smoothed glyph, which could otherwise bridge the
    // gap between two letters.
    const bool inked = column > 0.5f;
    if (inked && !inRun) runs.push_back(x);
    inRun = inked;
  }
  EXPECT_EQ(runs.size(), 5u);
  // Distance between the highest and the lowest inked row in the columns from fromX up to, but not
  // including, toX. Callers pass the starts of two neighbouring runs, which takes in one letter
  // and the gap after it. Without ink the result is negative.
  auto height = [&](int fromX, int toX) {
    int top = -1, bottom = picture.size.y;
    for (int y = 0; y < picture.size.y; ++y)
      for (int x = fromX; x < toX; ++x)
        if (picture.At(x, y) > 0.5f) {
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
    return top - bottom;
  };
  // Stops the test here when the count is wrong, as the lines below index into runs.
  ASSERT_EQ(runs.size(), 5u);
  // Run 0 is the H and run 2 the first l; a few rows of difference are allowed for the font's
  // shapes and smoothing.
  EXPECT_NEAR(height(runs[0], runs[1]), height(runs[2], runs[3]), 4);
  EXPECT_GT(height(runs[0], runs[1]), 35) << "a 60-unit capital";
  EXPECT_LT(height(runs[1], runs[2]), height(runs[0], runs[1]) - 8) << "the e is shorter";
}

TEST_F(DrawList, AWarmedUpBuildAllocatesNothing) {
  platform::Templates::Instantiate("UI/Hud", Scene());
  auto icon = MakeSprite("UI/Icon.sprite.json", R"({"size": [16, 16], "shape": "circle"})");
  // The HUD is the scene's first root object, and its root carries the canvas.
  auto& canvas = *Scene().RootObjects().front()->GetComponent<platform::Canvas>();
  // Adds a sprite and a radial fill, which the HUD lacks, so that this way of building is counted
  // too.
  Image& radial = MakeImage(canvas, "Radial", {0, 0}, {50, 50});
  radial.sprite = icon;
  radial.type = Image::Type::Filled;
  radial.fillMethod = Image::FillMethod::Radial360;
  radial.SetFillAmount(0.3f);
  Frames(1);
  InterfaceDrawList list;
  // The same list is built again and again, because its buffers and any caches can only be warm if
  // they are kept. The first builds may allocate freely.
  platform::BuildInterfaceDrawList(list);
  platform::BuildInterfaceDrawList(list);
  g_allocations = 0;
  // The flag is set around the one call only. It is cleared before the expectations, as the test
  // framework may allocate for itself.
  g_counting = true;
  platform::BuildInterfaceDrawList(list);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // Guards against a zero that comes from a build with nothing to draw.
  EXPECT_FALSE(list.vertices.empty());
}

}  // namespace
}  // namespace canvas_test
