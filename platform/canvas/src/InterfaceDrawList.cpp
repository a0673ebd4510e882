// SPDX-License-Identifier: MIT
// The canvases turned into triangles, on the CPU. Every element is built in its own rectangle's
// space and carried to the screen by its transform, so rotated and scaled elements come out
// rotated and scaled. Text is set at the root canvas's scale (screen pixels per canvas unit),
// so glyphs are rasterised at the size they are shown, and an element's own scale (a pop-in)
// only scales the quads and never sets the text again.
#include "platform/InterfaceDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The pixels per unit at which a sprite's border pixels are one canvas unit each.
constexpr float kReferencePixelsPerUnit = 100.f;

// The alpha the enabled canvas groups of one object give, and whether one ignores the groups above.
float OwnGroupAlpha(const GameObject& object, bool& ignoresParents) {
  float alpha = 1.f;
  ignoresParents = false;
  for (const auto& c : object.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (!group || !group->Enabled()) continue;
    alpha *= std::clamp(group->alpha, 0.f, 1.f);
    ignoresParents = ignoresParents || group->ignoreParentGroups;
  }
  return alpha;
}

// CanvasGroup::AlphaAt for an object, without making lists.
float GroupAlphaAt(const Transform* t) {
  float alpha = 1.f;
  for (; t; t = t->Parent()) {
    bool stop = false;
    alpha *= OwnGroupAlpha(t->GetGameObject(), stop);
    if (stop) break;
  }
  return alpha;
}

class Builder {
 public:
  explicit Builder(InterfaceDrawList& out) : out_(out) {}

  void AddCanvas(const Canvas& canvas) {
    scale_ = canvas.RootScaleFactor();
    const Transform& t = canvas.GetTransform();
    bool ignores = false;
    const float own = OwnGroupAlpha(t.GetGameObject(), ignores);
    Walk(t, own * (ignores ? 1.f : GroupAlphaAt(t.Parent())));
  }

 private:
  // Draws the object's graphics, then its children in sibling order; a canvas inside this one
  // draws in its own turn.
  void Walk(const Transform& t, float groupAlpha) {
    const GameObject& object = t.GetGameObject();
    if (!object.ActiveSelf() || object.IsDestroyPending() || !(groupAlpha > 0.f)) return;
    for (const auto& c : object.Components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic && graphic->Enabled() && !graphic->IsDestroyPending() && graphic->DrawsAnything())
        Draw(*graphic, groupAlpha);
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      const Transform& child = t.GetChild(i);
      const GameObject& childObject = child.GetGameObject();
      if (childObject.GetComponent<Canvas>()) continue;
      bool ignores = false;
      const float own = OwnGroupAlpha(childObject, ignores);
      Walk(child, own * (ignores ? 1.f : groupAlpha));
    }
  }

  void Draw(const Graphic& graphic, float groupAlpha) {
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return;
    Color color = graphic.color;
    color.a *= groupAlpha;
    color_ = Color32::FromColor(color);
    if (color_.a == 0) return;
    toScreen_ = graphic.GetTransform().LocalToWorldMatrix();
    const Rect r = rect->GetRect();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      DrawImage(*image, r, rect->Pivot());
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
      Use(raw->texture.get());
      const Rect& uv = raw->uvRect;
      Quad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, {uv.XMin(), uv.YMin()}, {uv.XMax(), uv.YMax()});
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      DrawText(*text, r, color);
    } else {
      Use(nullptr);
      Quad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, {0.f, 0.f}, {1.f, 1.f});
    }
  }

  // ---- images ------------------------------------------------------------------------------

  void DrawImage(const Image& image, Rect r, glm::vec2 pivot) {
    const Sprite* sprite = image.sprite.get();
    const Texture2D* texture = sprite ? sprite->GetTexture().get() : nullptr;
    glm::vec2 uvMin(0.f), uvMax(1.f);
    if (sprite && texture) {
      const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
      const Rect& s = sprite->GetRect();
      uvMin = glm::vec2(s.XMin(), s.YMin()) / size;
      uvMax = glm::vec2(s.XMax(), s.YMax()) / size;
    }
    Use(texture);
    const bool fitted = image.preserveAspect && sprite && image.type != Image::Type::Sliced;
    if (fitted) r = Fitted(r, sprite->GetRect().Size(), pivot);
    if (image.type == Image::Type::Sliced && sprite && texture && sprite->Border() != glm::vec4(0.f))
      return Sliced(*sprite, *texture, r);
    if (image.type != Image::Type::Filled) return Quad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, uvMin, uvMax);
    Filled(image, r, uvMin, uvMax);
  }

  // The largest rectangle of the sprite's aspect inside `r`, placed by the pivot.
  static Rect Fitted(Rect r, glm::vec2 spriteSize, glm::vec2 pivot) {
    if (!(spriteSize.x > 0.f) || !(spriteSize.y > 0.f) || !(r.width > 0.f) || !(r.height > 0.f)) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    if (aspect > r.width / r.height) {
      const float h = r.width / aspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * aspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
    return r;
  }

  void Sliced(const Sprite& sprite, const Texture2D& texture, Rect r) {
    const glm::vec4 px = sprite.Border();  // left, bottom, right, top
    const float perUnit = sprite.PixelsPerUnit() / kReferencePixelsPerUnit;
    glm::vec4 units = px / perUnit;
    // Borders wider than the element shrink together, as the corners would overlap.
    if (units.x + units.z > r.width && units.x + units.z > 0.f) {
      const float k = r.width / (units.x + units.z);
      units.x *= k;
      units.z *= k;
    }
    if (units.y + units.w > r.height && units.y + units.w > 0.f) {
      const float k = r.height / (units.y + units.w);
      units.y *= k;
      units.w *= k;
    }
    const Rect& s = sprite.GetRect();
    const glm::vec2 size(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    const std::array<float, 4> xs{r.XMin(), r.XMin() + units.x, r.XMax() - units.z, r.XMax()};
    const std::array<float, 4> ys{r.YMin(), r.YMin() + units.y, r.YMax() - units.w, r.YMax()};
    const std::array<float, 4> us{s.XMin() / size.x, (s.XMin() + px.x) / size.x, (s.XMax() - px.z) / size.x,
                                  s.XMax() / size.x};
    const std::array<float, 4> vs{s.YMin() / size.y, (s.YMin() + px.y) / size.y, (s.YMax() - px.w) / size.y,
                                  s.YMax() / size.y};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        if (!(xs[col + 1] > xs[col]) || !(ys[row + 1] > ys[row])) continue;
        Quad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
      }
  }

  void Filled(const Image& image, Rect r, glm::vec2 uvMin, glm::vec2 uvMax) {
    const float amount = image.FillAmount();
    if (!(amount > 0.f)) return;
    const glm::vec2 min(r.XMin(), r.YMin());
    const glm::vec2 size(r.width, r.height);
    // A point of the unit square to the element and to the sprite.
    auto local = [&](glm::vec2 f) { return min + f * size; };
    auto uv = [&](glm::vec2 f) { return uvMin + f * (uvMax - uvMin); };
    switch (image.fillMethod) {
      case Image::FillMethod::Horizontal:
      case Image::FillMethod::Vertical: {
        const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
        glm::vec2 f0(0.f), f1(1.f);
        if (image.fillOrigin == 1)
          f0[axis] = 1.f - amount;
        else
          f1[axis] = amount;
        return Quad(local(f0), local(f1), uv(f0), uv(f1));
      }
      default:
        break;
    }
    if (amount >= 1.f) return Quad(local({0.f, 0.f}), local({1.f, 1.f}), uv({0.f, 0.f}), uv({1.f, 1.f}));
    std::array<glm::vec2, 8> points{};
    const int count = RadialPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, amount, points);
    if (count < 3) return;
    const auto centre = Vertex(local(points[0]), uv(points[0]));
    auto previous = Vertex(local(points[1]), uv(points[1]));
    for (int i = 2; i < count; ++i) {
      const auto next = Vertex(local(points[i]), uv(points[i]));
      // Clockwise on the screen whichever way the fill turns.
      if (image.fillClockwise)
        Triangle(centre, previous, next);
      else
        Triangle(centre, next, previous);
      previous = next;
    }
  }

  // The part of the unit square a radial fill covers, as a fan around points[0]: the centre,
  // where the sweep starts on the edge, the corners it passes, where it ends. Returns the count.
  static int RadialPolygon(Image::FillMethod method, int origin, bool clockwise, float amount,
                           std::array<glm::vec2, 8>& points) {
    origin = std::clamp(origin, 0, 3);
    glm::vec2 centre(0.5f);
    float inward = 0.f;  // the direction from the centre into the square, radians
    float sweep = 2.f * kPi;
    float start = 0.f;
    if (method == Image::FillMethod::Radial90) {
      static constexpr std::array<glm::vec2, 4> kCorners{{{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}}};
      static constexpr std::array<float, 4> kInward{0.25f * kPi, -0.25f * kPi, -0.75f * kPi, 0.75f * kPi};
      centre = kCorners[origin];
      inward = kInward[origin];
      sweep = 0.5f * kPi;
      start = clockwise ? inward + 0.25f * kPi : inward - 0.25f * kPi;
    } else if (method == Image::FillMethod::Radial180) {
      // Origins: bottom, left, top, right edges.
      static constexpr std::array<glm::vec2, 4> kEdges{{{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}}};
      static constexpr std::array<float, 4> kInward{0.5f * kPi, 0.f, -0.5f * kPi, kPi};
      centre = kEdges[origin];
      inward = kInward[origin];
      sweep = kPi;
      start = clockwise ? inward + 0.5f * kPi : inward - 0.5f * kPi;
    } else {
      // Origins: bottom, right, top, left.
      static constexpr std::array<float, 4> kStart{-0.5f * kPi, 0.f, 0.5f * kPi, kPi};
      start = kStart[origin];
    }
    const float turn = sweep * amount;
    const float direction = clockwise ? -1.f : 1.f;
    auto onEdge = [&](float angle) {
      const glm::vec2 d(std::cos(angle), std::sin(angle));
      float t = std::numeric_limits<float>::max();
      if (d.x > 1e-6f) t = std::min(t, (1.f - centre.x) / d.x);
      if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
      if (d.y > 1e-6f) t = std::min(t, (1.f - centre.y) / d.y);
      if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
      return glm::clamp(centre + d * t, glm::vec2(0.f), glm::vec2(1.f));
    };
    // How far along the sweep a direction lies, 0..2π.
    auto along = [&](glm::vec2 p) {
      const glm::vec2 d = p - centre;
      float a = (std::atan2(d.y, d.x) - start) * direction;
      a = std::fmod(a, 2.f * kPi);
      if (a < 0.f) a += 2.f * kPi;
      return a;
    };
    int count = 0;
    points[count++] = centre;
    points[count++] = onEdge(start);
    struct Passed {
      float at;
      glm::vec2 corner;
    };
    std::array<Passed, 4> passed{};
    int passedCount = 0;
    constexpr float kEps = 1e-4f;
    for (const glm::vec2 corner :
         {glm::vec2(0.f, 0.f), glm::vec2(0.f, 1.f), glm::vec2(1.f, 1.f), glm::vec2(1.f, 0.f)}) {
      if (glm::length(corner - centre) < kEps) continue;
      const float a = along(corner);
      if (a > kEps && a < turn - kEps) passed[passedCount++] = {a, corner};
    }
    // At most four corners: an insertion sort (std::sort's unrolled start trips the optimiser's
    // bounds warning on an array this small).
    for (int i = 1; i < passedCount; ++i)
      for (int j = i; j > 0 && passed[j].at < passed[j - 1].at; --j) std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < passedCount; ++i) points[count++] = passed[i].corner;
    points[count++] = onEdge(start + direction * turn);
    return count;
  }

  // ---- text --------------------------------------------------------------------------------

  void DrawText(const Text& text, Rect r, const Color& color) {
    if (text.text.empty()) return;
    // The colour is applied here (the settings' is white), so a fade does not set the text again.
    const TextLayout& layout = text.LayoutCache().Get(text.text, text.LayoutSettings(r.Size(), scale_));
    const glm::vec2 origin(r.XMin(), r.YMin());
    for (const GlyphQuad& q : layout.quads) {
      const Color c = q.tagColor ? Color(q.color.r, q.color.g, q.color.b, q.color.a * color.a) : color;
      color_ = Color32::FromColor(c);
      if (color_.a == 0) continue;
      Use(layout.textures[q.texture].get());
      Quad(origin + q.min, origin + q.max, q.uvMin, q.uvMax);
    }
  }

  // ---- output ------------------------------------------------------------------------------

  // The texture of the triangles that follow.
  void Use(const Texture* texture) { texture_ = texture; }

  std::uint32_t Vertex(glm::vec2 local, glm::vec2 uv) {
    const glm::vec4 screen = toScreen_ * glm::vec4(local, 0.f, 1.f);
    out_.vertices.push_back({glm::vec2(screen), uv, color_});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A new batch unless the last one already draws with this texture.
    if (out_.batches.empty() || out_.batches.back().texture != texture_)
      out_.batches.push_back({texture_, static_cast<std::uint32_t>(out_.indices.size()), 0});
    out_.indices.push_back(a);
    out_.indices.push_back(b);
    out_.indices.push_back(c);
    out_.batches.back().indexCount += 3;
  }

  // Lower-left, upper-left, upper-right, lower-right: clockwise on the screen.
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    const auto a = Vertex(min, uvMin);
    const auto b = Vertex({min.x, max.y}, {uvMin.x, uvMax.y});
    const auto c = Vertex(max, uvMax);
    const auto d = Vertex({max.x, min.y}, {uvMax.x, uvMin.y});
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  InterfaceDrawList& out_;
  float scale_ = 1.f;
  glm::mat4 toScreen_{1.f};
  Color32 color_;
  const Texture* texture_ = nullptr;
};

}  // namespace

void BuildInterfaceDrawList(InterfaceDrawList& out) {
  out.Clear();
  // Kept between frames so that listing the canvases allocates nothing (main thread only).
  static std::vector<Canvas*> canvases;
  Canvas::AllInDrawOrder(canvases);
  Builder builder(out);
  for (const Canvas* canvas : canvases)
    if (canvas->IsActiveAndEnabled()) builder.AddCanvas(*canvas);
}

}  // namespace platform
