// The image editor's window and its run, or the image-filter plug-in's
// dialog in its place.
#include "canvas/CCImageEditorController.h"

#include "canvas/CCImageEditorView.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/ICoreImageFilterSourceSize.h"
#include "kernel/foundation/PictureImage.h"
#include "platform/CommandRouter.h"
#include "widgets/CCDZoomMode.h"
#include "widgets/WindowFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The window's place in the settings.
const QString kFrameName = QStringLiteral("ImageEditor");
// These ids both look up the shared actions in buildWindow and are compared in takesCommand and
// performCommand, so a spelling that differs from the router's would cut the keys off from the
// editor.
const QString kZoomInCommand = QStringLiteral("zoomIn:");
const QString kZoomOutCommand = QStringLiteral("zoomOut:");
// The slider moves in ticks finer than its values, so that the position of
// any scale can be shown.
constexpr int kTicksPerSliderValue = 100;
// The window's size before it has a stored frame.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 580;

} // namespace

// The first call must come after the application object exists, because it builds a widget. The
// static holds a plain pointer, so the window is not destroyed with the program's other statics at
// exit.
CCImageEditorController* CCImageEditorController::sharedImageEditor()
{
    // Kept for the run: the window keeps its place between runs.
    static CCImageEditorController* editor = new CCImageEditorController;
    return editor;
}

CCImageEditorController::CCImageEditorController(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Image Editor"));
    setModal(true);
    buildWindow();
    resize(kDefaultWidth, kDefaultHeight);
    WindowFrame::keep(this, kFrameName);
}

CCImageEditorController::~CCImageEditorController() = default;

void CCImageEditorController::buildWindow()
{
    mScrollView = new QScrollArea(this);
    mScrollView->setFrameShape(QFrame::Box);
    mScrollView->setLineWidth(1);
    mScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // contentSizeOf takes the room of both bars off the visible area without asking whether they
    // show. Bars that came and went would make the fitted scale and the centring wrong.
    mScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view sets its own size in setScaleFactor; a resizable widget would be stretched by the
    // scroll area instead.
    mScrollView->setWidgetResizable(false);
    mPictureView = new CCImageEditorView;
    mPictureView->setEditorController(this);
    // setWidget makes the scroll area the view's owner and puts the view under the viewport, which
    // is the parent chain CCImageEditorView::scrollArea climbs.
    mScrollView->setWidget(mPictureView);

    mScaleSlider = new QSlider(Qt::Horizontal, this);
    // The ends come from the view's zoom limits: scale 0.02 is value -392, or tick -39200, and
    // scale 80 is value 632, or tick 63200. Scale 1 sits at tick 0.
    mScaleSlider->setRange(int(std::lround(sliderValueForScale(CCImageEditorView::kMinimumScale) * kTicksPerSliderValue)),
        int(std::lround(sliderValueForScale(CCImageEditorView::kMaximumScale) * kTicksPerSliderValue)));
    mScaleSlider->setSingleStep(kTicksPerSliderValue);
    // A page step is a whole zoom factor (800 ticks), as zoomIn and zoomOut move; a single step is
    // an eighth of one.
    mScaleSlider->setPageStep(int(kSliderStep) * kTicksPerSliderValue);
    mScaleSlider->setToolTip(tr("Zoom"));
    connect(mScaleSlider, &QSlider::valueChanged, this, [this] { onScaleSlider(); });

    mButtonCancel = new QPushButton(tr("Cancel"), this);
    mButtonSet = new QPushButton(tr("Set"), this);
    mButtonCancel->setProperty("tag", 0);
    mButtonSet->setProperty("tag", 1);
    mButtonSet->setDefault(true);
    connect(mButtonCancel, &QPushButton::clicked, this, [this] { onCloseEditor(0); });
    connect(mButtonSet, &QPushButton::clicked, this, [this] { onCloseEditor(1); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new CCDZoomMode(this));
    controls->addWidget(mScaleSlider, 1);
    controls->addSpacing(24);
    controls->addWidget(mButtonCancel);
    controls->addWidget(mButtonSet);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mScrollView, 1);
    layout->addLayout(controls);

    // The menus' zoom commands (and their keys) work while the window is up.
    for (const auto& [id, keys] : { std::pair { kZoomInCommand, QKeySequence::ZoomIn },
             std::pair { kZoomOutCommand, QKeySequence::ZoomOut } }) {
        QAction* action = CommandRouter::shared().action(id);
        // A shortcut the action already has is kept; the platform's standard keys only fill a gap.
        // Adding the action to this window lets its shortcut work while the dialog is modal.
        if (action->shortcut().isEmpty())
            action->setShortcut(keys);
        addAction(action);
    }
}

// ---- A run ----

bool CCImageEditorController::startEditor(const std::shared_ptr<PictureImage>& image, bool useSelection,
    const QRectF& rect, const QSizeF& sourceSize)
{
    // An unusable picture ends here with false, before a dialog opens, and leaves the results of
    // the previous run as they were.
    if (!image || !image->isValid())
        return false;
    if (ICoreImageFilter* plugIn = createCIFPlugInInstance())
        return runPlugIn(plugIn, *image, useSelection, rect, sourceSize);
    return runWindow(image, useSelection, rect);
}

// Keeps the environment's object only if it implements ICoreImageFilter; otherwise the member
// stays null and the next run asks again. The QObject is held rather than the interface, because
// runPlugIn queries it for a second interface. Once it is held, the result getters answer from the
// plug-in too.
ICoreImageFilter* CCImageEditorController::createCIFPlugInInstance()
{
    if (!mCIFPlugInInstance) {
        QObject* instance = CAEnvironment::sharedCIFInstance();
        if (qobject_cast<ICoreImageFilter*>(instance))
            mCIFPlugInInstance = instance;
    }
    return qobject_cast<ICoreImageFilter*>(mCIFPlugInInstance);
}

bool CCImageEditorController::runPlugIn(ICoreImageFilter* plugIn, const PictureImage& image, bool useSelection,
    const QRectF& rect, const QSizeF& sourceSize)
{
    // The plug-in takes a plain bitmap, so a picture of another kind is rendered at its pixel size
    // first.
    const QImage bitmap = image.isBitmap() ? image.bitmap() : image.rendered(image.pixelSize());
    if (auto* sized = qobject_cast<ICoreImageFilterSourceSize*>(mCIFPlugInInstance))
        return sized->CIFShowDialog(bitmap, useSelection, rect, sourceSize);
    return plugIn->CIFShowDialog(bitmap, useSelection, rect);
}

// Prepares the view, runs the dialog and keeps the selection for the getters. The order matters:
// the old selection is dropped first, the layout settles before the scale is computed, and the new
// selection goes in last. showEvent then centres on that selection once exec shows the window.
bool CCImageEditorController::runWindow(const std::shared_ptr<PictureImage>& image, bool useSelection,
    const QRectF& rect)
{
    mPictureView->setPicture(image);
    mPictureView->setTouched(false);
    // The zoom fits the window as it will show.
    layout()->invalidate();
    // Without this the scroll area could still have the size from before its layout, and the scale
    // would be fitted to the wrong area.
    layout()->activate();
    const double scale = CCImageEditorView::scaleToFit(image->size(), CCImageEditorView::contentSizeOf(mScrollView),
        kInitialShare);
    // For a picture of 1000 × 500 in a visible area of 600 × 400, the scale is the smaller of 0.6
    // × 0.8 and 0.8 × 0.8, so 0.48. The slider is set from the getter because the view may have
    // clamped the scale.
    mPictureView->setScaleFactor(scale);
    setSliderValue(sliderValueForScale(mPictureView->getScaleFactor()));
    if (useSelection)
        mPictureView->setSelection(rect);
    mPictureView->setFocus();
    const int code = exec();
    // Read while the view still has the picture: getSelection needs its size to move the rectangle
    // inside. The results are stored after Cancel as well, so the caller must look at the return
    // value first.
    mResultSelected = mPictureView->isSelected();
    mResultRect = mPictureView->getSelection();
    mPictureView->setPicture(nullptr);
    return code == 1;
}

bool CCImageEditorController::isSelected() const
{
    if (auto* plugIn = qobject_cast<ICoreImageFilter*>(mCIFPlugInInstance))
        return plugIn->CIFIsSelected();
    return mResultSelected;
}

QRectF CCImageEditorController::getSelectedRect() const
{
    if (auto* plugIn = qobject_cast<ICoreImageFilter*>(mCIFPlugInInstance))
        return plugIn->CIFSelectionRect();
    return mResultRect;
}

std::shared_ptr<PictureImage> CCImageEditorController::outputImage() const
{
    auto* plugIn = qobject_cast<ICoreImageFilter*>(mCIFPlugInInstance);
    return plugIn ? PictureImage::fromBitmap(plugIn->CIFOutputImage()) : nullptr;
}

void CCImageEditorController::setSelectedRect(const QRectF& rect)
{
    mPictureView->setSelection(rect);
}

void CCImageEditorController::onCloseEditor(int tag)
{
    // Folds each non-zero tag into 1, the one code runWindow counts as Set.
    done(tag != 0 ? 1 : 0);
}

void CCImageEditorController::closeEvent(QCloseEvent* event)
{
    // Ends the loop of exec with the code of Cancel, so runWindow returns false.
    done(0);
    event->accept();
}

void CCImageEditorController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The scroll bars know the view's size only once the window shows.
    mPictureView->adobtPositionToCenter();
}

// ---- Zoom ----

double CCImageEditorController::scaleForSliderValue(double value)
{
    // Both branches meet at scale 1 for value 0. Value 4 gives 1.5, and -4 gives 1 / 1.5, about
    // 0.67, so equal steps either way multiply and divide by the same factor.
    return value > 0 ? 1.0 + value / kSliderStep : 1.0 / (1.0 + std::fabs(value) / kSliderStep);
}

double CCImageEditorController::sliderValueForScale(double scale)
{
    // The inverse of scaleForSliderValue: 2.0 gives 8 and 0.5 gives -8. The scale must be above
    // zero, which the view's lower limit ensures for scales read from it.
    return scale >= 1.0 ? (scale - 1.0) * kSliderStep : (1.0 / scale - 1.0) * -kSliderStep;
}

double CCImageEditorController::sliderValue() const
{
    return double(mScaleSlider->value()) / kTicksPerSliderValue;
}

void CCImageEditorController::setSliderValue(double value)
{
    // With signals on, the slider would send its rounded value back to the view. A fitted scale of
    // 0.48 is tick -867, which reads back as about 0.4799, so merely following the view would
    // alter its zoom.
    const QSignalBlocker quiet(mScaleSlider);
    mScaleSlider->setValue(int(std::lround(value * kTicksPerSliderValue)));
}

void CCImageEditorController::onScaleSlider()
{
    mPictureView->setScaleFactor(scaleForSliderValue(sliderValue()));
}

void CCImageEditorController::zoomIn()
{
    // The slider clamps to its range, so stepping past the end stays at the limit. Since
    // setSliderValue is silent, the zoom has to be applied explicitly afterwards.
    setSliderValue(sliderValue() + kSliderStep);
    onScaleSlider();
}

void CCImageEditorController::zoomOut()
{
    setSliderValue(sliderValue() - kSliderStep);
    onScaleSlider();
}

void CCImageEditorController::scrollWheelDidChange(CCImageEditorView* view)
{
    setSliderValue(sliderValueForScale(view->getScaleFactor()));
}

void CCImageEditorController::selectionDidChange(CCImageEditorView* view)
{
    (void)view;
}

bool CCImageEditorController::takesCommand(const QString& id) const
{
    // Tied to visibility because the shared instance outlives its runs; while hidden it must leave
    // the zoom commands to others.
    return isVisible() && (id == kZoomInCommand || id == kZoomOutCommand);
}

void CCImageEditorController::performCommand(const QString& id, QObject* sender)
{
    (void)sender;
    if (id == kZoomInCommand)
        zoomIn();
    else if (id == kZoomOutCommand)
        zoomOut();
}
