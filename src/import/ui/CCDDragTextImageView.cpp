// The records text view of the Import pane: drawing, the click that sends
// the records to the canvas, and the drag that carries them there.
#include "import/ui/CCDDragTextImageView.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCDropProperties.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/foundation/RTFReader.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/LayoutManager.h"
#include "kernel/text/TabStops.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"
#include "platform/CommandRouter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDebug>
#include <QDrag>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A container that never ends.
constexpr double kEndless = 1000000.0;
// A delimiter equal to this turns wrapping off in setDataText, so a long record stays on one line.
const QString kLineDelimiter = QStringLiteral("\n");
// Limit for either side of the drag picture, after scaling. Beyond it dragPayload makes no
// picture, and the drag still runs with its data.
constexpr double kMaximumDragImageSide = 4096.0;

// The focus widget counts as a view unless it takes typed text in one line.
bool isView(const QWidget* widget)
{
    return widget && !qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QAbstractSpinBox*>(widget);
}

CCDropProperties* dropPropertiesOf(QWidget* widget)
{
    // Climbs from the widget through its parents and returns the nearest match. The climb ends at
    // the first window, so a dialog's parent window is not searched.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* properties = dynamic_cast<CCDropProperties*>(w))
            return properties;
    return nullptr;
}

} // namespace

QColor CCDDragTextImageView::groundColor()
{
    return QColor::fromRgbF(212.0 / 255.0, 219.0 / 255.0, 228.0 / 255.0, 1.0);
}

QColor CCDDragTextImageView::lineColor()
{
    const double grey = 142.0 / 255.0;
    return QColor::fromRgbF(grey, grey, grey, 1.0);
}

CCDDragTextImageView::CCDDragTextImageView(QWidget* parent)
    : QWidget(parent)
    , _emptyString(readResource("ImportString"))
    , _dndString(readResource("DragDropString"))
    , mStorage(std::make_unique<TextStorage>())
    , mLayout(std::make_unique<LayoutManager>())
    , mContainer(std::make_unique<TextContainer>(QSizeF(kEndless, kEndless)))
{
    setObjectName(QStringLiteral("importObjectView"));
    // Neither editable nor selectable: it never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    // Qt then skips clearing the background, which holds only as long as paintEvent fills the
    // whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The layout manager gets bare pointers to the storage and container, while this view owns all
    // three.
    mLayout->setTextStorage(mStorage.get());
    mLayout->addTextContainer(mContainer.get());
    setMinimumHeight(int(bottomMargin) + 20);
}

CCDDragTextImageView::~CCDDragTextImageView() = default;

// Gives nullopt when the resource is missing, cannot be opened or cannot be parsed; only the last
// case logs a warning. paintEvent then leaves that hint out.
std::optional<AttributedString> CCDDragTextImageView::readResource(const char* name)
{
    const QString path = BundleResources::pathForResource(QLatin1String(name), QStringLiteral("rtf"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RTFReader reader;
    std::optional<AttributedString> text = reader.read(file.readAll());
    if (!text)
        qWarning().noquote() << QStringLiteral("Resource '%1' could not be read: %2").arg(path, reader.failure());
    return text;
}

// ---- Showing records ----

void CCDDragTextImageView::setDataText(
    const std::optional<AttributedString>& text, const QString& format, const QString& delimiter)
{
    // Without a text, the current records, wrapping, format and delimiter all stay, and the call
    // only repaints.
    if (text) {
        // A null delimiter keeps the current wrapping. An empty but non-null one differs from "\n"
        // and so wraps. This has to precede layoutContainer, which reads mWraps.
        mWraps = delimiter.isNull() ? mWraps : delimiter != kLineDelimiter;
        layoutContainer();
        mStorage->setAttributedString(*text);
        if (!format.isNull())
            _formatString = format;
        if (!delimiter.isNull())
            _delimiterString = delimiter;
        // layoutContainer invalidates only when the container's size changed, so new text in a
        // container of the same size needs its own request.
        mLayout->invalidateLayout();
    }
    if (parentWidget())
        parentWidget()->update();
    update();
}

void CCDDragTextImageView::layoutContainer()
{
    // The lower bound of 1 keeps the width positive when the view is narrower than its two insets.
    const double containerWidth = mWraps ? std::max(1.0, width() - 2 * textInset) : kEndless;
    // Without wrapping the size stays endless by endless, so resizing the view costs no new
    // layout.
    if (mContainer->containerSize() != QSizeF(containerWidth, kEndless)) {
        mContainer->setContainerSize(QSizeF(containerWidth, kEndless));
        mLayout->invalidateLayout();
    }
}

void CCDDragTextImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContainer();
}

AttributedString CCDDragTextImageView::textStorage() const
{
    return mStorage->attributedString();
}

bool CCDDragTextImageView::isEmpty() const
{
    return mStorage->isEmpty();
}

int CCDDragTextImageView::lineCount() const
{
    // Counts laid-out lines, not records: a record wrapped over three lines counts as three.
    return int(mLayout->lineFragments().size());
}

double CCDDragTextImageView::getContSizeX() const
{
    double widest = 0;
    for (const LayoutManager::LineFragment& line : mLayout->lineFragments())
        widest = std::max(widest, line.usedRect.width());
    // Never narrower than the view: in a view 300 wide, a longest line of 420 gives 420, and one
    // of 120 gives 300.
    return std::max(double(width()), widest);
}

double CCDDragTextImageView::getContSizeY() const
{
    if (mStorage->isEmpty())
        return 0;
    return mLayout->boundingRectForGlyphRange({ 0, mStorage->length() }, mContainer.get()).height();
}

// ---- Text and component for the design ----

AttributedString CCDDragTextImageView::createTextWithFontSize(double size) const
{
    // Works on a copy, so the font change for the drag leaves the displayed text alone.
    AttributedString copy = mStorage->attributedString();
    if (copy.isEmpty())
        return copy;
    QFont font = CAEnvironment::defaultFont();
    font.setPointSizeF(size);
    AttributeSet attributes;
    attributes.font = font;
    // One font covers the full range, replacing whatever fonts the single runs had.
    copy.addAttributes(attributes, { 0, copy.length() });
    // The first character's attributes decide for the whole text. The tab stops are adjusted after
    // the font is set, so the adjustment sees the new size.
    if (copy.attributesAt(0).paragraphStyle)
        adjustTabstopsForString(&copy);
    return copy;
}

CFTComponent* CCDDragTextImageView::createComponentWithText(const AttributedString& text, QSizeF size) const
{
    // The caller owns the returned component; dragPayload puts it in a unique_ptr at once.
    auto* component = new CFTTextExt();
    component->InitWithOneTextBlockHavingOrigin(
        0, 0, size.width(), size.height(), 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    // SetObjectData is passed a pointer to a mutable string, which the const parameter cannot
    // provide.
    AttributedString copy = text;
    component->SetObjectData(&copy);
    component->SetFormatString(CDDString(_formatString));
    component->SetDelimeterString(CDDString(_delimiterString));
    return component;
}

// ---- Drawing ----

void CCDDragTextImageView::drawAttributedText(QPainter* painter, const AttributedString& text, const QRectF& rect)
{
    // Builds a throwaway layout for each call. Only the rectangle's width and top left corner
    // count; its height does not cut the text.
    TextStorage storage(text);
    TextContainer container(QSizeF(rect.width(), kEndless));
    LayoutManager layout;
    layout.setTextStorage(&storage);
    layout.addTextContainer(&container);
    layout.drawGlyphsForGlyphRange(layout.glyphRangeForTextContainer(&container), rect.topLeft(), painter);
}

void CCDDragTextImageView::paintEvent(QPaintEvent* event)
{
    const double w = width();
    const double h = height();
    QPainter painter(this);
    painter.fillRect(rect(), groundColor());
    painter.setPen(QPen(lineColor(), 1.0));
    // The half-pixel offset centres the 1-wide pen on a pixel row, so the line fills the top row
    // instead of straddling two.
    painter.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    painter.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));

    // The text, never in the bottom strip.
    QRectF dirty = QRectF(event->rect());
    // Example with a bottomMargin of 30 and a height of 200: a dirty area from 150 to 200 shrinks
    // to a height of 20, and one starting at 180 gets height 0, which skips the text.
    if (dirty.bottom() > h - bottomMargin)
        dirty.setHeight(std::max(0.0, h - bottomMargin - dirty.top()));
    if (!mStorage->isEmpty() && dirty.height() > 0) {
        // Saving and restoring confines the clip to the records; otherwise the drag hint below
        // could not draw in the bottom strip.
        painter.save();
        painter.setClipRect(dirty);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        mLayout->drawGlyphsForGlyphRange(
            mLayout->glyphRangeForTextContainer(mContainer.get()), QPointF(textInset, textInset), &painter);
        painter.restore();
    }
    if (mStorage->isEmpty()) {
        if (_emptyString)
            drawAttributedText(&painter, *_emptyString, QRectF(0, h * 0.5 - 20, w, h));
        return;
    }
    if (_dndString)
        drawAttributedText(&painter, *_dndString, QRectF(0, h - hintTop, w, hintHeight));
}

// ---- Click and drag ----

void CCDDragTextImageView::mousePressEvent(QMouseEvent* event)
{
    // An ignored press passes on to the parent widget, and no press point is stored for it.
    if (event->button() != Qt::LeftButton || mStorage->isEmpty()) {
        event->ignore();
        return;
    }
    // A stored point means a left press that has become neither a drag nor a click; the move and
    // release handlers do nothing without it.
    mPress = event->position();
    event->accept();
}

void CCDDragTextImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mPress || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position() - *mPress).manhattanLength() < QApplication::startDragDistance())
        return;
    const QPointF press = *mPress;
    // Cleared before the drag starts, so a later release cannot also count as a click and send the
    // records twice.
    mPress.reset();
    startDrag(press);
}

void CCDDragTextImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mPress || event->button() != Qt::LeftButton)
        return;
    // The press never moved as far as the drag distance, so it is a click.
    mPress.reset();
    sendReplaceText();
}

void CCDDragTextImageView::contextMenuEvent(QContextMenuEvent* event)
{
    // No context menu.
    event->accept();
}

void CCDDragTextImageView::sendReplaceText()
{
    if (mStorage->isEmpty())
        return;
    CommandRouter::shared().perform(QStringLiteral("replaceText:"), this);
}

CCDDragTextImageView::DragGeometry CCDDragTextImageView::dragGeometry(QPointF press) const
{
    DragGeometry geometry;
    geometry.width = width();
    geometry.height = height();
    geometry.start = press;
    QWidget* focus = window() ? window()->focusWidget() : nullptr;
    // With no focus, or with it in a one-line field, the geometry keeps the view's own size and
    // the real press point.
    if (!isView(focus))
        return geometry;
    // If no canvas is found above the focus widget, the view's size stays, but the start point
    // still moves to the centre.
    if (CCDropProperties* canvas = dropPropertiesOf(focus)) {
        geometry.scale = canvas->getPointAfterConvertation(1.0);
        const double h = canvas->getComponentSizeByComponentType(compType(extendedTextKind)).height();
        const double w = getContSizeX();
        const double c = getContSizeY();
        if (c > h) {
            // Shrinks text that is too tall. With c = 800 and h = 400 the font is half of
            // designFontSize, unless minimumDragFontSize is larger, and the width follows the font
            // size actually used.
            geometry.fontSize = std::max(minimumDragFontSize, h * designFontSize / c);
            geometry.width = geometry.fontSize / designFontSize * w;
            geometry.height = h;
        } else {
            geometry.width = w;
            geometry.height = c;
            geometry.fontSize = designFontSize;
        }
    }
    geometry.start = QPointF(geometry.width * 0.5, geometry.height * 0.5);
    return geometry;
}

std::unique_ptr<QMimeData> CCDDragTextImageView::dragPayload(const DragGeometry& geometry, QImage* dragImage) const
{
    if (mStorage->isEmpty())
        return nullptr;
    // The same resized text goes into both the attributed-text entry and the component, so the two
    // forms agree.
    const AttributedString text = createTextWithFontSize(geometry.fontSize);
    std::unique_ptr<CFTComponent> component(createComponentWithText(text, QSizeF(geometry.width, geometry.height)));
    if (!component)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(CCDDocView::attributedTextMimeType, keyedArchiveDataFromAttributedString(text));
    CDDArchive archive(true, ptOrdinary);
    std::vector<CFTComponent*> components { component.get() };
    CFTACoreDoc::SerializeComponents(archive, components, false);
    const ArchiveDictionaryRef root = archive.Dettach();
    const QByteArray plist = root ? xmlPropertyListFromArchive(*root) : QByteArray();
    // Not fatal: the entry is set empty and the drag still carries the attributed text.
    if (plist.isEmpty())
        qWarning().noquote() << "The dragged records could not be written as a property list";
    data->setData(CCDDocView::tessalineDocumentMimeType, plist);
    // The start point is in unscaled component units, written as plain text: 12.5 becomes
    // "12.500000".
    data->setData(CCDDocView::dragStartXMimeType, QString::asprintf("%f", geometry.start.x()).toLatin1());
    data->setData(CCDDocView::dragStartYMimeType, QString::asprintf("%f", geometry.start.y()).toLatin1());
    if (dragImage) {
        const double s = geometry.scale;
        // Rounds up so that no edge is cut off: width 101 at scale 1.5 is 151.5, giving 152
        // pixels.
        const double iw = std::ceil(s * geometry.width);
        const double ih = std::ceil(s * geometry.height);
        *dragImage = QImage();
        if (iw >= 1 && ih >= 1 && iw <= kMaximumDragImageSide && ih <= kMaximumDragImageSide) {
            QImage image(int(iw), int(ih), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The component draws in its own units and the painter enlarges them; the drawer is
            // told the same scale through mdScale.
            painter.scale(s, s);
            CDDDrawer drawer(false);
            drawer.mdScale = s;
            drawer.setPainter(&painter);
            component->Draw(&drawer, false, nullptr, false, false, false);
            // Painting has to end before the image is copied out, so that the copy holds the
            // finished picture.
            painter.end();
            *dragImage = image;
        }
    }
    return data;
}

void CCDDragTextImageView::startDrag(QPointF press)
{
    const DragGeometry geometry = dragGeometry(press);
    QImage image;
    std::unique_ptr<QMimeData> data = dragPayload(geometry, &image);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag object takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        // The image centred on the press point.
        drag->setHotSpot(QPoint(int(image.width() * 0.5), int(image.height() * 0.5)));
    }
    // Runs until the drop or cancel. Only copying is offered, so the records stay in the view.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
