// The design step of the new-document assistant, without its widgets: the
// categories of the template library (the category pop-up), the templates
// of the chosen category (the template table, with a header row per folder
// under "All"), the design elements of the chosen template (its previews,
// for the page strip or the cover-flow view), the choices it remembers, and
// the project read from the chosen template. The window shows what it
// holds and hands it the user's choices.
//
// The preview pane learns of changes through the notifications "Page Count
// Changed" and "Active Page Changed" (object: the step) when it is the
// built-in one, and through the signals for a cover-flow view.
#pragma once

#include "document/CCDDocument.h"
#include "document/CCDocumentChanging.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class CCDTemplateLister;
class CFTCDDocumentController;

class CCDAssistantDesignConroller : public QObject, public CCDocumentChanging {
    Q_OBJECT
public:
    // User settings of the step.
    static const QString kDialogPositionKey; // "FTAssistantDialogPosition" {"sizeX", "sizeY"}
    static const QString kLastTemplateCategoryKey; // "FTLastTemplateCategory"
    static const QString kRecentCustomFolderKey; // "RecentAssistantCustomFolder"
    static const QString kRecentDesignIndexKey; // "FTRecentAssistantDesignIndex"
    // The notifications the step posts (object: the step).
    static const QString kPageCountChangedNotification; // "Page Count Changed"
    static const QString kActivePageChangedNotification; // "Active Page Changed"
    // The disc label's kind, shown first at start.
    static constexpr int kDiscLabelType = 3;

    // One item of the category pop-up; `folder` is the item's own library
    // folder, empty when it does not exist (or, for "Custom Folder...",
    // until one is chosen).
    struct CategoryItem {
        enum class Kind { All, Folder, Separator, CustomFolder };
        Kind kind = Kind::Folder;
        QString title;
        QString folder;
    };
    // One row of the template table: a folder's name (a header, not
    // selectable) or a template's path.
    struct Row {
        bool header = false;
        QString text;
    };

    explicit CCDAssistantDesignConroller(QObject* parent = nullptr);
    ~CCDAssistantDesignConroller() override;

    // The step made: element 0 of the disc-label kind, then the category
    // list with the stored category chosen.
    void awakeFromNib();
    // Rebuilds the categories (nothing when `reload` is false), chooses the
    // stored one and, with `withSelection`, its remembered row.
    void reloadData(bool reload, bool withSelection);

    // ---- Categories ----
    const QList<CategoryItem>& categoryItems() const { return mCategoryItems; }
    int selectedCategoryIndex() const { return mSelectedCategory; }
    QString selectedCategoryTitle() const;
    // The pop-up's choice: selects the item, then `categoryChanged`.
    void chooseCategory(int index);
    // Selects the item of that title (nothing when none has it), then
    // `categoryChanged`.
    void setCategoryName(const QString& title);
    // "Custom Folder..." asks for a folder (cancelled: the previous
    // category comes back); any other category lists its templates.
    void categoryChanged();
    void changeCategoryWithPopup();
    // Fills the rows with every folder, each under its name; answers the
    // row of the first template, -1 when there is none.
    int changeCategoryAll();
    // Fills the rows with the folder's templates; 0 when there are some,
    // else -1.
    int changeCategory(const QString& folder);
    // The chosen custom folder is still being listed; its listing was cut
    // short at CCDTemplateLister::maximumTemplates.
    bool isListing() const;
    bool listingTruncated() const { return mListingTruncated; }

    // ---- Templates ----
    const QList<Row>& rows() const { return mRows; }
    // The row's text: a template's file name without extension.
    QString titleForRow(int row) const;
    bool shouldSelectRow(int row) const;
    int selectedRow() const { return mSelectedRow; }
    // The table's choice (-1 none): a template row is selected, then
    // `tableViewSelectionDidChange`.
    void chooseRow(int row);
    void tableViewSelectionDidChange();
    // The selected template's path; empty without one.
    QString documentPath() const;
    bool isDesignSelect() const { return mSelectedRow >= 0; }
    // The template has an import step: its path holds "Music", "Photos" or
    // "Files&Data" (without regard to case).
    bool showNextButton() const;
    // The import category of the template: 0 music ("Music" in its path),
    // 1 photos ("Photo"), 2 data ("Data"), else 0; 0 without a template.
    int getTemplateCategory() const;

    // ---- Design elements of the template ----
    // The previews of the selected template, one per element ("Document
    // Preview", "Document Type"); a disc label shown first gives way to the
    // element after it.
    const QList<CCDDocument::PreviewEntry>& previews() const { return mPreviews; }
    // The shown element's preview; null without one.
    QImage activePreview() const;
    // ---- CCDocumentChanging (the page strip reads these) ----
    int activeDocument() const override { return mActiveDocument; }
    QList<int> availableDocumentTypes() const override;
    // The kind of the preview at the index; 3 when there is none.
    int documentTypeByDocIndex(int index) const override;
    QString descriptionByDocIndex(int index) const override;

    // The first element of the kind, -1 when there is none.
    int designIndexForDocumentType(int type) const;
    // Shows the element at the index (0 for -1) of the selected template.
    void setDesignElementWithIndex(int index);
    void designChanged();
    void changeDesignElementWithIndex(int index);
    // The page strip chose the element at the index.
    void changeDesignElement(int selectedPage);
    // The cover-flow view brought the element at the index forward (-1
    // none).
    void changeDesignElementFromCoverFlow(int selectedImageIndex);
    // A cover-flow view shows the previews instead of the built-in pane.
    void setUsesCoverFlow(bool uses) { mUsesCoverFlow = uses; }
    bool usesCoverFlow() const { return mUsesCoverFlow; }
    void reloadDesign() {}

    // ---- The project and the window ----
    // The project read from the selected template (its first element
    // current); an empty project without a template; null, after telling
    // the user, when the template cannot be read. The caller owns it.
    std::unique_ptr<CFTCDDocumentController> createFTDocumentController();
    // Stores the window's size.
    static void saveDialogPosition(const QSize& size);
    // The stored size, when both sides are.
    static std::optional<QSize> storedDialogSize();

signals:
    void categoriesChanged();
    void categorySelected(int index);
    void rowsChanged();
    void rowSelected(int row);
    // The template's previews changed (a cover-flow view sets itself up
    // again); the shown element changed.
    void previewsChanged();
    void activeElementChanged(int index);
    // A custom folder's listing began or ended.
    void listingChanged();

private:
    void selectCategoryQuietly(int index);
    void selectRowQuietly(int row);
    void appendTemplates(const QStringList& templates);
    void customTemplatesFound(const QStringList& templates);
    void customListingFinished(bool truncated);
    void postPageCountChanged();
    void rememberRow();
    bool isCustomCategory() const;

    QList<CategoryItem> mCategoryItems;
    // The existing library folders, in pop-up order ("Folder Path",
    // "Folder Name").
    QList<QVariantMap> mFolderList;
    QList<Row> mRows;
    int mSelectedCategory = 0;
    int mSelectedRow = -1;
    QString mLastPopupItem;
    int mActiveDocument = 0;
    int mCurrDocumentType = kDiscLabelType;
    QVariantMap mRecentDesignIndexDesc;
    QList<CCDDocument::PreviewEntry> mPreviews;
    bool mUsesCoverFlow = false;
    std::unique_ptr<CCDTemplateLister> mLister;
    bool mListingTruncated = false;
};
