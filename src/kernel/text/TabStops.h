#pragma once

// Tab stops of tabular text: the columns of tab-separated lines get left
// tab stops just wide enough for their widest cell, or the text goes back
// to the default stops.

class AttributedString;

// The most columns fitted.
inline constexpr int kMaximumTabColumns = 100;

// Left tab stops at the running sum of each tab-separated column's widest
// cell + 1 point (at most kMaximumTabColumns columns; the text after a
// line's last tab is not measured), replacing the default stops before
// them; the whole text gets the paragraph style of its first character
// (or the default style) with those stops. Nothing for a null text.
void adjustTabstopsForString(AttributedString* text);

// The whole text gets the paragraph style of its first character (or the
// default style) with the default style's tab stops. Nothing for a null
// text.
void defaultTabstopsForString(AttributedString* text);
