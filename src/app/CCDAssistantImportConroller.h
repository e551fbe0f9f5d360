// The assistant's import step: shows the import sheet of the chosen
// template's category (music, photos or files) inside the step and hands
// its records and artworks over when the user finishes. Each sheet is made
// once, with its "replace automatically" choice on, and kept with what it
// loaded between runs; the music and photo sheets load their source once,
// the files sheet its folder every time the step is shown.
#pragma once

#include <QObject>
#include <QVariantList>

#include <map>
#include <memory>

class AssistantImportSheet;
class QLabel;
class QWidget;

class CCDAssistantImportConroller : public QObject {
    Q_OBJECT
public:
    explicit CCDAssistantImportConroller(QObject* parent = nullptr);
    ~CCDAssistantImportConroller() override;

    // The view the sheets are shown in (the step's content).
    QWidget* containerView() const { return mContainerView; }
    // Shows the sheet of the category (0 music, 1 photos, 2 files) and
    // has it load its source; without a sheet the step says so.
    void setupImportDialog(int category);
    // The sheet of the current category, made on first use; null for
    // another category or when no sheet is to be had.
    AssistantImportSheet* mediaController();
    // The current sheet's records; empty without a sheet.
    QVariantList importedData();
    // The current sheet's artworks (music and photos); empty for files.
    QVariantList importedImages();

private:
    QWidget* mContainerView = nullptr;
    QLabel* mNoSheetLabel = nullptr;
    int mMediaController = 0;
    std::map<int, std::unique_ptr<AssistantImportSheet>> mSheets;
};
