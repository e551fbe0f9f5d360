// Hyphenated line breaking of the layout manager, checked against the
// hyphenation points libhyphen itself gives for each word.
#include "TextTestHelpers.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QRectF>
#include <QStringList>

#include <hyphen.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using TextTestHelpers::plain;

namespace {

const char* const kDictionary = "/usr/share/hyphen/hyph_en_US.dic";

// The positions (1 … length − 1) before which the dictionary lets a
// hyphen break a lower-case ASCII word, as hnj_hyphen_hyphenate2 answers.
std::set<int> dictionaryPoints(const QString& word)
{
    static HyphenDict* const dictionary = hnj_hyphen_load(kDictionary);
    std::set<int> points;
    if (!dictionary)
        return points;
    const QByteArray bytes = word.toLatin1();
    std::vector<char> hyphens(size_t(bytes.size()) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate2(dictionary, bytes.constData(), int(bytes.size()), hyphens.data(), nullptr, &rep, &pos,
            &cut)
        == 0)
        for (int i = 0; i + 1 < bytes.size(); ++i)
            if (hyphens[size_t(i)] & 1)
                points.insert(i + 1);
    if (rep) {
        for (int i = 0; i < bytes.size(); ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    return points;
}

// The letters around position `at` of the text: [start, end).
std::pair<qsizetype, qsizetype> wordAround(const QString& text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && text[start - 1].isLetter())
        --start;
    qsizetype end = at;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return { start, end };
}

} // namespace

// Long words, alone and with short ones between them, in narrow frames:
// every line that ends inside a word ends at one of the whole word's
// dictionary points and carries a hyphen, a line ending after a space
// carries none, and no line's glyphs, hyphen included, pass the frame's
// right edge, whatever the alignment.
TEST(LayoutManagerHyphenation, LinesBreakOnlyAtTheDictionarysPoints)
{
    ASSERT_FALSE(dictionaryPoints(QStringLiteral("responsibilities")).empty()) << "no dictionary at " << kDictionary;
    const QStringList longWords { "incomprehensibilities", "responsibilities", "unquestionably", "disproportionately",
        "internationalization", "characteristically", "misunderstanding", "telecommunications", "indistinguishable",
        "counterproductive", "electroencephalogram", "uncharacteristically", "interdisciplinary", "overcompensation",
        "photosynthesis", "thermodynamics", "extraordinary", "hypersensitivity", "institutionalization",
        "representatives" };
    const QStringList shortWords { "a", "an", "the", "of", "in", "and", "to", "by", "so", "at" };
    QStringList mixed;
    for (qsizetype i = 0; i < longWords.size(); ++i)
        mixed << shortWords[i % shortWords.size()] << longWords[i];
    struct Case {
        QString text;
        double frameWidth;
        int minimumSplits; // hyphenation still happens
    };
    // Ligatures ("ffi", "fl") make Qt's glyph count differ from the
    // character count; in the narrow frames lines start inside the words
    // ("uncompromis-ingly": the rest alone would break as "in-gly").
    const Case cases[] = {
        { longWords.join(u' '), 70.0, 20 },
        { mixed.join(u' '), 70.0, 15 },
        { QStringLiteral("the difficulties of officially affirming inefficient fluffiness"), 50.0, 5 },
        { QStringLiteral("uncompromisingly"), 40.0, 4 },
        { QStringLiteral("uncompromisingly"), 45.0, 4 },
    };
    const ParagraphStyle::Alignment alignments[]
        = { ParagraphStyle::LeftAlignment, ParagraphStyle::RightAlignment, ParagraphStyle::CenterAlignment,
              ParagraphStyle::JustifiedAlignment };
    for (const Case& c : cases)
        for (const ParagraphStyle::Alignment alignment : alignments) {
            const QString& text = c.text;
            SCOPED_TRACE(QStringLiteral("%1 in %2 points, alignment %3")
                             .arg(text.left(30))
                             .arg(c.frameWidth)
                             .arg(int(alignment))
                             .toStdString());
            AttributeSet attributes = plain(11);
            ParagraphStyle style;
            style.alignment = alignment;
            attributes.paragraphStyle = style;
            TextStorage storage(AttributedString(text, attributes));
            TextContainer container(QSizeF(c.frameWidth, 5000));
            CCLayoutManager manager;
            manager.setTextStorage(&storage);
            manager.addTextContainer(&container);
            manager.setHyphenationFactor(1.0f);

            const auto& lines = manager.lineFragments();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(manager.firstUnlaidCharacterIndex(), text.size());
            int splits = 0;
            qsizetype expectedStart = 0;
            for (const auto& line : lines) {
                const qsizetype end = line.characters.end();
                const QString shown = text.mid(line.characters.location, line.characters.length)
                    + (line.hyphenated ? QStringLiteral("-") : QString());
                SCOPED_TRACE(shown.toStdString());
                EXPECT_EQ(line.characters.location, expectedStart) << "the lines follow one another";
                expectedStart = end;

                const bool insideWord
                    = end > 0 && end < text.size() && text[end - 1].isLetter() && text[end].isLetter();
                EXPECT_EQ(line.hyphenated, insideWord) << "a hyphen exactly where a word is split";
                if (insideWord) {
                    ++splits;
                    const auto [wordStart, wordEnd] = wordAround(text, end);
                    const QString word = text.mid(wordStart, wordEnd - wordStart);
                    EXPECT_TRUE(dictionaryPoints(word).count(int(end - wordStart)))
                        << word.toStdString() << " split after " << (end - wordStart);
                }

                // The glyphs, a drawn hyphen included, keep inside the
                // frame's padding (a quarter point allowed for a glyph's
                // overhang).
                EXPECT_LE(line.usedRect.right(), c.frameWidth + 1e-6);
                QRectF ink;
                for (const auto& [outline, colour] : manager.glyphOutlinesForGlyphRange(line.characters, QPointF()))
                    ink = ink.united(outline.boundingRect());
                EXPECT_LE(ink.right(), c.frameWidth - container.lineFragmentPadding() + 0.25)
                    << "glyphs end at " << ink.right();
            }
            EXPECT_GE(splits, c.minimumSplits);
        }
}
