// An import sheet for the assistant's tests: canned music records and
// artworks, a view of its own, and a count of the loads it was asked for.
#pragma once

#include "app/AssistantImportSheet.h"

#include <QLabel>
#include <QPointer>

class AssistantSheetDouble : public AssistantImportSheet {
public:
    explicit AssistantSheetDouble(int category)
        : mCategory(category)
        , mView(new QLabel(QStringLiteral("test sheet")))
    {
        mView->setObjectName(QStringLiteral("sheetView"));
    }
    ~AssistantSheetDouble() override { delete mView; }

    int category() const override { return mCategory; }
    QWidget* getView() override { return mView; }
    bool isImported() const override { return loads > 0; }
    void loadData() override { ++loads; }
    QVariantList getData() const override { return records; }
    QVariantList getArtWorks() const override { return artworks; }
    void setAutomaticallyRearrangeDataHolders(bool on) override { rearranges = on; }
    void windowDidUpdate() override { ++updates; }

    int loads = 0;
    int updates = 0;
    bool rearranges = false;
    QVariantList records;
    QVariantList artworks;

private:
    int mCategory;
    QPointer<QLabel> mView;
};
