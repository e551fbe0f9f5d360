// The assistant's import step: shows the import sheet of the chosen
// template's category (the music library, the photo library or a folder's
// files) inside the step and hands its records and artworks over when the
// user finishes. Each sheet comes from the import sheet factory, is made
// once with its "replace automatically" box ticked, and is kept with what
// it read between runs; the music and photo sheets read their source once,
// the files sheet its folder every time the step is shown. The sheet's own
// Import and Cancel buttons are hidden: the assistant's buttons end the
// step.
#pragma once

#include "import/ImportSourceTag.h"

#include <QObject>
#include <QVariantList>

#include <map>
#include <memory>

class CCDImportDialogController;
class QLabel;
class QWidget;

class CCDAssistantImportConroller : public QObject {
    Q_OBJECT
public:
    // The template categories of the design step.
    enum Category { Music = 0, Photo = 1, Data = 2 };

    explicit CCDAssistantImportConroller(QObject* parent = nullptr);
    ~CCDAssistantImportConroller() override;

    // The source whose sheet serves the category; None for another.
    static ImportSourceTag sourceForCategory(int category);

    // The view the sheets are shown in (the step's content).
    QWidget* containerView() const { return mContainerView; }
    // Shows the sheet of the category and has it read its source; without
    // a sheet the step says there is nothing to import.
    void setupImportDialog(int category);
    // The sheet of the current category, made on first use; null for
    // another category or when the factory has no maker for its source.
    CCDImportDialogController* mediaController();
    // The current sheet's records; empty without a sheet.
    QVariantList importedData();
    // The current sheet's artworks (music and photos); empty for files.
    QVariantList importedImages();

private:
    QWidget* mContainerView = nullptr;
    QLabel* mNoSheetLabel = nullptr;
    int mMediaController = Music;
    std::map<int, std::unique_ptr<CCDImportDialogController>> mSheets;
};
