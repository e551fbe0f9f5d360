// The image editor: the modal window in which the user marks the part of a
// picture its frame on the canvas shows, zooming with the slider, the zoom
// buttons, the scroll wheel or a right click. One shared instance serves
// the whole run; its window keeps its place under "ImageEditor". When an
// image-filter plug-in is installed, the plug-in's dialog replaces the
// window and may hand back a filtered picture.
#pragma once

#include "canvas/ImageEditing.h"
#include "platform/CommandResponder.h"

#include <QCoreApplication>
#include <QDialog>

class CCImageEditorView;
class ICoreImageFilter;
class QPushButton;
class QScrollArea;
class QSlider;

class CCImageEditorController : public QDialog, public ImageEditing, public CommandResponder {
    Q_DECLARE_TR_FUNCTIONS(CCImageEditorController)
public:
    // Slider values: each step of kSliderStep adds or removes one whole
    // zoom factor (8 → 2.0, -8 → 0.5).
    static constexpr double kSliderStep = 8.0;
    // A run opens with the picture filling at most this share of the
    // visible area.
    static constexpr double kInitialShare = 0.8;

    // The program's editor, made on the first call and kept for the run.
    static CCImageEditorController* sharedImageEditor();

    explicit CCImageEditorController(QWidget* parent = nullptr);
    ~CCImageEditorController() override;

    // ImageEditing. With an image-filter plug-in, its dialog runs instead
    // of the window (given the frame's size when it takes it) and the
    // answers below are the plug-in's.
    bool startEditor(const std::shared_ptr<PictureImage>& image, bool useSelection, const QRectF& rect,
        const QSizeF& sourceSize) override;
    bool isSelected() const override;
    QRectF getSelectedRect() const override;
    // The plug-in's filtered picture; null without a plug-in.
    std::shared_ptr<PictureImage> outputImage() const override;
    // Selects the rectangle in the running editor's view.
    void setSelectedRect(const QRectF& rect);

    // Ends the run: Set (a non-zero tag) with 1, Cancel (tag 0) with 0.
    void onCloseEditor(int tag);
    // Zoom from the slider's value.
    void onScaleSlider();
    // The slider one step up or down, then its zoom.
    void zoomIn();
    void zoomOut();
    // The view's zoom changed (wheel, right click): the slider follows.
    void scrollWheelDidChange(CCImageEditorView* view);
    void selectionDidChange(CCImageEditorView* view);

    // Slider value ↔ scale: s > 0 gives 1 + s / 8, s ≤ 0 gives
    // 1 / (1 + |s| / 8).
    static double scaleForSliderValue(double value);
    static double sliderValueForScale(double scale);
    // The slider's value in the units above; setting it does not zoom.
    double sliderValue() const;
    void setSliderValue(double value);

    CCImageEditorView* pictureView() const { return mPictureView; }
    QScrollArea* scrollView() const { return mScrollView; }
    QSlider* scaleSlider() const { return mScaleSlider; }
    QPushButton* setButton() const { return mButtonSet; }
    QPushButton* cancelButton() const { return mButtonCancel; }

    // CommandResponder: "zoomIn:" and "zoomOut:" while the window is up.
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;

protected:
    // Closing the window ends the run as Cancel does.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    // The plug-in instance, taken from the environment on first use and
    // held from then on; null while there is none.
    ICoreImageFilter* createCIFPlugInInstance();
    bool runPlugIn(ICoreImageFilter* plugIn, const PictureImage& image, bool useSelection, const QRectF& rect,
        const QSizeF& sourceSize);
    bool runWindow(const std::shared_ptr<PictureImage>& image, bool useSelection, const QRectF& rect);

    QScrollArea* mScrollView = nullptr;
    CCImageEditorView* mPictureView = nullptr;
    QSlider* mScaleSlider = nullptr;
    QPushButton* mButtonSet = nullptr;
    QPushButton* mButtonCancel = nullptr;
    QObject* mCIFPlugInInstance = nullptr;
    // What the last run of the window left: the view lets go of the
    // picture when the run ends, so the selection is read before.
    bool mResultSelected = false;
    QRectF mResultRect;
};
