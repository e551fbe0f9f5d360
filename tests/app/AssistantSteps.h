// Steps of a person at the new-document assistant's window, for the tests
// that drive it: find Help ▸ "New Document Assistant…" in a document's
// window, wait for the assistant's modal run to come up, then click a
// template's row or choose a category.
#pragma once

#include "app/CCDApplicationShell.h"
#include "app/CCDAssistantDesignView.h"
#include "app/CCDAssistantWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace AssistantSteps {

// The menu item "New Document Assistant…" of the window's menu bar; null
// when there is none.
inline QAction* assistantMenuItem(QMainWindow& window)
{
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            for (QAction* entry : top->menu()->actions())
                if (entry->text() == QStringLiteral("New Document Assistant…"))
                    return entry;
    return nullptr;
}

// Calls `start` (which runs the assistant modally) and, once the window is
// up, `steps` on it; `steps` ends the run (a run it leaves up is a failure
// and is cancelled). Answers what `start` answered.
template <typename Start>
auto whileUp(CCDApplicationShell& shell, Start start, const std::function<void(CCDAssistantWindow&)>& steps)
{
    bool reached = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CCDAssistantWindow* window = shell.assistantWindow();
        if (reached || !window || !window->isVisible())
            return;
        reached = true;
        poll.stop();
        steps(*window);
        if (window->isVisible()) {
            ADD_FAILURE() << "the steps left the assistant up";
            window->cancel();
        }
    });
    poll.start();
    auto result = start();
    EXPECT_TRUE(reached) << "the assistant never came up";
    return result;
}

// The row of the template of that title; -1 when none.
inline int rowOf(CCDAssistantWindow& window, const QString& title)
{
    const auto& step = window.designView()->design();
    for (int i = 0; i < step.rows().size(); ++i)
        if (!step.rows()[i].header && step.titleForRow(i) == title)
            return i;
    return -1;
}

// Clicks the template's row in the table.
inline void chooseTemplate(CCDAssistantWindow& window, const QString& title)
{
    QTableView* table = window.designView()->designTableView();
    const int row = rowOf(window, title);
    ASSERT_GE(row, 0) << title.toStdString();
    table->scrollTo(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
}

// Chooses the category pop-up's item of that title.
inline void chooseCategory(CCDAssistantWindow& window, const QString& title)
{
    QComboBox* popUp = window.designView()->categoryPopUp();
    const int index = popUp->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

} // namespace AssistantSteps
