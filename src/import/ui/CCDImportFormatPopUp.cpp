// The data-format pop-up of the Import pane and its end of the custom
// format editor.
#include "import/ui/CCDImportFormatPopUp.h"

#include "import/ImportFormatState.h"
#include "import/ImportKeys.h"
#include "kernel/foundation/BundleResources.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>

namespace {

// Fills the format pop-up from the records in the shared ImportFormatState and writes the user's
// choice back to it. A refill validates the formats, rebuilds the items under blocked signals and
// selects one; a chosen item then passes its record and title to the state and calls the controls
// updater. The custom item instead hands over to the editor callback, whose answer comes back
// through customImportFormatEditorSheetDidEnd and leads into the same apply step.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr char kCustomTitle[] = "Custom...";
constexpr char kLineImage[] = "text_format2";
constexpr char kRunImage[] = "text_format";

QIcon formatIcon(const QString& delimiter)
{
    const QString path
        = BundleResources::pathForResource(QLatin1String(delimiter == QLatin1String("\n") ? kLineImage : kRunImage),
            QStringLiteral("png"), QStringLiteral("images"));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

} // namespace

CCDImportFormatPopUp::CCDImportFormatPopUp(ImportFormatState* state, QComboBox* popUp, QObject* parent)
    : QObject(parent)
    , mState(state)
    , mPopUp(popUp)
{
    connect(popUp, QOverload<int>::of(&QComboBox::activated), this, &CCDImportFormatPopUp::importDataFormatsPopUp);
}

void CCDImportFormatPopUp::setCustomFormatEditor(CustomFormatEditor editor)
{
    mEditor = std::move(editor);
}

void CCDImportFormatPopUp::setControlsUpdater(std::function<void()> updater)
{
    mUpdateControls = std::move(updater);
}

void CCDImportFormatPopUp::updateFormatsMenu()
{
    if (!mPopUp)
        return;
    // The state validates its formats first, because the fill leaves the menu empty while they are
    // not built.
    mState->validateDataFormats();
    fillDataFormatsMenu(mPopUp);
    if (mPopUp->count() > 0)
        mPopUp->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so the music tab applies its first item
    // by a direct call.
    if (mState->tab() == ImportTab::Music && mPopUp->count() > 0 && itemTag(0) != customItemTag)
        importDataFormatsPopUp(0);
}

void CCDImportFormatPopUp::fillDataFormatsMenu(QComboBox* popUp) const
{
    // Clearing and adding change the current index; the blocker keeps listeners from reacting to a
    // half-filled menu.
    const QSignalBlocker blocker(popUp);
    popUp->clear();
    if (!mState->dataFormatsBuilt())
        return;
    for (const QVariant& entry : mState->dataFormats()) {
        const QVariantMap record = entry.toMap();
        if (ImportDataFormats::isSeparator(record)) {
            popUp->insertSeparator(popUp->count());
            continue;
        }
        popUp->addItem(formatIcon(record.value(QLatin1String(ImportKeys::formatDelimiter)).toString()),
            record.value(QLatin1String(ImportKeys::formatDescription)).toString(), record);
        // Tag 0 marks an ordinary format. Separators get no tag, and the missing value also reads
        // as 0 in itemTag.
        popUp->setItemData(popUp->count() - 1, 0, kTagRole);
    }
    popUp->addItem(Localization::text(kCustomTitle));
    popUp->setItemData(popUp->count() - 1, customItemTag, kTagRole);
}

int CCDImportFormatPopUp::itemTag(int index) const
{
    return mPopUp ? mPopUp->itemData(index, kTagRole).toInt() : 0;
}

void CCDImportFormatPopUp::importDataFormatsPopUp(int index)
{
    if (!mPopUp || index < 0 || index >= mPopUp->count())
        return;
    if (itemTag(index) == customItemTag) {
        const QString previous = ImportFormatState::previousFormatTitle();
        if (mEditor)
            mEditor(previous, this);
        else
            customImportFormatEditorSheetDidEnd(0, QString());
        // Returning before the choice is stored keeps the custom title from replacing the previous
        // one.
        return;
    }
    const QString title = mPopUp->itemText(index);
    mState->chooseFormat(mPopUp->itemData(index).toMap(), title);
    mState->storeSelectedTitle(title);
    if (mUpdateControls)
        mUpdateControls();
}

void CCDImportFormatPopUp::selectTitleOrFirst(const QString& title)
{
    // The lookup matches the whole title, including case; an empty title skips it and falls to the
    // first item.
    const int found = title.isEmpty() ? -1 : mPopUp->findText(title);
    // The first item that is no separator.
    int first = 0;
    // With two leading separators this stops at 2. The custom item is appended last, so a filled
    // menu has a place to stop.
    while (first < mPopUp->count()
        && mPopUp->itemData(first, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
        ++first;
    mPopUp->setCurrentIndex(found >= 0 ? found : first);
}

void CCDImportFormatPopUp::customImportFormatEditorSheetDidEnd(int returnCode, const QString& formatName)
{
    if (!mPopUp)
        return;
    if (returnCode == editorOK) {
        mState->validateDataFormats();
        fillDataFormatsMenu(mPopUp);
        selectTitleOrFirst(formatName);
    } else {
        selectTitleOrFirst(ImportFormatState::previousFormatTitle());
    }
    // A menu holding only "Custom..." has nothing to apply (applying it
    // would open the editor again).
    if (itemTag(mPopUp->currentIndex()) != customItemTag)
        importDataFormatsPopUp(mPopUp->currentIndex());
}
