/*
 * Draws a picture with a placing mode of its own, mBackgroundPlacing, which is archived after the
 * base picture's data. Draw passes the object's own frame to DrawInPlace, which can equally be
 * given another rectangle.
 */
#include "kernel/model/CFTExtPicture.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"

CFTExtPicture::CFTExtPicture() = default;

CFTExtPicture::CFTExtPicture(const CDDPicture& picture)
    : CFTPicture(picture)
{
}

CFTExtPicture::~CFTExtPicture() = default;

bool CFTExtPicture::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    const bool result = CFTPicture::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData("Place Mode", int(mBackgroundPlacing));
    } else {
        int placing = int(mBackgroundPlacing);
        if (archive.GetData("Place Mode", &placing))
            mBackgroundPlacing = placingMode(placing);
    }
    return result;
}

void CFTExtPicture::Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface*, bool, bool, bool)
{
    // The flag becomes the selection state, so a true value adds the selection box around the
    // frame.
    DrawInPlace(mdOriginX, mdOriginY, mdSizeX, mdSizeY, drawer, flag, nullptr);
}

void CFTExtPicture::DrawInPlace(
    double x, double y, double width, double height, CDDDrawer* drawer, bool selected, const CFTACoreView*)
{
    if (!drawer)
        return;
    // The fill flag tints a background picture.
    drawPicture(drawer, x, y, width, height, mBackgroundPlacing, true, mbFilled, false, false, 1.0f);
    if (selected)
        drawer->DrawSelectionBox(x, y, width, height, 0.0);
}

void CFTExtPicture::SetObjectData(void* object)
{
    mPicture.setData(sharedImage(object));
}

void CFTExtPicture::SetDataPlacing(placingMode mode)
{
    mBackgroundPlacing = mode;
    // The refresh follows the assignment, so it happens with the new mode already stored.
    mPicture.updateCash();
}

placingMode CFTExtPicture::GetDataPlacing() const
{
    return mBackgroundPlacing;
}

int CFTExtPicture::getClassID()
{
    // This is a separate non-constant overload, so a call through a constant object or reference
    // gets the inherited answer instead.
    return ciBackgroundPicture;
}
