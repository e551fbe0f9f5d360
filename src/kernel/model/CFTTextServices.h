#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <vector>

class CDDString;
class CFTComponent;

// What the design model and the editing view need of the text components.
// The simple, address and circle texts and the linked text with its frames
// (CFTTextExt) live in this library, and the base answers are their own, so
// the callers need no check of their own. Tests may install other services
// with setShared.
class CFTTextServices {
public:
    virtual ~CFTTextServices();

    // The installed services, or the base defaults when none is installed.
    static CFTTextServices& shared();
    // Installs services (null goes back to the base defaults); the caller
    // keeps ownership and keeps them alive while installed.
    static void setShared(CFTTextServices* services);

    // ---- Construction: new components, null when none can be made ----
    // A plain text (class ID 3) at the point, its frame as high as one
    // empty line, styled by the defaults component.
    virtual CFTComponent* newText(double x, double y, const CFTComponent* defaults);
    // A plain text over the given frame.
    virtual CFTComponent* newTextBox(double x, double y, double width, double height, const CFTComponent* defaults);
    // An address-line text (class ID 10) of a category with a string.
    virtual CFTComponent* newAddressText(
        double x, double y, textCategory category, const CDDString* text, CFTComponent* defaults);
    // A text laid along an ellipse (class ID 4).
    virtual CFTComponent* newCircleText(double x, double y, CFTComponent* defaults);
    // A merge field of a category (129 the date and time) at the point,
    // styled by the defaults component.
    virtual CFTComponent* newSmartField(double x, double y, const CFTComponent* defaults, textCategory category);
    // An empty linked text (class ID 16); its first frame comes from
    // InitWithOneTextBlockHavingOrigin.
    virtual CFTComponent* newTextExt(double x, double y);

    // ---- Operations of particular text classes ----
    // Circle text: true runs the text clockwise over the top.
    virtual void SetRightTextDirection(CFTComponent* circleText, bool flag);
    // Plain text: the data column it shows, -1 for none.
    virtual void setMergeFieldIndex(CFTComponent* text, int index);
    // Linked text: its single frame, selected and current.
    virtual void InitWithOneTextBlockHavingOrigin(
        CFTComponent* textExt, double x, double y, double width, double height);
    // Linked text: a frame after the last (mode 0) or before the first
    // (mode 1) frame of its chain.
    virtual void pushTextBlock(CFTComponent* textExt, int mode, double x, double y, double width, double height);
    virtual std::vector<CFTComponent*> getSelectedBlocks(const CFTComponent* textExt) const;
    // Append the selected / the deselected frames to the list.
    virtual void getSelectedTextBlocks(const CFTComponent* textExt, std::vector<CFTComponent*>& list) const;
    virtual void getDeselectedBlocks(const CFTComponent* textExt, std::vector<CFTComponent*>& list) const;
    // The frame the linked text is operating on, or null.
    virtual CFTComponent* currentBlock(const CFTComponent* textExt) const;
    // Whether one of the linked text's frames lays its text out in the
    // given text container.
    virtual bool hasTextContainer(const CFTComponent* textExt, void* container) const;
};
