#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextExtContainer.h"
#include "kernel/text/TextEditEvent.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CCTextEditingHost;
class CCTextList;
class CCTextView;
class CCWrapOutlineProvider;
class CDDDrawer;
class CDDPen;
class FontManager;
class TextStorage;

// The layout side of one frame of a flowing text. The frames of one text
// share a single text storage and layout manager (the layout manager keeps
// the storage); each frame adds its own container to it, so the text fills
// the frames in chain order and each frame narrows its lines around the
// page's wrap outlines. The frame pushes its geometry into its container
// before drawing, carries out the formatting commands on the shared text,
// starts and ends in-place editing in its own editor, and draws its share
// of the text. While edited, commands address the editor's selection;
// otherwise the whole text.
class CDDTextBlock {
public:
    using Range = AttributedString::Range;

    CDDTextBlock();
    CDDTextBlock(double width, double height);
    virtual ~CDDTextBlock();
    CDDTextBlock(const CDDTextBlock&) = delete;
    CDDTextBlock& operator=(const CDDTextBlock&) = delete;

    // ---- The chain ----
    // Joins the chain of the layout manager, or starts a new chain (a new
    // empty storage and layout manager) for null. Mode 0 appends this
    // frame's container, any other mode makes it the first.
    void setLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    // Holds the other layout manager instead (the container is not moved);
    // nothing for null.
    void replaceLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager);
    const std::shared_ptr<CCLayoutManager>& sharedLayoutManager() const { return mLayoutManager; }
    CCLayoutManager* layoutManager() const { return mLayoutManager.get(); }
    CCTextExtContainer* textContainer() const { return mTextContainer.get(); }
    // A copy of the shared text (empty without a storage).
    AttributedString getAttributedString() const;
    TextStorage* getContents() const;
    // The end of the glyphs laid in this frame.
    qsizetype getContainerTextLength() const;

    // ---- Formatting ----
    // Flips hyphenation whatever the argument (factor 0 when on, else 1).
    virtual void SetHyphenation(bool flag);
    virtual bool IsHyphenation() const;
    virtual void SetInsetOffset(double inset);
    virtual double GetInsetOffset() const;
    virtual void SetHighlightedDataField(textTagAttribute tag);
    virtual textTagAttribute GetHighlightedDataField() const;

    void SetSpacingLine(float value);
    void SetSpacingBeforeParagraph(float value);
    void SetSpacingAfterParagraph(float value);
    float GetSpacingLine() const;
    float GetSpacingBeforeParagraph() const;
    float GetSpacingAfterParagraph() const;
    // 0 line spacing, 1 before, 2 after the paragraph; others do nothing.
    void SetParagraphSpacing(int type, float value);
    float GetParagraphSpacing(int type) const;
    void SetSpacingCharacter(float kern);
    float GetSpacingCharacter() const;

    // 255 for a text without paragraph style while not editing.
    int GetAlignment() const;
    void SetAlignment(textAlignment alignment);

    void SetFont(const QFont* font);
    void SetFont(const FontManager* converter);
    void SetFontSize(const FontManager* fontManager, double size);
    void ChangeFontSize(const FontManager* fontManager, double delta);
    void IncreaseFontSize(const FontManager* fontManager);
    void DecreaseFontSize(const FontManager* fontManager);
    void SetFontAttr(const AttributeSet* attributes);
    void SetFontAttr(const FontManager* converter);
    QFont GetFont(bool* mixed) const;
    // Null when the frame shows no glyph.
    const AttributeSet* GetFontAttr(bool* mixed) const;

    void setTextColor(const CDDColor& color);
    void setBackColor(const CDDColor* color);
    // Null while editing with a non-empty selection.
    const CDDColor* getTextColor() const;
    void getBackColor(CDDColor& out) const;
    void underline();
    void outline();
    void raiseBaseline();
    void lowerBaseline();

    // Gives merged records the styles of this text's fields; a constant
    // target is refused with a log line.
    void copyAttributesToString(AttributedString* target) const;
    void copyAttributesToString(const AttributedString* target) const;

    // ---- Lists and data fields ----
    std::shared_ptr<CCTextList> selectedTextList() const;
    listType GetListType() const;
    void SetListType(listType type);
    void updateTextList(const std::shared_ptr<CCTextList>& list);
    virtual void textDidProcessEditing(TextStorage* storage);
    virtual void textDidChange(CCTextView* textView);
    void AnchorText(void* unused = nullptr);
    // The distinct field tags, "%d", in order of first appearance.
    QStringList containDataFields() const;

    // ---- Paragraphs ----
    std::vector<Range> paragraphsRangeForRange(Range range) const;
    std::vector<Range> paragraphsRangeForSelection() const;
    std::vector<AttributedString> paragraphsForRange(Range range) const;

    // ---- Contents ----
    // Plain characters in the attributes (none for null); while editing
    // only this frame's characters are replaced, through the editor.
    void setString(const QString& string, const AttributeSet* attributes);
    // The whole text of the chain.
    void setAttributedString(const AttributedString& string);

    // ---- In-place editing ----
    CCTextView& getEditor();
    bool isEditing() const { return m_bIsEditing; }
    void startEditing(double x, double y, double& w, double& h, textAlignment, const TextEditEvent*,
        CCTextEditingHost* view, bool, textCategory, bool, double angle, bool, bool);
    void endEditing();
    void alignEditorFrame(double angle, double x, double y, double w, double h);
    void setEditorAngle(double angle, double x, double y, double w, double h);
    void reflectEditorWithBounds(double x, double y, double w, double h);
    void setEditingOrigin(double x, double y);
    CCTextEditingHost* getDocView() const;
    QRectF getEditingBounds(double x, double y, double w, double h) const;

    // ---- Layout and drawing ----
    // Places the container at the frame (x, y, w, h, turned by angle) with
    // the provider and forces a new layout at the next question.
    void invalidateLayout(const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle);
    // Places the container as invalidateLayout does, but the layout is
    // renewed only when what it is made of changed since it was made: the
    // text, a container's place or size, or the wrap outlines reaching a
    // container of the flow (asked of each container's provider). The lines
    // are then those a new layout would make.
    void refreshLayout(const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle);
    void draw(double x, double y, double w, double h, bool showGuide, bool fillBackground, const CDDColor* fill,
        textAlignment, CDDDrawer* drawer, double angle, const CDDColor* stroke, const CDDPen* pen, bool asOutlines,
        bool forceText);
    bool hitPoint(double x, double y, double, double) const;
    double getContOffsetX() const { return 0.0; }
    double getContSizeX() const { return 150.0; }
    double getContSizeY() const { return 100.0; }
    static CDDColor defaultTextColor();
    // This frame shows no glyph.
    bool isEmpty() const;

private:
    // The container at the frame's text rectangle, with the provider.
    void placeContainer(const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle);
    bool textIsEmpty() const;
    Range glyphRange() const;
    // The text rectangle of a frame: (x, y + i, w, h − 2i) when the height
    // exceeds three insets, else the lower half.
    QRectF insetRect(double x, double y, double w, double h) const;
    Range editorSelection() const;
    // The index the readers look at: the selection's location, limited to
    // the last character, while editing; else 0.
    qsizetype readerIndex() const;
    template <typename Change> void changeEveryRun(Change change);
    template <typename Change> void changeFieldRuns(Change change);
    // Every run with a font (of the highlighted field only, when asked and
    // one is highlighted) takes the conversion of its font.
    void convertFonts(bool fieldOnly, const std::function<QFont(const QFont&)>& convert);
    // The first character's font a step larger, over the text.
    void stepFontSize(const FontManager* fontManager, double step);
    void insertListMarkers(const std::shared_ptr<CCTextList>& list, const std::vector<Range>& paragraphs);

    std::shared_ptr<CCLayoutManager> mLayoutManager;
    std::unique_ptr<CCTextExtContainer> mTextContainer;
    std::unique_ptr<CCTextView> mEditor;
    QSizeF mContainerSize { 240.0f, 180.0f };
    double _inset = 0.0;
    bool m_bIsEditing = false;
    mutable CDDColor _textColorCash { 0.0f, 0.0f, 0.0f, 1.0f };
    double _listTabFirst = 2.0;
    double _listTabSecond = 17.0;
    CCTextEditingHost* mEditingHost = nullptr;
    mutable AttributeSet mFontAttrAnswer;
    // What a processed Return leaves for the following change notice: the
    // new line that continues a list, or the empty item whose line goes.
    qsizetype mEndListItemAt = -1;
    std::shared_ptr<CCTextList> mEndListItem;
    qsizetype mRemoveLineAt = -1;
};
