// The window's design-element widgets alone: the page strip over a source
// of pages (its cells by width, the current page kept in view, the arrows,
// the pictures and tool tips, what a click sends), the layer tab button's
// click zones, and the grouped menu of element kinds.
#include "document/CCDocumentChanging.h"
#include "formats/CCDDesignElementFormat.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"
#include "widgets/CCDPageToolbarCell.h"
#include "widgets/CCDPagesRadioMode.h"
#include "widgets/CCDTabButton.h"
#include "widgets/DesignElementImages.h"
#include "widgets/DesignElementMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Pages of the given kinds; the strip follows its notifications.
class FakePages : public QObject, public CCDocumentChanging {
public:
    int documentTypeByDocIndex(int index) const override { return kinds.value(index); }
    QString descriptionByDocIndex(int index) const override { return QStringLiteral("Page %1").arg(index + 1); }
    int activeDocument() const override { return active; }
    QList<int> availableDocumentTypes() const override { return kinds; }
    QVariant object() { return QVariant::fromValue(static_cast<QObject*>(this)); }
    void postCount() { NotificationCenter::defaultCenter().post(QStringLiteral("Page Count Changed"), object()); }
    void postActive() { NotificationCenter::defaultCenter().post(QStringLiteral("Active Page Changed"), object()); }

    QList<int> kinds;
    int active = 0;
};

// Takes what the strip and the tab button send, as the canvas would.
class Receiver : public CommandResponder {
public:
    explicit Receiver(FakePages* pages)
        : mPages(pages)
    {
        CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, this);
    }
    ~Receiver() override { CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr); }
    bool takesCommand(const QString& id) const override
    {
        return id == QLatin1String("changeDesignElement:") || id == QLatin1String("editBackButton:");
    }
    void performCommand(const QString& id, QObject* sender) override
    {
        commands << id;
        if (id == QLatin1String("editBackButton:")) {
            layers << sender->property("editBackground").toBool();
            return;
        }
        tags << sender->property("tag").toInt();
        if (mPages && sender->property("tag").toInt() != mPages->active) {
            mPages->active = sender->property("selectedPage").toInt();
            mPages->postActive();
        }
    }
    QStringList commands;
    QList<int> tags;
    QList<bool> layers;

private:
    FakePages* mPages;
};

// The pages shown, by tool tip, left to right.
QStringList shown(const CCDPagesRadioMode& strip)
{
    QStringList tips;
    for (const CCDPageToolbarCell* cell : strip.visibleCells())
        tips << cell->toolTip();
    return tips;
}

int checkedCell(const CCDPagesRadioMode& strip)
{
    const QList<CCDPageToolbarCell*> cells = strip.visibleCells();
    for (int i = 0; i < cells.size(); ++i)
        if (cells[i]->isChecked())
            return i;
    return -1;
}

class PageStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pages.kinds = { 3, 4, 5, 6, 7 };
        strip.setDocument(&pages, pages.object());
        strip.show();
    }
    FakePages pages;
    Receiver receiver { &pages };
    CCDPagesRadioMode strip;
};

} // namespace

TEST_F(PageStripTest, AsManyCellsAsFitAndTheCurrentPageStaysInView)
{
    strip.resize(120, 24);
    pages.active = 4;
    pages.postCount();
    // 120 points: two arrows and three cells; the fifth page is the last.
    EXPECT_EQ(shown(strip), QStringList({ "Page 3", "Page 4", "Page 5" }));
    EXPECT_EQ(checkedCell(strip), 2);
    EXPECT_EQ(strip.nextScrollButton()->x(), 4 * 24);
    EXPECT_TRUE(strip.prevScrollButton()->isEnabled());
    EXPECT_FALSE(strip.nextScrollButton()->isEnabled());

    // Page 1 chosen elsewhere comes into the first cell.
    pages.active = 0;
    pages.postActive();
    EXPECT_EQ(shown(strip), QStringList({ "Page 1", "Page 2", "Page 3" }));
    EXPECT_EQ(checkedCell(strip), 0);
    EXPECT_FALSE(strip.prevScrollButton()->isEnabled());

    // Wider: every page, from the first.
    strip.resize(24 * 9, 24);
    EXPECT_EQ(shown(strip).size(), 5);
    EXPECT_EQ(strip.firstPageOrigin(), 0);
}

TEST_F(PageStripTest, CellsAndArrowsSendTheChoiceAndTheCurrentPageSendsNothingNew)
{
    strip.resize(120, 24);
    pages.postCount();
    strip.visibleCells().value(1)->click();
    EXPECT_EQ(receiver.commands, QStringList({ "changeDesignElement:" }));
    EXPECT_EQ(pages.active, 1);
    EXPECT_EQ(checkedCell(strip), 1);
    // The strip's tag is its selection: the current page again is no
    // switch for the receiver.
    strip.visibleCells().value(1)->click();
    EXPECT_EQ(receiver.tags.last(), 1);
    EXPECT_EQ(pages.active, 1);

    strip.nextScrollButton()->click();
    strip.nextScrollButton()->click();
    strip.nextScrollButton()->click();
    EXPECT_EQ(pages.active, 4);
    EXPECT_EQ(shown(strip), QStringList({ "Page 3", "Page 4", "Page 5" }));
    strip.prevScrollButton()->click();
    EXPECT_EQ(pages.active, 3);

    // Too narrow for a cell: the arrows still move through the pages.
    strip.resize(60, 24);
    EXPECT_TRUE(strip.visibleCells().isEmpty());
    strip.prevScrollButton()->click();
    EXPECT_EQ(pages.active, 2);
    strip.nextScrollButton()->click();
    EXPECT_EQ(pages.active, 3);
}

TEST_F(PageStripTest, PicturesByKindAndNotificationsOfOtherSourcesIgnored)
{
    struct Case {
        int kind;
        const char* image;
    };
    const Case cases[] = { { 3, "page_disc" }, { 25, "page_disc" }, { 29, "page_disc" }, { 34, "page_disc" },
        { 41, "page_custom" }, { 1, "" }, { 2, "" }, { 42, "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(DesignElementImages::pageImageName(c.kind), QString::fromLatin1(c.image));
        EXPECT_EQ(CCDPagesRadioMode::imageByDocumentType(c.kind).isNull(), *c.image == 0);
    }
    // A kind without one says so in the log.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    DesignElementImages::pageImageName(2);
    DesignElementImages::pageImageName(3);
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList({ "Unregistered Document Type" }));

    // A kind without a picture still gets its (empty) cell.
    pages.kinds = { 3, 42 };
    strip.resize(120, 24);
    pages.postCount();
    ASSERT_EQ(strip.visibleCells().size(), 2);
    EXPECT_TRUE(strip.visibleCells()[1]->image().isNull());
    EXPECT_EQ(strip.visibleCells()[1]->toolTip(), "Page 2");

    FakePages other;
    other.kinds = { 3, 3, 3, 3 };
    NotificationCenter::defaultCenter().post(QStringLiteral("Page Count Changed"), other.object());
    EXPECT_EQ(strip.visibleCells().size(), 2);
}

TEST(TabButtonTest, ClicksChooseALayerOnlyInsideTheDeadZones)
{
    Receiver receiver(nullptr);
    CCDTabButton button;
    EXPECT_EQ(button.size(), QSize(96, 15));
    EXPECT_EQ(button.property("tag").toInt(), 87);
    const int middle = 96 / 2 - 10;
    struct Click {
        int x;
        bool background;
    };
    // Within 7 of the left or 26 of the right edge nothing changes.
    const Click clicks[] = { { 80, false }, { middle + 1, true }, { 3, true }, { middle - 1, false },
        { 75, false }, { 60, true }, { 50, true }, { 8, false } };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.x);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(click.x, 7));
        EXPECT_EQ(button.editBackground(), click.background);
    }
    // Each change was sent once, with the layer chosen.
    EXPECT_EQ(receiver.layers, QList<bool>({ true, false, true, false }));
}

TEST(DesignElementMenuTest, TheKindsAreAppendedInTheirGroups)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Kept"));
    DesignElementMenu::fillPopupWithElementTypes(&menu, nullptr, QStringLiteral("addPage:"));
    const QList<QAction*> items = menu.actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[0]->text(), "Kept");

    // Each item as "submenu(tags)", a tag, or "-" for a separator.
    QStringList layout;
    for (QAction* item : items.mid(1)) {
        if (item->isSeparator()) {
            layout << QStringLiteral("-");
        } else if (QMenu* sub = item->menu()) {
            QStringList tags;
            for (QAction* kind : sub->actions())
                tags << QString::number(kind->property("tag").toInt());
            layout << sub->title() + QLatin1Char('(') + tags.join(QLatin1Char(',')) + QLatin1Char(')');
        } else {
            layout << QString::number(item->property("tag").toInt());
        }
    }
    const QStringList expected { "CD(3,4,5,6,7,8,17,9,19,20,21)", "DVD(3,10,11,12,13,22,23,24)", "Blu-Ray(3,14,15,16)",
        "LightScribe(25,26,27)", "28", "29", "-", "0", "40", "18", "VHS(30,31,32)", "Verav(33,34,35,36,37,38,39)", "-",
        "-3", "-2" };
    EXPECT_EQ(layout, expected);
    EXPECT_EQ(items.value(5)->text(), CCDDesignElementFormat::designElementUserNameForMenu(28, QString()));
    EXPECT_EQ(items.last()->text(), "Design Element From Layout...");
    EXPECT_EQ(items[items.size() - 2]->text(), "Duplicate Design Element");

    // The change menu has no duplicate.
    QMenu change;
    DesignElementMenu::fillPopupWithElementTypes(&change, nullptr, QStringLiteral("changePage:"));
    for (QAction* item : change.actions())
        EXPECT_NE(item->property("tag").toInt(), -3);
    EXPECT_EQ(change.actions().last()->property("tag").toInt(), -2);
}
