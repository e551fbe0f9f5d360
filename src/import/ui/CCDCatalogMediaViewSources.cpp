// The Import pane's sources: the sheet sources' actions, the Import button,
// the take-over of a finished import and the artwork of a music import.
#include "import/ui/CCDCatalogMediaView.h"

#include "import/CCDLaunchScriptController.h"
#include "import/ImportKeys.h"
#include "import/ui/CCDImportDialogController.h"
#include "import/ui/CCDImportFormatPopUp.h"
#include "import/ui/CCDImportMusicView.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"

#include <QComboBox>

void CCDCatalogMediaView::importButton()
{
    _importButton = true;
    chooseSourceItem(_importSourcePopup->currentIndex());
    _importButton = false;
}

CCDImportDialogController* CCDCatalogMediaView::sheetForSource(ImportSourceTag source) const
{
    return mSheets.value(int(source)).data();
}

void CCDCatalogMediaView::sourceNotAvailable()
{
    Prompter::shared().alert(Localization::text(notAvailableMessage), QString(), { Localization::text("OK") });
    selectSourceItemWithoutAction(_lastSelectedSource);
    _importButton = false;
}

void CCDCatalogMediaView::sheetSourceAction(ImportSourceTag source)
{
    // 1. Where the pop-up returns when the source is abandoned.
    if (UserDefaults::hasStoredValue(selectedItemKey))
        _lastSelectedSource = UserDefaults::integerForKey(selectedItemKey);
    // 2. The sheet, made on first use (as if Import were pressed).
    QPointer<CCDImportDialogController> sheet = mSheets.value(int(source));
    if (!sheet) {
        std::unique_ptr<CCDImportDialogController> made = CCDImportSheetFactory::makeSheet(source);
        if (!made) {
            sourceNotAvailable();
            return;
        }
        sheet = made.release();
        // The pane owns its sheets; they stay dialogs of their own.
        sheet->setParent(this, sheet->windowFlags() | Qt::Dialog);
        mSheets.insert(int(source), sheet);
        _importButton = true;
    }
    if (!_importButton && sheet->isLaunched()) {
        // 3. The data the sheet holds, without showing it.
        _importResult = false;
        const int code = source == ImportSourceTag::TextFile && sheet->isImportedAll()
            ? CCDImportDialogController::importAllCode
            : CCDImportDialogController::importCode;
        directoryImportSheetDidEnd(nullptr, code, sheet);
    } else {
        // 4.
        _importResult = true;
        sheet->beginSheetModalForWindow(window(), this);
    }
    // 5.
    _importButton = false;
}

void CCDCatalogMediaView::directoryImportSheetDidEnd(QWidget*, int returnCode, CCDImportDialogController* sheet)
{
    // 1. Abandoned: the pop-up returns.
    if (returnCode == CCDImportDialogController::cancelCode || !sheet) {
        selectSourceItemWithoutAction(_lastSelectedSource);
        _importButton = false;
        return;
    }
    // 2. The tab of the sheet's kind.
    const int tag = int(sheet->tag());
    const bool music = tag >= int(ImportSourceTag::iTunes) && tag <= int(ImportSourceTag::CDDB);
    if (music)
        _musicView->setCurrentImportSource(tag - 1);
    // 3. The records replace the pane's.
    const QVariantList records = sheet->tag() == ImportSourceTag::TextFile
        ? sheet->getData(returnCode == CCDImportDialogController::importAllCode)
        : sheet->getData();
    _importedList = records;
    // 4.
    if (!records.isEmpty()) {
        applyKeptFormatRule();
        if (UserDefaults::boolForKey(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)) && _importResult)
            CommandRouter::shared().perform(QStringLiteral("rearrangeDataHolders:"), sheet);
        mFormats.validateTextTagAttributes();
    } else {
        updateFormatSource();
        mFormatPopUp->updateFormatsMenu();
    }
    // 5. The music tab's records and covers.
    if (music) {
        _musicView->setImportedData(records);
        importImages(sheet);
    }
    // 6.
    updateControls();
    mFormats.validateTextTagAttributes();
    saveImportFromValue();
    // 7.
    _importButton = false;
}

void CCDCatalogMediaView::importImages(CCDImportDialogController* sheet)
{
    if (!sheet)
        return;
    // The choice is the sheet's table as it stands now; the pictures are
    // read on the worker into a list of the task's own.
    const std::function<QVariantList()> collect = sheet->getArtWorksTask();
    const QPointer<CCDImportMusicView> music = _musicView;
    CCDLaunchScriptController::sharedLaunchScriptController().launchScriptForSelector(
        [collect, music](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            const QVariantList artworks = collect ? collect() : QVariantList();
            return [artworks, music] {
                if (!music)
                    return;
                music->setImportedImages(artworks);
                music->searchInternetButton(nullptr);
            };
        },
        this, window(), QVariant());
}
