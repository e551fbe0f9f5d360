#pragma once

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/foundation/CDDShadow.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/model/CFTSnapObject.h"
#include "kernel/model/SRect.h"
#include "kernel/text/CDDVariant.h"

#include <QPainterPath>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <set>
#include <vector>

class CAddressFormat;
class CDDArchive;
class CDDDrawer;
class CDDPicture;
class CDDText;
class CDDTextBlock;
class CDDWrappingPath;
class CFTACoreView;
class CFTComponentsInterface;
class QFont;

// The abstract base of every object that can stand on a page of a design
// element. It holds what all design objects share (frame, angle, flips,
// fill, gradient, outline, shadow, text-wrap settings) and declares the one
// virtual interface through which the design element, the editing view and
// the interface layer treat all objects alike. Callers ask the capability
// queries first and otherwise rely on the harmless defaults answered here.
//
// Every geometric operation of the base goes through the virtual frame
// accessors, so a class that keeps its frame elsewhere inherits them all.
//
// Opaque pointers (void*) carry objects of the text engine, the canvas or the
// picture layer that only the classes interpreting them know.
class CFTComponent : public CFTSnapObject {
    // The drop shadow draws the component unturned and gives it its
    // geometry back without disturbing the cached wrap outline.
    friend class CDDShadow;

public:
    ~CFTComponent() override;

    // Snapping: two values per axis, the extremes of the rotated frame.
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

    virtual void Copy(const CFTComponent* other);
    virtual bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list);
    // Recreates a component of the stored class from a loading archive
    // (null on a storing one, or when no object can be made) and appends it
    // to the list when one is given.
    static CFTComponent* SerializeFromArchive(
        const CDDArchive& archive, std::vector<CFTComponent*>* list, CFTComponent* defaults);

    // Identity.
    virtual compType getType() const;
    virtual void setType(compType type);
    virtual int getClassID() const;

    // Frame.
    virtual void SetOrigin(double x, double y);
    virtual double GetOriginX() const;
    virtual double GetOriginY() const;
    virtual void SetSize(double width, double height);
    virtual double GetSizeX() const;
    virtual double GetSizeY() const;
    virtual bool canRotate() const;
    virtual double GetAngle() const;
    virtual void SetAngle(double angle);
    virtual bool canFlipX() const;
    virtual bool IsFlipX() const;
    virtual void setFlipX(bool flag);
    virtual bool canFlipY() const;
    virtual bool IsFlipY() const;
    virtual void setFlipY(bool flag);

    // Transforms.
    virtual void Move(double dx, double dy, const CFTACoreView* view);
    virtual void ResizeWithGroupSize(double oldX, double oldY, double oldWidth, double oldHeight, double newX,
        double newY, double newWidth, double newHeight);
    virtual void Rotate(double delta, double cx, double cy);
    virtual void ChangeObjectRadius(double delta, double cx, double cy);

    // Drawing.
    virtual void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted,
        bool flag5, bool flag6);
    virtual void DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double bleed,
        double x, double y, double width, double height, bool highlighted, bool flag5, bool flag6);
    virtual void DrawSelected(
        CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5);
    virtual void DrawInPlace(
        double x, double y, double width, double height, CDDDrawer* drawer, bool flag, const CFTACoreView* view);
    virtual void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view);
    virtual void MakeBleedCompatible(double bleed, double left, double top, double width, double height);

    // Picking, handles and drop targets.
    virtual CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags);
    virtual CFTComponent* TestMe(double x, double y, bool& selected, double tolerance);
    virtual void MarkAsDropDestination(bool flag);
    virtual bool IsDropDestination() const;
    virtual void MarkAsDropDestination(bool flag, double x, double y);
    virtual int PickMyDot(double x, double y, double tolerance);
    virtual int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points);
    virtual void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view);
    virtual bool isIntersectRect(double x1, double y1, double x2, double y2);
    virtual void ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags);
    virtual void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot);
    virtual void EndOperation(operMode mode);
    virtual bool PickText(double x, double y, double tolerance);

    // Fill.
    virtual bool canFill() const;
    virtual bool IsFilled() const;
    virtual void SetFilled(bool flag);
    virtual fillType GetFillingType() const;
    virtual void SetFillingType(fillType type);
    virtual std::set<fillType> supportedFillingType() const;
    virtual const CDDColor* GetFillColor() const;
    virtual void SetFillColor(const CDDColor* color);
    virtual float GetOpacity() const;
    virtual void SetOpacity(float opacity);
    virtual void* GetFillingPicture() const;
    virtual bool SetFillingPicture(void* data, const CDDString& name);
    virtual void SetFillingStyle(fillingMode mode);
    virtual fillingMode GetFillingStyle() const;
    virtual void SetTileScale(float scale);
    virtual float GetTileScale() const;

    // Gradient.
    virtual const CDDColor* GetFirstGradientFillColor() const;
    virtual const CDDColor* GetSecondGradientFillColor() const;
    virtual void SetFirstGradientFillColor(const CDDColor* color);
    virtual void SetSecondGradientFillColor(const CDDColor* color);
    virtual double GetGradientAngle() const;
    virtual void SetGradientAngle(double angle);
    virtual double GetGradientRadialAngle() const;
    virtual void SetGradientRadialAngle(double angle);
    virtual double GetGradientOffset() const;
    virtual void SetGradientOffset(double offset);
    virtual double GetGradientRadialOffset() const;
    virtual void SetGradientRadialOffset(double offset);
    virtual double GetGradientWidth() const;
    virtual void SetGradientWidth(double width);
    virtual double GetGradientRadius() const;
    virtual void SetGradientRadius(double radius);

    // Outline.
    virtual bool canStrok() const;
    virtual bool IsStroked() const;
    virtual void SetStroked(bool flag);
    virtual const CDDColor* GetStrokeColor() const;
    virtual void SetStrokeColor(const CDDColor* color);
    virtual float GetStrokeWidth() const;
    virtual void SetLineWidth(double width);
    virtual lineStyle GetLineStyle() const;
    virtual void SetLineStyle(lineStyle style);
    virtual const CDDPen* GetPen() const;
    virtual CDDPen* GetPen();

    // Drop shadow.
    virtual bool CanHaveShadow() const;
    virtual bool HasShadow() const;
    virtual void SetHasShadow(bool flag);
    virtual const CDDShadow* GetShadow() const;
    virtual double GetShadowOffsetDistance() const;
    virtual void SetShadowOffsetDistance(double distance);
    virtual double GetShadowOffsetAngle() const;
    virtual void SetShadowOffsetAngle(double angle);
    virtual double GetShadowBlurRadius() const;
    virtual void SetShadowBlurRadius(double radius);
    virtual void SetShadowColor(const CDDColor* color);
    virtual const CDDColor* GetShadowColor() const;
    virtual double GetShadowOffsetX() const;
    virtual double GetShadowOffsetY() const;
    virtual void SetShadowOffset(double dx, double dy);

    // Text attributes. Fonts are typed; attribute dictionaries, font
    // converters, text views, windows and notifications are the text
    // engine's and travel as opaque pointers.
    virtual bool canSetText() const;
    virtual bool canChangeTextStyle() const;
    virtual const CDDColor* GetTextColor() const;
    virtual void SetTextColor(const CDDColor* color);
    virtual textAlignment GetAlignment() const;
    virtual void SetAlignment(textAlignment alignment);
    virtual void SetListType(listType type);
    virtual listType GetListType() const;
    virtual void SetSpacingCharacter(float spacing);
    virtual float GetSpacingCharacter() const;
    virtual void SetSpacingLine(float spacing);
    virtual float GetSpacingLine() const;
    virtual void SetSpacingBeforeParagraph(float spacing);
    virtual float GetSpacingBeforeParagraph() const;
    virtual void SetSpacingAfterParagraph(float spacing);
    virtual float GetSpacingAfterParagraph() const;
    virtual void SetInsetOffset(double inset);
    virtual double GetInsetOffset() const;
    virtual bool IsHyphenation() const;
    virtual void SetHyphenation(bool flag);
    virtual const QFont* GetFont(bool* mixed) const;
    virtual void SetFont(const QFont* font);
    virtual void* GetFontAttr(bool* mixed) const;
    virtual void SetFontAttr(void* attributes);
    virtual void IncreaseFontSize(void* converter);
    virtual void DecreaseFontSize(void* converter);
    virtual void raiseBaseline();
    virtual void lowerBaseline();
    virtual void loosenKerning();
    virtual void tightenKerning();
    virtual void setBaseline(float baseline);
    virtual void setKerning(float kerning);
    virtual void outline();
    virtual void underline();
    virtual void ChangeFontSize(void* converter, double delta);
    virtual void SetFontSize(void* converter, double size);
    virtual float GetFontSize() const;
    virtual bool IsEqualFont(const QFont* font) const;
    virtual bool IsEqualFontAttr(void* attributes) const;
    virtual QStringList containDataFields() const;
    virtual void setHighlightedDataField(textTagAttribute tag);
    virtual textTagAttribute getHighlightedDataField() const;
    virtual textCategory GetTextCategory() const;
    virtual void SetTextCategory(textCategory category, const CDDString* label);
    virtual CFTComponent* GetObjectForTextCategory(textCategory category);
    virtual const CFTComponent* GetObjectForTextCategory(textCategory category) const;
    virtual int GetContainTextCategories(textCategory* categories, int count) const;
    virtual void AnchorText(void* textView);
    virtual void SyncLinkedHeight();
    virtual void ExpandByText();
    virtual void NeedAutoExpand();
    virtual bool setFormat(const CAddressFormat* format, int flags);
    virtual const CAddressFormat* getFormat() const;
    virtual bool canHighlighted() const;
    virtual CDDText* GetText();
    // The text as a value the caller keeps (a plain QString for simple
    // texts); invalid when the component has none.
    virtual QVariant GetTextData() const;
    virtual CDDTextBlock* GetTextBlock();
    // The component whose text storage this is, or null.
    virtual CFTComponent* isTextEqual(void* storage);
    virtual void SetMaxSizeForJapan(double x, double y, double width, double height);
    virtual void SetString(const CDDString& string);
    virtual void SetString(bool toFrom, textCategory category, addressType type, const CDDString& string,
        textCategory category2, bool flag);
    virtual int GetLocation() const;

    // In-place editing.
    virtual bool isEditing() const;
    virtual bool isFieldEditor() const;
    virtual double GetEditingOriginX() const;
    virtual double GetEditingOriginY() const;
    virtual double GetEditingSizeX() const;
    virtual double GetEditingSizeY() const;
    virtual void startEditText(void* editor, void* textView);
    virtual void startEditText(void* editor, void* textView, double x, double y);
    virtual void endEditText();
    virtual void textDidChange(void* notification);
    virtual void textDidProcessEditing(void* notification);

    // Pictures.
    virtual bool canSetImage() const;
    virtual bool canMasked() const;
    virtual bool hasImage() const;
    virtual bool isTintedImage() const;
    virtual void setTintedImage(bool flag);
    virtual const CDDColor* GetTintImageColor() const;
    virtual void SetTintImageColor(const CDDColor* color);
    virtual bool IsMasked() const;
    virtual void SetMasked(bool flag);
    virtual const CDDPicture* getMask() const;
    virtual void setMask(const CDDPicture& mask);
    virtual float GetImageOpacity() const;
    virtual void SetImageOpacity(float opacity);
    virtual bool hasImageOriginalSize() const;
    virtual float getSrcRectX() const;
    virtual float getSrcRectY() const;
    virtual float getSrcRectWidth() const;
    virtual float getSrcRectHeight() const;
    virtual bool isReplaceable() const;
    virtual void setReplaceable(bool flag);
    virtual const char* getURL() const;
    virtual const char* getWebSiteURL() const;

    // Shapes.
    virtual bool canSetShape() const;
    virtual bool canCurved() const;
    virtual double GetCurveRadius() const;
    virtual void SetCurveRadius(double radius);
    virtual bool canChangeSideCount() const;
    virtual double GetSideCount() const;
    virtual void SetSideCount(double count);

    // Structure: grouping, responding components and sub-components.
    virtual bool canGrouped() const;
    virtual int quatitySubcomponentsLaidOutIndependently() const;
    virtual std::vector<CFTComponent*> GetRespondingComponents(ft_situation situation);
    virtual bool canGroup() const;
    virtual bool canUngroup() const;
    virtual CFTComponent* UngroupObjectWithCategory(textCategory category);
    virtual CFTComponent* GroupObject(CFTComponent* component);
    virtual void GetExportKeys(addressExportOptions options, std::vector<textCategory>& keys) const;
    virtual std::vector<CFTComponent*> getSelectedItems() const;
    virtual bool SerializeSelectedSubcomponents(std::vector<CDDArchive>& archives);
    virtual std::vector<CFTComponent*> deleteSubComponents();
    virtual bool deselectBlock(CFTComponent* block);
    virtual bool removeBlock(CFTComponent* block);
    virtual bool restoreBlock(CFTComponent* block);
    virtual std::vector<CFTComponent*> getSubComponents() const;
    virtual std::vector<CFTComponent*> getSelectedSubComponents() const;
    virtual std::vector<CFTComponent*> getHighlightedItems() const;
    virtual void clearSelectedSubComponents();
    virtual bool canPickSubComponents() const;
    virtual CFTComponent* PickMyRect(double x, double y, double width, double height, bool& selected, double tolerance,
        actionType& action, int modifierFlags);
    virtual CFTComponent* PickSubComponent(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags);
    virtual void selectAll();
    virtual void deselectAll();

    // Text-wrap outline.
    virtual double GetInset() const;
    virtual void SetInset(double inset);
    virtual textWrap GetWrapType() const;
    virtual void SetWrapType(textWrap type);
    virtual bool IsConvex() const;
    virtual QPainterPath GetPath(CDDDrawer* drawer);
    // The outlines text must flow around; the component keeps them.
    virtual std::vector<CDDWrappingPath*> GetPathForTextWrap(CDDDrawer* drawer);

    // Menus, deletion, address data, representation, merge data.
    virtual int getContextMenu() const;
    virtual int GetMenuAllowMask() const;
    virtual bool IsHidden() const;
    virtual void onDelete();
    virtual addressType GetAddressType() const;
    virtual void SetAddressType(addressType type);
    virtual bool IsPreferredAddress() const;
    virtual void SetPreferredAddress(bool flag);
    virtual void setMode(fieldMode mode);
    virtual fieldMode getMode() const;
    virtual void setRepresentationType(objectRepType type, bool flag);
    virtual objectRepType representationType() const;
    virtual void SetDataFormat(const CDDString& format);
    virtual CDDString GetDataFormat() const;
    virtual bool IsShowNamed() const;
    virtual void SetShowNamed(bool flag);
    virtual void* GetNamed() const;
    virtual CFTComponent* GetLinked() const;
    virtual void setLabel(const CDDString& label);
    virtual void reflectEditor();
    virtual void* GetObjectData() const;
    virtual void SetObjectData(void* object);
    virtual bool updateFormatRules();
    virtual bool updatePhoneticRules(bool flag);
    virtual void SetDataPlacing(placingMode mode);
    virtual placingMode GetDataPlacing() const;
    virtual bool IsImageRotate() const;
    virtual void SetImageRotate(bool flag);
    virtual void Reset();
    virtual void Clear();
    virtual void Next();
    virtual void SetValue(int n);
    virtual void SetValue(CDDVariant value);
    virtual void snapshotObject();
    virtual void restoreObject();
    virtual CFTComponent* GetFTFillingPicture() const;
    virtual void SetFTFillingPicture(void* picture);
    virtual void GetDotCoord(int dot, double* x, double* y) const;
    virtual bool setDataRef(const CDDString& reference);
    virtual CDDString getDataRef() const;
    virtual bool GetToFrom() const;
    virtual void SetToFrom(bool flag);
    virtual void GetDrawRect(double* x1, double* y1, double* x2, double* y2, bool first, bool unrotated) const;
    virtual void updateCoordWithKoeff(double kx, double ky, double newWidth, double newHeight);
    virtual void updateCoordWithVector(double dx, double dy);
    virtual void updateFontSizeWithKoeff(double factor);
    virtual bool updatePositionToFitSize(double width, double height, bool flag);
    virtual void setDimensionX(unsigned n);
    virtual void setDimensionY(unsigned n);
    virtual unsigned getDimensionX() const;
    virtual unsigned getDimensionY() const;

    // Non-virtual helpers over the virtual accessors.
    double GetAngleByDegrees() const;
    void SetAngleByDegrees(double degrees);
    NSRect GetNSBoundRect() const;
    void SetNSBoundRect(const NSRect& rect);
    NSRect GetNSLastRect() const;
    double GetLastAngle() const;
    bool IsOperating() const;
    int GetLastOperDot() const;
    void InvalidateLastPathValid();

    // The handle of a frame under a point (0 for none): the column is
    // tested origin x, far x, middle, the row origin y, far y and, except in
    // the middle column, middle; every distance strictly below the
    // tolerance. The centre is never a handle.
    static int PickDot(double x, double y, double tolerance, double ox, double oy, double width, double height);
    // Moves handle dot of the frame by (dx, dy). With normalise, a frame
    // turned over gets a positive size again and dot becomes the mirrored
    // handle, so that the drag goes on with it. Unknown handles change
    // nothing.
    static void ChangeBoundWithDot(
        int& dot, double dx, double dy, double& x, double& y, double& width, double& height, bool normalise);
    // The cursor rectangles of a cursor type around a frame turned by angle
    // about its centre, written to rects (room for eight); answers how many.
    // Resize types give two squares of side 2 * half at the handles of that
    // direction on the unturned frame; rotation types the three squares
    // farthest out around each turned corner whose direction asks for that
    // rotation cursor, of the corners that points allows.
    static int getCursorRectsByType(cursorType type, SRect* rects, double half, double x, double y, double width,
        double height, double angle, pointsOfRectForCursorRects points);

    static bool comparePositionByX(const CFTComponent* a, const CFTComponent* b);
    static bool comparePositionByY(const CFTComponent* a, const CFTComponent* b);
    // Reading order: a before b when a's origin x + y is smaller.
    static bool nearerToTopLeftCorner(const CFTComponent* a, const CFTComponent* b);
    static std::vector<CFTComponent*> GetRespondingComponentsFromComponents(
        const std::vector<CFTComponent*>& list, ft_situation situation);

protected:
    // A negative width or height (an edge dragged across the opposite one)
    // becomes a mirror: the flip toggles, the origin moves and the size turns
    // positive.
    void mirrorNegativeSize(double& width, double& height);
    // The class is abstract in use: only subclasses are made.
    CFTComponent(double x, double y, double width, double height);
    CFTComponent(const CFTComponent&) = delete;
    CFTComponent& operator=(const CFTComponent&) = delete;

    // The origin scaled with the design (y by ky, x by kx) so that the
    // edge or centre the exact alignment value names keeps its place in
    // proportion: 2 the right edge, 1 the centre, any other the left.
    void scaleOriginByAlignment(double kx, double ky, int alignment);
    // Marks the cached wrap outline and the drop-shadow image stale, and
    // drops the shadow's placement.
    void invalidateCaches();
    // Marks only the drop-shadow image stale, and drops its placement.
    void invalidateShadow();
    // For the subclasses' Draw: the drop shadow, when it is on and the
    // drawer is not itself rendering a shadow.
    void DrawShadow(CDDDrawer* drawer, const CFTComponentsInterface* container);
    // The eight handle squares of DrawSelection, of the given side, in the
    // order they are drawn.
    std::vector<NSRect> selectionHandleSquares(double side) const;

    double mdOriginX;
    double mdOriginY;
    double mdSizeX;
    double mdSizeY;
    double mdAngle = 0.0;
    bool _flipX = false;
    bool _flipY = false;
    CDDColor mColor;
    bool mbIsOperating = false;
    double mdLastOriginX = 0.0;
    double mdLastOriginY = 0.0;
    double mdLastSizeX = 0.0;
    double mdLastSizeY = 0.0;
    double mdLastAngle = 0.0;
    CDDColor mLastColor;
    int mLastOperDot = 0;
    objectRepType _representation = objectRepType(0);
    bool mbHasShadow = false;
    CDDShadow mShadow;
    CDDColor mOutlineColor;
    CDDPen mOutlinePen;
    bool mbHasOutline = false;
    double _dSnapshotOriginX = 0.0;
    double _dSnapshotOriginY = 0.0;
    double _dSnapshotSizeX = 0.0;
    double _dSnapshotSizeY = 0.0;
    std::unique_ptr<CDDWrappingPath> mLastPath;
    bool mbIsLastPathValid = false;
    double mdInset = 0.0;
    bool mbIsConvex = true;
    textWrap mTextWrapType = twNone;
    CDDColor m_firstGradientColor;
    CDDColor m_secondGradientColor;
    double m_gradientAngle = 0.0;
    double m_gradientOffset = 0.0;
    double m_gradientRadialAngle = 0.0;
    double m_gradientRadialOffset = 0.0;
    fillType m_fillType = fiSolid;
    // Stored as 100 times the value the accessors show.
    double m_gradientRadius = 50.0;
    double m_gradientWidth = 0.0;
};
