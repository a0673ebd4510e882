// SPDX-License-Identifier: MIT
#include "SpriteImage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform::sprite_image {

// ---- PNG -----------------------------------------------------------------------------------

std::shared_ptr<Texture2D> DecodePng(std::string_view bytes) {
  // The decoder takes its length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::runtime_error("the file is too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads the header only, so that an image with too long a side is refused before memory for its
  // pixels is taken.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) throw std::runtime_error("it is not a PNG image");
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    throw std::runtime_error("the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                             std::to_string(kMaxSide) + " a side are read");
  // The final 4 asks for RGBA whatever the file holds, which is why the copy below steps 4 bytes a
  // pixel. `channels` still reports the file's own count and is not used.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) throw std::runtime_error(std::string("the image cannot be decoded: ") + stbi_failure_reason());
  auto texture = std::make_shared<Texture2D>(w, h);
  std::vector<Color32> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The file's rows run top down; a texture's bottom up.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // In an image 4 pixels high, texture row 0 reads file row 3 and row 3 reads file row 0.
      const stbi_uc* p = pixels + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + x) * 4;
      rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x] = Color32(p[0], p[1], p[2], p[3]);
    }
  stbi_image_free(pixels);
  texture->SetPixels32(std::move(rows));
  texture->Apply();
  return texture;
}

// ---- Generated images ------------------------------------------------------------------------

namespace {

using Json = nlohmann::json;

// Projects p onto the line and clamps t to the segment, so past an end the distance is to that end
// point. With a (0, 0), b (10, 0) and p (13, 4), t is 1.3, clamped to 1, and the result is 5. A
// segment of no length keeps t at 0, which avoids dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon: negative inside (even-odd rule).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
  float d = std::numeric_limits<float>::max();
  bool inside = false;
  // j trails i by one and starts at the last point, so the edge closing the polygon is covered
  // too.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    const glm::vec2 a = poly[j], b = poly[i];
    // Counts edges crossed by a ray from p towards greater x. The first test requires the ends to
    // lie on different sides of p.y, so b.y - a.y is never zero in the division, and a corner
    // level with p is not counted twice where the outline passes through it.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside ? -d : d;
}

// Signed distance to a stroke of half width `half` along the polyline.
float StrokeDistance(glm::vec2 p, const std::vector<std::vector<glm::vec2>>& lines, float half) {
  float d = std::numeric_limits<float>::max();
  for (const auto& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i) d = std::min(d, SegmentDistance(p, line[i - 1], line[i]));
  // Taking the half width off the distance to the nearest segment gives rounded ends and joints.
  // With no lines the result stays hugely positive, so every point is outside.
  return d - half;
}

// Reads settings leniently: an absent key gives its default silently, an unusable value gives it
// with a log line, and nothing here refuses the document. It keeps a reference to the document and
// a view of the name, so both must outlive it.
class Reader {
 public:
  Reader(const Json& doc, std::string_view name) : doc_(doc), name_(name) {}

  float Number(const char* key, float fallback, float lo, float hi) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return fallback;
    // The type test must come first, since get<double>() throws on a string or an array. A value
    // out of range is replaced, not clamped: a "cornerRadius" of 5000 on a 64 x 64 image becomes
    // the default 16.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
      Log::Error("Sprite '{}': \"{}\" is {}, not a number from {} to {}; {} is used", name_, key, it->dump(), lo, hi,
                 fallback);
      return fallback;
    }
    return it->get<float>();
  }

  Color ColorOf(const char* key, Color fallback) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return fallback;
    // Once one component fails, the loop stops and the whole colour falls back.
    bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      const Json& v = (*it)[i];
      ok = v.is_number() && std::isfinite(v.get<double>());
      // Unlike Number, components out of range are clamped without a log line: [2, 0, 0] reads as
      // (1, 0, 0) with the alpha of 1 set above.
      if (ok) c[i] = std::clamp(v.get<float>(), 0.f, 1.f);
    }
    if (!ok) {
      Log::Error("Sprite '{}': \"{}\" is {}, not a colour [r, g, b] or [r, g, b, a]; the default is used", name_, key,
                 it->dump());
      return fallback;
    }
    return Color(c[0], c[1], c[2], c[3]);
  }

  glm::ivec2 Size() const {
    const glm::ivec2 fallback(64, 64);
    auto it = doc_.find("size");
    if (it == doc_.end()) return fallback;
    // Only JSON integers pass, so 64.0 is refused. They are read as long long so that the limit is
    // checked before narrowing to int. One bad side drops both: [128, 5000] gives 64 x 64.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
      const auto w = (*it)[0].get<long long>(), h = (*it)[1].get<long long>();
      if (w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide) return {static_cast<int>(w), static_cast<int>(h)};
    }
    Log::Error("Sprite '{}': \"size\" is {}, not [width, height] of 1 to {} pixels; 64 x 64 is used", name_, it->dump(),
               kMaxSide);
    return fallback;
  }

  std::string Shape() const {
    auto it = doc_.find("shape");
    if (it == doc_.end()) return "rect";
    // Generate compares against these exact spellings. A name added here without a branch there
    // would end up as a stroke with no lines, an image of background only.
    static const char* const kShapes[] = {"rect",    "roundedRect", "circle", "ring", "triangle",
                                          "diamond", "star",        "check",  "cross"};
    if (it->is_string())
      for (const char* s : kShapes)
        if (it->get_ref<const std::string&>() == s) return s;
    Log::Error("Sprite '{}': \"shape\" {} is not a known shape; \"rect\" is used", name_, it->dump());
    return "rect";
  }

  void WarnUnknownKeys() const {
    // "sliceBorder" is listed although Generate does not read it, because SliceBorder takes it
    // from the same document. A new key must be added here or it will be warned about.
    static const char* const kKeys[] = {"size",        "shape",        "color",     "background", "border",
                                        "borderColor", "cornerRadius", "thickness", "sliceBorder"};
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
        Log::Warning("Sprite '{}': the key \"{}\" is not used", name_, it.key());
  }

 private:
  const Json& doc_;
  std::string_view name_;
};

}  // namespace

std::shared_ptr<Texture2D> Generate(std::string_view json, std::string_view name) {
  // With exceptions off, a syntax error gives a discarded value, so bad JSON and JSON that is not
  // an object end in the same message.
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the image description is not a JSON object");
  const Reader read(doc, name);
  read.WarnUnknownKeys();
  const glm::ivec2 size = read.Size();
  const std::string shape = read.Shape();
  const Color color = read.ColorOf("color", Color::White());
  const Color background = read.ColorOf("background", Color::Clear());
  const Color borderColor = read.ColorOf("borderColor", Color::Black());
  // The defaults scale with the shorter side: a 64 x 32 image has a radius of 16, a corner radius
  // of 8 and a thickness of 4.8.
  const auto side = static_cast<float>(std::min(size.x, size.y));
  const float border = read.Number("border", 0.f, 0.f, static_cast<float>(kMaxSide));
  const float radius = side * 0.5f;
  // Capped at half the shorter side, since a larger corner radius would make the inner box in the
  // roundedRect formula negative.
  const float cornerRadius =
      std::min(read.Number("cornerRadius", side * 0.25f, 0.f, static_cast<float>(kMaxSide)), radius);
  const float thickness = std::min(read.Number("thickness", side * 0.15f, 0.f, static_cast<float>(kMaxSide)), radius);

  // Shapes are laid out around the image's centre with y up, matching the texture's bottom-up
  // rows.
  const glm::vec2 half(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f);
  std::vector<glm::vec2> polygon;
  std::vector<std::vector<glm::vec2>> strokes;
  const float r = radius;
  if (shape == "diamond") {
    polygon = {{0.f, r}, {r, 0.f}, {0.f, -r}, {-r, 0.f}};
  } else if (shape == "triangle") {
    polygon = {{0.f, r}, {r, -r}, {-r, -r}};
  } else if (shape == "star") {
    // Ten corners a tenth of a turn apart, starting straight up at pi / 2. Even ones lie on the
    // full radius and odd ones at 0.382 of it, which makes the five points.
    for (int i = 0; i < 10; ++i) {
      const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.f);
      const float rr = (i % 2 == 0) ? r : r * 0.382f;
      polygon.emplace_back(std::cos(a) * rr, std::sin(a) * rr);
    }
  } else if (shape == "check") {
    strokes = {{{-0.6f * r, 0.f}, {-0.15f * r, -0.45f * r}, {0.65f * r, 0.5f * r}}};
  } else if (shape == "cross") {
    strokes = {{{-0.6f * r, -0.6f * r}, {0.6f * r, 0.6f * r}}, {{-0.6f * r, 0.6f * r}, {0.6f * r, -0.6f * r}}};
  }
  // Each branch returns a signed distance in pixels, negative inside the shape; the colouring
  // below relies on that sign and scale. Check and cross have no polygon and fall through to the
  // strokes.
  auto distance = [&](glm::vec2 p) -> float {
    if (shape == "rect") {
      // q tells how far p lies beyond the sides on each axis. In a 64 x 64 image, (35, 36) gives q
      // (3, 4) and distance 5; (30, 0) gives q (-2, -32) and distance -2, the nearest side.
      const glm::vec2 q = glm::abs(p) - half;
      return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f);
    }
    if (shape == "roundedRect") {
      // Measures to a box shrunk by the corner radius, then takes the radius off again, which
      // rounds the corners. At 64 x 64 with radius 12, the corner pixel (31.5, 31.5) gets about
      // 16.3 - 12 = 4.3 and is outside.
      const glm::vec2 q = glm::abs(p) - (half - cornerRadius);
      return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
    }
    if (shape == "circle") return glm::length(p) - r;
    // The band is centred half a thickness inside the radius: radius 32 and thickness 8 fill from
    // 24 to 32.
    if (shape == "ring") return std::fabs(glm::length(p) - (r - thickness * 0.5f)) - thickness * 0.5f;
    if (!polygon.empty()) return PolygonDistance(p, polygon);
    return StrokeDistance(p, strokes, thickness * 0.5f);
  };

  std::vector<Color32> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
  const Color32 fill = Color32::FromColor(color), edge = Color32::FromColor(borderColor),
                back = Color32::FromColor(background);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      // Samples the pixel's centre, hence the 0.5: across 64 pixels, x runs from -31.5 to 31.5,
      // the same on both sides.
      const glm::vec2 p(static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y);
      const float d = distance(p);
      Color32& out = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + x];
      // The outline is cut from the inside of the shape and does not widen it. With a border of 3,
      // a distance of -2.5 takes the border colour, -3 the fill, and 0 still counts as inside.
      out = d > 0.f ? back : (border > 0.f && d > -border ? edge : fill);
    }
  auto texture = std::make_shared<Texture2D>(size.x, size.y);
  texture->SetPixels32(std::move(pixels));
  texture->Apply();
  return texture;
}

glm::vec4 SliceBorder(std::string_view json, const char* key, glm::ivec2 imageSize, std::string_view name) {
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Logged rather than thrown as in Generate, so that bad settings cost a PNG only its border
    // and not the whole image.
    Log::Error("Sprite '{}': the settings are not a JSON object; the image has no border", name);
    return glm::vec4(0.f);
  }
  auto it = doc.find(key);
  if (it == doc.end()) return glm::vec4(0.f);
  glm::vec4 border(0.f);
  bool ok = it->is_array() && it->size() == 4;
  for (std::size_t i = 0; ok && i < 4; ++i) {
    const Json& v = (*it)[i];
    ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0 && v.get<double>() <= kMaxSide;
    if (ok) border[static_cast<int>(i)] = v.get<float>();
  }
  // Opposite borders are checked as pairs so they cannot overlap: on a 64 pixel width, 32 and 32
  // pass and leave no middle, while 40 and 30 are refused.
  ok = ok && border.x + border.z <= static_cast<float>(imageSize.x) &&
       border.y + border.w <= static_cast<float>(imageSize.y);
  if (!ok) {
    Log::Error(
        "Sprite '{}': \"{}\" is {}, not [left, bottom, right, top] pixels that fit the {} x {} image; the image "
        "has no border",
        name, key, it->dump(), imageSize.x, imageSize.y);
    return glm::vec4(0.f);
  }
  return border;
}

}  // namespace platform::sprite_image
