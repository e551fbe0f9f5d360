// The records text view as a real widget: its drawing (ground, lines, the
// text kept out of the bottom strip, the empty message), wrapping by the
// delimiter, the click's command, and the drag's data and geometry from
// the window's focus, with plistutil reading the dragged component.
#include "catalog/ui/SidePanelFixtures.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDropProperties.h"
#include "import/DataFormatExpansion.h"
#include "import/ui/CCDDragTextImageView.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/model/CFTTextExt.h"

#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

AttributedString records(int count, const QString& delimiter, const QString& format = QStringLiteral("#SN"))
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap { { "Name", QStringLiteral("Track number %1 of the long list of songs for the evening disc").arg(i + 1) } });
    return DataFormatExpansion::formatList(list, format, delimiter);
}

// A canvas stand-in that keeps the focus: its default text height and zoom.
class FakeCanvas : public QWidget, public CCDropProperties {
public:
    FakeCanvas() { setFocusPolicy(Qt::StrongFocus); }
    CFTComponent* getDefComponent() const override { return nullptr; }
    QSizeF getComponentSizeByComponentType(compType kind) const override
    {
        lastKind = kind;
        return QSizeF(200, textHeight);
    }
    double getPointAfterConvertation(double length) const override { return length * zoom; }
    double textHeight = 30;
    double zoom = 1.5;
    mutable compType lastKind = compType(0);
};

bool dark(QRgb pixel)
{
    return qGray(pixel) < 60;
}

int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

class DragTextImageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        canvas = new FakeCanvas;
        field = new QLineEdit;
        view = new CCDDragTextImageView;
        column->addWidget(canvas);
        column->addWidget(field);
        column->addWidget(view, 1);
        window.resize(300, 420);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->setFixedSize(300, 200);
        QCoreApplication::processEvents();
    }
    QWidget window;
    FakeCanvas* canvas = nullptr;
    QLineEdit* field = nullptr;
    CCDDragTextImageView* view = nullptr;
};

} // namespace

TEST_F(DragTextImageViewTest, TheGroundTheLinesAndTheTextOutOfTheBottomStrip)
{
    view->setDataText(records(40, "\n"), "#SN", "\n");
    const QImage image = view->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(h, 200);
    const QColor ground(212, 219, 228);
    const QColor line(142, 142, 142);
    EXPECT_EQ(QColor(image.pixel(w - 2, 2)), ground);
    for (int x : { 0, w / 2, w - 1 }) {
        EXPECT_EQ(QColor(image.pixel(x, 0)), line) << x;
        EXPECT_EQ(QColor(image.pixel(x, h - 1)), line) << x;
    }
    // 40 lines overflow the view; none of their ink is in the bottom 23
    // points, where only the hint's grey is.
    EXPECT_GT(darkPixels(image, QRect(0, 0, w, h - 23)), 100);
    EXPECT_EQ(darkPixels(image, QRect(0, h - 23, w, 23)), 0);
    ASSERT_TRUE(view->dndString());
    int hint = 0;
    for (int y = h - 22; y < h - 2; ++y)
        for (int x = 0; x < w; ++x)
            hint += QColor(image.pixel(x, y)) != ground && QColor(image.pixel(x, y)) != line;
    EXPECT_GT(hint, 20);
}

TEST_F(DragTextImageViewTest, WithoutRecordsTheMessageIsCentredAndPressesAreIgnored)
{
    ASSERT_TRUE(view->emptyString());
    const QImage image = view->grab().toImage();
    const QColor ground(212, 219, 228);
    int top = -1;
    for (int y = 2; y < image.height() - 1 && top < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != ground) {
                top = y;
                break;
            }
    // The message's top at h × 0.5 − 20 = 80 (its first ink a little lower).
    EXPECT_GE(top, 80);
    EXPECT_LE(top, 80 + 8);
    CommandRecorder recorder({ "replaceText:" });
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(view->dragPayload(view->dragGeometry(QPointF(50, 50))));
}

TEST_F(DragTextImageViewTest, ALineDelimiterKeepsARecordOnOneLineOthersWrapAtTheWidth)
{
    view->setDataText(records(3, "\n"), "#SN", "\n");
    EXPECT_FALSE(view->wrapsLines());
    EXPECT_EQ(view->lineCount(), 3);
    EXPECT_GT(view->getContSizeX(), 300.0); // wider than the view
    view->setDataText(records(3, ", "), "#SN", ", ");
    EXPECT_TRUE(view->wrapsLines());
    EXPECT_GT(view->lineCount(), 3);
    EXPECT_DOUBLE_EQ(view->getContSizeX(), 300.0);
    // A null format or delimiter keeps the stored one; a null text only
    // redraws.
    view->setDataText(records(2, "; "), QString(), QString());
    EXPECT_EQ(view->formatString(), "#SN");
    EXPECT_EQ(view->delimiterString(), ", ");
    view->setDataText(std::nullopt, "#SA", "\n");
    EXPECT_EQ(view->formatString(), "#SN");
    EXPECT_TRUE(view->wrapsLines());
}

TEST_F(DragTextImageViewTest, AClickSendsReplaceTextWithTheViewAsSender)
{
    view->setDataText(records(2, "\n"), "#SN", "\n");
    CommandRecorder recorder({ "replaceText:" });
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent.front().first, "replaceText:");
    EXPECT_EQ(recorder.sent.front().second, view);
    // What the canvas reads of its sender.
    const auto* source = dynamic_cast<const ReplaceTextSource*>(recorder.sent.front().second);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->textStorage().string(), view->textStorage().string());
    EXPECT_EQ(source->formatString(), "#SN");
    const AttributedString small = source->createTextWithFontSize(8);
    ASSERT_TRUE(small.attributesAt(0).font);
    EXPECT_DOUBLE_EQ(small.attributesAt(0).font->pointSizeF(), 8.0);
    // The records' field tags stay.
    EXPECT_TRUE(small.attributesAt(0).textTag);
    std::unique_ptr<CFTComponent> text(source->createComponentWithText(small, QSizeF(100, 100)));
    auto* linked = dynamic_cast<CFTTextExt*>(text.get());
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->GetFormatString().getData(), "#SN");
    EXPECT_EQ(linked->GetDelimiterString().getData(), "\n");
}

TEST_F(DragTextImageViewTest, TheDragCarriesTheTextTheComponentAndTheStartPointInOrder)
{
    view->setDataText(records(4, "\n"), "#SN", "\n");
    field->setFocus();
    const CCDDragTextImageView::DragGeometry geometry = view->dragGeometry(QPointF(33, 44));
    QImage image;
    std::unique_ptr<QMimeData> data = view->dragPayload(geometry, &image);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(),
        QStringList({ CCDDocView::attributedTextMimeType, CCDDocView::tessalineDocumentMimeType,
            CCDDocView::dragStartXMimeType, CCDDocView::dragStartYMimeType }));
    EXPECT_EQ(data->data(CCDDocView::dragStartXMimeType), "33.000000");
    EXPECT_EQ(data->data(CCDDocView::dragStartYMimeType), "44.000000");
    const std::optional<AttributedString> text
        = attributedStringFromKeyedArchiveData(data->data(CCDDocView::attributedTextMimeType));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), view->textStorage().string());
    EXPECT_DOUBLE_EQ(text->attributesAt(0).font->pointSizeF(), 10.0);
    EXPECT_FALSE(image.isNull());

    // One extended text as an XML property list, read by plistutil.
    const QByteArray plist = data->data(CCDDocView::tessalineDocumentMimeType);
    EXPECT_TRUE(plist.startsWith("<?xml"));
    EXPECT_TRUE(plist.contains("Components"));
    if (QStandardPaths::findExecutable("plistutil").isEmpty())
        GTEST_SKIP() << "plistutil is missing (scripts/setup installs libplist-utils)";
    QTemporaryDir dir;
    QFile file(dir.filePath("drag.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plist);
    file.close();
    QProcess tool;
    tool.start("plistutil", { "-i", file.fileName(), "-o", dir.filePath("drag.bin"), "-f", "bin" });
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_GT(QFileInfo(dir.filePath("drag.bin")).size(), 0);
}

TEST_F(DragTextImageViewTest, TheDragsGeometryFollowsTheFocus)
{
    view->setDataText(records(6, "\n"), "#SN", "\n");
    const double laidWidth = view->getContSizeX();
    const double laidHeight = view->getContSizeY();
    ASSERT_GT(laidHeight, 0);

    // Focus on the canvas, records three times its default text height:
    // font 10 / 3 raised to 4.0, width 0.4 × the laid-out width, the
    // default height, the zoom as scale, the middle as start.
    canvas->setFocus();
    ASSERT_EQ(window.focusWidget(), canvas);
    canvas->textHeight = laidHeight / 3;
    CCDDragTextImageView::DragGeometry g = view->dragGeometry(QPointF(5, 5));
    EXPECT_EQ(canvas->lastKind, ctExtendedText);
    EXPECT_DOUBLE_EQ(g.fontSize, 4.0);
    EXPECT_NEAR(g.width, 0.4 * laidWidth, 1e-9);
    EXPECT_DOUBLE_EQ(g.height, laidHeight / 3);
    EXPECT_DOUBLE_EQ(g.scale, 1.5);
    EXPECT_DOUBLE_EQ(g.start.x(), g.width * 0.5);
    EXPECT_DOUBLE_EQ(g.start.y(), g.height * 0.5);
    // Half the default height: font 10, its own height.
    canvas->textHeight = laidHeight * 2;
    g = view->dragGeometry(QPointF(5, 5));
    EXPECT_DOUBLE_EQ(g.fontSize, 10.0);
    EXPECT_DOUBLE_EQ(g.height, laidHeight);
    EXPECT_DOUBLE_EQ(g.width, laidWidth);
    // A picture drawn at the zoom.
    QImage image;
    view->dragPayload(g, &image);
    EXPECT_EQ(image.width(), int(std::ceil(1.5 * g.width)));

    // Focus in a text field: font 10, the view's size, the press point.
    field->setFocus();
    g = view->dragGeometry(QPointF(12, 34));
    EXPECT_DOUBLE_EQ(g.fontSize, 10.0);
    EXPECT_EQ(QSizeF(g.width, g.height), QSizeF(300, 200));
    EXPECT_EQ(g.start, QPointF(12, 34));
    EXPECT_DOUBLE_EQ(g.scale, 1.0);
}
