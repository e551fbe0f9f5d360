/*
 * Breaks a storage's attributed text into lines over a chain of containers, then measures, draws
 * and outlines them. Queries on the lines call ensureLayout first, which lays the whole text again
 * if something changed. layoutText cuts paragraphs, layoutParagraph runs Qt text layouts over
 * each, fitLine places a line in the current container and recordLine keeps it. mFragments and
 * mLines share their index: geometry in one, the Qt line behind it in the other. Glyph indexes are
 * character indexes into the whole text, whereas Qt's count from the start of a layout, so
 * layoutStart converts between them.
 */
#include "kernel/text/LayoutManager.h"

#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCHyphenator.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A line keeps the glyphs of this many pieces at most; pieces asked for
// beyond them are made at every asking.
constexpr size_t kMaxLaidPiecesPerLine = 256;

// The resolution Qt turns point sizes into pixels with, measured once: a
// 720-point font is ten times the resolution in pixels.
double fontResolution()
{
    // 720 points are ten inches: at 96 pixels per inch the probe is 960 pixels high and the answer
    // is 96. The value is kept for the life of the process, and 72 is used when Qt reports no
    // pixel size.
    static const double resolution = [] {
        QFont probe;
        probe.setPointSizeF(720.0);
        const int pixels = QFontInfo(probe).pixelSize();
        return pixels > 0 ? pixels / 10.0 : 72.0;
    }();
    return resolution;
}

// "\r\n" is joined into one terminator by layoutText. U+2028 is missing here because it breaks a
// line without ending the paragraph.
bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

// AlignAbsolute keeps left and right as they are in right-to-left text, where Qt would otherwise
// swap them.
Qt::Alignment qtAlignment(ParagraphStyle::Alignment alignment)
{
    switch (alignment) {
    case ParagraphStyle::RightAlignment:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case ParagraphStyle::CenterAlignment:
        return Qt::AlignHCenter;
    case ParagraphStyle::JustifiedAlignment:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

// A decimal tab needs a delimiter as well, which makeLayout sets to a full stop.
QTextOption::TabType qtTabType(ParagraphStyle::TextTab::Type type)
{
    switch (type) {
    case ParagraphStyle::TextTab::RightTab:
        return QTextOption::RightTab;
    case ParagraphStyle::TextTab::CenterTab:
        return QTextOption::CenterTab;
    case ParagraphStyle::TextTab::DecimalTab:
        return QTextOption::DelimiterTab;
    default:
        return QTextOption::LeftTab;
    }
}

// Ranges are half open: {0, 5} and {5, 3} only touch and do not intersect. An empty range
// intersects nothing.
bool intersects(AttributedString::Range a, AttributedString::Range b)
{
    return std::max(a.location, b.location) < std::min(a.end(), b.end());
}

} // namespace

LayoutManager::LayoutManager() = default;

LayoutManager::~LayoutManager() = default;

// A null storage is allowed; layoutText then leaves no lines.
void LayoutManager::setTextStorage(const TextStorage* storage)
{
    mStorage = storage;
    invalidateLayout();
}

const TextStorage* LayoutManager::textStorage() const
{
    return mStorage;
}

void LayoutManager::addTextContainer(TextContainer* container)
{
    insertTextContainer(container, int(mContainers.size()));
}

// The order of the containers is the order in which text fills them, so an insertion makes the
// lines stale. An index out of range is moved to the nearer end, and null is ignored.
void LayoutManager::insertTextContainer(TextContainer* container, int index)
{
    if (!container)
        return;
    index = std::clamp(index, 0, int(mContainers.size()));
    mContainers.insert(mContainers.begin() + index, container);
    invalidateLayout();
}

void LayoutManager::removeTextContainerAtIndex(int index)
{
    if (index < 0 || index >= int(mContainers.size()))
        return;
    mContainers.erase(mContainers.begin() + index);
    invalidateLayout();
}

const std::vector<TextContainer*>& LayoutManager::textContainers() const
{
    return mContainers;
}

// -1 matches no fragment's container, so queries for a container outside the chain find no lines.
int LayoutManager::indexOfTextContainer(const TextContainer* container) const
{
    const auto it = std::find(mContainers.begin(), mContainers.end(), container);
    return it == mContainers.end() ? -1 : int(it - mContainers.begin());
}

// Only marks the lines as stale. The work waits for the next query, so several changes in a row
// cost one layout.
void LayoutManager::invalidateLayout()
{
    mValid = false;
}

// Lays out first, so the number belongs to the current lines. Two equal answers mean that no new
// layout was made in between.
quint64 LayoutManager::layoutCount() const
{
    ensureLayout();
    return mLayoutCount;
}

float LayoutManager::hyphenationFactor() const
{
    return mHyphenationFactor;
}

// NaN differs even from itself, so keeping it would make each later call throw the layout away; it
// is stored as 0.
void LayoutManager::setHyphenationFactor(float factor)
{
    if (!std::isfinite(factor))
        factor = 0.0f;
    if (factor == mHyphenationFactor)
        return;
    mHyphenationFactor = factor;
    invalidateLayout();
}

QString LayoutManager::hyphenationLanguage() const
{
    return mHyphenationLanguage;
}

void LayoutManager::setHyphenationLanguage(const QString& language)
{
    if (language == mHyphenationLanguage)
        return;
    mHyphenationLanguage = language;
    invalidateLayout();
}

// Lays the line so that it ends exactly at cut, an index into the layout, and tells whether it did
// and fits the width. After a false answer the line is left as the last attempt laid it, so the
// caller has to lay it again.
bool LayoutManager::layLineUpTo(QTextLine& line, int cut, double width)
{
    // Qt counts glyphs, not characters: a ligature before the cut lets the
    // line run past it, and the count is corrected by what it overshot
    // (by at least one column a time, a few ligatures in a word at most).
    const int start = line.textStart();
    int columns = cut - start;
    for (int attempt = 0; attempt < 8 && columns > 0; ++attempt) {
        line.setNumColumns(columns, width);
        const int end = line.textStart() + line.textLength();
        if (end == cut)
            return line.naturalTextWidth() <= width + 1e-6;
        // With a start of 10 and a cut of 16, 6 columns are asked for; if a ligature carries the
        // line to 17, the next attempt asks for 5.
        columns += cut - end;
    }
    return false;
}

// Tries to end a line inside a word and answers whether a hyphen belongs after it. The line must
// already be laid at this width, since its length shows where the break fell. If no point fits,
// the line is laid again the plain way.
bool LayoutManager::hyphenateLine(QTextLayout& layout, QTextLine& line, qsizetype layoutStart, double width) const
{
    // The word is sought in the whole text: a line may start inside it, and
    // its points are those of the whole word.
    const QString& text = mStorage->string();
    const qsizetype start = layoutStart + line.textStart();
    const qsizetype end = start + line.textLength();
    // The last line of the layout has nothing to pull up. After a break at a space, end is the
    // first letter of the next word, so that word is tried.
    if (end >= layoutStart + layout.text().size() || !text[end].isLetter())
        return false;
    // The word the line broke inside of, or right before.
    qsizetype wordStart = end;
    // The scan may go back past the start of this line, into the part of the word that an earlier
    // line holds.
    while (wordStart > 0 && text[wordStart - 1].isLetter())
        --wordStart;
    qsizetype wordEnd = end;
    while (wordEnd < text.size() && text[wordEnd].isLetter())
        ++wordEnd;
    const bool brokeInside = wordStart < end;
    const std::vector<int> points
        = CCHyphenator::forLanguage(mHyphenationLanguage).hyphenationPoints(text.mid(wordStart, wordEnd - wordStart));
    if (points.empty())
        return false;
    const AttributedString& string = mStorage->attributedString();
    // Qt ends a line inside a word only when it may break anywhere: the line
    // is laid so up to a point, and kept only when it ends exactly there
    // with room left for the hyphen, which its alignment leaves out.
    const QTextOption wordOption = layout.textOption();
    QTextOption cutOption = wordOption;
    cutOption.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(cutOption);
    bool hyphenated = false;
    // Going from the last point to the first keeps as much of the word on the line as fits. With
    // the word at 40, points 2 and 5 and a line broken right before the word, 45 is tried and then
    // 42. If the line broke inside the word at 43, 45 is passed over.
    for (auto it = points.rbegin(); it != points.rend() && !hyphenated; ++it) {
        const qsizetype cut = wordStart + *it;
        // This point and those before it lie on an earlier line or would leave this one empty.
        if (cut <= start)
            break;
        if (brokeInside && cut > end)
            continue; // Qt found no room up to there
        // The hyphen takes the font of the letter before it, the same one that recordLine measures
        // and pieceGlyphRuns draws with.
        const double hyphen = QFontMetricsF(layoutFont(string.attributesAt(cut - 1))).horizontalAdvance(u'-');
        hyphenated = hyphen < width && layLineUpTo(line, int(cut - layoutStart), width - hyphen);
    }
    // The word option has to be back before the line is laid again, or the line would break at any
    // character; later lines of this layout use it too.
    layout.setTextOption(wordOption);
    if (!hyphenated)
        line.setLineWidth(width);
    return hyphenated;
}

// Gives the font in layout units, one unit to a point. At 96 pixels per inch a 12-point font is
// set to 12 * 72 / 96 = 9 points, which Qt makes 12 pixels. A missing font, or one whose point
// size is not positive, as with a font sized in pixels, gets 12.
QFont LayoutManager::layoutFont(const AttributeSet& attributes)
{
    QFont font = attributes.font ? *attributes.font : QGuiApplication::font();
    double size = font.pointSizeF();
    if (!attributes.font || !(size > 0))
        size = 12.0;
    // Points become pixels: one point is one unit of the layout.
    font.setPointSizeF(size * 72.0 / fontResolution());
    // Hinting would round advances to the pixel grid, and the widths would no longer hold at other
    // scales.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

double LayoutManager::defaultLineHeight(const QFont& font)
{
    AttributeSet attributes;
    attributes.font = font;
    return defaultLineHeight(attributes);
}

double LayoutManager::defaultLineHeight(const AttributeSet& attributes)
{
    // Measured as a laid line is, so that an empty text and a line of text
    // in the same font are equally high.
    static QHash<QString, double> heights;
    const QFont font = layoutFont(attributes);
    // The key is taken from the converted font, the one that is really measured.
    const QString key = font.key();
    if (const auto it = heights.constFind(key); it != heights.constEnd())
        return *it;
    QTextLayout layout(QStringLiteral("M"), font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Leading and design metrics are set as for the laid lines; changing them in one place alone
    // would make empty and filled texts differ in height.
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    const double height = line.height();
    layout.endLayout();
    // Emptying the cache once it holds more than 256 fonts bounds its size; heights dropped here
    // are just measured again.
    if (heights.size() > 256)
        heights.clear();
    heights.insert(key, height);
    return height;
}

// Lays the text again unless the storage's revision and each container's identity and revision are
// those of the last pass. Edits and resizes are therefore noticed without a call to
// invalidateLayout, while the hyphenation settings have no revision and depend on that call. A new
// pass replaces mFragments, so pointers into it do not outlast a change.
void LayoutManager::ensureLayout() const
{
    bool valid = mValid && mStorage && mStorageRevision == mStorage->revision()
        && mContainerRevisions.size() == mContainers.size();
    for (size_t i = 0; valid && i < mContainers.size(); ++i)
        valid = mContainerRevisions[i].first == mContainers[i]
            && mContainerRevisions[i].second == mContainers[i]->revision();
    if (valid)
        return;
    layoutText();
    ++mLayoutCount;
    mValid = true;
    mStorageRevision = mStorage ? mStorage->revision() : 0;
    mContainerRevisions.clear();
    for (const TextContainer* container : mContainers)
        mContainerRevisions.emplace_back(container, container->revision());
}

// Cuts the text into paragraphs, each with its terminator, and lets the container index and y run
// on from one to the next. "ab\r\ncd" gives {0, 4} and {4, 2}. A terminator at the very end opens
// no further paragraph, so "ab\n" is one line.
void LayoutManager::layoutText() const
{
    mFragments.clear();
    mLines.clear();
    mFirstUnlaid = 0;
    if (!mStorage)
        return;
    const QString& text = mStorage->string();
    const qsizetype length = text.size();
    int container = 0;
    double y = 0.0;
    qsizetype start = 0;
    while (start < length && container < int(mContainers.size())) {
        qsizetype end = start;
        while (end < length && !isParagraphEnd(text[end]))
            ++end;
        if (end < length) {
            ++end;
            if (text[end - 1] == u'\r' && end < length && text[end] == u'\n')
                ++end;
        }
        // The containers ran out inside the paragraph; moveToNextContainer has already set
        // mFirstUnlaid, which must not be overwritten below.
        if (!layoutParagraph({start, end - start}, container, y))
            return;
        start = end;
    }
    // With containers the loop ends here only after the whole text is laid; without any it never
    // ran, and start is still 0.
    mFirstUnlaid = container < int(mContainers.size()) ? length : start;
}

// Builds a Qt layout for part of one paragraph, with its fonts, kerning, wrapping and tabs.
// Alignment, wrapping and tabs come from the paragraph's attributes, fonts and kerning from the
// runs.
std::shared_ptr<QTextLayout> LayoutManager::makeLayout(
    Range range, const AttributeSet& paragraphAttributes, double tabBase) const
{
    const AttributedString& string = mStorage->attributedString();
    auto layout = std::make_shared<QTextLayout>(
        string.string().mid(range.location, range.length), layoutFont(paragraphAttributes));
    // Keeps the shaped glyphs after endLayout, since drawing and measuring come back to these
    // lines later.
    layout->setCacheEnabled(true);
    QList<QTextLayout::FormatRange> formats;
    for (const AttributedString::Run& run : string.runs()) {
        // Runs count from the start of the whole text, formats from the start of the layout. For a
        // range {10, 8} a run {12, 20} is clipped to 12..18 and becomes a format at 2 with length
        // 6.
        const qsizetype from = std::max(run.range.location, range.location);
        const qsizetype to = std::min(run.range.end(), range.end());
        if (from >= to)
            continue;
        QTextCharFormat format;
        format.setFont(layoutFont(run.attributes), QTextCharFormat::FontPropertiesAll);
        if (run.attributes.kern && std::isfinite(*run.attributes.kern)) {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(*run.attributes.kern);
        }
        formats.append({int(from - range.location), int(to - from), format});
    }
    layout->setFormats(formats);

    const ParagraphStyle style = paragraphAttributes.paragraphStyle.value_or(ParagraphStyle());
    QTextOption option(qtAlignment(style.alignment));
    option.setWrapMode(style.lineBreakMode == ParagraphStyle::CharWrapping ? QTextOption::WrapAnywhere
            : style.lineBreakMode == ParagraphStyle::WordWrapping          ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                                           : QTextOption::NoWrap);
    // Tab stops are measured from the container's left edge; Qt measures
    // them from the start of the line, which lies at tabBase.
    QList<QTextOption::Tab> tabs;
    // A stop at 100 with a base of 15 is handed to Qt as 85. Stops at or before the base lie
    // behind the line's start and are left out.
    for (const ParagraphStyle::TextTab& tab : style.tabStops)
        if (tab.location - tabBase > 0)
            tabs.append(QTextOption::Tab(tab.location - tabBase, qtTabType(tab.type), QChar(u'.')));
    option.setUseDesignMetrics(true);
    option.setTabs(tabs);
    if (style.defaultTabInterval > 0)
        option.setTabStopDistance(style.defaultTabInterval);
    layout->setTextOption(option);
    return layout;
}

// The state of one paragraph's layout while its lines are laid.
struct LayoutManager::ParagraphFlow {
    // The container index and y are references to the caller's variables, so the next paragraph
    // goes on where this one ended. The attribute set is not copied either and has to outlive the
    // flow.
    ParagraphFlow(Range range, const AttributeSet& paragraphAttributes, int& containerIndex, double& top)
        : paragraph(range)
        , attributes(paragraphAttributes)
        , container(containerIndex)
        , y(top)
    {
    }

    Range paragraph;
    const AttributeSet& attributes; // of the paragraph's first character
    ParagraphStyle style;
    qsizetype contentEnd = 0; // the paragraph without its terminator
    double spacing = 0.0; // below every line
    double after = 0.0; // below the paragraph's last line
    int& container; // the container being filled
    double& y; // where the next line is proposed in it
    qsizetype lineStart = 0; // the first character of the current layout
    bool first = true; // the next line is the paragraph's first
    double tabBase = 0.0; // the x the current layout's tab stops count from
    double heightHint = 0.0; // a height the next line is asked at, at least
    int restarts = 0; // new tab bases since the last laid line
};

// A line fitted into its container.
struct LayoutManager::LineFit {
    QRectF granted; // empty when the container had no room
    double height = 0.0;
    bool hyphenated = false;
};

// Works out what holds for the whole paragraph before its first line. Spacings that are negative,
// NaN or infinite count as 0.
LayoutManager::ParagraphFlow LayoutManager::beginParagraph(Range paragraph, int& container, double& y) const
{
    const AttributedString& string = mStorage->attributedString();
    ParagraphFlow flow(paragraph, string.attributesAt(paragraph.location), container, y);
    flow.style = flow.attributes.paragraphStyle.value_or(ParagraphStyle());
    const ParagraphStyle& style = flow.style;
    flow.contentEnd = paragraph.end();
    // The terminator, two characters for "\r\n", is kept from Qt; recordLine gives it back to the
    // last line.
    while (flow.contentEnd > paragraph.location && isParagraphEnd(string.string()[flow.contentEnd - 1]))
        --flow.contentEnd;
    flow.spacing = std::isfinite(style.lineSpacing) ? std::max(0.0, style.lineSpacing) : 0.0;
    flow.after = std::isfinite(style.paragraphSpacing) ? std::max(0.0, style.paragraphSpacing) : 0.0;
    const double before
        = std::isfinite(style.paragraphSpacingBefore) ? std::max(0.0, style.paragraphSpacingBefore) : 0.0;
    // The first paragraph of the text gets no space above it. For a paragraph that moves whole to
    // the next container the space is lost, since y starts at 0 there.
    if (paragraph.location > 0)
        y += before;
    flow.lineStart = paragraph.location;
    // This is where the first line starts when no outline pushes it aside. If the guess holds,
    // fitLine needs no restart.
    flow.tabBase = mContainers[container]->lineFragmentPadding() + std::max(0.0, style.firstLineHeadIndent);
    return flow;
}

// Lays one paragraph, with a new Qt layout for each stretch of lines that share a container and a
// tab base. False means that the containers ran out.
bool LayoutManager::layoutParagraph(Range paragraph, int& container, double& y) const
{
    ParagraphFlow flow = beginParagraph(paragraph, container, y);
    // The layout is made again from the first line that moves on to another
    // container, whose width may differ, or that starts at another x.
    while (true) {
        // Lines already recorded are not laid again: the rest starts at the line that caused the
        // restart. An empty rest, from a blank paragraph, still gets one line from Qt.
        const Range rest {flow.lineStart, flow.contentEnd - flow.lineStart};
        std::shared_ptr<QTextLayout> layout = makeLayout(rest, flow.attributes, flow.tabBase);
        layout->beginLayout();
        const LayoutPass pass = layLines(flow, layout, rest.location);
        layout->endLayout();
        if (pass != LayoutPass::Restart)
            return pass == LayoutPass::Done;
    }
}

// Lays lines until Qt has no text left or one of them needs a new layout. Lines recorded before a
// restart stay valid, because mLines shares ownership of their layout.
LayoutManager::LayoutPass LayoutManager::layLines(
    ParagraphFlow& flow, const std::shared_ptr<QTextLayout>& layout, qsizetype layoutStart) const
{
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            return LayoutPass::Done;
        LineFit fit;
        switch (fitLine(flow, line, *layout, layoutStart, fit)) {
        case FitOutcome::NewTabBase:
            // Qt knows where the line begins as soon as it is created, so the text from there on
            // goes into the next layout.
            flow.lineStart = layoutStart + line.textStart();
            return LayoutPass::Restart;
        case FitOutcome::NoRoom:
            return moveToNextContainer(flow, layoutStart + line.textStart()) ? LayoutPass::Restart
                                                                             : LayoutPass::OutOfContainers;
        case FitOutcome::Fitted:
            recordLine(flow, line, fit, layout, layoutStart);
            break;
        }
    }
}

// Finds a place for one line in the current container and lays it there. Apart from Fitted it
// answers NoRoom, when the container has no place for the height, or NewTabBase, when the line
// starts at another x than the tab stops were made for; in both cases the line is dropped and laid
// again in a new layout.
LayoutManager::FitOutcome LayoutManager::fitLine(
    ParagraphFlow& flow, QTextLine& line, QTextLayout& layout, qsizetype layoutStart, LineFit& fit) const
{
    const AttributedString& string = mStorage->attributedString();
    const ParagraphStyle& style = flow.style;
    TextContainer* current = mContainers[flow.container];
    const double padding = current->lineFragmentPadding();
    const double indent = flow.first ? style.firstLineHeadIndent : style.headIndent;
    const double width = current->containerSize().width();
    // A positive tail indent counts from the left edge, a negative one from the right: in a width
    // of 300, -20 puts the tail at 280 and 0 leaves it at 300.
    double tail = width;
    if (style.tailIndent > 0)
        tail = style.tailIndent;
    else if (style.tailIndent < 0)
        tail = width + style.tailIndent;
    // The real height is known only once the line is laid, so the first asking uses the font at
    // the paragraph's start or the height of the line before.
    const double estimate = mFragments.empty() || flow.first ? defaultLineHeight(string.attributesAt(flow.lineStart))
                                                             : mFragments.back().usedRect.height();
    // A line taller than the height asked for is fitted again at its own
    // height: lower down, outlines may leave it another place.
    double ask = std::max(estimate, flow.heightHint);
    fit.height = ask;
    fit.hyphenated = false;
    // The height asked for only grows from one attempt to the next, and four attempts are the
    // limit; after them the last fit is kept.
    for (int attempt = 0; attempt < 4; ++attempt) {
        fit.granted = current->lineFragmentRect(QRectF(0, flow.y, width, ask));
        if (fit.granted.isEmpty())
            return FitOutcome::NoRoom;
        // A granted span of 0 to 200, a padding of 5, an indent of 20 and a tail of 180 give left
        // 25 and right 175, so 150 for the text.
        const double left = fit.granted.left() + padding + std::max(0.0, indent);
        const double right = std::min(fit.granted.right(), tail) - padding;
        // The limit of 16 ends the search where outlines keep moving the line; it is then laid
        // with the tab stops it has.
        if (std::abs(left - flow.tabBase) > 1e-9 && flow.restarts < 16) {
            // A line starting elsewhere needs its own tab positions.
            flow.tabBase = left;
            // The new layout starts asking at the height reached here. From the smaller estimate
            // it could be granted the old place again and swing between the two.
            flow.heightHint = ask;
            ++flow.restarts;
            return FitOutcome::NewTabBase;
        }
        line.setLeadingIncluded(true);
        line.setPosition(QPointF(left, fit.granted.top()));
        // Indents can leave no width at all; one unit still lets Qt put something on the line, so
        // the layout moves on.
        line.setLineWidth(std::max(1.0, right - left));
        // The factor works as a switch: from 0.05 up lines are hyphenated, and higher values
        // change nothing more.
        fit.hyphenated
            = mHyphenationFactor >= 0.05f && hyphenateLine(layout, line, layoutStart, std::max(1.0, right - left));
        fit.height = line.height();
        // Hyphenating can change which characters, and so which fonts, are on the line; the height
        // is therefore compared afterwards.
        if (fit.height <= ask + 1e-9)
            break;
        ask = fit.height;
    }
    return FitOutcome::Fitted;
}

// Goes on at the top of the next container with the text from the given index. The flag for the
// first line is not set again, so a paragraph continued there keeps its head indent.
bool LayoutManager::moveToNextContainer(ParagraphFlow& flow, qsizetype from) const
{
    ++flow.container;
    flow.y = 0.0;
    if (flow.container >= int(mContainers.size())) {
        // Text from here on has no container; callers see it through firstUnlaidCharacterIndex.
        mFirstUnlaid = from;
        return false;
    }
    flow.lineStart = from;
    // The height was learnt from the outlines of the container just left.
    flow.heightHint = 0.0;
    return true;
}

// Keeps a fitted line and moves y below it. Its fragment and its LaidLine must be added together,
// since lookups use one index for both lists.
void LayoutManager::recordLine(ParagraphFlow& flow, QTextLine& line, const LineFit& fit,
    const std::shared_ptr<QTextLayout>& layout, qsizetype layoutStart) const
{
    const AttributedString& string = mStorage->attributedString();
    const double padding = mContainers[flow.container]->lineFragmentPadding();
    line.setPosition(QPointF(line.position().x(), fit.granted.top()));
    const qsizetype charStart = layoutStart + line.textStart();
    qsizetype charEnd = charStart + line.textLength();
    // The last line takes the terminator Qt was not given, so the fragments cover the laid text
    // without gaps: "ab\n" is recorded as {0, 3}.
    const bool last = charEnd >= flow.contentEnd;
    if (last)
        charEnd = flow.paragraph.end();
    LineFragment fragment;
    fragment.container = flow.container;
    fragment.characters = {charStart, charEnd - charStart};
    // The natural rect already holds the shift from centring or right alignment, which the line's
    // position does not.
    const double textLeft = line.naturalTextRect().left();
    fragment.usedRect
        = QRectF(textLeft - padding, fit.granted.top(), line.naturalTextWidth() + 2 * padding, fit.height);
    fragment.rect = QRectF(fit.granted.left(), fit.granted.top(), fit.granted.width(),
        fit.height + flow.spacing + (last ? flow.after : 0));
    fragment.baseline = fit.granted.top() + line.ascent();
    fragment.hyphenated = fit.hyphenated;
    // Qt knows nothing of the hyphen, so its width is added to the natural width here.
    if (fit.hyphenated)
        fragment.usedRect.setWidth(fragment.usedRect.width()
            + QFontMetricsF(layoutFont(string.attributesAt(charEnd - 1))).horizontalAdvance(u'-'));
    mFragments.push_back(fragment);
    // Hint and restart count belong to one line; the next one starts its search afresh.
    flow.heightHint = 0.0;
    flow.restarts = 0;
    mLines.push_back({ .layout = layout, .lineIndex = line.lineNumber(), .layoutStart = layoutStart, .pieces = {} });
    flow.y = fragment.rect.bottom();
    flow.first = false;
}

const std::vector<LayoutManager::LineFragment>& LayoutManager::lineFragments() const
{
    ensureLayout();
    return mFragments;
}

LayoutManager::Range LayoutManager::glyphRangeForTextContainer(const TextContainer* container) const
{
    return characterRangeForTextContainer(container);
}

// Fragments are stored in text order and containers are filled in turn, so the first and last
// fragment found bound one unbroken range.
LayoutManager::Range LayoutManager::characterRangeForTextContainer(const TextContainer* container) const
{
    ensureLayout();
    const int index = indexOfTextContainer(container);
    qsizetype start = -1;
    qsizetype end = 0;
    for (const LineFragment& fragment : mFragments) {
        if (fragment.container != index)
            continue;
        if (start < 0)
            start = fragment.characters.location;
        end = fragment.characters.end();
    }
    if (start < 0) {
        // Nothing laid here: an empty range where this container's text
        // would begin.
        qsizetype at = 0;
        // The last fragment of an earlier container wins. With lines up to 30 in container 0 and
        // none in container 1, the answer for 1 is {30, 0}.
        for (const LineFragment& fragment : mFragments)
            if (fragment.container < index)
                at = fragment.characters.end();
        return {at, 0};
    }
    return {start, end - start};
}

qsizetype LayoutManager::firstUnlaidCharacterIndex() const
{
    ensureLayout();
    return mFirstUnlaid;
}

// The search finds the first line that starts after the index; the one before it is the candidate.
// With lines {0, 10} and {10, 8}, index 10 is on the second and 18 on neither. The pointer holds
// until the next layout.
const LayoutManager::LineFragment* LayoutManager::lineFragmentForGlyphAtIndex(qsizetype index) const
{
    ensureLayout();
    auto it = std::upper_bound(mFragments.begin(), mFragments.end(), index,
        [](qsizetype i, const LineFragment& f) { return i < f.characters.location; });
    if (it == mFragments.begin())
        return nullptr;
    --it;
    return index < it->characters.end() ? &*it : nullptr;
}

// Relative to the top left corner of the line's fragment, not of the container. An index on no
// laid line gives (0, 0).
QPointF LayoutManager::locationForGlyphAtIndex(qsizetype index) const
{
    const LineFragment* fragment = lineFragmentForGlyphAtIndex(index);
    if (!fragment)
        return QPointF();
    // The pointer's distance from the start of mFragments is the line's index in mLines.
    const LaidLine& laid = mLines[size_t(fragment - mFragments.data())];
    const QTextLine line = laid.layout->lineAt(laid.lineIndex);
    const double x = line.cursorToX(int(index - laid.layoutStart));
    return QPointF(x - fragment->rect.left(), fragment->baseline - fragment->rect.top());
}

// Calls visit for each laid line that the range touches, with the range clipped to that line. An
// empty range visits nothing. The references handed over point into the line lists, so visit must
// not change the text or the containers.
template <typename Visit> void LayoutManager::forEachRunPiece(Range range, Visit visit) const
{
    ensureLayout();
    for (size_t i = 0; i < mFragments.size(); ++i) {
        const LineFragment& fragment = mFragments[i];
        if (!intersects(fragment.characters, range))
            continue;
        const LaidLine& laid = mLines[i];
        const QTextLine line = laid.layout->lineAt(laid.lineIndex);
        const qsizetype from = std::max(fragment.characters.location, range.location);
        const qsizetype to = std::min(fragment.characters.end(), range.end());
        visit(fragment, laid, line, Range {from, to - from});
    }
}

// One box per touched line, as high as its text and without the spacing below. The container is
// tested in the visitor, because forEachRunPiece goes through the lines of all containers.
std::vector<QRectF> LayoutManager::rectsForGlyphRange(Range range, const TextContainer* container) const
{
    std::vector<QRectF> rects;
    const int index = indexOfTextContainer(container);
    forEachRunPiece(range, [&](const LineFragment& fragment, const LaidLine& laid, const QTextLine& line, Range piece) {
        if (fragment.container != index)
            return;
        const int lineEnd = line.textStart() + line.textLength();
        // A terminator lies past the end of Qt's line and is drawn back to it. For "ab\n" the
        // piece {2, 1} becomes 2 to 2, a box without width.
        const int from = std::min(int(piece.location - laid.layoutStart), lineEnd);
        const int to = std::min(int(piece.end() - laid.layoutStart), lineEnd);
        const double x1 = line.cursorToX(from);
        const double x2 = line.cursorToX(to);
        // In right-to-left text the later position lies further left, hence the minimum and the
        // absolute width.
        rects.emplace_back(std::min(x1, x2), fragment.rect.top(), std::abs(x2 - x1), fragment.usedRect.height());
    });
    return rects;
}

// A blank line's box has a height but no width, so it is not null and still adds to the bounds.
QRectF LayoutManager::boundingRectForGlyphRange(Range range, const TextContainer* container) const
{
    QRectF bounds;
    for (const QRectF& rect : rectsForGlyphRange(range, container))
        bounds = bounds.isNull() ? rect : bounds.united(rect);
    return bounds;
}

// Picks the last line of the container whose top is at or above the point. A point above the first
// line goes to the first, one in the spacing between two lines to the upper, and one below the
// text to the last.
qsizetype LayoutManager::characterIndexForPoint(QPointF point, const TextContainer* container) const
{
    ensureLayout();
    const int index = indexOfTextContainer(container);
    const LineFragment* best = nullptr;
    size_t bestIndex = 0;
    for (size_t i = 0; i < mFragments.size(); ++i) {
        const LineFragment& fragment = mFragments[i];
        if (fragment.container != index)
            continue;
        if (!best || point.y() >= fragment.rect.top()) {
            best = &fragment;
            bestIndex = i;
        }
    }
    // A container without lines answers the end of the text.
    if (!best)
        return mStorage ? mStorage->length() : 0;
    const LaidLine& laid = mLines[bestIndex];
    const QTextLine line = laid.layout->lineAt(laid.lineIndex);
    qsizetype at = laid.layoutStart + line.xToCursor(point.x());
    // A caret never lands after a paragraph's terminator.
    const QString& text = mStorage->string();
    if (at > best->characters.location && at == best->characters.end() && isParagraphEnd(text[at - 1]))
        --at;
    return std::clamp<qsizetype>(at, 0, text.size());
}

// Takes the glyphs of a piece from Qt's line and adds the hyphen if the piece reaches the end of a
// hyphenated line. A piece that stops earlier gets none, so the hyphen is drawn once.
QList<QGlyphRun> LayoutManager::pieceGlyphRuns(const LineFragment& fragment, const LaidLine& laid,
    const QTextLine& line, Range piece, const AttributeSet& attributes) const
{
    QList<QGlyphRun> runs = line.glyphRuns(int(piece.location - laid.layoutStart), int(piece.length));
    if (fragment.hyphenated && piece.end() == fragment.characters.end()) {
        // The hyphen of a word broken at the line's end, on the line's
        // baseline right after its last character.
        QTextLayout hyphen(QStringLiteral("-"), layoutFont(attributes));
        QTextOption option;
        option.setUseDesignMetrics(true);
        hyphen.setTextOption(option);
        hyphen.beginLayout();
        QTextLine hyphenLine = hyphen.createLine();
        hyphenLine.setLineWidth(1e6);
        const int lineEnd = line.textStart() + line.textLength();
        // Placing the top at the baseline minus the hyphen's own ascent puts it on the line's
        // baseline even when a larger font on the line set the height.
        hyphenLine.setPosition(QPointF(line.cursorToX(lineEnd), fragment.baseline - hyphenLine.ascent()));
        hyphen.endLayout();
        runs.append(hyphen.glyphRuns());
    }
    return runs;
}

// Looks for a piece with exactly the same range before making one, so repeated drawing of the same
// runs does not ask Qt again. The pieces hang on their line and go with it when layoutText clears
// mLines, so they cannot outlive a change of text.
LayoutManager::LaidPiece LayoutManager::laidPiece(const LineFragment& fragment, const LaidLine& laid,
    const QTextLine& line, Range piece, const AttributeSet& attributes) const
{
    for (const LaidPiece& laidPiece : laid.pieces)
        if (laidPiece.range.location == piece.location && laidPiece.range.length == piece.length)
            return laidPiece;
    const int localFrom = int(piece.location - laid.layoutStart);
    LaidPiece made { .range = piece,
        .x1 = line.cursorToX(localFrom),
        .x2 = line.cursorToX(localFrom + int(piece.length)),
        .glyphs = pieceGlyphRuns(fragment, laid, line, piece, attributes) };
    // Past the limit a piece is made and returned without being kept, which bounds the memory when
    // many different ranges are asked for.
    if (laid.pieces.size() < kMaxLaidPiecesPerLine)
        laid.pieces.push_back(made);
    return made;
}

// Draws each line of the range run by run: background first, then glyphs, then underline, so the
// text stays on top of its own background. The origin is where the container's top left corner
// falls on the painter.
void LayoutManager::drawGlyphsForGlyphRange(Range range, QPointF origin, QPainter* painter) const
{
    if (!painter || !mStorage)
        return;
    const AttributedString& string = mStorage->attributedString();
    painter->save();
    forEachRunPiece(range, [&](const LineFragment& fragment, const LaidLine& laid, const QTextLine& line, Range piece) {
        for (const AttributedString::Run& run : string.runs()) {
            if (!intersects(run.range, piece))
                continue;
            const qsizetype from = std::max(run.range.location, piece.location);
            const qsizetype to = std::min(run.range.end(), piece.end());
            const AttributeSet& a = run.attributes;
            // A positive offset raises the text. Because y grows downwards it is subtracted, from
            // the glyphs and from the underline but not from the background.
            const double shift = a.baselineOffset && std::isfinite(*a.baselineOffset) ? *a.baselineOffset : 0.0;
            const LaidPiece cached = laidPiece(fragment, laid, line, { from, to - from }, a);
            const double x1 = cached.x1;
            const double x2 = cached.x2;
            if (a.backgroundColor)
                painter->fillRect(QRectF(origin.x() + std::min(x1, x2), origin.y() + fragment.rect.top(),
                                      std::abs(x2 - x1), fragment.usedRect.height()),
                    *a.backgroundColor);
            const QColor color = a.foregroundColor.value_or(QColor(Qt::black));
            painter->setPen(color);
            for (const QGlyphRun& glyphs : cached.glyphs)
                painter->drawGlyphRun(origin + QPointF(0, -shift), glyphs);
            if (a.underlineStyle && *a.underlineStyle != 0) {
                const QFontMetricsF metrics(layoutFont(a));
                // Even the thinnest font gets half a unit. Style 2 doubles the thickness of the
                // single bar.
                const double thickness = std::max(0.5, metrics.lineWidth()) * (*a.underlineStyle == 2 ? 2.0 : 1.0);
                const double y = origin.y() + fragment.baseline - shift + metrics.underlinePos();
                painter->fillRect(QRectF(origin.x() + std::min(x1, x2), y, std::abs(x2 - x1), thickness), color);
                // Style 9 adds a second bar with a gap of one thickness: at thickness 1 the bars
                // fill y to y + 1 and y + 2 to y + 3.
                if (*a.underlineStyle == 9)
                    painter->fillRect(
                        QRectF(origin.x() + std::min(x1, x2), y + 2 * thickness, std::abs(x2 - x1), thickness), color);
            }
        }
    });
    painter->restore();
}

// Gives the shapes that drawGlyphsForGlyphRange would paint as paths, one entry for each run on
// each line, with the run's colour. Backgrounds and underlines are not part of it, but the hyphen
// of a broken word is.
std::vector<std::pair<QPainterPath, QColor>> LayoutManager::glyphOutlinesForGlyphRange(
    Range range, QPointF origin) const
{
    std::vector<std::pair<QPainterPath, QColor>> outlines;
    if (!mStorage)
        return outlines;
    const AttributedString& string = mStorage->attributedString();
    forEachRunPiece(range, [&](const LineFragment& fragment, const LaidLine& laid, const QTextLine& line, Range piece) {
        for (const AttributedString::Run& run : string.runs()) {
            if (!intersects(run.range, piece))
                continue;
            const qsizetype from = std::max(run.range.location, piece.location);
            const qsizetype to = std::min(run.range.end(), piece.end());
            const AttributeSet& a = run.attributes;
            const double shift = a.baselineOffset && std::isfinite(*a.baselineOffset) ? *a.baselineOffset : 0.0;
            QPainterPath path;
            for (const QGlyphRun& glyphs : laidPiece(fragment, laid, line, { from, to - from }, a).glyphs) {
                const QRawFont font = glyphs.rawFont();
                const QList<quint32> indexes = glyphs.glyphIndexes();
                const QList<QPointF> positions = glyphs.positions();
                // Both lists are checked, so a glyph without a position is passed over.
                for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
                    // Qt's outlines already point down, as the canvas does.
                    QPainterPath glyph = font.pathForGlyph(indexes[i]);
                    glyph.translate(origin + positions[i] + QPointF(0, -shift));
                    path.addPath(glyph);
                }
            }
            // Spaces have no outline, so a run of nothing but spaces leaves no entry.
            if (!path.isEmpty())
                outlines.emplace_back(path, a.foregroundColor.value_or(QColor(Qt::black)));
        }
    });
    return outlines;
}
