#pragma once

// The mask catalog of the Image pane: a grid of three columns of thumbnail
// cells, one for each picture of the mask folder that has a thumbnail.
// Choosing a cell sends the catalog's action; the pane then asks it for the
// full-size mask of that cell.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCMaskCell;
class PictureImage;
class QGridLayout;

// A copy of a bitmap or PDF image, without its name.
std::shared_ptr<PictureImage> copyOfImage(const PictureImage& image);

class CCDMaskCatalog : public QWidget {
public:
    using Image = std::shared_ptr<PictureImage>;

    static constexpr int columns = 3;
    static constexpr int cellWidth = 66;
    static constexpr int cellHeight = 65;
    // The catalog's tag in its pane.
    static constexpr int catalogTag = 12;

    // One row of three empty cells, not yet filled.
    explicit CCDMaskCatalog(QWidget* parent = nullptr);
    ~CCDMaskCatalog() override;

    // Fills the catalog from the mask folder once; later calls do nothing.
    // Each subpath (recursive, relative, by name) that is a picture file
    // (bitmap or PDF, the extension compared without case) with a thumbnail
    // of the same path ending in ".jpg" in the thumbnail folder takes the
    // next cell, row by row; its picture is the image registered under the
    // subpath, else the thumbnail registered so. Rows left empty go.
    void setup();
    bool isInited() const { return _inited; }

    // The full-size mask of the selected cell, null when no cell is
    // selected or its file does not load (which logs "Can't load mask image
    // '<name>'"). Made into a mask and registered as "FULLSIZE_" + the
    // cell's name, so later requests reuse it.
    Image maskImage();

    // Selects the cell whose name is the image's name less a leading
    // "FULLSIZE_" (and scrolls it into view); with no match (or no image)
    // every cell is deselected and the answer is false.
    bool selectCellByImage(const Image& image);

    // The action a chosen cell sends.
    void setAction(std::function<void()> action) { mAction = std::move(action); }

    // The grid as the matrix counts it: rows and columns, and the placed
    // cells in order (row by row).
    int numberOfRows() const { return mRows; }
    int numberOfColumns() const { return columns; }
    const std::vector<CCMaskCell*>& cells() const { return mCells; }
    // The selected cell, null for none; its index, -1 for none.
    CCMaskCell* selectedCell() const;
    int selectedIndex() const { return mSelected; }
    // The name (the subpath) of a placed cell.
    QString cellName(int index) const;
    // Selects the cell and sends the action, as a click on it does.
    void chooseCell(int index);

    QSize sizeHint() const override;

private:
    struct Entry {
        QString name;
        Image picture;
    };
    static std::vector<QString> listSubpaths(const QString& folder);
    static bool isAcceptedPictureFile(const QString& subpath);
    void placeEntries(const std::vector<Entry>& entries);
    void deselectAll();

    bool _inited = false;
    QGridLayout* mGrid = nullptr;
    std::vector<CCMaskCell*> mCells;
    std::vector<QString> mNames;
    int mRows = 1;
    int mSelected = -1;
    std::function<void()> mAction;
    // The registry keeps no picture alive: the catalog holds its
    // thumbnails and the full-size masks made for the run.
    std::vector<Image> mThumbnails;
    std::map<QString, Image> mFullSizeMasks;
};
