#pragma once

#include "kernel/model/CFTBoxField.h"

#include <memory>

class CFTPicture;

// The basic shape as the user meets it: every drawn, inserted, dragged-in or
// loaded shape. It fills its outline with a solid colour, a linear or radial
// gradient, or a picture laid into the outline. The picture fill is a whole
// picture component owned by the shape and kept in step with its frame, so
// its settings behave as on a picture; they are kept while another fill
// kind is chosen and answer their defaults meanwhile.
class CFTFilledBasicShape : public CFTBoxField {
public:
    // No style defaults of its own (a black outline, no fill); the fill
    // kind, picture, filling mode and image rotation come from the source.
    explicit CFTFilledBasicShape(CFTComponent* source);
    // The frame and every style of the source.
    CFTFilledBasicShape(double x, double y, double width, double height, CFTComponent* source);
    ~CFTFilledBasicShape() override;

    bool Init(CFTComponent* source);

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    int getClassID() const override;
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void MarkAsDropDestination(bool flag) override;
    bool IsDropDestination() const override;

    void* GetFillingPicture() const override;
    bool SetFillingPicture(void* data, const CDDString& name) override;
    void SetFillingStyle(fillingMode mode) override;
    fillingMode GetFillingStyle() const override;
    void SetTileScale(float scale) override;
    float GetTileScale() const override;
    bool canSetImage() const override;
    bool hasImage() const override;
    bool isTintedImage() const override;
    void setTintedImage(bool flag) override;
    const CDDColor* GetTintImageColor() const override;
    void SetTintImageColor(const CDDColor* color) override;
    bool IsMasked() const override;
    void SetMasked(bool flag) override;
    const CDDPicture* getMask() const override;
    void setMask(const CDDPicture& mask) override;
    float GetImageOpacity() const override;
    void SetImageOpacity(float opacity) override;
    bool isReplaceable() const override;
    void setReplaceable(bool flag) override;
    void SetCurveRadius(double radius) override;
    void SetSideCount(double count) override;
    int getContextMenu() const override;
    void SetDataPlacing(placingMode mode) override;
    placingMode GetDataPlacing() const override;
    bool IsImageRotate() const override;
    void SetImageRotate(bool flag) override;
    CFTComponent* GetFTFillingPicture() const override;
    // Takes a copy of the given picture component (a CFTComponent*).
    void SetFTFillingPicture(void* picture) override;

    // The fill picture, present unless being replaced.
    CFTPicture* fillPicture() const { return mpFillPicture.get(); }

private:
    // The fill picture when the fill is a picture fill, else null.
    CFTPicture* pictureFill() const;
    // Picture-filled, filled, not a line and with an outline.
    bool drawsPicture(const QPainterPath& outline) const;

    std::unique_ptr<CFTPicture> mpFillPicture;
    fillingMode mFillingMode = fmCover;
    bool mbImageRotate = true;
};
