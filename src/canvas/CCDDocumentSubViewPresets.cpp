// The Design Element pane's size presets: the pop-up ("Standard", the
// built-in presets of the kind, the user's presets, then "Save",
// "Save As...", "Rename..." and "Delete"), applying a preset as one undo
// step, and keeping the user's presets through the preset-name sheet.
#include "canvas/CCDDocumentSubView.h"

#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDSizePresets.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/Localization.h"
#include "platform/UndoScope.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace {

// Each preset item's tag, and where it stands in its list.
constexpr int kTagRole = Qt::UserRole;
// Counts within the item's own list, built-in or user, not within the pop-up, so it stays right
// when separators or replaced titles shift the rows.
constexpr int kIndexRole = Qt::UserRole + 1;

// Holds the runner in a function-local static, empty until one is set and shared by every pane.
// Returning a reference lets the setter replace it in place.
CCDDocumentSubView::PresetSheetRunner& presetSheetRunner()
{
    static CCDDocumentSubView::PresetSheetRunner runner;
    return runner;
}

// The localized word serves twice: as the title of the first item, and as the preset name stored
// in the element when the standard sizes are applied or its preset is deleted.
QString standardName()
{
    return Localization::text("Standard");
}

} // namespace

void CCDDocumentSubView::setPresetSheetRunner(PresetSheetRunner runner)
{
    presetSheetRunner() = std::move(runner);
}

// ---- The pop-up ------------------------------------------------------------------------------

void CCDDocumentSubView::addPresetItem(const QString& title, int tag, int index)
{
    // A title already there gives way to the new item.
    const int old = _sizePresetsPopup->findText(title);
    if (old >= 0)
        _sizePresetsPopup->removeItem(old);
    _sizePresetsPopup->addItem(title);
    // The row is read only after the removal and the append, since both change the count; the new
    // item is the last one.
    const int at = _sizePresetsPopup->count() - 1;
    _sizePresetsPopup->setItemData(at, tag, kTagRole);
    _sizePresetsPopup->setItemData(at, index, kIndexRole);
}

// Rebuilds the whole list for the element's kind, so that tags and indexes match the preset lists
// as they are now. Without an element only "Standard" is offered. A user preset titled like a
// built-in one is added later and so takes its place.
void CCDDocumentSubView::fillPresetPopup()
{
    // Clearing and refilling move the current index; the blocker keeps those moves from being
    // announced as choices.
    const QSignalBlocker quiet(_sizePresetsPopup);
    _sizePresetsPopup->clear();
    addPresetItem(standardName(), Standard, 0);
    const CFTCDDocument* element = _docView ? _docView->ftDocument() : nullptr;
    if (!element)
        return;
    const int kind = int(element->getDocumentType());
    const auto builtIn = CCDSizePresets::predefinedSizePresetsWithDocumentType(kind);
    const auto user = CCDSizePresets::userSizePresetsWithDocumentType(kind);
    for (const auto& [list, tag] : { std::pair { builtIn, int(BuiltIn) }, std::pair { user, int(UserPreset) } }) {
        // A kind with no presets in this list gets no separator for it either.
        if (!list || list->isEmpty())
            continue;
        _sizePresetsPopup->insertSeparator(_sizePresetsPopup->count());
        for (int i = 0; i < list->size(); ++i)
            addPresetItem(list->at(i)->getName(), tag, i);
    }
    _sizePresetsPopup->insertSeparator(_sizePresetsPopup->count());
    addPresetItem(Localization::text("Save"), Save, 0);
    addPresetItem(Localization::text("Save As..."), SaveAs, 0);
    addPresetItem(Localization::text("Rename..."), Rename, 0);
    addPresetItem(Localization::text("Delete"), Delete, 0);
    // Save, Rename and Delete act on a user preset the element carries.
    bool ownPreset = false;
    const QString name = element->getPresetName().getData();
    if (user)
        for (const auto& preset : *user)
            ownPreset = ownPreset || preset->getName() == name;
    // The commands are found by tag, since their titles are translated and their rows depend on
    // how many presets there are. "Save As..." is left out because it needs no preset to start
    // from.
    for (int tag : { int(Save), int(Rename), int(Delete) }) {
        const int at = _sizePresetsPopup->findData(tag, kTagRole);
        if (auto* model = qobject_cast<QStandardItemModel*>(_sizePresetsPopup->model()); model && at >= 0)
            model->item(at)->setEnabled(ownPreset);
    }
}

// Refills the pop-up, then selects the item for the element's preset name. Row 0 is selected first
// as the fallback and stays so when the name is empty or matches no preset. Separators carry no
// tag, and an invalid value would read as 0, so the search tests for validity before comparing.
void CCDDocumentSubView::showPresets(const CFTCDDocument* element, int kind)
{
    (void)kind;
    _sizePresetsPopup->setEnabled(element);
    fillPresetPopup();
    const QSignalBlocker quiet(_sizePresetsPopup);
    _sizePresetsPopup->setCurrentIndex(0);
    const QString name = element ? element->getPresetName().getData() : QString();
    if (name.isEmpty())
        return;
    // The built-in preset of that name first, then the user's.
    for (int tag : { int(BuiltIn), int(UserPreset) })
        for (int i = 0; i < _sizePresetsPopup->count(); ++i)
            if (_sizePresetsPopup->itemData(i, kTagRole).isValid()
                && _sizePresetsPopup->itemData(i, kTagRole).toInt() == tag && _sizePresetsPopup->itemText(i) == name) {
                _sizePresetsPopup->setCurrentIndex(i);
                return;
            }
}

// Puts the selection back on a preset after a command was chosen, without announcing another
// choice. A title that is not there leaves the current item as it is.
void CCDDocumentSubView::selectPresetTitled(const QString& title)
{
    const QSignalBlocker quiet(_sizePresetsPopup);
    const int at = _sizePresetsPopup->findText(title);
    if (at >= 0)
        _sizePresetsPopup->setCurrentIndex(at);
}

// ---- Choosing an item -----------------------------------------------------------------------------

void CCDDocumentSubView::applyPreset(double width, double height, double corner, double inner, double outer,
    const QString& name, const std::vector<_foldLine>& foldLines)
{
    // Relies on the caller for a canvas: changePreset has already returned when there is none.
    CCDDocView* canvas = _docView;
    // The scope has to open ahead of the first change; a change moved above it would fall outside
    // the step that undoes the others.
    UndoScope step(canvas->undoManager());
    canvas->changeDocumentWidth(width);
    canvas->changeDocumentHeight(height);
    canvas->changeDocumentCornerRadius(corner);
    canvas->changeDocumentInnerDiameter(inner);
    canvas->changeDocumentOuterDiameter(outer);
    canvas->changeDocumentPreset(name);
    canvas->changeDocumentFoldLines(CCDDocView::foldLineDictionaries(foldLines));
    if (UndoManager* undo = canvas->undoManager())
        undo->setActionName(QStringLiteral("CHANGE_DOCUMENT_SIZE"));
}

// Acts on the item at a row. The four commands first move the selection back to the preset in
// force, since the pop-up otherwise rests on the command itself. Rows out of range are ignored,
// among them -1, which Qt uses for no selection.
void CCDDocumentSubView::changePreset(int index)
{
    CCDDocView* canvas = _docView;
    const CFTCDDocument* element = canvas ? canvas->ftDocument() : nullptr;
    if (!element || index < 0 || index >= _sizePresetsPopup->count())
        return;
    const int kind = int(element->getDocumentType());
    const int tag = _sizePresetsPopup->itemData(index, kTagRole).toInt();
    const QString presetName = element->getPresetName().getData();
    switch (tag) {
    case Standard: {
        // A kind without a format leaves the element as it is.
        const auto format = CCDDesignElementFormat::designElementFormat(kind);
        if (format)
            applyPreset(format->getWidth(), format->getHeight(), format->getCornerRadius(),
                format->getInnerDiameterLarge(), format->getOuterDiameter(), standardName(), format->getFoldLines());
        break;
    }
    case BuiltIn:
    case UserPreset: {
        const auto list = tag == BuiltIn ? CCDSizePresets::predefinedSizePresetsWithDocumentType(kind)
                                         : CCDSizePresets::userSizePresetsWithDocumentType(kind);
        const int at = _sizePresetsPopup->itemData(index, kIndexRole).toInt();
        // The list is fetched anew, so the index recorded at the last fill is checked against the
        // present size: of 3 presets, index 2 is the last one accepted.
        if (!list || at < 0 || at >= list->size())
            break;
        const CCDSizePresets::Preset& preset = list->at(at);
        applyPreset(preset->getWidth(), preset->getHeight(), preset->getCornerRadius(), preset->getInnerDiameter(),
            preset->getOuterDiameter(), preset->getName(), preset->getFoldLines());
        break;
    }
    case Save:
        selectPresetTitled(presetName);
        savePreset(false, presetName);
        break;
    case SaveAs: {
        const QString base = presetName.isEmpty() ? standardName() : presetName;
        selectPresetTitled(base);
        runPresetSheet(0, CCDSizePresets::getUniquePresetNameWithName(presetName, kind));
        break;
    }
    case Rename:
        selectPresetTitled(presetName.isEmpty() ? standardName() : presetName);
        runPresetSheet(1, presetName);
        break;
    case Delete: {
        selectPresetTitled(presetName);
        // The name to remove is read back from the pop-up, so the selection must be moved first;
        // until then the current text is the command's own.
        CCDSizePresets::removeUserPreset(_sizePresetsPopup->currentText(), kind);
        if (CCDDocument* document = canvas->document()) {
            // No size is changed here: the element keeps its dimensions and only its preset name
            // goes back to the standard one.
            document->setPresetName(standardName());
            document->updateDocView();
        }
        canvas->selectionChanged();
        break;
    }
    default:
        break;
    }
}

// Takes the dimensions and fold lines from the element as it is now, so changes made since the
// preset was applied are included.
void CCDDocumentSubView::savePreset(bool asNew, const QString& name)
{
    const CFTCDDocument* element = _docView ? _docView->ftDocument() : nullptr;
    if (!element)
        return;
    auto preset = std::make_shared<CCDSizePresets>();
    preset->setName(name);
    preset->setDesignType(int(element->getDocumentType()));
    preset->setWidth(element->getDocumentSizeX());
    preset->setHeight(element->getDocumentSizeY());
    preset->setCornerRadius(element->getCornerRadius());
    preset->setInnerDiameter(element->getInnerDiameter());
    preset->setOuterDiameter(element->getOuterDiameter());
    preset->setFoldLines(element->getFoldLines());
    if (asNew)
        CCDSizePresets::saveAsUserPreset(preset);
    else
        CCDSizePresets::saveUserPreset(preset.get());
}

// Mode 0 asks for the name of a new preset, mode 1 for another name for the present one. With no
// runner set the code is 0, which presetSheetDidEnd takes as cancelled.
void CCDDocumentSubView::runPresetSheet(int mode, const QString& proposedName)
{
    const CFTCDDocument* element = _docView ? _docView->ftDocument() : nullptr;
    if (!element)
        return;
    QString typed;
    const PresetSheetRunner& run = presetSheetRunner();
    const int code = run ? run(mode, proposedName, int(element->getDocumentType()), window(), &typed) : 0;
    presetSheetDidEnd(code, mode, typed);
}

void CCDDocumentSubView::presetSheetDidEnd(int returnCode, int dialogType, const QString& name)
{
    CCDDocView* canvas = _docView;
    const CFTCDDocument* element = canvas ? canvas->ftDocument() : nullptr;
    if (returnCode <= 0 || !element || name.isEmpty())
        return;
    const int kind = int(element->getDocumentType());
    // The old name is read from the element, so this has to run before setPresetName below
    // replaces it.
    if (dialogType == 1)
        CCDSizePresets::renameUserPreset(name, element->getPresetName().getData(), kind);
    else
        savePreset(true, name);
    if (CCDDocument* document = canvas->document()) {
        document->setPresetName(name);
        document->updateDocView();
    }
    canvas->selectionChanged();
}
