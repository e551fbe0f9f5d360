// The About panel from Help ▸ About Tessaline in the running shell: its
// version and copyright lines from the bundle's settings, the credits
// between their blank lines, the scroll step by step (the first tick only
// counts, then a point a tick, back to the top at the end), and a key or a
// click anywhere closing it.
#include "app/CCDAboutController.h"
#include "app/CCDAboutPanel.h"
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/CreditsTextView.h"
#include "document/AppTestSupport.h"
#include "document/CCDMainController.h"
#include "platform/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

using AboutPanelTest = AppTest;

CCDAboutPanel* shownPanel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<CCDAboutPanel*>(widget); panel && panel->isVisible())
            return panel;
    return nullptr;
}

} // namespace

TEST_F(AboutPanelTest, HelpAboutShowsTheVersionsAndScrollingCreditsUntilAKeyOrAClick)
{
    CCDApplicationShell shell;
    shell.quitApplication = [] {};
    CCDMainController::sharedController().makeUntitledDocument();
    ASSERT_TRUE(shell.activeWindow());
    // The item of the Help menu.
    auto* help = shell.activeWindow()->findChild<QMenu*>(QStringLiteral("helpMenu"));
    ASSERT_TRUE(help);
    QAction* about = nullptr;
    for (QAction* item : help->actions())
        if (item->text() == QStringLiteral("About Tessaline"))
            about = item;
    ASSERT_TRUE(about);
    EXPECT_EQ(about, CommandRouter::shared().action(QStringLiteral("aboutWindow:")));
    CommandRouter::shared().validateAction(about);
    ASSERT_TRUE(about->isEnabled());

    bool seen = false;
    QTimer::singleShot(0, [&] {
        CCDAboutPanel* panel = shownPanel();
        ASSERT_TRUE(panel);
        seen = true;
        CCDAboutController* c = panel->delegate();
        ASSERT_TRUE(c);
        EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(panel->isModal());
        EXPECT_EQ(c->versionLabel()->text(), QStringLiteral("Version 0.1 (v0.1.0)"));
        EXPECT_EQ(
            c->copyrightLabel()->text(), QStringLiteral("Copyright © 2026 Quorvane Software. All rights reserved."));
        const QString credits = c->creditsView()->attributedString().string();
        EXPECT_TRUE(credits.startsWith(QStringLiteral("\n\n\n\n\n\nDesign and development\n")))
            << credits.left(40).toStdString();
        EXPECT_TRUE(credits.endsWith(QStringLiteral("their discs\n\n\n\n\n\n\n\n")));
        EXPECT_FALSE(credits.endsWith(QStringLiteral("\n\n\n\n\n\n\n\n\n")));
        // The panel is white behind its text.
        const QImage look = panel->grab().toImage();
        EXPECT_EQ(look.pixelColor(look.width() - 4, 4), QColor(Qt::white));

        // The steps, without the clock.
        c->stopScrollingAnimation();
        c->setScrollAmount(0);
        c->scrollOneUnit();
        EXPECT_EQ(c->scrollAmount(), 0) << "the first tick only counts";
        EXPECT_EQ(c->tickCount(), 1);
        for (int i = 1; i <= 3; ++i) {
            c->scrollOneUnit();
            EXPECT_EQ(c->scrollAmount(), i);
        }
        ASSERT_GT(c->maximumScrollAmount(), 100) << "the credits are taller than their area";
        c->setScrollAmount(float(c->maximumScrollAmount()));
        c->scrollOneUnit();
        EXPECT_EQ(c->scrollAmount(), 0) << "at the end back to the top";
        EXPECT_EQ(c->tickCount(), 1);
        c->scrollOneUnit();
        EXPECT_EQ(c->scrollAmount(), 1);
        c->startScrollingAnimation();
        EXPECT_TRUE(c->isScrolling());
        EXPECT_EQ(c->tickCount(), 0);

        QTest::keyClick(panel, Qt::Key_A);
    });
    about->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(shownPanel());

    // A click on the credits closes it too.
    seen = false;
    QTimer::singleShot(0, [&] {
        CCDAboutPanel* panel = shownPanel();
        ASSERT_TRUE(panel);
        seen = true;
        QWidget* credits = panel->delegate()->creditsView();
        QTest::mouseClick(credits, Qt::LeftButton, {}, QPoint(20, 20));
    });
    about->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(shownPanel());
}
