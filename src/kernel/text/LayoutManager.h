#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
class QTextLine;
class TextContainer;
class TextStorage;

// Lays a text storage into an ordered list of containers: each paragraph is
// shaped with QTextLayout line by line, every line is proposed to the
// current container (lineFragmentRect) and moves on to the next container
// when it does not fit there. Layout is renewed on demand whenever the
// storage or a container has changed. Glyph indexes are character indexes.
//
// Lengths are points; fonts are laid out at 72 dots per inch, so one point
// is one unit of the containers and of the painter.
class LayoutManager {
public:
    using Range = AttributedString::Range;

    // One laid line: its rectangles in its container's coordinates.
    struct LineFragment {
        int container = 0;
        Range characters; // with the paragraph's terminator on its last line
        QRectF rect; // the granted line rectangle with the spacing below it
        QRectF usedRect; // the part the glyphs take, paddings included
        double baseline = 0.0; // y of the baseline in the container
        bool hyphenated = false; // broken inside a word: a hyphen ends it
    };

    LayoutManager();
    virtual ~LayoutManager();
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // Not owned; null lays out nothing.
    void setTextStorage(const TextStorage* storage);
    const TextStorage* textStorage() const;
    // Containers are not owned and are laid in the order given.
    void addTextContainer(TextContainer* container);
    void insertTextContainer(TextContainer* container, int index);
    void removeTextContainerAtIndex(int index);
    const std::vector<TextContainer*>& textContainers() const;
    int indexOfTextContainer(const TextContainer* container) const;

    // Forces a new layout at the next question.
    void invalidateLayout();
    // The number of layouts made so far, lays out first when one is due: the
    // same number means the same lines as at the last question.
    quint64 layoutCount() const;

    // 0 (the default) lays words whole; from 0.05 on, a word that does not
    // fit at a line's end is broken at a hyphenation point of the text's
    // language, a hyphen ending the line.
    float hyphenationFactor() const;
    void setHyphenationFactor(float factor);
    // The language whose hyphenation dictionary is used ("en_US").
    QString hyphenationLanguage() const;
    void setHyphenationLanguage(const QString& language);

    const std::vector<LineFragment>& lineFragments() const;
    // The glyphs laid into the container (location at the container's first
    // character; length 0 when none).
    Range glyphRangeForTextContainer(const TextContainer* container) const;
    Range characterRangeForTextContainer(const TextContainer* container) const;
    // The index of the first character that found no room; the length when
    // every character was laid.
    qsizetype firstUnlaidCharacterIndex() const;
    // The fragment holding the glyph; null when it is not laid.
    const LineFragment* lineFragmentForGlyphAtIndex(qsizetype index) const;
    // The glyph's position in its line fragment's rectangle (x from the
    // fragment's left, y of the baseline from the fragment's top).
    QPointF locationForGlyphAtIndex(qsizetype index) const;
    // The union of the line pieces of the range laid in the container.
    QRectF boundingRectForGlyphRange(Range range, const TextContainer* container) const;
    // The rectangles of the range, one per line, in the container.
    std::vector<QRectF> rectsForGlyphRange(Range range, const TextContainer* container) const;
    // The character at a point of the container (the nearest caret position).
    qsizetype characterIndexForPoint(QPointF point, const TextContainer* container) const;

    // Draws the backgrounds and glyphs of the range, the container's origin
    // at `origin`.
    virtual void drawGlyphsForGlyphRange(Range range, QPointF origin, QPainter* painter) const;
    // The outlines of the glyphs of the range, each with its character's
    // colour (black without one). Decorations are not outlines.
    std::vector<std::pair<QPainterPath, QColor>> glyphOutlinesForGlyphRange(Range range, QPointF origin) const;

    // The font a run is laid with (the platform default when none).
    static QFont layoutFont(const AttributeSet& attributes);
    // The default line height of a run's font (a font of the text, not yet
    // made a layout font).
    static double defaultLineHeight(const QFont& font);
    static double defaultLineHeight(const AttributeSet& attributes);

private:
    // The glyphs of a piece of a line and its extent along the line, from
    // the x of its first character to the x after its last.
    struct LaidPiece {
        Range range;
        double x1 = 0.0;
        double x2 = 0.0;
        QList<QGlyphRun> glyphs;
    };

    struct LaidLine {
        std::shared_ptr<QTextLayout> layout;
        int lineIndex = 0;
        qsizetype layoutStart = 0; // the character of the layout's index 0
        // The pieces of the line asked for since it was laid (up to a
        // bound): the glyphs of a layout are made once, not at every
        // drawing.
        mutable std::vector<LaidPiece> pieces;
    };

    struct ParagraphFlow;
    struct LineFit;
    // How fitting one line into the current container ended.
    enum class FitOutcome {
        Fitted, // the line has its place and height
        NoRoom, // the container has no room left: on to the next one
        NewTabBase, // the line starts at another x: lay again from it
    };
    // How one layout of a paragraph's remaining text ended.
    enum class LayoutPass { Done, Restart, OutOfContainers };

    void ensureLayout() const;
    void layoutText() const;
    // Lays one paragraph from `y` in `container` on, moving both past it.
    // Answers false when the containers ran out.
    bool layoutParagraph(Range paragraph, int& container, double& y) const;
    // The paragraph's style and spacings; the space before it is added to y.
    ParagraphFlow beginParagraph(Range paragraph, int& container, double& y) const;
    // Lays the lines of one layout of the paragraph's remaining text, whose
    // index 0 is the character `layoutStart`.
    LayoutPass layLines(ParagraphFlow& flow, const std::shared_ptr<QTextLayout>& layout, qsizetype layoutStart) const;
    // Asks the current container for the line's rectangle, again at the
    // line's own height when it came out taller, and lays the line there
    // (hyphenated when that is on).
    FitOutcome fitLine(ParagraphFlow& flow, QTextLine& line, QTextLayout& layout, qsizetype layoutStart,
        LineFit& fit) const;
    // Goes on to the top of the next container, the paragraph's layout to
    // be made again from `from`; false when there is none (`from` is then
    // the first unlaid character).
    bool moveToNextContainer(ParagraphFlow& flow, qsizetype from) const;
    // Keeps the fitted line as a line fragment and moves below it.
    void recordLine(ParagraphFlow& flow, QTextLine& line, const LineFit& fit,
        const std::shared_ptr<QTextLayout>& layout, qsizetype layoutStart) const;
    std::shared_ptr<QTextLayout> makeLayout(Range range, const AttributeSet& paragraphAttributes, double tabBase) const;
    template <typename Visit> void forEachRunPiece(Range range, Visit visit) const;
    // The glyphs of a piece of one line, with the hyphen of a hyphenated
    // line when the piece ends the line, and the piece's extent; made at the
    // first question after the line was laid, kept with the line after.
    LaidPiece laidPiece(const LineFragment& fragment, const LaidLine& laid, const QTextLine& line, Range piece,
        const AttributeSet& attributes) const;
    QList<QGlyphRun> pieceGlyphRuns(const LineFragment& fragment, const LaidLine& laid, const QTextLine& line,
        Range piece, const AttributeSet& attributes) const;
    // Ends the line of `width` at the last hyphenation point of the word it
    // broke before or inside that leaves room for a hyphen (in the font of
    // the character before the point); true when it did. Otherwise the line
    // stays as it broke.
    bool hyphenateLine(QTextLayout& layout, QTextLine& line, qsizetype layoutStart, double width) const;
    // Lays the line to end exactly before the character `cut`, within and
    // aligned to `width`; false when it does not end there or is wider.
    static bool layLineUpTo(QTextLine& line, int cut, double width);

    const TextStorage* mStorage = nullptr;
    float mHyphenationFactor = 0.0f;
    QString mHyphenationLanguage = QStringLiteral("en_US");
    std::vector<TextContainer*> mContainers;
    mutable std::vector<LineFragment> mFragments;
    mutable std::vector<LaidLine> mLines;
    mutable qsizetype mFirstUnlaid = 0;
    mutable bool mValid = false;
    mutable quint64 mLayoutCount = 0;
    mutable quint64 mStorageRevision = 0;
    mutable std::vector<std::pair<const TextContainer*, quint64>> mContainerRevisions;
};
