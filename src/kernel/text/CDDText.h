#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/FTAGlyphLocation.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextEditEvent.h"
#include "kernel/text/TextStorage.h"

#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CCFieldEditor;
class CCircleTextContainer;
class CCTextEditingHost;
class CircleTextSheet;
class CDDDrawer;
class CDDPen;
class CDDShadow;
class CDDString;
class QPainter;
class FontManager;

// The rich text of a text component: the attributed content, laid out by
// its own layout manager into one 1e6 by 1e6 container, and a
// one-character store ("M") whose attributes are the formatting while the
// content is empty. Formatting commands change the content and the store;
// while the text is edited in place they address the shared editor's
// selection. Fonts at the component interface are QFonts; attribute
// dictionaries (`void*` there) are AttributeSet pointers and font
// converters FontManager pointers.
class CDDText {
public:
    using Range = AttributedString::Range;

    // An empty new text; the flag marks circle text.
    explicit CDDText(bool circleText = false);
    ~CDDText();
    CDDText(const CDDText&) = delete;
    // Shares the other text's content storage; nothing else is copied.
    CDDText& operator=(const CDDText& other);
    // A deep copy of the other text's content and store.
    void copy(const CDDText* other);

    static std::unique_ptr<CDDText> createTextByAppendingString(const QString& s, const CDDText& t, bool avoidRepeat);
    static std::unique_ptr<CDDText> createTextWihLinkedText(const CDDText& a, const CDDText& b, bool aFirst);

    bool isCircleText() const;

    // ---- Contents ----
    bool isEmpty() const;
    const QString& getString() const;
    const CDDString& getDDString() const;
    bool isEqualToString(const QString& string) const;
    // Replaces the characters, in the attributes of the first run (of the
    // store when the content is empty).
    void setString(const QString& string);
    // Replaces the characters in the given attributes (none for null);
    // nothing when the string is already the text's.
    void setString(const CDDString& string, const AttributeSet* attributes);
    const AttributedString& getContents() const;
    const AttributedString& getDefText() const;
    AttributedString getAttributedString() const;
    // Replaces the content; the store takes the attributes of the new first
    // run (keeps its own when the new content is empty).
    void setAttributedString(const AttributedString& string);
    // The same, clearing the new-text mark.
    void setAttributedString(const CDDString& string);
    void setDefText(const AttributedString& store);
    void addLeadingZeros(int n);
    void setStringIntValue(int n);

    TextStorage& textStorage() { return *mContents; }
    CCLayoutManager& layoutManager() { return mLayoutManager; }
    const CCLayoutManager& layoutManager() const { return mLayoutManager; }
    // The container the text is laid into: a CCircleTextContainer for
    // circle text.
    TextContainer* getContainer() const;

    // ---- Formatting ----
    textAlignment GetAlignment() const;
    // Always true.
    bool SetAlignment(textAlignment alignment);

    // The font at the reference character, null when there is none. The
    // pointer stays valid until the text changes. The mixed flag is set to
    // true when the first run ends before the end of the content, to false
    // for an empty content or while editing, and is left alone otherwise.
    const QFont* GetFont(bool* mixed) const;
    // Applies a font to every font run and to the store; nothing for none.
    void SetFont(const QFont* font);
    // Converts every font run and the store's font.
    void SetFont(const FontManager& converter);
    void SetDefaultFont();
    bool IsEqualFont(const QFont* font) const;

    // The attributes of the first run (of the store when empty), as an
    // AttributeSet the text owns.
    void* GetFontAttr(bool* mixed) const;
    const AttributeSet& getFontAttributes(bool* mixed) const;
    // `attributes` is an AttributeSet pointer; null does nothing.
    void SetFontAttr(void* attributes, bool keepColors);
    void SetFontAttr(const AttributeSet& attributes, bool keepColors);
    void SetFontAttr(const FontManager& converter, bool keepColors);
    bool IsEqualFontAttr(void* attributes) const;

    // `converter` is a FontManager pointer; null does nothing.
    void IncreaseFontSize(void* converter);
    void DecreaseFontSize(void* converter);
    void ChangeFontSize(void* converter, double delta);
    void SetFontSize(void* converter, double size);
    void updateFontSizeWithKoeff(double factor);
    void snapshotObject();
    void restoreObject();

    void raiseBaseline();
    void lowerBaseline();
    void loosenKerning();
    void tightenKerning();
    void setBaseline(float baseline);
    void setKerning(float kerning);
    // The baseline offset / kerning at the first character (of the store
    // when empty); 0 when absent.
    float getBaseline() const;
    float getKerning() const;

    double GetInsetOffset() const;
    void SetInsetOffset(double inset);

    float GetSpacingCharacter() const;
    void SetSpacingCharacter(float spacing);
    float GetSpacingLine() const;
    void SetSpacingLine(float spacing);
    float GetSpacingBeforeParagraph() const;
    void SetSpacingBeforeParagraph(float spacing);
    float GetSpacingAfterParagraph() const;
    void SetSpacingAfterParagraph(float spacing);
    // 0 line spacing, 1 before, 2 after the paragraph.
    void SetParagraphSpacing(int type, float value);
    float GetParagraphSpacing(int type) const;

    // Null while editing with a non-empty selection (no single colour).
    const CDDColor* getTextColor() const;
    const CDDColor* getBackColor() const;
    void setTextColor(const CDDColor& color);
    void setBackColor(const CDDColor* color);
    static CDDColor defaultTextColor();
    void updateCash();

    // ---- Queries and measuring ----
    Range getEditorSelectedRange() const;
    std::vector<Range> paragraphsRangeForRange(Range range) const;
    std::vector<Range> paragraphsRangeForSelection() const;
    std::vector<AttributedString> paragraphsForRange(Range range) const;
    double getContSizeX();
    double getContSizeY();
    double minSizeY() const;
    double GetBaseLineOffset();
    double getDefXSpacing() const;
    double getSpaceXSpacing(const char* s) const;
    double getContOffsetX() const;
    double getLineOffsetX() const;
    bool hitPoint(double x, double y, double w, double h) const;
    // Gives a merged record string the text's styles, field by field. A
    // constant target is not mutable: it is refused with a log line.
    void copyAttributesToString(AttributedString* target) const;
    void copyAttributesToString(const AttributedString* target) const;

    // ---- In-place editing ----
    static CCFieldEditor& sharedEditor();
    bool isEditing() const;
    bool isNewText() const;
    void startEditing(double x, double y, double& w, double& h, textAlignment alignment, const TextEditEvent* event,
        CCTextEditingHost* view, bool addressField, textCategory category, bool, double angle, bool tableCell,
        bool selectAll, bool scrolling);
    void endEditing();
    void setEditorAngle(double angle, double x, double y, double w, double h);
    void alignEditorFrame(double angle, double x, double y, double w, double h);
    void setEditingOrigin(double x, double y);
    void SetMaxSizeForJapan(double x, double y, double w, double h, double angle);
    void selectAll();
    CCTextEditingHost* getDocView() const;

    // ---- Drawing ----
    void draw(double x, double y, double w, double h, bool focusRing, bool fillBack, const CDDColor* backColor,
        textAlignment alignment, bool, CDDDrawer* drawer, double angle, const CDDShadow* shadow,
        const CDDColor* strokeColor, const CDDPen* pen, bool asOutlines, bool asNotEditing, bool clipLastLine);

    // ---- Circle text ----
    // Draws the text along the ellipse inscribed in the frame (x, y, w, h),
    // turned by `angle` about the frame centre: with fillBack and a colour
    // the oval first; then every laid glyph on its ring, clockwise over the
    // top from `startAngle` or, inverted, under the bottom, each line
    // anchored by `alignment` (bit 2 right, else 1 centre, else left). The
    // locations are cleared and filled with one record per drawn glyph.
    // With outlineOnly only the dashed guide is drawn and the locations are
    // left as they were. The drawer gives the painter and asks for glyph
    // outlines (text as curves); without a painter only the layout and the
    // records are made. Does nothing on a text not made in circle mode.
    void drawCircleText(double x, double y, double w, double h, bool, bool fillBack, const CDDColor* backColor,
        textAlignment, bool, CDDDrawer* drawer, double angle, float startAngle, bool inverted, bool outlineOnly,
        textAlignment alignment, std::vector<FTAGlyphLocation>& locations);
    // Opens the circle text's editor sheet for the component (a
    // CFTComponent) over the canvas (a CCTextEditingHost), making the sheet
    // on first use; answers its end code, 0 when no sheet can be made.
    int editCircleText(void* component, void*, void* view);

private:
    struct CircleWalk;
    // The glyph loop of drawCircleText.
    void doDrawCircleText(QPainter* painter, bool asOutlines, const CircleWalk& walk,
        std::vector<FTAGlyphLocation>& locations);
    // Lays the text out for the radii and places every glyph.
    void placeCircleGlyphs(QPainter* painter, bool asOutlines, const CircleWalk& walk,
        std::vector<FTAGlyphLocation>& locations);

    const AttributeSet& leadingAttributes(bool* mixed) const;
    void storeTakesFirstRun();
    // Each run of the content, then of the store, changed by the function.
    template <typename Change> void changeEveryRun(Change change);
    void applyFontToAll(const QFont& font);
    QRectF editingRect(double x, double y, double w, double h) const;
    // The temporary 1e6 by 1e6 size of the container for one measurement.
    class LargeContainer;

    std::shared_ptr<TextStorage> mContents;
    TextStorage mDefText;
    CCLayoutManager mSpacingLayoutManager;
    TextContainer mSpacingTextContainer;
    bool m_bIsEditing = false;
    bool m_bIsNewText = true;
    CCLayoutManager mLayoutManager;
    TextContainer mContainer;
    bool mShadowCash = false;
    mutable CDDColor _textColorCash;
    mutable CDDColor _backColorCash;
    bool m_bIsCircleText = false;
    double _dSnapshotFontSize = 3.0;
    double _inset = 0.0;
    bool _editorWithScrolling = false;
    CCTextEditingHost* mEditingHost = nullptr;
    mutable AttributeSet mFontAttrAnswer;
    // Circle mode: the layout manager lays into this one instead.
    std::unique_ptr<CCircleTextContainer> mCircleContainer;
    std::unique_ptr<CircleTextSheet> mCircleEditor;
};
