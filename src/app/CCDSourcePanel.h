// The side panel of content sources as the document window shows it until
// the catalogs and imports have their own panes: the tabs "import",
// "design" and "clipart", each with its sub-views (import: "music",
// "photo", "data"; design: "generators", "collages", "backgrounds";
// clipart: "clipart", "smart shapes"), an empty catalog with its hint, and
// the clip-art search field. The selected tab is remembered for the next
// window ("FTImportMediaItemId").
#pragma once

#include "widgets/CCDTabViewWithCustomTabs.h"

#include <QMap>

class QButtonGroup;
class QLineEdit;

class CCDSourcePanel : public CCDTabViewWithCustomTabs {
    Q_OBJECT
public:
    explicit CCDSourcePanel(QWidget* parent = nullptr);

    // Selects the tab and remembers it; false for an unknown tab.
    bool selectTab(const QString& identifier);
    void selectMediaSubViewWithIdentifier(const QString& identifier);
    void selectDesignSubViewWithIdentifier(const QString& identifier);
    void selectClipartSubViewWithIdentifier(const QString& identifier);
    QString mediaSubViewWithIdentifier() const { return mSubViews.value(QStringLiteral("import")); }
    QString designSubViewWithIdentifier() const { return mSubViews.value(QStringLiteral("design")); }
    QString clipartSubViewWithIdentifier() const { return mSubViews.value(QStringLiteral("clipart")); }
    QLineEdit* searchField() const { return mSearchField; }

private:
    QWidget* makePage(const QString& tab, const QStringList& subViews, const QStringList& titles);
    void selectSubView(const QString& tab, const QString& subView);

    QMap<QString, QString> mSubViews;
    QMap<QString, QButtonGroup*> mSubViewButtons;
    QMap<QString, QStringList> mSubViewIds;
    QLineEdit* mSearchField = nullptr;
};
