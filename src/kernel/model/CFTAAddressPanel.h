#pragma once

#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDefComponentText.h"

#include <vector>

// The address block of the component family: a panel meant to hold the
// lines of a postal address with one shared text style, margins and flags
// for the preferred and the sender address. It is dormant: nothing creates
// one and the component factory makes none, so a stored panel dissolves on
// loading into its non-empty lines. It draws nothing, has no handles and is
// picked only on its frame's border; most address operations answer empty
// values.
class CFTAAddressPanel : public CFTComponent {
public:
    // A receiver panel of no extent.
    CFTAAddressPanel();
    // The panel takes the font attributes of the defaults component when
    // one is given; showAll forces isShowAllFields. The format is not used.
    CFTAAddressPanel(bool toFrom, const CAddressFormat* format, const CFTComponent* defaults, bool showAll);
    // Deletes the address lines.
    ~CFTAAddressPanel() override;

    // Sets the values of a new panel; answers toFrom.
    bool init(bool toFrom);

    // Storing: the base keys only. Loading: the base keys, then each
    // component under "Components" is made through the factory with the
    // panel as defaults; those with a non-empty text are appended to the
    // list (when one is given), the others deleted. Always true.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;
    int getContextMenu() const override;

    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;
    int PickMyDot(double x, double y, double tolerance) override;
    bool PickText(double x, double y, double tolerance) override;
    // The corners of the unturned frame.
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    int getXSnapArrayFrom(float* values) const override;
    int getYSnapArrayFrom(float* values) const override;
    // Inside the margins: x + x margin, y + y margin, y + h - y margin; the
    // right value is x + the right snap offset (a copy of the x margin).
    float getMinSnapXFrom() const override;
    float getMinSnapYFrom() const override;
    float getMaxSnapXFrom() const override;
    float getMaxSnapYFrom() const override;
    void restoreObject() override;

    bool canFill() const override;
    bool canChangeTextStyle() const override;
    bool canHighlighted() const override;
    bool canUngroup() const override;
    // The text settings' back colour.
    const CDDColor* GetFillColor() const override;
    void SetFillColor(const CDDColor* color) override;
    // The text settings' outline colour; setting switches their outline on.
    const CDDColor* GetStrokeColor() const override;
    void SetStrokeColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;
    // Forwarded to the text settings' text.
    const QFont* GetFont(bool* mixed) const override;
    void SetFont(const QFont* font) override;
    void* GetFontAttr(bool* mixed) const override;
    void SetFontAttr(void* attributes) override;
    void ChangeFontSize(void* converter, double delta) override;
    void SetFontSize(void* converter, double size) override;
    void raiseBaseline() override;
    void lowerBaseline() override;
    void loosenKerning() override;
    void tightenKerning() override;
    void setBaseline(float baseline) override;
    void setKerning(float kerning) override;
    void IncreaseFontSize(void* converter) override;
    void DecreaseFontSize(void* converter) override;

    addressType GetAddressType() const override;
    void SetAddressType(addressType type) override;
    bool IsPreferredAddress() const override;
    void SetPreferredAddress(bool flag) override;
    bool GetToFrom() const override;
    void SetToFrom(bool flag) override;
    const CAddressFormat* getFormat() const override;
    bool isEditing() const override;
    void NeedAutoExpand() override;
    // The current line's category, -1 without one.
    textCategory GetTextCategory() const override;
    double GetEditingOriginX() const override;
    double GetEditingOriginY() const override;
    double GetEditingSizeX() const override;
    double GetEditingSizeY() const override;
    void startEditText(void* editor, void* textView) override;
    void startEditText(void* editor, void* textView, double x, double y) override;
    void endEditText() override;
    // The panel itself; nothing changes.
    CFTComponent* UngroupObjectWithCategory(textCategory category) override;
    CFTComponent* GroupObject(CFTComponent* component) override;
    void SetString(const CDDString& string) override;
    void updateFontSizeWithKoeff(double factor) override;

    bool isEmpty() const;
    void updateFormat();
    // Marks the format stale.
    void setShowAllFields(bool flag);
    // True while the constructor forced all fields, else the last
    // setShowAllFields.
    bool isShowAllFields() const;

    virtual void Group();
    virtual void Ungroup();
    virtual float getXMargin() const;
    virtual float getYMargin() const;
    bool canGroup() const override;

private:
    std::vector<CFTComponent*> mAddressComponents;
    CFTComponent* mCurrentComponent = nullptr;
    double mdXMargin = 5.0;
    double mdYMargin = 5.0;
    const CAddressFormat* mFormat = nullptr;
    bool mbEmpty = false;
    bool mbToFrom = false;
    addressType mAddressType = addressType(1);
    bool mbPreferred = true;
    CFTDefComponentText mTextSettings;
    bool mbAutoExpand = false;
    bool mbEditing = false;
    bool mbFormatStale = true;
    bool mbShowAllFields = false;
    bool mbAllFieldsForced = false;
    float mfRightSnapOffset = 5.0f;
    float mfBottomOffset = 5.0f;
};
