#pragma once

#include "kernel/foundation/CDDPicture.h"
#include "kernel/model/CFTComponent.h"

#include <functional>
#include <memory>

class PictureImage;

// The picture component: a frame showing one picture, optionally cropped,
// tiled, tinted with the component's colour, masked, translucent, overlaid
// with the component's gradient, outlined and shadowed. Inserted, dropped,
// pasted and imported images all become one; a replaceable picture is a
// data holder that imports fill with artwork.
//
// Images travel through the component interface as PictureImage pointers
// (GetObjectData / SetObjectData).
class CFTPicture : public CFTComponent {
public:
    static constexpr float defaultTileScale = 7621.0f;

    CFTPicture();
    explicit CFTPicture(const CDDPicture& picture);
    ~CFTPicture() override;

    // ---- Crop and image ----
    // Sets the crop and moves the frame so the picture stays on the page.
    void setSrcRect(float x, float y, float width, float height);
    // The whole picture again at its scale.
    void clearSrcRect();
    // A new image in the unchanged frame, cropped centred to the frame's
    // aspect when crop is set; the live-link data is dropped.
    void setDataWithoutChangingBounds(PictureImage* image, bool crop);

    // Whether the editing view drags crop handles (the crop follows the
    // frame); asked by MoveDot. The view installs the query.
    using CropHandlesQuery = std::function<bool(const CFTACoreView*)>;
    static void setCropHandlesQuery(CropHandlesQuery query);

    // ---- The component interface ----
    void Copy(const CFTComponent* other) override;
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double bleed,
        double x, double y, double width, double height, bool highlighted, bool flag5, bool flag6) override;
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    void MarkAsDropDestination(bool flag) override;
    bool IsDropDestination() const override;
    int PickMyDot(double x, double y, double tolerance) override;
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    void ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags) override;

    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    void SetFillingType(fillType type) override;
    std::set<fillType> supportedFillingType() const override;
    const CDDColor* GetFillColor() const override;
    void SetFillColor(const CDDColor* color) override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;
    void SetTileScale(float scale) override;
    float GetTileScale() const override;
    void SetFirstGradientFillColor(const CDDColor* color) override;
    void SetSecondGradientFillColor(const CDDColor* color) override;
    void SetGradientAngle(double angle) override;
    void SetGradientRadialAngle(double angle) override;
    void SetGradientOffset(double offset) override;
    void SetGradientRadialOffset(double offset) override;
    void SetGradientWidth(double width) override;
    void SetGradientRadius(double radius) override;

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
    bool hasImageOriginalSize() const override;
    float getSrcRectX() const override;
    float getSrcRectY() const override;
    float getSrcRectWidth() const override;
    float getSrcRectHeight() const override;
    bool isReplaceable() const override;
    void setReplaceable(bool flag) override;
    const char* getURL() const override;
    const char* getWebSiteURL() const override;

    int getContextMenu() const override;
    int GetMenuAllowMask() const override;
    void onDelete() override;
    void* GetObjectData() const override;
    void SetObjectData(void* object) override;
    void SetDataPlacing(placingMode mode) override;
    placingMode GetDataPlacing() const override;
    CFTComponent* GetFTFillingPicture() const override;
    bool setDataRef(const CDDString& reference) override;
    CDDString getDataRef() const override;

    // The picture value.
    virtual CDDPicture* getData();
    const CDDPicture& picture() const { return mPicture; }

protected:
    // The picture drawn with the given placing mode, tint and gradient
    // choices (the background picture draws through it too).
    void drawPicture(CDDDrawer* drawer, double x, double y, double width, double height, placingMode placing,
        bool inPlace, bool tinted, bool withGradient, bool withOutline, float tileScale);
    // The shadow image and the picture's screen cache are stale.
    void pictureChanged();
    // The image given by the interface, as the shared image.
    static std::shared_ptr<PictureImage> sharedImage(void* object);
    // Copies a stored data reference from the document: only a single file
    // name inside the package counts; anything else is logged and dropped.
    static QString packageReference(const CDDArchive& archive, const char* key);
    // Keeps a current copy of the picture's file in the temporary folder.
    static void prefetchIntoTempFolder(CDDPicture& picture, const CDDString* maskName);

    float mdImageOpacity = 1.0f;
    bool mbFilled = false;
    bool mbMasked = false;
    bool mbTinted = false;
    CDDPicture mPicture;
    CDDPicture mMask;
    placingMode mPlacingMode = pmFitted;
    float mfTileScale = defaultTileScale;
    bool mbReplaceable = false;
    bool mbDropDestination = false;
};
