#pragma once

// The design pane's collage templates (view "collages"): the saved
// documents ("tldoc" exactly) below the shared library's collages folder
// (CAEnvironment::collagesPath), in a document catalog whose clicks send
// replaceCollageByAction: and whose drags carry "Collage PasteBoard Type".
// Reloads at "CollagesNeedsReloadData Notification" (scrolled to the last
// row), validates at "CollagesNeedsValidateData Notification".

#include "catalog/ui/CCDGalleryBrowserView.h"

class CCDDocumentCatalog;

class CCDCollagesBrowserView : public CCDGalleryBrowserView {
    Q_OBJECT
public:
    explicit CCDCollagesBrowserView(QWidget* parent = nullptr);

    static QString collagesPath();
    CCDDocumentCatalog* pictCatalog() const { return _pictCatalog; }

protected:
    int readGallery() override;
    void scrollToRecent() override;
    QStringList folders() const override;

private:
    CCDDocumentCatalog* _pictCatalog = nullptr;
};
