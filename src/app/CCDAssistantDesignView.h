// The widgets of the assistant's design step: the category pop-up and the
// template table at the left (with the prompt and, for a folder the user
// picked, how its listing goes), the template's design elements at the
// right (the cover-flow plug-in's view when one is loaded, else the
// built-in preview with its page strip), the two apart by a split view in
// which the preview keeps at least 300 points. The step's state lives in
// its controller (`design()`), which these widgets show and drive.
#pragma once

#include "app/ICoverFlowView.h"
#include "document/CCDAssistantDesignConroller.h"

#include <QWidget>

class CCDAssDocPreview;
class QComboBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;

class CCDAssistantDesignView : public QWidget, public ICoverFlowParent {
    Q_OBJECT
public:
    static const QString kCoverFlowPlugInPathKey; // "CICoverFlowPlugInPath"
    static const QString kCoverFlowFileName; // "CoverFlowView.bundle"
    // The preview pane's least width in points.
    static constexpr int kMinimumPreviewWidth = 300;

    // The cover-flow plug-in of the plug-in folder (the setting, else
    // "CoverFlowView.bundle"): its root object when it loads and implements
    // ICoverFlowView, else null (with a log line when a file was there).
    static QObject* createCoverFlowPlugInInstance(const QString& plugInsFolder);

    // The step's widgets, with the cover-flow plug-in of the folder when
    // there is one.
    explicit CCDAssistantDesignView(const QString& plugInsFolder, QWidget* parent = nullptr);
    ~CCDAssistantDesignView() override;

    CCDAssistantDesignConroller& design() { return mDesign; }
    QComboBox* categoryPopUp() const { return mCategoryPopUp; }
    QTableView* designTableView() const { return mDesignTableView; }
    QLabel* labelSelect() const { return mLabelSelect; }
    QLabel* listingLabel() const { return mListingLabel; }
    QSplitter* splitView() const { return mSplitView; }
    QStackedWidget* osTabView() const { return mOsTabView; }
    CCDAssDocPreview* designsView() const { return m2DDesignsView; }
    ICoverFlowView* coverController() const { return mCoverController; }

    // Sets the step up: the preview pane, the categories and their
    // templates.
    void awakeFromNib();

    // Another element is asked for: by the cover-flow view (its selected
    // image), or by the page strip (its selected page).
    void changeDesignElement(QObject* sender) override;

signals:
    // The selection or the templates changed: the window's buttons follow.
    void designStateChanged();

private:
    void fillCategoryPopUp();
    void showListingState();
    void coverFlowFollowsPreviews();

    CCDAssistantDesignConroller mDesign;
    QComboBox* mCategoryPopUp = nullptr;
    QTableView* mDesignTableView = nullptr;
    QLabel* mLabelSelect = nullptr;
    QLabel* mListingLabel = nullptr;
    QSplitter* mSplitView = nullptr;
    QStackedWidget* mOsTabView = nullptr;
    CCDAssDocPreview* m2DDesignsView = nullptr;
    ICoverFlowView* mCoverController = nullptr;
    bool mUpdatingSelection = false;
};
