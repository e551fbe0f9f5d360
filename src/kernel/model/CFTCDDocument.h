#pragma once

#include "kernel/foundation/FoldLine.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/model/CFTACoreDoc.h"

#include <memory>
#include <vector>

class CDDWrappingPath;

// The disc and card design element: a page model with the element's size
// and display units, its outline (a disc with outer and inner diameter, or a
// rectangle with rounded corners, indents and skews), the chosen paper
// layout and size preset, fold lines, the text-wrap outline of the disc and
// its archive form. A new one is a 120 × 120 disc with a 37 hole.
class CFTCDDocument : public CFTACoreDoc {
public:
    // The ring between the two printing margins of a disc keeps at least
    // this width.
    static constexpr double MIN_BETWEEN_MARGINES = 15.0;

    CFTCDDocument();
    ~CFTCDDocument() override;

    // The values of a new element.
    void init();

    void SetFoldLines(const std::vector<_foldLine>& foldLines);
    const std::vector<_foldLine>& getFoldLines() const { return mFoldLines; }
    void CalculateFoldLinesCoordinates();
    const std::vector<_foldLineCoordinates>& GetFoldLinesCoordinates() const { return mFoldLinesCoordinates; }
    // Drops the cached wrap paths; needed after every change of size or shape.
    void rearrangeWrappingPath();
    bool Serialize(const CDDArchive& archive);
    // Hands every foreground component of page 0 the factors that fit it to
    // the new size; the element's own size is not changed.
    void updateComponentsToNewDocSize(double newWidth, double newHeight);

    bool isEmpty() const;
    void setNSViewRect(NSRect rect) { mViewRect = rect; }
    NSRect getNSViewRect() const { return mViewRect; }

    void DrawCounterComponents(const ComponentList& list, CDDDrawer* drawer) const;
    void DrawComponentsWithDocumentZOrder(const ComponentList& list, CDDDrawer* drawer) const;

    // ---- Outline values and names ----
    void setDocumentSize(double width, double height);
    bool getDocumentHorizontal() const { return mbHorizontal; }
    void setDocumentHorizontal(bool flag) { mbHorizontal = flag; }
    cardUnits getUnits() const { return mUnits; }
    void setUnits(cardUnits units) { mUnits = units; }
    const CDDString& getLayoutID() const { return mLayoutID; }
    void setLayoutID(const CDDString& id) { mLayoutID = id; }
    const CDDString& getDescription() const { return mDescription; }
    void setDescription(const CDDString& text) { mDescription = text; }
    const CDDString& getPaperFormatName() const { return mPaperFormatName; }
    void setPaperFormatName(const CDDString& name) { mPaperFormatName = name; }
    const CDDString& getPresetName() const { return mPresetName; }
    void setPresetName(const CDDString& name) { mPresetName = name; }
    double getCornerRadius() const { return mdCornerRadius; }
    void setCornerRadius(double value) { mdCornerRadius = value; }
    double getInnerDiameter() const { return mdInnerDiameter; }
    void setInnerDiameter(double value) { mdInnerDiameter = value; }
    double getOuterDiameter() const { return mdOuterDiameter; }
    void setOuterDiameter(double value) { mdOuterDiameter = value; }
    double getLeftIndent() const { return mdLeftIndent; }
    void setLeftIndent(double value) { mdLeftIndent = value; }
    double getLeftHeightIndent() const { return mdLeftHeightIndent; }
    void setLeftHeightIndent(double value) { mdLeftHeightIndent = value; }
    double getRightIndent() const { return mdRightIndent; }
    void setRightIndent(double value) { mdRightIndent = value; }
    double getRightHeightIndent() const { return mdRightHeightIndent; }
    void setRightHeightIndent(double value) { mdRightHeightIndent = value; }
    double getSkewHeight() const { return mdSkewHeight; }
    void setSkewHeight(double value) { mdSkewHeight = value; }
    double getSkewLength() const { return mdSkewLength; }
    void setSkewLength(double value) { mdSkewLength = value; }
    bool isEllipse() const { return mbIsEllipse; }
    void setEllipse(bool flag) { mbIsEllipse = flag; }
    double getInnerMarginDiameter() const { return mdInnerMarginDiameter; }
    void setInnerMarginDiameter(double value) { mdInnerMarginDiameter = value; }
    double getOuterMarginDiameter() const { return mdOuterMarginDiameter; }
    void setOuterMarginDiameter(double value) { mdOuterMarginDiameter = value; }
    bool isWrap() const { return mbIsWrap; }
    void setWrap(bool flag) { mbIsWrap = flag; }

    // ---- Virtual operations added here ----
    using CFTACoreDoc::getDocumentSizeX;
    using CFTACoreDoc::getDocumentSizeY;
    virtual double getDocumentSizeX() const;
    virtual double getDocumentSizeY() const;
    std::vector<CDDWrappingPath*> GetIntersectPathForRect(NSRect rect, double dx, double dy, double cx, double cy,
        double angle, void* container, textWrap mode) const override;
    bool IsValidInterface() const override;

    // ---- Overridden ----
    int getXSnapArrayFrom(float* values) const override;
    int getYSnapArrayFrom(float* values) const override;
    int getXSnapArrayTo(float* values) const override;
    int getYSnapArrayTo(float* values) const override;
    float getMinSnapXFrom() const override;
    float getMaxSnapXFrom() const override;
    float getMinSnapYFrom() const override;
    float getMaxSnapYFrom() const override;
    float getMinSnapXTo() const override;
    float getMaxSnapXTo() const override;
    float getMinSnapYTo() const override;
    float getMaxSnapYTo() const override;
    CFTComponent* textExtHavingTextBlock(void* block, bool isBack, int& page) const override;
    // The regions text keeps out of: the outside of the disc edge (only
    // when asked with mode 5 and a rectangle that meets them) and the hole.
    // The element keeps the paths.
    std::vector<CDDWrappingPath*> GetPathsForTextWrap(
        CDDDrawer* drawer, NSRect rect, bool flag, textWrap mode) const override;
    bool HasInnerHole() const override;
    CDDString getDocumentAuthor() const override;
    CDDString getDocumentName() const override;

private:
    bool mbHorizontal = true;
    cardUnits mUnits = cardUnits(0);
    CDDString mLayoutID;
    CDDString mDescription;
    CDDString mAuthor;
    CDDString mTitle;
    double mdCornerRadius = 0.0;
    double mdInnerDiameter = 37.0;
    double mdOuterDiameter = 120.0;
    double mdLeftIndent = 0.0;
    double mdLeftHeightIndent = 0.0;
    double mdRightIndent = 0.0;
    double mdRightHeightIndent = 0.0;
    double mdSkewHeight = 0.0;
    double mdSkewLength = 0.0;
    bool mbIsEllipse = false;
    double mdInnerMarginDiameter = 5.0;
    double mdOuterMarginDiameter = 5.0;
    CDDString mPaperFormatName;
    CDDString mPresetName;
    std::vector<_foldLine> mFoldLines;
    std::vector<_foldLineCoordinates> mFoldLinesCoordinates;
    // The outside of the disc edge on the right and on the left, and the
    // hole; built when first asked for.
    mutable std::unique_ptr<CDDWrappingPath> mpRightWrapPath;
    mutable std::unique_ptr<CDDWrappingPath> mpLeftWrapPath;
    mutable std::unique_ptr<CDDWrappingPath> mpHoleWrapPath;
    NSRect mViewRect {};
    bool mbIsWrap = true;
};
