#pragma once

// What the canvas hears back from the windows it opens for content (the
// smart-field sheet's end and the live links of pictures opened in their
// application), and what it does for its document (a new background, the
// merge fields from a file). The canvas owns one; its document keeps the
// open links, and those this one hears of are closed when it goes.

#include "document/CCDDocument.h"
#include "kernel/text/ui/CSmartFieldEditorDelegate.h"
#include "platform/LiveLinkService.h"

#include <memory>
#include <vector>

class CCDDocView;
class CFTComponent;

class CCDDocViewContentLinks : public CSmartFieldEditorDelegate, public LiveLinkDelegate, public CCDDocument::DocView {
public:
    explicit CCDDocViewContentLinks(CCDDocView* canvas);
    ~CCDDocViewContentLinks() override;

    void smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int returnCode, CFTSmartField* context) override;

    // Keeps a link open in the canvas's document; its represented object
    // is the picture.
    void addActiveLink(std::shared_ptr<LiveLink> link);
    void removeActiveLink(LiveLink* link);
    // The picture of a closed or removed component is no link's any more.
    void forgetComponent(const CFTComponent* c);

    bool makeNewBackgroundFromContentsOfFile(const QString& path) override;
    void fillTextMergeFieldsWithArray(const QStringList& fields) override;

    void liveLinkDidClose(LiveLink* link) override;
    void liveLinkDidReceiveEdit(
        LiveLink* link, const QByteArray& image, const QByteArray& data, const QString& itemKey) override;

private:
    CCDDocView* mCanvas;
    // The links opened here, which can reach no canvas once it is gone.
    std::vector<std::weak_ptr<LiveLink>> mLinks;
    bool mClosing = false;
};
