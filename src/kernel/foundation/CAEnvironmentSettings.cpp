// The environment's user settings, paper-layout choice, printer calibration
// and outside links.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/BundleInfo.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPageSize>
#include <QScreen>
#include <QUrl>

#include <mutex>

namespace {

// The key strings are the names under which values sit in the user's saved settings, so changing
// one makes the value saved earlier unreachable and the setting falls back to its default.
const QString kDefaultCountry = QStringLiteral("DefaultCountry");
const QString kDefaultFont = QStringLiteral("FTDefaultFont");
const QString kDesignTab = QStringLiteral("FTDesignTab");
const QString kDesignPane = QStringLiteral("FTDesignPane");
const QString kDesignPaneHeight = QStringLiteral("FTDesignPaneHeight");
const QString kColorPanelVisible = QStringLiteral("FTColorPanelVisible");
const QString kFontPanelVisible = QStringLiteral("FTFontPanelVisible");
const QString kPropertiesWindowVisible = QStringLiteral("FTPropertiesWindowVisible");
const QString kDesignWindowVisible = QStringLiteral("FTDesignWindowVisible");
const QString kEncodings = QStringLiteral("FTEncodingsKey");
const QString kImportMediaItemId = QStringLiteral("FTImportMediaItemId");
const QString kMediaViewItemId = QStringLiteral("FTMediaViewItemId");
const QString kMediaSubViewItemId = QStringLiteral("FTMediaSubViewItemId");
const QString kDesignViewItemId = QStringLiteral("FTDesignViewItemId");
const QString kClipartViewItemId = QStringLiteral("FTClipartViewItemId");
const QString kRecentDocuments = QStringLiteral("TLRecentDocuments");

// Panels start visible on a screen at least this wide.
constexpr double kWideScreen = 1200.0;
// US Letter is 792 points high; taller paper is metric.
constexpr float kLetterHeight = 792.0f;

// Process-wide state behind the static paper, screen and lookup methods. An empty paperSize means
// the size is derived from the locale, and a screenWidthOverride of 0 means the real screen is
// measured. The lookup is borrowed: nothing here deletes it.
struct PrintState {
    // Guards the three fields below. QMutex is not recursive, so a method holding it must not call
    // another one that locks it; defaultUnits, for example, calls sharedPrintPaperSize without
    // holding the lock.
    QMutex lock;
    std::optional<NSSize> paperSize;
    double screenWidthOverride = 0.0;
    PaperFormatLookup* lookup = nullptr;
};

// A function-local static is built on the first call, so the state is ready even when another
// static initializer asks for it.
PrintState& state()
{
    static PrintState s;
    return s;
}

// Writes a value and synchronizes at once. The item-id setters and the recent documents go through
// here, while the other setters call only setObject.
void setAndSync(const QString& key, const QVariant& value)
{
    UserDefaults::setObject(key, value);
    UserDefaults::synchronize();
}

// The text encodings offered for reading text files, as the decimal numbers
// of the platform's string encodings: Unicode, UTF-8, Mac Roman, Windows
// Latin 1, ISO Latin 1, ISO Latin 3, ISO Latin 9, Mac Japanese, DOS
// Japanese, Mac Traditional Chinese, Mac Cyrillic, Windows Cyrillic, KOI8-R.
QStringList defaultEncodings()
{
    return {QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("12"),
            QStringLiteral("5"), QStringLiteral("2147484163"), QStringLiteral("2147484175"),
            QStringLiteral("2147483649"), QStringLiteral("8"), QStringLiteral("2147483650"),
            QStringLiteral("2147483655"), QStringLiteral("11"), QStringLiteral("2147486210")};
}

// A stored choice wins over the screen width. The two keys passed here, for the color and font
// panels, are left out of registerDefaults because their default depends on the screen: 1200 or
// wider shows the panel, 1199 hides it.
bool panelVisible(const QString& key)
{
    CAEnvironment::registerDefaults();
    if (UserDefaults::hasStoredValue(key))
        return UserDefaults::boolForKey(key);
    return CAEnvironment::mainScreenWidth() >= kWideScreen;
}

// Looks an id up among the lookup's paper formats first and its custom formats second, so on a
// clash of ids the first kind wins. An empty id gives no result, which lets callers pass optional
// ids unchecked.
std::optional<PaperFormatSummary> layoutById(const PaperFormatLookup& lookup, const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    if (auto format = lookup.paperFormatById(id))
        return format;
    return lookup.customFormatByID(id);
}

// Opens the address stored in the bundle under the key, or does nothing when there is none. The
// suffix is joined as plain text before the URL is parsed, so the caller must escape it first.
void openInfoAddress(const QString& key, const QString& suffix = {})
{
    const QString address = BundleInfo::stringForKey(key);
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(address + suffix));
}

} // namespace

const QString CAEnvironment::calibrationDictionaryKey = QStringLiteral("FTCalibrationDictionary");

// Getters that rely on one of these defaults call this before reading. The once_flag makes
// repeated calls cheap and lets threads that arrive together wait until the defaults are in place.
void CAEnvironment::registerDefaults()
{
    static std::once_flag once;
    std::call_once(once, [] {
        UserDefaults::registerDefaults({
            {kDesignTab, 1},
            {kDesignPane, 1},
            {kDesignPaneHeight, 470.0},
            {kPropertiesWindowVisible, true},
            {kDesignWindowVisible, true},
            {kImportMediaItemId, QStringLiteral("clipart")},
            {kMediaViewItemId, QStringLiteral("music")},
            {kMediaSubViewItemId, 1},
            {kDesignViewItemId, QStringLiteral("backgrounds")},
            {kClipartViewItemId, QStringLiteral("clipart")},
            {QStringLiteral("FTDebugMode"), false},
        });
    });
}

// The first read without a stored country also writes "us", so later reads find a stored value.
// Only a null string counts as missing; an empty but non-null one is returned as it is.
QString CAEnvironment::defaultCountry()
{
    const QString country = UserDefaults::stringForKey(kDefaultCountry);
    if (!country.isNull())
        return country;
    const QString fallback = QStringLiteral("us");
    UserDefaults::setObject(kDefaultCountry, fallback);
    return fallback;
}

// A null string is ignored, so this cannot be used to clear the setting.
void CAEnvironment::setDefaultCountry(const QString& country)
{
    if (!country.isNull())
        UserDefaults::setObject(kDefaultCountry, country);
}

// Falls back to the application's font at 10 points. The fallback is not stored, so it keeps
// following the application font until a font is saved.
QFont CAEnvironment::defaultFont()
{
    const QVariant stored = UserDefaults::objectForKey(kDefaultFont);
    // The exact type is tested because a QVariant holding text could also be converted to a QFont;
    // here such a value leads to the fallback.
    if (stored.typeId() == QMetaType::QFont)
        return stored.value<QFont>();
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10.0);
    return font;
}

int CAEnvironment::openedDesignTab()
{
    registerDefaults();
    return UserDefaults::integerForKey(kDesignTab);
}

void CAEnvironment::setOpenedDesignTab(int tab)
{
    UserDefaults::setObject(kDesignTab, tab);
}

// Pane 2 is reported as 1, and other numbers pass unchanged. The setter stores what it is given,
// so a saved 2 stays in the settings and is mapped at each read.
int CAEnvironment::openedDesignPicturesPane()
{
    registerDefaults();
    const int pane = UserDefaults::integerForKey(kDesignPane);
    return pane == 2 ? 1 : pane;
}

void CAEnvironment::setOpenedDesignPicturesPane(int pane)
{
    UserDefaults::setObject(kDesignPane, pane);
}

float CAEnvironment::openedDesignHeight()
{
    registerDefaults();
    return float(UserDefaults::doubleForKey(kDesignPaneHeight));
}

void CAEnvironment::setOpenedDesignHeight(float height)
{
    UserDefaults::setObject(kDesignPaneHeight, double(height));
}

bool CAEnvironment::colorPanelVisible()
{
    return panelVisible(kColorPanelVisible);
}

void CAEnvironment::setColorPanelVisible(bool visible)
{
    UserDefaults::setObject(kColorPanelVisible, visible);
}

bool CAEnvironment::fontPanelVisible()
{
    return panelVisible(kFontPanelVisible);
}

void CAEnvironment::setFontPanelVisible(bool visible)
{
    UserDefaults::setObject(kFontPanelVisible, visible);
}

bool CAEnvironment::propertiesWindowVisible()
{
    registerDefaults();
    return UserDefaults::boolForKey(kPropertiesWindowVisible);
}

void CAEnvironment::setPropertiesWindowVisible(bool visible)
{
    UserDefaults::setObject(kPropertiesWindowVisible, visible);
}

bool CAEnvironment::designWindowVisible()
{
    registerDefaults();
    return UserDefaults::boolForKey(kDesignWindowVisible);
}

void CAEnvironment::setDesignWindowVisible(bool visible)
{
    UserDefaults::setObject(kDesignWindowVisible, visible);
}

// The first call stores the built-in list and later calls return the stored one. A change to
// defaultEncodings therefore reaches only users who have no list saved yet.
QStringList CAEnvironment::getEncodingList()
{
    if (UserDefaults::hasStoredValue(kEncodings))
        return UserDefaults::stringListForKey(kEncodings);
    const QStringList encodings = defaultEncodings();
    UserDefaults::setObject(kEncodings, encodings);
    return encodings;
}

// Returns the stored id only if it is one of the three accepted here, and "clipart" otherwise. The
// setter accepts any non-null string, so this check is what keeps other ids from callers; the
// stored value is not corrected.
QString CAEnvironment::catalogDesignItemId()
{
    registerDefaults();
    const QString itemId = UserDefaults::stringForKey(kImportMediaItemId);
    static const QStringList accepted{QStringLiteral("import"), QStringLiteral("clipart"), QStringLiteral("design")};
    return accepted.contains(itemId) ? itemId : QStringLiteral("clipart");
}

void CAEnvironment::setCatalogDesignItemId(const QString& itemId)
{
    if (!itemId.isNull())
        setAndSync(kImportMediaItemId, itemId);
}

QString CAEnvironment::mediaViewItemId()
{
    registerDefaults();
    return UserDefaults::stringForKey(kMediaViewItemId);
}

void CAEnvironment::setMediaViewItemId(const QString& itemId)
{
    if (!itemId.isNull())
        setAndSync(kMediaViewItemId, itemId);
}

int CAEnvironment::mediaSubViewItemId()
{
    registerDefaults();
    return UserDefaults::integerForKey(kMediaSubViewItemId);
}

void CAEnvironment::setMediaSubViewItemId(int itemId)
{
    setAndSync(kMediaSubViewItemId, itemId);
}

QString CAEnvironment::designViewItemId()
{
    registerDefaults();
    return UserDefaults::stringForKey(kDesignViewItemId);
}

void CAEnvironment::setDesignViewItemId(const QString& itemId)
{
    if (!itemId.isNull())
        setAndSync(kDesignViewItemId, itemId);
}

QString CAEnvironment::clipartViewItemId()
{
    registerDefaults();
    return UserDefaults::stringForKey(kClipartViewItemId);
}

void CAEnvironment::setClipartViewItemId(const QString& itemId)
{
    if (!itemId.isNull())
        setAndSync(kClipartViewItemId, itemId);
}

// Saves the paths that still exist, in the order given: of three paths with one deleted, two are
// saved.
void CAEnvironment::setRecentDocumentArray(const QStringList& recentDocuments)
{
    QStringList existing;
    for (const QString& path : recentDocuments)
        if (!path.isEmpty() && QFileInfo::exists(path))
            existing << path;
    // When no path survives, nothing is written and the list saved earlier stays. An empty
    // argument therefore does not clear the recent documents.
    if (!existing.isEmpty())
        setAndSync(kRecentDocuments, existing);
}

// A size given to setSharedPrintPaperSize wins. Otherwise the locale decides on each call: 595 by
// 842 points (A4) for the metric system, 612 by 792 (Letter) for the rest.
NSSize CAEnvironment::sharedPrintPaperSize()
{
    {
        // The inner block frees the lock before the locale and page size are asked for, which need
        // no shared state.
        QMutexLocker locker(&state().lock);
        if (state().paperSize)
            return *state().paperSize;
    }
    const bool letter = QLocale().measurementSystem() != QLocale::MetricSystem;
    const QSize points = QPageSize(letter ? QPageSize::Letter : QPageSize::A4).sizePoints();
    return NSMakeSize(points.width(), points.height());
}

void CAEnvironment::setSharedPrintPaperSize(NSSize size)
{
    QMutexLocker locker(&state().lock);
    state().paperSize = size;
}

// The units follow the shared paper size, so setting that size can change them too. Letter, 792
// points high, just meets the limit and gives inches; A4 at 842 gives millimeters.
cardUnits CAEnvironment::defaultUnits()
{
    return sharedPrintPaperSize().height <= kLetterHeight ? muInches : muMillimeters;
}

// A positive override replaces the measured width. Without an application object or a screen the
// result is 0, and panels with no stored choice then start hidden.
double CAEnvironment::mainScreenWidth()
{
    {
        QMutexLocker locker(&state().lock);
        if (state().screenWidthOverride > 0.0)
            return state().screenWidthOverride;
    }
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().width() : 0.0;
}

// Zero or a negative width removes the override, since mainScreenWidth uses only positive values.
void CAEnvironment::setMainScreenWidthOverride(double width)
{
    QMutexLocker locker(&state().lock);
    state().screenWidthOverride = width;
}

// Ownership stays with the caller, and null takes the lookup away again.
void CAEnvironment::setPaperFormatLookup(PaperFormatLookup* lookup)
{
    QMutexLocker locker(&state().lock);
    state().lookup = lookup;
}

// The lock covers reading the pointer, not using the object behind it. The object must therefore
// stay alive while a caller works with it.
PaperFormatLookup* CAEnvironment::paperFormatLookup()
{
    QMutexLocker locker(&state().lock);
    return state().lookup;
}

// Tries the sources from the most specific to the most general and returns the first hit: the
// requested id, the preferred paper, recent papers for the media type, the other ids, a fixed
// layout for the media type, and last whatever the lookup offers for the element type. Without a
// lookup there is no result.
std::optional<PaperFormatSummary> CAEnvironment::paperFormatWithDesignElementType(int type,
    const QString& paperFormatID, const QStringList& otherIDs, const QString& preferredPaperID, int mediaType)
{
    const PaperFormatLookup* lookup = paperFormatLookup();
    if (!lookup)
        return std::nullopt;

    // An explicitly requested layout is taken even if it has no label of the wanted type; the next
    // three sources must have one.
    if (auto format = layoutById(*lookup, paperFormatID))
        return format;
    if (auto preferred = layoutById(*lookup, preferredPaperID); preferred && preferred->hasLabelOfType(type))
        return preferred;
    // The order of the recent list matters, because the first layout with a fitting label ends the
    // search.
    for (const QString& id : lookup->recentArrayWithMediaType(mediaType))
        if (auto format = layoutById(*lookup, id); format && format->hasLabelOfType(type))
            return format;
    for (const QString& id : otherIDs)
        if (auto format = layoutById(*lookup, id); format && format->hasLabelOfType(type))
            return format;

    // Stays empty for media types other than 1 to 3. layoutById then finds nothing and the search
    // goes on to the last step.
    QString byMedia;
    switch (mediaType) {
    case 1:
        byMedia = QStringLiteral("Epson Tray Type 1 (CD Tray)");
        break;
    case 2:
        byMedia = QStringLiteral("LightScribe Full Label");
        break;
    case 3:
        byMedia = QStringLiteral("Labelflash");
        break;
    default:
        break;
    }
    if (auto format = layoutById(*lookup, byMedia))
        return format;
    return lookup->paperFormatByDesignElementType(type);
}

// Each printer has a map of offsets: "xd" and "yd" for direct printing, "x" and "y" otherwise. An
// empty or unknown printer name gives the zero vector, and an offset missing from the map counts
// as 0.
NSPoint CAEnvironment::calibrationVectorForPrinter(const QString& printer, bool directPrinting)
{
    const QVariantMap calibration = UserDefaults::dictionaryForKey(calibrationDictionaryKey);
    const auto found = calibration.constFind(printer);
    if (printer.isEmpty() || found == calibration.constEnd())
        return NSMakePoint(0.0, 0.0);
    const QVariantMap entry = found.value().toMap();
    const float x = entry.value(directPrinting ? QStringLiteral("xd") : QStringLiteral("x")).toFloat();
    const float y = entry.value(directPrinting ? QStringLiteral("yd") : QStringLiteral("y")).toFloat();
    // The y offset changes sign. Stored values of x 2 and y 3 give 2 and -3 times
    // calibrationFactor.
    return NSMakePoint(x * calibrationFactor, y * -calibrationFactor);
}

void CAEnvironment::gotoHomePage()
{
    openInfoAddress(QStringLiteral("FTHomePageURL"));
}

void CAEnvironment::sendFeedBack()
{
    // The version and a closing parenthesis go at the very end, so the stored address must finish
    // where they belong.
    openInfoAddress(QStringLiteral("FTFeedbackMailURL"), bundleVersion() + QStringLiteral(")"));
}

void CAEnvironment::gotoUsefulResources()
{
    // The key must match the bundle entry letter for letter, odd spelling included, because a key
    // without an address opens nothing.
    openInfoAddress(QStringLiteral("FTUsefulRecourcesURL"));
}

void CAEnvironment::gotoVexmor()
{
    openInfoAddress(QStringLiteral("FTVexmorLinkURL"));
}

void CAEnvironment::gotoQuillane()
{
    openInfoAddress(QStringLiteral("FTVembaLinkURL"));
}

// Opens a mail whose body has lines for the user to fill in, followed by the layout's description.
// Without a lookup the description is empty, but the mail still opens; a null format does nothing.
void CAEnvironment::sendPaperFormat(const PaperFormatSummary* format)
{
    if (!format)
        return;
    const PaperFormatLookup* lookup = paperFormatLookup();
    const QString description = lookup ? lookup->mailDescriptionOfPaperFormat(*format) : QString();
    const QString body = Localization::text("Printer: write your printer model here...") + QLatin1Char('\n')
        + Localization::text("Paper: write original paper name here...") + QLatin1Char('\n')
        + Localization::text("Description:") + QLatin1Char('\n') + description;
    // Every reserved character is escaped, so that "&", "=" or "#" in the
    // description cannot end the body early.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(body));
    // The body is joined with "&", so the stored address must already hold a "?" and an earlier
    // field.
    openInfoAddress(QStringLiteral("FTPaperMailURL"), QStringLiteral("&body=") + escaped);
}

QString CAEnvironment::bundleVersion()
{
    return BundleInfo::stringForKey(QStringLiteral("CFBundleVersion"));
}
