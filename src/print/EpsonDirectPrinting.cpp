// The CD-tray set-up of Epson printers.
#include "print/EpsonDirectPrinting.h"

#include "document/CCDPrintInfo.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "kernel/foundation/PropertyList.h"
#include "print/PrintSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdint>
#include <cstring>

namespace {

// "R1800" does not match here because its R is followed by 1, so the two model tests tell the
// names apart.
bool isR800(const QString& id)
{
    return id.contains(QLatin1String("R800"), Qt::CaseInsensitive);
}

bool isR1800(const QString& id)
{
    return id.contains(QLatin1String("R1800"), Qt::CaseInsensitive);
}

bool isTrayLayout(const CCDPaperFormat* format)
{
    return format && format->directToDisc() && format->manufacturer() == EpsonDirectPrinting::trayMaker;
}

// The printer of a set-up without a printer name: the print info's when it
// is a tray model, else the first R800 or R1800 of the list.
const PrinterEntry* trayPrinterOf(const CCDPrintInfo& info, const QList<PrinterEntry>& printers)
{
    // The pointer returned goes into the caller's list and is valid only while that list is alive
    // and unchanged.
    for (const PrinterEntry& printer : printers)
        if (printer.name == info.printerName() && EpsonDirectPrinting::isTrayPrinterId(printer.id))
            return &printer;
    // Either model matches in list order, so an R1800 listed ahead of an R800 is taken.
    for (const PrinterEntry& printer : printers)
        if (isR800(printer.id) || isR1800(printer.id))
            return &printer;
    return nullptr;
}

// The preset library's entry points; every one answers 0 on success.
using CreateInstance = int32_t (*)(void** instance, int32_t version);
using DisposeInstance = int32_t (*)(void* instance);
using PrinterSpecifies = int32_t (*)(void* instance, void* work, const char* printerId);
using SelectPreset = int32_t (*)(void* instance, int32_t* out, void* work, const void* request);
using GetPresetOfIndex = int32_t (*)(void* instance, void* preset, int32_t index);
using SetPresetOfIndex = int32_t (*)(void* instance, int32_t index, int32_t value);
using GetPrintSessionData = int32_t (*)(void* instance, int32_t* out, void* pageFormat, void* printSettings);

// The request of the preset selection: three words -1, a word 4, a word -1,
// a zero byte and 128 zero bytes.
#pragma pack(push, 1)
struct PresetRequest {
    int32_t any[3] = { -1, -1, -1 };
    int32_t kind = 4;
    int32_t last = -1;
    uint8_t flag = 0;
    uint8_t name[128] = {};
};
#pragma pack(pop)

constexpr int32_t kLibraryVersion = 800;
constexpr size_t kWorkAreaSize = 4096;

} // namespace

bool EpsonDirectPrinting::isTrayPrinterId(const QString& id)
{
    return isR800(id) || isR1800(id);
}

// Finds the printer's name and id first and changes the print info only once layout and model have
// both passed, so an early return leaves it untouched.
void EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, const PopUpSelector& popUp, bool pageSizeFlag, const QList<PrinterEntry>& printers)
{
    if (!isTrayLayout(format))
        return;
    QString name = printerName;
    QString id;
    if (!name.isEmpty()) {
        // A name that is not in the list leaves the id empty, which then fails the model test
        // below.
        for (const PrinterEntry& printer : printers)
            if (printer.name == name) {
                id = printer.id;
                break;
            }
    } else {
        if (printers.isEmpty())
            return;
        const PrinterEntry* found = trayPrinterOf(printInfo, printers);
        if (!found)
            return;
        name = found->name;
        id = found->id;
    }
    if (!isTrayPrinterId(id))
        return;
    if (!printerName.isEmpty() || pageSizeFlag)
        printInfo.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format));
    if (printerName.isEmpty()) {
        printInfo.setPrinterName(name);
        if (popUp)
            popUp(name);
    }
    // The id has passed the tray test, so one that is not an R800 is an R1800.
    printInfo.setValue(paperNameKey, isR800(id) ? r800PaperName : r1800PaperName);
}

void EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, const PopUpSelector& popUp, bool pageSizeFlag)
{
    setEpsonDirectPrintingPageSetup(printInfo, format, printerName, popUp, pageSizeFlag, PrinterCatalog::printers());
}

// True lets the caller go on, also when there was nothing to reset; false comes only from the
// media test.
bool EpsonDirectPrinting::applyPresetsFile(const QString& home)
{
    const QString path = QDir(home).filePath(presetsFile);
    QVariantMap presets;
    // A missing or unreadable file counts as having no preset to reset, and no file is created.
    if (!QFileInfo::exists(path) || !readPropertyListFile(path, &presets))
        return true;
    const QString last = presets.value(lastPresetKey).toString();
    if (last.isEmpty() || last == standardPreset)
        return true;
    // A level missing from the nested maps gives an empty map and in the end an invalid value,
    // which skips the media test and leads to the reset.
    const QVariant media = presets.value(last).toMap().value(presetSettingsKey).toMap().value(presetMediaKey);
    if (media.isValid()) {
        bool ok = false;
        const int value = media.toInt(&ok);
        // With media 26 or 76 the file is not written and the user's preset stays selected.
        // Another number, or a value that does not convert, falls through to the reset.
        if (ok && (value == 26 || value == 76))
            return false;
    }
    // Only this entry changes; the rest of the map goes back to the file as it was read, which
    // keeps the user's own presets.
    presets.insert(lastPresetKey, standardPreset);
    writePropertyListFile(path, presets);
    return true;
}

// Runs a fixed chain: create an instance, name the printer, select a preset, read and set the one
// at index 0, then ask for the session data. Each step runs only when the one before answered 0,
// and a failure is not reported to the caller.
void EpsonDirectPrinting::callPresetLibrary(const QString& libraryPath, const QString& printerId)
{
    if (libraryPath.isEmpty() || !QFileInfo::exists(libraryPath))
        return;
    QLibrary library(libraryPath);
    if (!library.load())
        return;
    // All seven entry points are resolved before the first call, so a library that lacks one is
    // never left halfway through the chain.
    const auto create = reinterpret_cast<CreateInstance>(library.resolve("PICPreset_CreateInstance"));
    const auto dispose = reinterpret_cast<DisposeInstance>(library.resolve("PIC_DisposeInstance"));
    const auto specifies = reinterpret_cast<PrinterSpecifies>(library.resolve("PICPreset_PrinterSpecifies"));
    const auto select = reinterpret_cast<SelectPreset>(library.resolve("PICPreset_SelectPreset"));
    const auto getPreset = reinterpret_cast<GetPresetOfIndex>(library.resolve("PICPreset_GetPresetOfIndex"));
    const auto setPreset = reinterpret_cast<SetPresetOfIndex>(library.resolve("PICPreset_SetPresetOfIndex"));
    const auto session = reinterpret_cast<GetPrintSessionData>(library.resolve("PIC_GetPrintSessionData"));
    if (printerId.isEmpty() || !create || !dispose || !specifies || !select || !getPreset || !setPreset
        || !session) {
        // QLibrary does not unload when it is destroyed, so each way out after a successful load()
        // has to do it.
        library.unload();
        return;
    }
    void* instance = nullptr;
    const int32_t created = create(&instance, kLibraryVersion);
    if (created == 0) {
        std::vector<uint8_t> work(kWorkAreaSize, 0);
        // Held in a variable because constData() points into it and must stay valid during the
        // call.
        const QByteArray id = printerId.toUtf8();
        if (specifies(instance, work.data(), id.constData()) == 0) {
            int32_t selected = 0;
            // Each call gets a zeroed area of its own, so nothing the previous step wrote reaches
            // this one.
            std::vector<uint8_t> selectWork(kWorkAreaSize, 0);
            const PresetRequest request;
            if (select(instance, &selected, selectWork.data(), &request) == 0) {
                std::vector<uint8_t> preset(kWorkAreaSize, 0);
                if (getPreset(instance, preset.data(), 0) == 0 && setPreset(instance, 0, 1) == 0) {
                    int32_t out = 0;
                    session(instance, &out, nullptr, nullptr);
                }
            }
        }
    }
    // A creation that failed leaves no instance to dispose of.
    if (instance)
        dispose(instance);
    // Comes after the disposal, because dispose points into the library's code.
    library.unload();
}

// Order matters: the presets file may stop everything, so it is handled before the library is
// called and before the print info changes.
void EpsonDirectPrinting::setEpsonDirectPrintingSettings(CCDPrintInfo& printInfo, const CCDPaperFormat* format)
{
    if (!applyPresetsFile(QDir::homePath()))
        return;
    const QString printerId = PrinterCatalog::getPrinterIdFromPrinterName(printInfo.printerName());
    // Without a printer name an empty id is passed, and callPresetLibrary() then makes no preset
    // calls.
    callPresetLibrary(PrintSettings::stringSetting(PrintSettings::epsonPresetLibraryKey),
        printInfo.printerName().isEmpty() ? QString() : printerId);
    bool cdSlot = false;
    // Stays false for a printer missing from the catalog; if a name is listed twice, the last
    // entry decides.
    for (const PrinterEntry& printer : PrinterCatalog::printers())
        if (printer.name == printInfo.printerName())
            cdSlot = printer.cdSlot;
    // The preset steps have already taken effect here; only the slot, the page and the offset are
    // left out.
    if (!cdSlot || !format || format->labelCount() == 0)
        return;
    // The slot's page holds the one disc at its centre.
    const auto disc = format->labelAtIndex(0);
    printInfo.setJobOption(inputSlotOption, cdSlotValue);
    printInfo.setPaperSize({ float(cdSlotPageSide), float(cdSlotPageSide) });
    // The offset is the page's centre minus the disc's position. Half of 329 is 164.5, so a disc
    // at x 300 is moved by -135.5.
    if (disc)
        printInfo.setSheetOffset({ float(cdSlotPageSide / 2 - disc->x()), float(cdSlotPageSide / 2 - disc->y()) });
}
