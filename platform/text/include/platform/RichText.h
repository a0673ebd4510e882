// SPDX-License-Identifier: MIT
// The rich-text tags of labels: <color=#RRGGBB[AA]>…</color>, <color=name>…</color>,
// <size=N>…</size>, <b>…</b>, <i>…</i> and <link="id">…</link>. One reader serves both the text a
// label shows (StripTags) and its layout (TextLayout), so the two never disagree about what is a
// tag.
//
// A link marks its text with an id (a URL, say) that a hit test of the laid-out text gives back
// (TextLayout's FindLinkAt); it changes nothing of the look. Its value is the id in double
// quotes, which may then hold a '>' ("<link=\"https://a.b/?x>y\">"), or the id bare up to the
// first '>'; one that opens a quote it does not close (just before a '>') is not a tag.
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

enum class TagKind { Bold, BoldEnd, Italic, ItalicEnd, Color, ColorEnd, Size, SizeEnd, Link, LinkEnd };

struct Tag {
  TagKind kind = TagKind::Bold;
  /// Characters from the '<' to the '>', both included.
  std::size_t length = 0;
  /// The text after '=' of a <color=…>, <size=…> or <link=…> tag (a link's quotes included).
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

/// The id of a <link=…> value: the text between its double quotes, or the value itself when it
/// is not quoted.
std::string_view LinkId(std::string_view value);

/// `s` without its tags.
std::string StripTags(std::string_view s);

}  // namespace platform::rich_text
