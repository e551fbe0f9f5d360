#pragma once

#include "kernel/model/CFTPicture.h"

// The background picture: a picture laid over a design element with its own
// placing mode (cover by default), drawn in place. It answers class number 6
// to the component interface, so it is stored as "Picture" and comes back as
// a plain picture; only its own non-constant query answers 7.
class CFTExtPicture : public CFTPicture {
public:
    CFTExtPicture();
    explicit CFTExtPicture(const CDDPicture& picture);
    ~CFTExtPicture() override;

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    // Only the picture takes the image; the frame keeps its size.
    void SetObjectData(void* object) override;
    void SetDataPlacing(placingMode mode) override;
    placingMode GetDataPlacing() const override;
    void DrawInPlace(double x, double y, double width, double height, CDDDrawer* drawer, bool selected,
        const CFTACoreView* view) override;

    using CFTPicture::getClassID;
    virtual int getClassID();

private:
    placingMode mBackgroundPlacing = pmCoverKeepAspect;
};
