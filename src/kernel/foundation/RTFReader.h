#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>
#include <vector>

// Reads the RTF subset the platform writes (see RTFWriter) into an
// attributed string: the font and colour tables (and the expanded colour
// table), paragraph and character properties, \u and \' escapes in the
// ANSI (Windows 1252) or Mac Roman code page, and paragraph breaks.
// Unknown control words are ignored and unknown destinations skipped, as
// RTF asks. Data that does not start with "{\rtf", ends before its groups
// are closed, nests groups deeper than `maximumGroupDepth` or is larger
// than `maximumSize` gives nothing, with the reason kept.
class RTFReader {
public:
    static constexpr qsizetype maximumSize = 64 * 1024 * 1024;
    static constexpr int maximumGroupDepth = 256;

    std::optional<AttributedString> read(const QByteArray& rtf);
    const QString& failure() const { return mFailure; }

private:
    enum class Destination { Text, FontTable, ColorTable, ExpandedColorTable, Skip };

    struct CharacterState {
        int font = 0;
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        int foreground = 0;
        int background = 0;
        int underline = 0;
        double kern = 0.0;
        double baseline = 0.0;

        bool operator==(const CharacterState& other) const = default;
    };

    struct ParagraphState {
        ParagraphStyle style;
        bool tabsGiven = false;
        int pendingTabType = 0;
        int leftTwips = 0;
        int firstTwips = 0;
        int lineTwips = 0;
        bool lineMultiple = false;
    };

    struct Group {
        CharacterState characters;
        ParagraphState paragraph;
        Destination destination = Destination::Text;
        int unicodeSkip = 1;
    };

    struct ColorEntry {
        int red = -1, green = -1, blue = -1;
        QList<int> expanded; // 0..100000 per component
        bool isGray = false;
    };

    bool fail(const char* reason);
    void controlWord(const QByteArray& name, bool hasParameter, int parameter);
    void character(QChar c);
    void flush();
    void endParagraph();
    QChar fromCodePage(unsigned char byte) const;
    AttributeSet attributesFor(const CharacterState& state) const;
    ParagraphStyle paragraphStyle() const;
    std::optional<QColor> color(int index) const;

    QString mFailure;
    std::vector<Group> mGroups;
    Group mGroup;
    AttributedString mResult;
    QString mPending;
    CharacterState mPendingState;
    qsizetype mParagraphStart = 0;
    QHash<int, QString> mFonts;
    int mFontBeingNamed = 0;
    QString mFontName;
    int mDefaultFont = 0;
    QList<ColorEntry> mColors;
    QList<ColorEntry> mExpandedColors;
    ColorEntry mColorBeingRead;
    bool mMacRoman = false;
    bool mSkipNextDestination = false;
};
