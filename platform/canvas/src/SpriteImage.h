// SPDX-License-Identifier: MIT
// The images sprites are made of: PNG files, and small generated images described in JSON
// (".sprite.json"):
//
//   {"size": [64, 64], "shape": "roundedRect", "cornerRadius": 12, "color": [1, 0.8, 0.1, 1],
//    "background": [0, 0, 0, 0], "border": 3, "borderColor": [0, 0, 0, 1]}
//
// Shapes: "rect", "roundedRect" ("cornerRadius" px), "circle", "ring" ("thickness" px),
// "triangle" (pointing up), "diamond", "star" (five points), "check", "cross"; each fills the
// image's square middle (rect and roundedRect the whole image). Pixels inside the shape take
// "color", those within "border" px of its edge "borderColor", the rest "background"
// (transparent by default); no anti-aliasing. A value that does not fit is logged and its
// default used; a document that is not a JSON object is refused.
//
// Nine-slice borders: a generated image takes "sliceBorder": [left, bottom, right, top] in pixels
// ("border" there is the outline's width); a PNG image takes one from a settings file beside
// it, named after the image with ".json" added ("Ui/Button.png.json"): {"border": [l, b, r, t]}.
// A border that is not four non-negative numbers fitting the image is logged and none is used.
#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Texture2D.h"

namespace platform::sprite_image {

/// Largest side of an image, in pixels, either kind.
inline constexpr int kMaxSide = 4096;

/// Throws std::runtime_error for bytes that are not a PNG image (or one too large).
std::shared_ptr<Texture2D> DecodePng(std::string_view bytes);
/// Throws std::runtime_error for a document that is not a JSON object.
/// `name` names the document in log lines.
std::shared_ptr<Texture2D> Generate(std::string_view json, std::string_view name);

/// The nine-slice border under `key` of a JSON document (a generated image's description or a
/// PNG's settings file) for an image of `imageSize` pixels: (left, bottom, right, top), zero
/// when the key is absent or its value unusable (logged naming `name`).
glm::vec4 SliceBorder(std::string_view json, const char* key, glm::ivec2 imageSize, std::string_view name);

}  // namespace platform::sprite_image
