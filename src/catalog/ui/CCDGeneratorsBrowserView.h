#pragma once

// The design pane's picture library (view "generators"): every picture
// below the user's library folder (CAEnvironment::generatorsPath), at any
// depth — the extensions "eps", "ps" and "hpi" and every image type the
// picture readers take, compared without regard to case — in a picture
// catalog that drags pictures, not catalog names. The buttons: generate a
// new picture (generatorsBrowserViewGenerateButton:), add the canvas's
// selected picture to the library (generatorsBrowserViewGenerateAddButton:,
// enabled when the selection's first object is a picture) and show the
// folder. Reloads at "GeneratorsNeedsReloadData Notification" (scrolled to
// the end, where new pictures go), validates at "GeneratorsNeedsValidateData
// Notification".

#include "catalog/ui/CCDGalleryBrowserView.h"

class CCDPictCatalog;

class CCDGeneratorsBrowserView : public CCDGalleryBrowserView {
    Q_OBJECT
public:
    static const QString generateCommand; // "generatorsBrowserViewGenerateButton:"
    static const QString addCommand; // "generatorsBrowserViewGenerateAddButton:"

    explicit CCDGeneratorsBrowserView(QWidget* parent = nullptr);

    static QString generatorsPath();
    // The file-name test of the library.
    static bool isLibraryPicture(const QString& name);

    CCDPictCatalog* pictCatalog() const { return _pictCatalog; }
    

    void generateButton();
    void addButton();
    void rearrangeButton();

protected:
    int readGallery() override;
    void scrollToRecent() override;
    QStringList folders() const override;
    void coreViewChanged(CFTCDView* view) override;

private:
    CCDPictCatalog* _pictCatalog = nullptr;
};
