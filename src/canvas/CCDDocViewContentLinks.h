#pragma once

// What the canvas hears back from the windows it opens for content: the
// smart-field sheet's end and the live links of pictures opened in their
// application. The canvas owns one; the links it keeps are closed with it.

#include "kernel/text/ui/CSmartFieldEditorDelegate.h"
#include "platform/LiveLinkService.h"

#include <memory>
#include <vector>

class CCDDocView;
class CFTComponent;

class CCDDocViewContentLinks : public CSmartFieldEditorDelegate, public LiveLinkDelegate {
public:
    explicit CCDDocViewContentLinks(CCDDocView* canvas);
    ~CCDDocViewContentLinks() override;

    void smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int returnCode, CFTSmartField* context) override;

    // Keeps a link open; its represented object is the picture.
    void addActiveLink(std::shared_ptr<LiveLink> link);
    void removeActiveLink(LiveLink* link);
    const std::vector<std::shared_ptr<LiveLink>>& activeLinks() const { return mLinks; }
    // The picture of a closed or removed component is no link's any more.
    void forgetComponent(const CFTComponent* c);

    void liveLinkDidClose(LiveLink* link) override;
    void liveLinkDidReceiveEdit(
        LiveLink* link, const QByteArray& image, const QByteArray& data, const QString& itemKey) override;

private:
    CCDDocView* mCanvas;
    std::vector<std::shared_ptr<LiveLink>> mLinks;
    bool mClosing = false;
};
