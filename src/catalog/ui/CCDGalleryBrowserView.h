#pragma once

// What the three design galleries (pictures, collages, backgrounds) share:
// the read flag, the number of entries directly inside the gallery's
// folders when it was last read, the scroll view around the thumbnails, and
// the notifications that read the gallery again ("…NeedsReloadData
// Notification": read, then scroll to where the newest items stand) or
// validate it ("…NeedsValidateData Notification": read and scroll only
// when the gallery was never read or its top-level entry count changed).
// Each gallery says what it reads and where it scrolls.

#include "catalog/ui/CCDMinSizeView.h"
#include "platform/NotificationCenter.h"

#include <QStringList>

#include <functional>
#include <vector>

class CCScrollViewWithText;
class CFTCDView;
class QPushButton;

class CCDGalleryBrowserView : public CCDMinSizeView {
    Q_OBJECT
public:
    ~CCDGalleryBrowserView() override;

    // Reads the gallery when asked to (then the read flag is set), then
    // scrolls to the newest items when asked to. Answers the read flag.
    bool loadPictures(bool read, bool scrollToRecent);
    bool isLoaded() const { return _isLoaded; }
    int itemCount() const { return _nItems; }
    CCScrollViewWithText* scrollView() const { return m_scrollView; }
    QPushButton* addButtonControl() const { return _addButton; }

    // The reload and validate handlers.
    void needsReloadData();
    void needsValidateData();

    // The canvas's kernel view (or none) the add button depends on; the
    // collages have no add button and ignore it.
    void updateWithCoreView(CFTCDView* view);
    // The kernel view last handed over.
    CFTCDView* coreView() const { return mCoreView; }

    // ---- Folder walks the galleries share ----
    // The paths below the folder, at any depth, relative to it, in sorted
    // walk order (a folder's entries by name, each folder's content right
    // after it), that pass the test on the file name.
    static QStringList filesBelow(const QString& folder, const std::function<bool(const QString& name)>& accept);
    // The number of entries directly inside the folder (0 when missing).
    static int entryCount(const QString& folder);
    // The name without its extension.
    static QString baseName(const QString& name);

protected:
    // `reloadName` and `validateName` are the notifications observed.
    CCDGalleryBrowserView(const QString& reloadName, const QString& validateName, QWidget* parent = nullptr);

    // Reads the folders and fills the thumbnails; answers the entry count.
    virtual int readGallery() = 0;
    virtual void scrollToRecent() = 0;
    // The folders whose entries validation counts.
    virtual QStringList folders() const = 0;

    // Sets the scroll view up (no empty-catalog text) and puts the add,
    // generate and folder buttons given into the controls box, in order.
    void setUpViews(QWidget* catalog, const QList<QPushButton*>& buttons);
    void setAddButton(QPushButton* button) { _addButton = button; }
    // Makes the user's folder, one component after the other, and shows it
    // in the file browser.
    static void rearrange(const QString& folder);
    void layoutContent() override;
    // The add button's state for the kernel view (or none).
    virtual void coreViewChanged(CFTCDView*) { }

private:
    CFTCDView* mCoreView = nullptr;
    bool _isLoaded = false;
    CCScrollViewWithText* m_scrollView = nullptr;
    int _nItems = 0;
    QPushButton* _addButton = nullptr;
    std::vector<NotificationCenter::Token> mTokens;
};
