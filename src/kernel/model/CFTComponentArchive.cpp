// The common part of a component's archive form and the factory that
// recreates a component from it. Each class writes its own keys after these.

#include "kernel/model/CFTComponent.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTGroup.h"

#include <QDebug>

// One method handles both directions, chosen by the archive's own mode, so each key string below
// must read the same in the storing and the loading half; a key renamed on one side only would no
// longer be found. Both halves return true, and a key that is absent on loading is not treated as
// a failure.
bool CFTComponent::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    if (archive.IsStoring()) {
        // The class ID must be stored, because SerializeFromArchive reads it back to choose the
        // class to create and returns null when it finds none.
        archive.SetClassID(getClassID());
        archive.SetRectData("Bounds", mdOriginX, mdOriginY, mdSizeX, mdSizeY);
        archive.SetData("Angle", mdAngle);
        archive.SetData("FlipX", _flipX);
        archive.SetData("FlipY", _flipY);
        archive.SetData("Color", mColor);
        // The shadow keys are written only for a component that has a shadow. Writing the
        // horizontal offset unconditionally would switch the shadow on for each component when it
        // is loaded again.
        if (mbHasShadow) {
            archive.SetData("Shadow Horizontal Offset", mShadow.getShadowOffsetX());
            archive.SetData("Shadow Vertical Offset", mShadow.getShadowOffsetY());
            archive.SetData("Shadow Blur Radius", mShadow.getShadowBlurRadius());
            archive.SetData("Shadow Color", *mShadow.getShadowColor());
        }
        archive.SetData("Stroke", mbHasOutline);
        archive.SetData("Outline Color", mOutlineColor);
        archive.SetData("Pen Width", mOutlinePen);
        // Enums are stored as plain integers and cast back on loading, so the numeric values of
        // the enumerators belong to the stored form; reordering them would change the meaning of
        // existing archives.
        archive.SetData("Text wrapping", int(mTextWrapType));
        archive.SetData("Text Wrapping Inset", mdInset);
        archive.SetData("Object Representation", int(_representation));
        archive.SetData("Gradient First Color", m_firstGradientColor);
        archive.SetData("Gradient Second Color", m_secondGradientColor);
        archive.SetData("Gradient Angle", m_gradientAngle);
        archive.SetData("Gradient Offset", m_gradientOffset);
        archive.SetData("Gradient Radial Angle", m_gradientRadialAngle);
        archive.SetData("Gradient Radial Offset", m_gradientRadialOffset);
        archive.SetData("Gradient Radius", m_gradientRadius);
        archive.SetData("Gradient Width", m_gradientWidth);
        archive.SetData("Fill Type", int(m_fillType));
        return true;
    }

    // The size is cleared before the read, so a size the component already had is not carried
    // over. The origin gets no such reset.
    mdSizeX = 0.0;
    mdSizeY = 0.0;
    archive.GetRectData("Bounds", &mdOriginX, &mdOriginY, &mdSizeX, &mdSizeY);
    mdAngle = 0.0;
    archive.GetData("Angle", &mdAngle);
    archive.GetData("FlipX", &_flipX);
    archive.GetData("FlipY", &_flipY);

    // The fallback comes from GetWrapType, not from the member's previous value; a stored key then
    // replaces it.
    mTextWrapType = GetWrapType();
    int wrap = int(mTextWrapType);
    if (archive.GetData("Text wrapping", &wrap))
        mTextWrapType = textWrap(wrap);
    archive.GetData("Text Wrapping Inset", &mdInset);

    archive.GetData("Color", mColor);

    // A shadow is on exactly when its horizontal offset is stored. Writers
    // store all four values together; a missing one starts from the value
    // of a new shadow, a missing colour from the colour default.
    double dx = 0.0;
    // Presence counts, not the value: a stored offset of 0.0 still turns the shadow on. Without
    // the key, a shadow the component already had is turned off, though mShadow keeps its old
    // values.
    mbHasShadow = archive.GetData("Shadow Horizontal Offset", &dx);
    if (mbHasShadow) {
        const CDDShadow fresh;
        double dy = fresh.getShadowOffsetY();
        double blur = fresh.getShadowBlurRadius();
        CDDColor color;
        archive.GetData("Shadow Vertical Offset", &dy);
        archive.GetData("Shadow Blur Radius", &blur);
        archive.GetData("Shadow Color", color);
        // The shadow is rebuilt as a whole from the four locals, so no value of the previous
        // mShadow gets mixed into an incomplete set.
        mShadow = CDDShadow(dx, dy, blur, &color);
    }

    archive.GetData("Stroke", &mbHasOutline);
    archive.GetData("Outline Color", mOutlineColor);
    archive.GetData("Pen Width", mOutlinePen);
    int representation = int(_representation);
    if (archive.GetData("Object Representation", &representation))
        _representation = objectRepType(representation);

    archive.GetData("Gradient First Color", m_firstGradientColor);
    archive.GetData("Gradient Second Color", m_secondGradientColor);
    archive.GetData("Gradient Angle", &m_gradientAngle);
    archive.GetData("Gradient Offset", &m_gradientOffset);
    archive.GetData("Gradient Radial Offset", &m_gradientRadialOffset);
    archive.GetData("Gradient Radial Angle", &m_gradientRadialAngle);
    archive.GetData("Gradient Radius", &m_gradientRadius);
    archive.GetData("Gradient Width", &m_gradientWidth);
    int fill = int(m_fillType);
    if (archive.GetData("Fill Type", &fill))
        m_fillType = fillType(fill);
    return true;
}

// Returns null for a storing archive, a missing class ID, a class the factory does not create, or
// an empty group. Otherwise the returned pointer and the last entry of the list are the same
// object, so it must be freed only once.
CFTComponent* CFTComponent::SerializeFromArchive(
    const CDDArchive& archive, std::vector<CFTComponent*>* list, CFTComponent* defaults)
{
    if (archive.IsStoring())
        return nullptr;
    int classID = -1;
    if (!archive.GetClassID(&classID))
        return nullptr;
    CFTComponent* component = CFTComponentFactory::create(classID, defaults);
    if (!component)
        return nullptr;
    component->Serialize(archive, list);
    // A group that kept no member would be an invisible, unselectable
    // object on its page.
    if (auto* group = dynamic_cast<CFTGroup*>(component); group && group->getComponents().empty()) {
        qWarning("A group without members is left out");
        // The group has not been appended to the list yet, so deleting it leaves no stale entry
        // from this function. Keep the append after this check.
        delete group;
        return nullptr;
    }
    if (list)
        list->push_back(component);
    return component;
}
