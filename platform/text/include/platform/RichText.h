// SPDX-License-Identifier: MIT
// The rich-text tags of labels: <color=#RRGGBB[AA]>…</color>, <color=name>…</color>,
// <size=N>…</size>, <b>…</b> and <i>…</i>. One reader serves both the text a label shows
// (StripTags) and its layout (TextLayout), so the two never disagree about what is a tag.
//
// A '<' that does not start one of these tags is plain text, as is an opening tag with an
// empty value or one whose value holds a '<' ("<size=>", "<color=<b>"). A tag whose value is
// not usable (an unknown colour name, a size that is not a positive number) is still a tag: it
// is left out of the text and changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"

namespace platform::rich_text {

enum class TagKind { Bold, BoldEnd, Italic, ItalicEnd, Color, ColorEnd, Size, SizeEnd };

struct Tag {
  TagKind kind = TagKind::Bold;
  /// Characters from the '<' to the '>', both included.
  std::size_t length = 0;
  /// The text after '=' of a <color=…> or <size=…> tag.
  std::string_view value;
};

/// The tag that starts at `at` (a '<') in `s`, or nullopt when none starts there.
std::optional<Tag> TagAt(std::string_view s, std::size_t at);

/// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" (hex digits of either case) or a colour name:
/// aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey or gray, lightblue, lime,
/// magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.
std::optional<Color> ParseColor(std::string_view value);

/// A <size=N> value: a positive, finite number up to 1000 (pixels, or the label's units).
std::optional<float> ParseSize(std::string_view value);

/// `s` without its tags.
std::string StripTags(std::string_view s);

}  // namespace platform::rich_text
