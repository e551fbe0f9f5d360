// The printed sheet's print map: creation, automatic and stored placement,
// plain-paper stacking, the image cache, the hit test and the drag-and-drop
// decisions. Its drawing is in PrintedSheetDrawing.cpp.

#include "print/PrintedSheet.h"

#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CCRenderingView.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/PasteboardTypes.h"
#include "print/PrintSheetQuestions.h"

#include <QMimeData>

#include <cmath>

// Keeps the map from places on the paper to design elements, with -1 for an empty place. The
// constructor builds one container per label, or one for the current element on plain paper, fills
// them from the stored or an automatic placement, and renders the placed elements into a cache
// with one image per element. Drag and drop reads the same containers: the hit test finds the
// target, a check without side effects accepts the drop, and the conclusion changes the map. On
// plain paper the labels are made from the elements and stacked anew after a change; elsewhere
// they come from the layout.
const float PrintedSheet::plainPaperMargin = float(5.0 * kPointsPerMillimetreExact);
const float PrintedSheet::plainPaperGap = float(10.0 * kPointsPerMillimetreExact);
// Passing through float rounds the gap to single precision before it is widened again.
const double PrintedSheet::cutLineGap = double(float(2.0 * kPointsPerMillimetreExact));
const QString PrintedSheet::primeraTrayID = QStringLiteral("Primera CD/DVD (CD Tray)");
const QString PrintedSheet::imationTrayID = QStringLiteral("Imation D20 Disc Publisher (CD Tray)");
const QString PrintedSheet::lightScribeFullLabelID = QStringLiteral("LightScribe Full Label");
const QString PrintedSheet::lastPaperNameKey = QStringLiteral("FTLastPaperName");
const QString PrintedSheet::lastDesignElementsIndexesKey = QStringLiteral("FTLastDesignElementsIndexes");
const QString PrintedSheet::designElementType = QStringLiteral("DesignElementPBoardType");
const QString PrintedSheet::designElementIndexType = QStringLiteral("DesignElementIndexPBoardType");
const QString PrintedSheet::designContainerIndexType = QStringLiteral("DesignContainerIndexPBoardType");

namespace {

// The preview renders at this resolution whatever the output's; every
// other mode renders at the output's.
constexpr float kPreviewResolution = 150.0f;
constexpr float kOutputResolution = 600.0f;
// Automatic placement takes an element whose sides differ from the
// label's by at most this share.
constexpr double kFitTolerance = 0.2;

// These kinds count as interchangeable when elements are matched to labels.
bool isDiscSurfaceKind(int type)
{
    return type >= 25 && type <= 29;
}

QRectF labelRect(const CCDLabelFormat& label)
{
    return { label.x(), label.y(), label.width(), label.height() };
}

// A design-element or container index as drag text: decimal digits with an
// optional minus sign, nothing else.
std::optional<int> decimalIndex(const QMimeData* data, const QString& type)
{
    const QByteArray text = data->data(PasteboardTypes::mimeTypeForPasteboardType(type)).trimmed();
    bool ok = false;
    const int value = QString::fromLatin1(text).toInt(&ok, 10);
    // toInt() would accept a leading plus sign, so it is refused here: "12" and " -1 " are read,
    // while "+12", "1.5" and an empty text give nothing.
    if (!ok || text.isEmpty() || text.contains('+'))
        return std::nullopt;
    return value;
}

// A stored placement entry: an integer number, or the text of one.
std::optional<int> storedIndex(const QVariant& value)
{
    bool ok = false;
    int index = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        index = value.toInt(&ok);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        index = value.toString().trimmed().toInt(&ok, 10);
        break;
    // Any other stored type, a floating-point number for instance, leaves ok false and so gives no
    // index.
    default:
        break;
    }
    return ok ? std::optional<int>(index) : std::nullopt;
}

} // namespace

PrintedSheet::PrintedSheet(PrintSheetQuestions* controller, CCDDocument* document, const CCDPrintInfo& printInfo,
    const CCDPaperFormat* paper, bool vectorPrinting, bool plainPaper, int resolution, int viewMode)
    : _document(document)
    , _printController(controller)
    , mPrintInfo(printInfo)
{
    // The sheet rectangle, the flags, the resolution and the view mode have to be set before the
    // map is created: on plain paper creating it already stacks the element within _printRect and
    // renders it.
    const NSSize size = printInfo.paperSize();
    _printRect = QRectF(0, 0, size.width, size.height);
    _bDrawCutMarkers = printInfo.cutLines();
    _bDrawDotMarkers = printInfo.dottedMark();
    _bMirrorImage = printInfo.mirrorImage();
    _bVectorPrinting = vectorPrinting;
    _singlePaper = plainPaper;
    _resolution = float(resolution);
    setPrintViewMode(viewMode);
    if (paper)
        _paper = paper->copy();
    // A null paper is allowed. The id is then empty, and the map stays empty unless the sheet is
    // plain paper.
    const QString id = _paper ? _paper->idString() : QString();
    // These two trays are told apart by id alone. They bypass the stored placement, the matching
    // by size and the bleed assignment, so _bleed keeps its initial value.
    if (id == primeraTrayID || id == imationTrayID)
        createDesignElementsMapWithDirectPrintingFormat(_paper.get());
    else
        createDesignElementsMapWithPaperFormat(_paper.get());
    // On plain paper the element may already be in the cache from its placement; it is then
    // skipped here.
    processDesignElementsMap();
}

PrintedSheet::~PrintedSheet()
{
    clearPV();
}

void PrintedSheet::clearPV()
{
    // The document's objects have to be cleared while _document is still set, because
    // clearObjects() does nothing on null. A second run, such as the destructor's after an
    // explicit call, therefore leaves the document alone.
    _imageDictionary.clear();
    clearObjects();
    _document = nullptr;
    _printController = nullptr;
    _designElementsMap.clear();
    _paper.reset();
    _lsImage = QImage();
    _lfImage = QImage();
}

void PrintedSheet::clearObjects()
{
    if (_document)
        _document->clearObjects();
}

float PrintedSheet::setPrintViewMode(int mode)
{
    // The mode does not affect the returned value, which stays the resolution given to the
    // constructor.
    _viewMode = mode;
    return _resolution;
}

// Gives a fixed figure per mode, independent of the _resolution that processDesignElementsMap()
// renders with outside the preview.
float PrintedSheet::resolutionForViewMode(int mode)
{
    return mode == viewModePreview ? kPreviewResolution : kOutputResolution;
}

void PrintedSheet::setPaperSize(int paperSizeType)
{
    NSSize size = CCDPaperFormat::paperSizeBySizeType(paperSizeType);
    // For this size type the width is derived from the layout, so that the first label's x falls
    // in the middle of the sheet: an x of 180 gives a width of 360. Without labels the listed size
    // stands.
    if (paperSizeType == 7 && _paper && _paper->labelCount() > 0)
        size.width = 2.0f * _paper->labelArray().first()->x();
    _printRect = QRectF(0, 0, size.width, size.height);
}

// Doubles as the validity test for indexes throughout the class: the -1 of an empty container, an
// index past the end and a missing document all give null.
CFTCDDocument* PrintedSheet::element(int designElementIndex) const
{
    if (!_document || designElementIndex < 0 || designElementIndex >= _document->designElementsCount())
        return nullptr;
    return _document->designByIndex(designElementIndex);
}

QSizeF PrintedSheet::elementSize(int designElementIndex) const
{
    const CFTCDDocument* e = element(designElementIndex);
    // An unknown element gives an invalid size, whose isEmpty() is true; isTurned() relies on
    // that.
    return e ? QSizeF(e->getDocumentSizeX(), e->getDocumentSizeY()) : QSizeF();
}

bool PrintedSheet::isDirectToDisc() const
{
    return _paper && _paper->directToDisc();
}

// ---- Print map ----

void PrintedSheet::createDesignElementsMapWithDirectPrintingFormat(const CCDPaperFormat* paper)
{
    _designElementsMap.clear();
    if (!paper)
        return;
    for (const auto& label : paper->labelArray())
        _designElementsMap.emplace_back(-1, label.get());
    // Only the first label takes the current design; any others stay empty.
    if (!_designElementsMap.empty() && _document && element(_document->currentDesignElementIndex()))
        _designElementsMap.front().setDesignElementIndex(_document->currentDesignElementIndex());
}

void PrintedSheet::createDesignElementsMapWithPaperFormat(const CCDPaperFormat* paper)
{
    _designElementsMap.clear();
    // Plain paper has no labels to fill, so the sheet starts with the current element alone.
    // Adding it also sets the bleed and renders it, hence the early return.
    if (_singlePaper) {
        if (_document)
            addDEOnPlainPaper(_document->currentDesignElementIndex());
        return;
    }
    if (paper)
        for (const auto& label : paper->labelArray())
            _designElementsMap.emplace_back(-1, label.get());
    // The bleed has to be known before the constructor renders, since the images are made with it.
    assignBleedsSizeWithPaperFormat(paper);
    if (!placeStoredIndexes())
        indexingDesignElementsMap();
}

// The stored placement of the layout when it was the last one used; false
// when it was not (the placement is then automatic).
bool PrintedSheet::placeStoredIndexes()
{
    if (!_paper || UserDefaults::stringForKey(lastPaperNameKey) != _paper->idString())
        return false;
    const QVariant stored = UserDefaults::objectForKey(lastDesignElementsIndexesKey);
    // The layout matched but no list is stored. Answering true keeps the places empty instead of
    // starting the automatic placement.
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return true;
    const QVariantList indexes = stored.toList();
    // Entries are matched to containers by position. A longer list is cut off, a shorter one
    // leaves the remaining containers empty, and an entry that names no present element is passed
    // over.
    const qsizetype count = std::min<qsizetype>(indexes.size(), qsizetype(_designElementsMap.size()));
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<int> index = storedIndex(indexes.at(i));
        if (index && element(*index))
            _designElementsMap[size_t(i)].setDesignElementIndex(*index);
    }
    return true;
}

void PrintedSheet::indexingDesignElementsMap()
{
    const int elements = _document ? _document->designElementsCount() : 0;
    for (size_t i = 0; i < _designElementsMap.size(); ++i) {
        CCDPrintingDesignElementContainer& container = _designElementsMap[i];
        // On a direct-to-disc layout every container takes the document's first element, whatever
        // its type and size.
        if (isDirectToDisc()) {
            container.setDesignElementIndex(elements > 0 ? 0 : -1);
            continue;
        }
        const CCDLabelFormat& L = *container.paperLabel();
        // Sides are compared as longer with longer and shorter with shorter, so a turned element
        // can match too. For a label 360 wide and 200 high the tolerances are 72 and 40: an
        // element of 190 × 300 differs by 60 and 10 and is taken.
        const double lmax = std::max(L.width(), L.height());
        const double lmin = std::min(L.width(), L.height());
        int taken = -1;
        for (int j = 0; j < elements && taken < 0; ++j) {
            const CFTCDDocument* e = element(j);
            const int type = int(e->getDocumentType());
            // Types have to be equal unless both are disc surfaces: a label of type 25 accepts an
            // element of type 28.
            if (!(isDiscSurfaceKind(L.labelType()) && isDiscSurfaceKind(type)) && L.labelType() != type)
                continue;
            const double dmax = std::max(e->getDocumentSizeX(), e->getDocumentSizeY());
            const double dmin = std::min(e->getDocumentSizeX(), e->getDocumentSizeY());
            // The second tolerance is the label height's share, not lmin's.
            if (lmax * kFitTolerance < std::abs(lmax - dmax) || L.height() * kFitTolerance < std::abs(lmin - dmin))
                continue;
            bool held = false;
            // An element held by an earlier container is passed over. Three equal labels and two
            // matching elements thus fill the first two places and leave the third at -1.
            for (size_t k = 0; k < i && !held; ++k)
                held = _designElementsMap[k].designElementIndex() == j;
            if (!held)
                taken = j;
        }
        container.setDesignElementIndex(taken);
    }
}

void PrintedSheet::addDesignElementIntoMap(int containerIndex, int designElementIndex)
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()) || !element(designElementIndex))
        return;
    _designElementsMap[size_t(containerIndex)].setDesignElementIndex(designElementIndex);
    // Renders the new element if it has no cached image yet; those already cached are kept.
    processDesignElementsMap();
    // Both held images are dropped with every placement or removal made here, so that neither
    // outlasts the arrangement it belonged to.
    _lsImage = QImage();
    _lfImage = QImage();
}

void PrintedSheet::removeDesignElementFromMap(int containerIndex)
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()))
        return;
    // Nothing needs rendering after a removal, and the element's cached image stays available for
    // a later drop.
    _designElementsMap[size_t(containerIndex)].setDesignElementIndex(-1);
    _lsImage = QImage();
    _lfImage = QImage();
}

void PrintedSheet::processDesignElementsMap()
{
    if (_designElementsMap.empty() || !_document)
        return;
    _document->resetObjects();
    // The preview uses bitmaps even when vector printing is on.
    const bool vector = _bVectorPrinting && !previewMode();
    const int dpi = previewMode() ? int(kPreviewResolution) : int(_resolution);
    for (const CCDPrintingDesignElementContainer& container : _designElementsMap) {
        const int e = container.designElementIndex();
        // Empty containers fail the element test, and an element placed in several containers is
        // rendered only once.
        if (!element(e) || _imageDictionary.count(e))
            continue;
        RenderedImage image;
        if (vector) {
            std::unique_ptr<CCRenderingView> view
                = _document->renderingViewForComponents(nullptr, e, _bleed, false, false, dpi, false);
            if (!view)
                continue;
            // The frame has to be read before the move below, which leaves view null.
            image.size = toQSizeF(view->frame().size);
            image.view = std::move(view);
            image.isVector = true;
        } else {
            const auto rep = _document->BitmapImageRepForComponents(nullptr, e, _bleed, false, dpi, 0, false);
            // A failed rendering leaves no cache entry: cachedImage() answers null for the
            // element, and the next call here tries again.
            if (!rep || rep->image().isNull())
                continue;
            image.bitmap = rep->image();
            image.size = rep->size();
        }
        _imageDictionary.emplace(e, std::move(image));
    }
}

// The result points into the cache and is not a copy, so it must not be kept beyond clearPV().
const PrintedSheet::RenderedImage* PrintedSheet::cachedImage(int designElementIndex) const
{
    const auto found = _imageDictionary.find(designElementIndex);
    return found == _imageDictionary.end() ? nullptr : &found->second;
}

bool PrintedSheet::notEmpty() const
{
    return std::any_of(_designElementsMap.begin(), _designElementsMap.end(),
        [](const CCDPrintingDesignElementContainer& c) { return c.designElementIndex() != -1; });
}

int PrintedSheet::currentDesignIndex() const
{
    // A design index is reported only for direct-to-disc layouts; -1 can also mean that the first
    // container is empty.
    if (!isDirectToDisc())
        return -1;
    return firstContainerIndex();
}

int PrintedSheet::firstContainerIndex() const
{
    return _designElementsMap.empty() ? -1 : _designElementsMap.front().designElementIndex();
}

NSRect PrintedSheet::firstContainerRect() const
{
    if (_designElementsMap.empty())
        return {};
    // This is the label's rectangle as stored. On a direct-to-disc layout its origin is the
    // label's centre, which containerOutline() allows for by shifting it.
    return fromQRectF(labelRect(*_designElementsMap.front().paperLabel()));
}

void PrintedSheet::assignBleedsSizeWithPaperFormat(const CCDPaperFormat* paper)
{
    // Without a controller the bleed stays as it is. Otherwise the user's own bleed goes before
    // the defaults, and the layout is passed on only off plain paper, which is why plain-paper
    // callers may give null.
    if (!_printController)
        return;
    if (_printController->isCustomBleeds())
        _bleed = _printController->bleedsSize();
    else if (_singlePaper)
        _bleed = _printController->calculateBleedSizeWithPlainPaper();
    else
        _bleed = _printController->calculateBleedSizeWithPaperFormat(paper);
}

void PrintedSheet::saveLastPaperPreferences() const
{
    if (_paper)
        UserDefaults::setObject(lastPaperNameKey, _paper->idString());
    // The list holds one entry per container in map order, with -1 for empty ones, because
    // placeStoredIndexes() reads it back by position. An empty map leaves the earlier list in
    // place.
    if (!_designElementsMap.empty()) {
        QVariantList indexes;
        for (const CCDPrintingDesignElementContainer& container : _designElementsMap)
            indexes << container.designElementIndex();
        UserDefaults::setObject(lastDesignElementsIndexesKey, indexes);
    }
    UserDefaults::synchronize();
}

// ---- Plain paper ----

bool PrintedSheet::rotateDesignElement(QSizeF size) const
{
    // One side longer than the sheet's is enough; a side of exactly the sheet's length is not. On
    // a 612 × 792 sheet, 700 × 500 answers true since 700 exceeds 612.
    return size.width() / _printRect.width() > 1.0 || size.height() / _printRect.height() > 1.0;
}

bool PrintedSheet::isTurnedSize(QSizeF size) const
{
    // An element that fits neither upright nor on its side counts as not turned.
    return !fits(size) && fits(size.transposed());
}

std::shared_ptr<CCDLabelFormat> PrintedSheet::plainPaperLabel(int designElementIndex) const
{
    // The element is used without a null check, so callers test the index first. The label gets
    // only type and size here; its position comes from rearrangeDEsOnPlainPaper().
    auto label = std::make_shared<CCDLabelFormat>();
    const CFTCDDocument* e = element(designElementIndex);
    label->setLabelType(int(e->getDocumentType()));
    label->setWidth(float(e->getDocumentSizeX()));
    label->setHeight(float(e->getDocumentSizeY()));
    return label;
}

void PrintedSheet::afterPlainPaperChange()
{
    // The bleed is assigned ahead of the rendering, which uses it for images not yet cached.
    rearrangeDEsOnPlainPaper();
    assignBleedsSizeWithPaperFormat(nullptr);
    processDesignElementsMap();
}

void PrintedSheet::addDEOnPlainPaper(int designElementIndex)
{
    if (!element(designElementIndex))
        return;
    _designElementsMap.emplace_back(designElementIndex, plainPaperLabel(designElementIndex).get());
    afterPlainPaperChange();
}

void PrintedSheet::removeDEFromPlainPaper(int containerIndex)
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()))
        return;
    // The container is erased, not set to -1, so plain paper keeps no empty places and the
    // containers after it move down by one index. No element is added, hence nothing is rendered.
    _designElementsMap.erase(_designElementsMap.begin() + containerIndex);
    rearrangeDEsOnPlainPaper();
    assignBleedsSizeWithPaperFormat(nullptr);
}

void PrintedSheet::replaceDEOnPlainPaper(int containerIndex, int designElementIndex)
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()) || !element(designElementIndex))
        return;
    CCDPrintingDesignElementContainer& container = _designElementsMap[size_t(containerIndex)];
    container.setDesignElementIndex(designElementIndex);
    // The label follows the element's size and so has to change with it. The container keeps its
    // position in the stack.
    container.setPaperLabel(plainPaperLabel(designElementIndex).get());
    afterPlainPaperChange();
}

bool PrintedSheet::canAddDesignElementIntoPlainPaper(int designElementIndex, int replaceIndex) const
{
    // An empty sheet accepts any element, even one taller than the sheet.
    if (_designElementsMap.empty())
        return true;
    // An index past the end counts as no replacement, so the element is measured as an addition.
    if (replaceIndex >= int(_designElementsMap.size()))
        replaceIndex = -1;
    const QSizeF size = elementSize(designElementIndex);
    // An element that does not fit upright is counted with its width, the height it takes up when
    // turned.
    double total = fits(size) ? size.height() : size.width();
    for (int i = 0; i < int(_designElementsMap.size()); ++i)
        if (i != replaceIndex)
            total += _designElementsMap[size_t(i)].paperLabel()->height();
    // Adding to n elements makes n gaps, while replacing one of them leaves n - 1. On a sheet 792
    // high, a second element of 340 needs 680 plus one gap of about 28.3, within the 777.8
    // available; a third one does not fit.
    const int gaps = int(_designElementsMap.size()) - (replaceIndex == -1 ? 0 : 1);
    return _printRect.height() - plainPaperMargin >= gaps * plainPaperGap + total;
}

void PrintedSheet::rearrangeDEsOnPlainPaper()
{
    if (_designElementsMap.empty())
        return;
    std::vector<QSizeF> sizes;
    double total = 0.0;
    for (const CCDPrintingDesignElementContainer& container : _designElementsMap) {
        const CCDLabelFormat& label = *container.paperLabel();
        QSizeF size(label.width(), label.height());
        // The turned size is written back to the label below, so a later pass finds a label that
        // fits and does not turn it again.
        if (isTurnedSize(size))
            size.transpose();
        sizes.push_back(size);
        total += size.height();
    }
    const double block = double(sizes.size() - 1) * plainPaperGap + total;
    // A stack too tall for the sheet changes nothing: the labels keep their former positions and
    // sizes.
    if (_printRect.height() - plainPaperMargin < block)
        return;
    // The gap is twice the margin, so the two cancel out and the stack is centred. One element of
    // 340 on a sheet 792 high starts at 226, the same as (792 - 340) / 2.
    double y = (_printRect.height() - plainPaperGap - block) / 2.0 + plainPaperMargin;
    for (size_t i = 0; i < sizes.size(); ++i) {
        CCDLabelFormat* label = _designElementsMap[i].paperLabel();
        label->setY(float(y));
        label->setX(float((_printRect.width() - sizes[i].width()) / 2.0));
        label->setWidth(float(sizes[i].width()));
        label->setHeight(float(sizes[i].height()));
        y += sizes[i].height() + plainPaperGap;
    }
}

// ---- Hit test ----

bool PrintedSheet::isTurned(const CCDPrintingDesignElementContainer& container) const
{
    const int e = container.designElementIndex();
    const QSizeF size = elementSize(e);
    if (size.isEmpty())
        return false;
    // The element's own size is tested here, because the label has already taken the turned size.
    if (_singlePaper)
        return isTurnedSize(size);
    if (isDirectToDisc())
        return false;
    const CCDLabelFormat& L = *container.paperLabel();
    // Rounding to whole points keeps nearly square shapes from counting as turned: 340.2 × 339.9
    // becomes 340 × 340.
    const double ew = std::round(size.width()), eh = std::round(size.height());
    const double lw = std::round(L.width()), lh = std::round(L.height());
    if (ew == eh || lw == lh)
        return false;
    // Turned means that one is upright and the other lies on its side, such as an element of 360 ×
    // 200 on a label of 200 × 360.
    return (eh > ew) != (lh > lw);
}

std::optional<QPainterPath> PrintedSheet::elementOutline(int designElementIndex, double b, bool turned) const
{
    // The outline is made around the element's own origin, widened by b on all four sides; the
    // caller moves it to its place on the sheet.
    const QSizeF size = elementSize(designElementIndex);
    auto path = CCDDocument::documentSurfacePathForRect(
        NSMakeRect(-b, -b, size.width() + 2 * b, size.height() + 2 * b), element(designElementIndex), b);
    if (path && turned)
        *path = turnTransform(QRectF(QPointF(0, 0), size)).map(*path);
    return path;
}

std::optional<QPainterPath> PrintedSheet::labelOutline(const CCDLabelFormat& label, QRectF rect, double b) const
{
    return label.labelSurfacePathForRect(rect.adjusted(-b, -b, b, b), b);
}

std::optional<QPainterPath> PrintedSheet::containerOutline(int containerIndex) const
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()))
        return std::nullopt;
    const CCDPrintingDesignElementContainer& container = _designElementsMap[size_t(containerIndex)];
    const CCDLabelFormat& L = *container.paperLabel();
    const QRectF rect = labelRect(L);
    if (_singlePaper) {
        const int e = container.designElementIndex();
        if (!element(e))
            return std::nullopt;
        // The turned outline starts at the origin and is moved to the label's corner. The upright
        // one is built in the label's rectangle directly.
        if (isTurned(container)) {
            auto path = elementOutline(e, 0.0, true);
            if (path)
                path->translate(rect.topLeft());
            return path;
        }
        return CCDDocument::documentSurfacePathForRect(fromQRectF(rect), element(e), 0.0);
    }
    // With this medium every container yields the same outline, the first label of the full-label
    // layout, so a hit there finds container 0. If that layout is absent or has no labels, nothing
    // can be hit.
    if (_printController && _printController->isLightScribeMediaSelected()) {
        const auto layout = CCDPaperFormats::getShared()->paperFormatByIdOrNil(lightScribeFullLabelID);
        if (!layout || layout->labelCount() == 0)
            return std::nullopt;
        const CCDLabelFormat& first = *layout->labelArray().first();
        return first.labelSurfacePathForRect(labelRect(first), 0.0);
    }
    // A direct-to-disc label stores its centre as x and y, so the rectangle moves back by half its
    // size: a label 340 wide at x 180 begins at 10.
    if (isDirectToDisc())
        return L.labelSurfacePathForRect(rect.translated(-rect.width() / 2, -rect.height() / 2), 0.0);
    return L.labelSurfacePathForRect(rect, 0.0);
}

int PrintedSheet::designContainerIndexByPoint(QPointF point) const
{
    // Where outlines overlap, the container with the lowest index wins.
    for (int i = 0; i < int(_designElementsMap.size()); ++i) {
        const std::optional<QPainterPath> outline = containerOutline(i);
        if (!outline)
            continue;
        QPainterPath path = *outline;
        // Odd-even filling turns an inner contour into a hole, so a point inside it does not hit
        // the container.
        path.setFillRule(Qt::OddEvenFill);
        if (path.contains(point))
            return i;
    }
    return -1;
}

// ---- Drag and drop ----

PrintedSheet::DragPayload PrintedSheet::dragPayload(const QMimeData* data) const
{
    DragPayload drag;
    if (!data)
        return drag;
    // All three types have to be present. The first is a mere marker whose content is not read.
    for (const QString& type : { designElementType, designElementIndexType, designContainerIndexType })
        if (!data->hasFormat(PasteboardTypes::mimeTypeForPasteboardType(type)))
            return drag;
    const std::optional<int> e = decimalIndex(data, designElementIndexType);
    const std::optional<int> s = decimalIndex(data, designContainerIndexType);
    // A source container of -1 stands for a drag from the palette. Any other has to lie within the
    // current map, since the drop may remove that container's element.
    if (!e || !s || !element(*e) || *s < -1 || *s >= int(_designElementsMap.size()))
        return drag;
    drag.valid = true;
    drag.designElementIndex = *e;
    drag.containerIndex = *s;
    return drag;
}

namespace {

// Builds the three entries that dragPayload() demands, the marker with empty data and the indexes
// as decimal text. Both ends have to change together.
std::unique_ptr<QMimeData> designElementDrag(int designElementIndex, int containerIndex)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementType), QByteArray());
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType),
        QByteArray::number(designElementIndex));
    data->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType),
        QByteArray::number(containerIndex));
    return data;
}

} // namespace

std::unique_ptr<QMimeData> PrintedSheet::mimeDataForContainer(int containerIndex) const
{
    if (containerIndex < 0 || containerIndex >= int(_designElementsMap.size()))
        return nullptr;
    const int e = _designElementsMap[size_t(containerIndex)].designElementIndex();
    // An empty container offers nothing to drag.
    if (e == -1)
        return nullptr;
    return designElementDrag(e, containerIndex);
}

std::unique_ptr<QMimeData> PrintedSheet::mimeDataForPaletteElement(int designElementIndex)
{
    return designElementDrag(designElementIndex, -1);
}

PrintedSheet::DragOperation PrintedSheet::dragOperationForDrag(
    const DragPayload& drag, QPointF point, bool fromPalette, int* cursorType, bool* redraw)
{
    int cursor = -1;
    bool changed = false;
    DragOperation operation = DragOperation::none;
    if (drag.valid) {
        const int t = designContainerIndexByPoint(point);
        if (t != -1) {
            // A layout's container accepts any valid element. On plain paper the stack must still
            // fit with the target replaced; if it does not, the operation stays none and the
            // highlight is left as it was.
            if (!_singlePaper || canAddDesignElementIntoPlainPaper(drag.designElementIndex, t)) {
                operation = DragOperation::copy;
                if (t != _hightlightDEIndex) {
                    _hightlightDEIndex = t;
                    _bHightPrintRect = false;
                    changed = true;
                }
            }
        } else {
            // Outside every container, an element that came from one is to be removed. One from
            // the palette is added if it fits on plain paper, and is otherwise only reported as
            // generic.
            operation = DragOperation::remove;
            bool sheetHighlight = false;
            if (drag.containerIndex == -1) {
                if (_singlePaper && canAddDesignElementIntoPlainPaper(drag.designElementIndex, -1)) {
                    operation = DragOperation::copy;
                    sheetHighlight = true;
                } else {
                    operation = DragOperation::generic;
                }
            }
            // This has to be worked out before the two fields below are overwritten, as it
            // compares the new highlight with the one still shown.
            changed = _hightlightDEIndex != -1 || (sheetHighlight && !_bHightPrintRect);
            _bHightPrintRect = sheetHighlight;
            _hightlightDEIndex = -1;
            if (operation == DragOperation::remove)
                cursor = cuCloud;
        }
    }
    // The removal cursor chosen above takes precedence; without it, a palette drag that would not
    // copy shows the ban.
    if (cursor == -1 && fromPalette && operation != DragOperation::copy)
        cursor = cuBan;
    if (cursorType)
        *cursorType = cursor;
    if (redraw)
        *redraw = changed;
    return operation;
}

// Accepts or refuses the drop by the same conditions as dragOperationForDrag() but changes
// nothing; concludeDragOperation() carries it out.
bool PrintedSheet::performDragOperation(const DragPayload& drag, QPointF point) const
{
    if (!drag.valid)
        return false;
    const int t = designContainerIndexByPoint(point);
    if (t != -1)
        return !_singlePaper || canAddDesignElementIntoPlainPaper(drag.designElementIndex, t);
    // Dropping a container's element outside removes it, which needs no room and is accepted.
    if (drag.containerIndex != -1)
        return true;
    return _singlePaper && canAddDesignElementIntoPlainPaper(drag.designElementIndex, -1);
}

void PrintedSheet::concludeDragOperation(const DragPayload& drag, QPointF point)
{
    // The highlight ends even when the drag turns out to be invalid.
    _hightlightDEIndex = -1;
    _bHightPrintRect = false;
    if (!drag.valid)
        return;
    const int t = designContainerIndexByPoint(point);
    // A drop on a container copies: the source container keeps its element, and the target's
    // former one is replaced.
    if (t != -1) {
        if (_singlePaper)
            replaceDEOnPlainPaper(t, drag.designElementIndex);
        else
            addDesignElementIntoMap(t, drag.designElementIndex);
    } else if (drag.containerIndex != -1) {
        if (_singlePaper)
            removeDEFromPlainPaper(drag.containerIndex);
        else
            removeDesignElementFromMap(drag.containerIndex);
    } else if (_singlePaper) {
        // A palette element dropped beside the labels of a layout reaches no branch and leaves the
        // map unchanged.
        addDEOnPlainPaper(drag.designElementIndex);
    }
}

bool PrintedSheet::draggingExited(bool fromPalette, int* cursorType)
{
    // The answer tells whether a highlight was taken away. Without one, cursorType is left
    // untouched.
    if (_hightlightDEIndex == -1 && !_bHightPrintRect)
        return false;
    _hightlightDEIndex = -1;
    _bHightPrintRect = false;
    if (cursorType)
        *cursorType = fromPalette ? cuClosedHand : cuBan;
    return true;
}
