#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CCDPaperFormat;
class CCDPrintInfo;
class CFTCDDocument;
class PictureImage;
class QPainter;
class QPrinter;
class QScrollArea;

// What the calibration page asks of its dialog: the offset being edited
// (steps of 2.85 points, y upward) and whether it shows plain paper.
class CCDCalibrationHost {
public:
    virtual ~CCDCalibrationHost() = default;
    virtual QPointF topImagePosition() const = 0;
    virtual void setTopImagePosition(QPointF position) = 0;
    virtual bool isPlainPaper() const = 0;
};

// The page of the calibration dialog, shown in a scroll area and printed:
// the outlines of every label of a paper format (on screen), and the
// design element drawn at half opacity into one label, clipped to its
// outline, with a grey dashed outline and the two millimetre rulers at the
// label's right and top edges. The page is laid out with an explicit y-up
// transform (origin at the bottom left, as printers measure it); each label
// is drawn from its top-left corner with y downward. On screen the design
// is moved by the measured offset; the printout shows it where it belongs.
// Dragging the design changes the offset.
class CCDCalibrationView : public QWidget {
    Q_OBJECT
public:
    static constexpr double maximumZoom = 4.0;
    // The resolution of the design image while printing, at least.
    static constexpr double printZoom = 2.0;

    // A page of the print info's paper for the format (may be null) with
    // the element (may be null, not owned) in label `labelIndex`; renders
    // the design image and loads the rulers.
    CCDCalibrationView(std::shared_ptr<CCDPaperFormat> format, int labelIndex, std::shared_ptr<CCDPrintInfo> printInfo,
        CFTCDDocument* document, CCDCalibrationHost* host, QWidget* parent = nullptr);
    ~CCDCalibrationView() override;

    // Where a label lies on the page and what outlines it.
    struct LabelPlace {
        // Its top-left corner on the page, y upward.
        QPointF topLeft;
        QSizeF size;
        // In the label's own coordinates (origin top left, y downward);
        // none for a shape without an outline.
        std::optional<QPainterPath> outline;
        int labelType = 0;
    };
    // The place of label i: its corner on a sheet; on a direct-to-disc
    // format centred on its position with the element's size and outline
    // (the label's own without an element). None for a label not there.
    std::optional<LabelPlace> placeOfLabel(int index) const;

    // The page size in points (the print info's paper).
    QSizeF pageSize() const;
    double zoom() const { return _zoom; }
    // The zoom of the scroll area's view of the page.
    double viewScale() const { return _viewScale; }
    const QImage& componentsImage() const { return _componentsImage; }
    bool hasHorizontalRuler() const { return bool(_imageShkalaHor); }
    bool hasVerticalRuler() const { return bool(_imageShkalaVert); }

    // Shows the page at `z` screen points per page point; the design image
    // is rendered again at z + 1 (at most 4) when z exceeds the current
    // rendering scale.
    void setZoom(double z);
    // Prints the page onto the printer set up by setUpPrinter.
    bool print(QPrinter* printer);
    // The printer for the page: its queue, the paper as a full page
    // without margins, one page.
    void setUpPrinter(QPrinter* printer) const;
    // Prints through the print dialog (printerChooser); false when it was
    // cancelled or the page could not be printed.
    bool print();
    // Asks for the printer; the default shows the print dialog. Tests
    // point the printer at a PDF file instead.
    static std::function<bool(QPrinter*, QWidget*)> printerChooser;

    void createComponentsImage();
    void createShkalaImages();
    // The whole page, on screen (outlines and the offset) or for print.
    void drawPage(QPainter* painter, bool toScreen);
    // The label with the design, its outline and the rulers, moved by p
    // (points, y upward).
    void drawTopImageAtPoint(QPainter* painter, QPointF p);
    // One drag movement of the design by d page points (y upward).
    void dragBy(QPointF d);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QScrollArea* scrollArea() const;
    bool drawsDesign() const;

    std::shared_ptr<CCDPaperFormat> _paperFormat;
    CFTCDDocument* _designElement = nullptr;
    std::shared_ptr<CCDPrintInfo> _printInfo;
    CCDCalibrationHost* _host = nullptr;
    int _labelIndex = 0;
    double _zoom = 1.0;
    double _viewScale = 1.0;
    QImage _componentsImage;
    std::shared_ptr<PictureImage> _imageShkalaHor;
    std::shared_ptr<PictureImage> _imageShkalaVert;
    bool _firstTimeShowing = true;
    // The rulers are looked for once per page.
    bool _shkalaTried = false;
    bool _dragging = false;
    QPointF _lastDragPoint;
};
