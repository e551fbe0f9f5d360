#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class CCDLabelFormat;
class CCDPaperFormat;
class CCDPaperSelectionController;

// The sheet preview of the paper selection panel: the layout as a white
// sheet with every label's outline (CCDPaperPreviewSheet), unscaled and
// centred in the widget; a click picks a label, a double click on a
// selectable preview ends the panel as Replace does. It fills the panel's
// layout-name, paper-size and design-element-type fields.
class CCDPaperPreview : public QWidget {
    Q_OBJECT
public:
    explicit CCDPaperPreview(QWidget* parent = nullptr);
    ~CCDPaperPreview() override;

    // Shows the layout (null: none) for the panel (null: no fields are
    // filled, they read "Not Selected").
    void setFormatForController(std::shared_ptr<CCDPaperFormat> format, CCDPaperSelectionController* controller);
    const CCDPaperFormat* paperFormat() const { return _format.get(); }
    // The shape drawn on a direct-to-disc layout and answered there as the
    // selected label; no redraw.
    void setFormatForDirectPrinting(std::shared_ptr<CCDLabelFormat> label);
    CCDLabelFormat* getFormatForDirectPrinting() const { return _formatForDirectPrinting.get(); }
    void setSelectable(bool selectable) { _selectable = selectable; }
    bool isSelectable() const { return _selectable; }
    void setDocumentType(int type) { _docType = type; }
    int getDocumentType() const { return _docType; }
    // The direct-printing label on a direct-to-disc layout that has one,
    // else the layout's label at the selected index (null below 0).
    std::shared_ptr<CCDLabelFormat> getSelectedLabel() const;
    int selectedLabelIndex() const { return _selectedLabelIndex; }
    // Selects label i (a negative i counts as 0) and redraws.
    void selectLabelAtIndex(int index);
    // Makes the picture anew from the layout and shows it.
    void drawPaper();
    // The picture shown; null without a layout.
    const QImage& image() const { return _image; }
    // Where the picture's top-left corner lies in the widget.
    QPoint imageOrigin() const;
    // A press at the widget point with the click count (2 for a double click).
    void mouseDown(QPoint point, int clickCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showDesignType(const CCDLabelFormat* label);

    std::shared_ptr<CCDPaperFormat> _format;
    std::shared_ptr<CCDLabelFormat> _formatForDirectPrinting;
    bool _selectable = false;
    int _docType = 0;
    int _selectedLabelIndex = -1;
    CCDPaperSelectionController* _controller = nullptr;
    QImage _image;
};
