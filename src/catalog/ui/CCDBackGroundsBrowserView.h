#pragma once

// The design pane's backgrounds (view "backgrounds"): the saved documents
// ("tldoc", the extension exactly) below the user's backgrounds folder,
// then below the shared library's (CAEnvironment::backgroundPath, then
// predefinedBackgroundsPath), the user's own first, in a document catalog
// whose clicks send replaceBackgroundByAction: and whose drags carry
// "Background PasteBoard Type". The add button
// (backgroundsBrowserViewGenerateAddButton:) adds the current design to the
// user's backgrounds; it is enabled while the current page has an object in
// its background or foreground layer. Reloads at
// "BackgroundsNeedsReloadData Notification" (scrolled to the top, where the
// user's own stand), validates at "BackgroundsNeedsValidateData
// Notification" over the entries of both folders together.

#include "catalog/ui/CCDGalleryBrowserView.h"

class CCDDocumentCatalog;

class CCDBackGroundsBrowserView : public CCDGalleryBrowserView {
    Q_OBJECT
public:
    static const QString addCommand; // "backgroundsBrowserViewGenerateAddButton:"
    static const QString documentExtension; // "tldoc"

    explicit CCDBackGroundsBrowserView(QWidget* parent = nullptr);

    static QString backgroundsPath();
    static QString predefinedBackgroundsPath();
    // A saved document by its name: the extension exactly "tldoc".
    static bool isDocument(const QString& name);

    CCDDocumentCatalog* pictCatalog() const { return _pictCatalog; }
    

    void addButton();
    void rearrangeButton();

protected:
    int readGallery() override;
    void scrollToRecent() override;
    QStringList folders() const override;
    void coreViewChanged(CFTCDView* view) override;

private:
    CCDDocumentCatalog* _pictCatalog = nullptr;
};
