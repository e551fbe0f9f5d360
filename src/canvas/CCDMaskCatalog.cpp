// The mask catalog: the mask folder's thumbnails in a three-column grid and
// the full-size masks behind them.
#include "canvas/CCDMaskCatalog.h"

#include "canvas/CCMaskCell.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QScrollArea>
#include <QSet>

namespace {

// The picture types the catalog accepts: the bitmap types the image
// readers know, PDF and the PostScript forms the pictures read as PDF.
const QSet<QString>& acceptedExtensions()
{
    // Built on the first call and kept for the rest of the run. The entries are in lower case, so
    // a suffix has to be lowered before it is looked up, as isAcceptedPictureFile does.
    static const QSet<QString> extensions = [] {
        QSet<QString> set { QStringLiteral("pdf"), QStringLiteral("eps"), QStringLiteral("ps") };
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            set.insert(QString::fromLatin1(format).toLower());
        return set;
    }();
    return extensions;
}

// Thumbnails mirror the mask folder's tree with a .jpg suffix: "shapes/star.v2.png" becomes
// "shapes/star.v2.jpg", since only the last suffix is dropped. For a file at the top level
// QFileInfo gives "." as the path, which is left out, so "star.png" becomes "star.jpg".
QString thumbnailSubpath(const QString& subpath)
{
    const QFileInfo info(subpath);
    const QString base = info.completeBaseName() + QStringLiteral(".jpg");
    const QString folder = info.path();
    return folder == QLatin1String(".") ? base : folder + QLatin1Char('/') + base;
}

} // namespace

// A bitmap is copied together with its size, which is passed separately from the pixels; any other
// picture is rebuilt from its PDF data.
std::shared_ptr<PictureImage> copyOfImage(const PictureImage& image)
{
    return image.isBitmap() ? PictureImage::fromBitmap(image.bitmap(), image.size())
                            : PictureImage::fromPdfData(image.pdfData());
}

CCDMaskCatalog::CCDMaskCatalog(QWidget* parent)
    : QWidget(parent)
{
    setProperty("tag", catalogTag);
    mGrid = new QGridLayout(this);
    mGrid->setContentsMargins(0, 0, 0, 0);
    mGrid->setSpacing(0);
    mGrid->setSizeConstraint(QLayout::SetFixedSize);
    // One row of blank cells fills the grid until placeEntries replaces it. They are not added to
    // mCells, so they cannot be selected.
    for (int column = 0; column < columns; ++column) {
        auto* cell = new CCMaskCell(this);
        cell->setFixedSize(cellWidth, cellHeight);
        mGrid->addWidget(cell, 0, column);
    }
}

CCDMaskCatalog::~CCDMaskCatalog() = default;

// Walks depth first in name order and lists a folder just before its contents, for example "a",
// "a/x.png", "b.png". Paths are relative to the folder given; a missing folder gives an empty
// list.
std::vector<QString> CCDMaskCatalog::listSubpaths(const QString& folder)
{
    std::vector<QString> subpaths;
    std::function<void(const QString&)> walk = [&](const QString& relative) {
        const QDir dir(relative.isEmpty() ? folder : QDir(folder).filePath(relative));
        const QFileInfoList entries
            = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString subpath = relative.isEmpty() ? entry.fileName() : relative + QLatin1Char('/') + entry.fileName();
            subpaths.push_back(subpath);
            // A link to a folder is listed but not entered, so a link back to a parent cannot make
            // the walk endless.
            if (entry.isDir() && !entry.isSymLink())
                walk(subpath);
        }
    };
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        walk(QString());
    return subpaths;
}

bool CCDMaskCatalog::isAcceptedPictureFile(const QString& subpath)
{
    return acceptedExtensions().contains(QFileInfo(subpath).suffix().toLower());
}

void CCDMaskCatalog::setup()
{
    if (_inited)
        return;
    // Set before the work starts, so the folder is read once per catalog; masks added to it later
    // do not appear.
    _inited = true;
    const QString masks = CAEnvironment::maskPath();
    const QString thumbnails = CAEnvironment::thumbMaskPath();
    std::vector<Entry> entries;
    for (const QString& subpath : listSubpaths(masks)) {
        // A picture already known under this subpath is used as it is and skips the type and
        // thumbnail checks below.
        Image picture = PictureImage::imageNamed(subpath);
        if (!picture) {
            // listSubpaths also returns folders, and one named like "set.png" would pass the
            // suffix test, hence the second condition.
            if (!isAcceptedPictureFile(subpath) || QFileInfo(QDir(masks).filePath(subpath)).isDir())
                continue;
            const QString thumbnail = QDir(thumbnails).filePath(thumbnailSubpath(subpath));
            if (!QFileInfo(thumbnail).isFile())
                continue;
            picture = PictureImage::fromFile(thumbnail);
            if (!picture)
                continue;
            // The thumbnail is named after the mask's subpath, not its own .jpg path, matching the
            // entry made below.
            picture->setName(subpath);
        }
        mThumbnails.push_back(picture);
        entries.push_back({ subpath, picture });
    }
    placeEntries(entries);
}

void CCDMaskCatalog::placeEntries(const std::vector<Entry>& entries)
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The remaining
    // items move up, which is why index 0 is taken until none is left.
    while (QLayoutItem* item = mGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    mCells.clear();
    mNames.clear();
    // An old index would point into the list of cells just cleared.
    mSelected = -1;
    const int placed = int(entries.size());
    // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and none give 2 /
    // 3 = 0.
    mRows = (placed + columns - 1) / columns;
    for (int i = 0; i < placed; ++i) {
        auto* cell = new CCMaskCell(this);
        cell->setFixedSize(cellWidth, cellHeight);
        cell->setImage(entries[size_t(i)].picture);
        cell->setToolTip(QFileInfo(entries[size_t(i)].name).completeBaseName());
        // The index is captured by value and stays right because cells and names are replaced
        // together. For i = 7 the cell goes to row 2, column 1.
        cell->setClickHandler([this, i](CCMaskCell*) { chooseCell(i); });
        mGrid->addWidget(cell, i / columns, i % columns);
        mCells.push_back(cell);
        mNames.push_back(entries[size_t(i)].name);
    }
    // Keep the last row's columns as wide as the full ones.
    for (int column = 0; column < columns; ++column)
        mGrid->setColumnMinimumWidth(column, placed > 0 ? cellWidth : 0);
    adjustSize();
}

QSize CCDMaskCatalog::sizeHint() const
{
    return { mRows > 0 ? columns * cellWidth : 0, mRows * cellHeight };
}

CCMaskCell* CCDMaskCatalog::selectedCell() const
{
    return mSelected >= 0 ? mCells[size_t(mSelected)] : nullptr;
}

// An index out of range, including the -1 of "nothing selected", gives an empty name, which
// maskImage relies on.
QString CCDMaskCatalog::cellName(int index) const
{
    return index >= 0 && index < int(mNames.size()) ? mNames[size_t(index)] : QString();
}

void CCDMaskCatalog::deselectAll()
{
    for (CCMaskCell* cell : mCells)
        cell->setState(false);
    mSelected = -1;
}

// Handles a click on a cell. deselectAll resets mSelected, so it must run before the new index is
// stored, and the action comes last because it calls maskImage, which reads that index. Choosing
// the selected cell again runs the action again.
void CCDMaskCatalog::chooseCell(int index)
{
    if (index < 0 || index >= int(mCells.size()) || !isEnabled())
        return;
    deselectAll();
    mSelected = index;
    mCells[size_t(index)]->setState(true);
    if (mAction)
        mAction();
}

// Looks for the mask in three places: those already prepared by this catalog, pictures known by
// the prefixed name, then the mask folder. A result is kept under the prefixed name, so conversion
// happens once per mask; a failed load is not kept, so the next choice tries the file again.
CCDMaskCatalog::Image CCDMaskCatalog::maskImage()
{
    const QString name = cellName(mSelected);
    if (name.isEmpty())
        return nullptr;
    const QString fullName = PictureNames::fullSizePrefix + name;
    if (auto kept = mFullSizeMasks.find(fullName); kept != mFullSizeMasks.end())
        return kept->second;
    Image mask = PictureImage::imageNamed(fullName);
    if (mask && mask->isBitmap()) {
        // Another picture of that name (clip art shares the prefix) stays
        // as it is: the mask is a converted copy when it must change.
        Image copy = copyOfImage(*mask);
        convertMaskImage(copy.get());
        // The copy replaces the found picture only if the conversion changed its pixels; otherwise
        // the existing picture goes on being shared.
        if (copy && copy->bitmap() != mask->bitmap())
            mask = copy;
    } else if (!mask) {
        mask = PictureImage::fromFile(QDir(CAEnvironment::maskPath()).filePath(name));
        if (!mask) {
            qWarning().noquote() << QStringLiteral("Can't load mask image '%1'").arg(name);
            return nullptr;
        }
        // This picture was just read from the file and nobody else holds it, so it can be
        // converted in place.
        convertMaskImage(mask.get());
    }
    mask->setName(fullName);
    mFullSizeMasks[fullName] = mask;
    return mask;
}

// Finds the cell by name. Removing the prefix lets a full-size mask from maskImage match the plain
// subpath of its cell. Unlike chooseCell it does not run the action, so the pane can show a
// selection without applying the mask again.
bool CCDMaskCatalog::selectCellByImage(const Image& image)
{
    const QString name = PictureNames::withoutFullSizePrefix(image ? image->name() : QString());
    for (int i = 0; image && i < int(mNames.size()); ++i) {
        if (mNames[size_t(i)] != name)
            continue;
        deselectAll();
        mSelected = i;
        mCells[size_t(i)]->setState(true);
        // The scroll area is not the direct parent, as its viewport lies between, so the search
        // climbs to the nearest one.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(mCells[size_t(i)]);
                break;
            }
        return true;
    }
    // Reached for a null image or an unknown name; clearing the old cell keeps it from passing for
    // the current mask.
    deselectAll();
    return false;
}
