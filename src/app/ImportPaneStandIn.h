// The side panel's "import" pane until the imports have their own: a row of
// the three sources ("music", "photo", "data") over an empty catalog with
// its hint. The shown source is remembered through the environment's
// media-view setting.
#pragma once

#include "catalog/ui/CatalogImportPane.h"

#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QWidget;

class ImportPaneStandIn : public CatalogImportPane {
public:
    ImportPaneStandIn();
    ~ImportPaneStandIn() override;

    QWidget* view() override { return mView; }
    void selectMediaViewWithItemId(const QString& identifier) override;
    QString mediaViewWithItemId() const override { return mShown; }

private:
    QPointer<QWidget> mView;
    QButtonGroup* mButtons = nullptr;
    QString mShown;
};
