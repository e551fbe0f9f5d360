#pragma once

// The thumbnail grid of the document galleries (collages, backgrounds): one
// CCDDocumentCell per saved document package, with the picture catalog's
// geometry (cells 74 × 90, spacing 3, a margin of 2.5) and column rule.
// A click on a cell selects it and sends the catalog's action through the
// command router with the catalog as sender (its "imageName" property is
// then the selected cell's package path); a drag carries the package path
// as "Background PasteBoard Type" (a backgrounds catalog) or "Collage
// PasteBoard Type". A new catalog has 1 row and 2 columns.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CCDDocumentCell;
class QMimeData;
class QScrollArea;

class CCDDocumentCatalog : public QWidget {
    Q_OBJECT
public:
    // A gallery item: "name" relative to its folder, "hint" its caption
    // (empty: the name without its extension), "root" the folder when the
    // list spans several.
    struct Item {
        QString name;
        QString hint;
        QString root;
    };
    static constexpr int matrixTag = 2;

    explicit CCDDocumentCatalog(QWidget* parent = nullptr);
    ~CCDDocumentCatalog() override;

    // Puts the catalog into the scroll area and fits its columns to the
    // area's width from then on.
    void attachToScrollView(QScrollArea* scrollArea);

    // Fills the grid row by row: each item's path is the folder (or,
    // without one, the item's root) joined with its name; an item whose
    // file is missing takes no cell.
    void changeBySearch(const std::vector<Item>& items, const QString& folder);
    void clearMatrix();
    int imagesCount() const { return m_countImages; }
    void setIsBackground(bool flag) { _isBackground = flag; }
    bool isBackground() const { return _isBackground; }

    double fitMatrixWithSize(QSizeF newSize, QSizeF oldSize, bool liveResize);
    void sizeToCells();
    QRectF cellFrameAtRow(int row, int column) const;
    bool getRow(int* row, int* column, QPointF point) const;
    int numberOfRows() const { return mRows; }
    int numberOfColumns() const { return mColumns; }
    CCDDocumentCell* cellAtRow(int row, int column) const;

    CCDDocumentCell* selectedCell() const;
    // The selected cell's package path; empty without one.
    QString selectedPath() const;
    void selectCellAtRow(int row, int column);
    void setAction(const QString& command) { mAction = command; }
    const QString& action() const { return mAction; }

    // What a drag of the cell carries: the package path under the
    // catalog's type. Null for an empty cell.
    std::unique_ptr<QMimeData> dragPayload(const CCDDocumentCell& cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void renewRows(int rows, int columns);
    void startDrag(QPointF point);
    void endPress();

    int m_countImages = 0;
    bool _isBackground = false;
    std::vector<std::unique_ptr<CCDDocumentCell>> mCells;
    int mRows = 1;
    int mColumns = 2;
    int mSelected = 0;
    QString mAction;
    QPointer<QScrollArea> mScrollArea;
    QPointer<QWidget> mViewport;
    int mPressed = -1;
    QPointF mPressPoint;
};
