// SPDX-License-Identifier: MIT
// The interface's components in scene and template files (see BuiltInComponents.h).
#include <cmath>
#include <string>
#include <string_view>

#include "platform/BuiltInComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalPager.h"
#include "platform/Log.h"
#include "platform/Sprites.h"

namespace platform {
namespace {

// Describes the interface's component classes and enums to the scene system, so that their members
// can be read and written by name. RegisterCanvasComponents hands the component types to
// ComponentRegistry, and one Describe overload per type lists its name, base and members. Plain
// data is bound straight to a member with Field, while a value that needs checking or a conversion
// goes through Property, a getter and setter pair. Checking setters log the object's name and the
// bad value, then either keep the old value or use a limited one, so a bad number does not stop
// the load.
constexpr float kMaxExtent = 1'000'000.f;
constexpr int kMaxFontSize = 1000;

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A 2D value of a rect transform: a value that is not finite (or beyond a million) is logged
// and the old one kept.
template <class Set>
void Checked2(RectTransform& rect, std::string_view field, const glm::vec2& value, Set set) {
  // Both parts must pass, so (50, 2000000) is refused whole and x stays unchanged too. The Finite
  // test is what catches NaN, because every comparison with NaN is false and the two size tests
  // would let it through. Exactly 1000000 is accepted.
  if (!Finite(value) || std::fabs(value.x) > kMaxExtent || std::fabs(value.y) > kMaxExtent) {
    Log::Error("RectTransform on '{}': {} ({}, {}) is not a usable value; the old one is kept",
               rect.GetGameObject().Name(), field, value.x, value.y);
    return;
  }
  set(value);
}

// An image without a sprite gives an empty string, which SetSpritePath turns back into no sprite,
// so the empty state survives a write and a read.
std::string SpritePath(const Image& image) { return image.sprite ? Sprites::PathOf(*image.sprite) : std::string(); }

// An empty path clears the sprite without calling Sprites::Load, so having no sprite is not
// treated as a failed load.
void SetSpritePath(Image& image, const std::string& path) {
  // Sprites::Load logs a file that cannot be used; the image then draws its colour alone.
  image.sprite = path.empty() ? nullptr : Sprites::Load(path);
}

}  // namespace

void Describe(ClassBuilder<RectTransform>& c) {
  c.Name("Platform.RectTransform", "Platform");
  // The inner lambda captures r by reference. That is sound because Checked2 calls it before
  // returning and does not store it. The other rect properties follow the same pattern.
  c.Property("anchorMin", &RectTransform::AnchorMin, [](RectTransform& r, glm::vec2 v) {
    Checked2(r, "anchorMin", v, [&](glm::vec2 ok) { r.SetAnchorMin(ok); });
  });
  c.Property("anchorMax", &RectTransform::AnchorMax, [](RectTransform& r, glm::vec2 v) {
    Checked2(r, "anchorMax", v, [&](glm::vec2 ok) { r.SetAnchorMax(ok); });
  });
  c.Property("pivot", &RectTransform::Pivot,
             [](RectTransform& r, glm::vec2 v) { Checked2(r, "pivot", v, [&](glm::vec2 ok) { r.SetPivot(ok); }); });
  c.Property("sizeDelta", &RectTransform::SizeDelta, [](RectTransform& r, glm::vec2 v) {
    Checked2(r, "sizeDelta", v, [&](glm::vec2 ok) { r.SetSizeDelta(ok); });
  });
  c.Property("anchoredPosition", &RectTransform::AnchoredPosition, [](RectTransform& r, glm::vec2 v) {
    Checked2(r, "anchoredPosition", v, [&](glm::vec2 ok) { r.SetAnchoredPosition(ok); });
  });
}

void Describe(ClassBuilder<Canvas>& c) {
  c.Name("Platform.Canvas", "Platform");
  // These three are bound directly, so no range check is made here on what is written to them.
  c.Field("referenceResolution", &Canvas::referenceResolution);
  c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  c.Field("sortingOrder", &Canvas::sortingOrder);
}

void Describe(ClassBuilder<Graphic>& c) {
  c.Name("Platform.Graphic", "Platform");
  c.Field("color", &Graphic::color);
  c.Field("raycastTarget", &Graphic::raycastTarget);
}

void Describe(EnumBuilder<Image::Type>& e) {
  // The first argument repeats the tag given to Image below; the two strings have to stay the same
  // for the enum to remain nested under that class.
  e.Name(TypeTags::Nested("Platform.Image", "Type"), "Platform");
  e.Value("Simple", Image::Type::Simple);
  e.Value("Sliced", Image::Type::Sliced);
  e.Value("Tiled", Image::Type::Tiled);
  e.Value("Filled", Image::Type::Filled);
}

void Describe(EnumBuilder<Image::FillMethod>& e) {
  e.Name(TypeTags::Nested("Platform.Image", "FillMethod"), "Platform");
  e.Value("Horizontal", Image::FillMethod::Horizontal);
  e.Value("Vertical", Image::FillMethod::Vertical);
  e.Value("Radial90", Image::FillMethod::Radial90);
  e.Value("Radial180", Image::FillMethod::Radial180);
  e.Value("Radial360", Image::FillMethod::Radial360);
}

void Describe(ClassBuilder<Image>& c) {
  // The members color and raycastTarget come from the description of Graphic, so they are not
  // listed again here.
  c.Name("Platform.Image", "Platform").Base<Graphic>();
  c.Property("sprite", &SpritePath, &SetSpritePath);
  c.Field("type", &Image::type);
  c.Field("fillMethod", &Image::fillMethod);
  c.Property(
      "fillOrigin", [](const Image& i) { return i.fillOrigin; },
      [](Image& i, int origin) {
        // The same 0 to 3 range applies whatever fillMethod is, so the result does not depend on
        // which of the two is set first. A value of 4 is logged and the old origin stays.
        if (origin < 0 || origin > 3) {
          Log::Error("Image on '{}': fillOrigin {} is out of range (0 to 3); {} is kept", i.GetGameObject().Name(),
                     origin, i.fillOrigin);
          return;
        }
        i.fillOrigin = origin;
      });
  c.Property("fillAmount", &Image::FillAmount, [](Image& i, float amount) {
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    // Unlike fillOrigin there is no return: the amount is passed on unchanged, and limiting it is
    // left to SetFillAmount.
    if (!(amount >= 0.f && amount <= 1.f))
      Log::Error("Image on '{}': fillAmount {} is out of range (0 to 1); it is clamped", i.GetGameObject().Name(),
                 amount);
    i.SetFillAmount(amount);
  });
  c.Field("fillClockwise", &Image::fillClockwise);
  c.Field("preserveAspect", &Image::preserveAspect);
}

void Describe(ClassBuilder<Rect>& c) {
  c.Name("Platform.Rect", "Platform").WrittenAsArray();  // [x, y, width, height]
  // Array entries carry no names, so these calls follow the order noted above; keep them in step
  // with it.
  c.Field("x", &Rect::x);
  c.Field("y", &Rect::y);
  c.Field("width", &Rect::width);
  c.Field("height", &Rect::height);
}

void Describe(ClassBuilder<RawImage>& c) {
  c.Name("Platform.RawImage", "Platform").Base<Graphic>();
  c.Field("uvRect", &RawImage::uvRect);
}

void Describe(ClassBuilder<Text>& c) {
  c.Name("Platform.Text", "Platform").Base<Graphic>();
  c.Field("text", &Text::text);
  c.Property(
      "fontSize", [](const Text& t) { return t.fontSize; },
      [](Text& t, int size) {
        // Sizes 1 and 1000 are accepted, 0 and 1001 are not. The message reads t.fontSize before
        // any change, so it shows the size that stays.
        if (size < 1 || size > kMaxFontSize) {
          Log::Error("Text on '{}': fontSize {} is out of range (1 to {}); {} is kept", t.GetGameObject().Name(), size,
                     kMaxFontSize, t.fontSize);
          return;
        }
        t.fontSize = size;
      });
  c.Field("alignment", &Text::alignment);
  c.Field("richText", &Text::richText);
}

void Describe(ClassBuilder<Selectable>& c) {
  c.Name("Platform.Selectable", "Platform");
  c.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  c.Field("targetGraphic", &Selectable::targetGraphic);
}

void Describe(ClassBuilder<Button>& c) { c.Name("Platform.Button", "Platform").Base<Selectable>(); }

void Describe(ClassBuilder<Toggle>& c) {
  c.Name("Platform.Toggle", "Platform").Base<Selectable>();
  // Writes go through SetIsOnWithoutNotify, so that filling in a toggle from a file is kept apart
  // from a change made by the user.
  c.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
  c.Field("graphic", &Toggle::graphic);
  // The property's type is Ref<ToggleGroup> in both directions: the getter wraps the group and the
  // setter unwraps it. SetGroup is used rather than a plain field write, so the toggle handles the
  // change of group itself.
  c.Property(
      "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.Group()); },
      [](Toggle& t, Ref<ToggleGroup> group) { t.SetGroup(group.Get()); });
}

void Describe(ClassBuilder<ToggleGroup>& c) {
  c.Name("Platform.ToggleGroup", "Platform");
  c.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Describe(ClassBuilder<CanvasGroup>& c) {
  c.Name("Platform.CanvasGroup", "Platform");
  c.Property(
      "alpha", [](const CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float alpha) {
        if (!(alpha >= 0.f && alpha <= 1.f)) {
          // NaN has to be handled first, since std::clamp would return it unchanged. It becomes 1,
          // while 1.5 becomes 1 and -0.2 becomes 0.
          const float used = std::isnan(alpha) ? 1.f : std::clamp(alpha, 0.f, 1.f);
          Log::Error("CanvasGroup on '{}': alpha {} is out of range (0 to 1); {} is used", g.GetGameObject().Name(),
                     alpha, used);
          alpha = used;
        }
        g.alpha = alpha;
      });
  c.Field("interactable", &CanvasGroup::interactable);
  c.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  c.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Describe(ClassBuilder<HorizontalPager>& c) {
  c.Name("Platform.HorizontalPager", "Platform");
  c.Field("content", &HorizontalPager::content);
  c.Field("dragEnabled", &HorizontalPager::dragEnabled);
  c.Property(
      "settleSeconds", [](const HorizontalPager& p) { return p.settleSeconds; },
      [](HorizontalPager& p, float seconds) {
        // Both ends are allowed, so 0 is valid. NaN fails the negated test and is refused like
        // 10.5, and the earlier duration is kept rather than a clamped one as for alpha.
        if (!(seconds >= 0.f && seconds <= 10.f)) {
          Log::Error("HorizontalPager on '{}': settleSeconds {} is out of range (0 to 10); {} is kept",
                     p.GetGameObject().Name(), seconds, p.settleSeconds);
          return;
        }
        p.settleSeconds = seconds;
      });
}

// Graphic and Selectable are described above but not registered here, as they serve as bases; Rect
// and the two enums are value types. A new component needs a Describe overload as well as a line
// in this list.
void RegisterCanvasComponents() {
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<RawImage>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<ToggleGroup>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<HorizontalPager>();
}

}  // namespace platform
