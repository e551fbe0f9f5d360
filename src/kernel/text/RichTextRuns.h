#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/ParagraphStyle.h"

#include <vector>

class TextStorage;

// What the rich texts of simple components and of flowing frames share:
// paragraph ranges, the conversion of alignments, and the styling of
// merged records field by field.
namespace RichTextRuns {

using Range = AttributedString::Range;

// Every paragraph (terminator included) meeting the range, a zero-length
// range counting as length 1; the last paragraph when none meets it, (0, 0)
// for an empty text. Never empty.
std::vector<Range> paragraphRanges(const QString& text, Range range);

// The kernel's horizontal alignment bits as a paragraph alignment (natural
// and anything unknown become left).
ParagraphStyle::Alignment getNSTextAlignment(textAlignment alignment);
textAlignment getTextAlignment(ParagraphStyle::Alignment alignment);

// The paragraph spacing of a type (0 line spacing, 1 before, 2 after the
// paragraph) set over each paragraph, in a copy of the style at its start
// (the default style where none).
void setParagraphSpacing(TextStorage& storage, const std::vector<Range>& paragraphs, int type, float value);
// The spacing of that type in the paragraph style at the index; 0 where
// there is none or the index lies beyond the text.
float paragraphSpacing(const TextStorage& storage, qsizetype index, int type);

// Gives each run of the target the style of the same data field in the
// source ("FTTextTag" formatted "%d"; untagged runs and fields the source
// lacks take the source's untagged style, or a tag style without its tag
// when the source has no untagged run). The target's paragraph styles are
// removed first. With skipListMarkers, runs carrying "FTTextList" lend no
// style.
void copyFieldStyles(const AttributedString& source, AttributedString* target, bool skipListMarkers);

} // namespace RichTextRuns
