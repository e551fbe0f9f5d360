// The tab view with a button row.
#include "widgets/CCDTabViewWithCustomTabs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

// Keeps a row of exclusive buttons and a stack of pages in step through one shared index: a tab's
// position in mIdentifiers is also its button id and its page number. A click arrives through the
// button group, a choice by code through selectTabViewWithIdentifier, and both switch the page and
// emit tabSelected. Adding a tab or resizing the view places the row and the pages again.
CCDTabViewWithCustomTabs::CCDTabViewWithCustomTabs(QWidget* parent)
    : QWidget(parent)
    , mCustomTabs(new QWidget(this))
    , mRow(new QHBoxLayout(mCustomTabs))
    , mButtons(new QButtonGroup(this))
    , mPages(new QStackedWidget(this))
{
    mRow->setContentsMargins(0, 0, 0, 0);
    mRow->setSpacing(0);
    mButtons->setExclusive(true);
    // idClicked follows clicks, not setChecked, so a selection by code has to switch the page
    // itself. A click on the tab already chosen still emits tabSelected, while selecting it by
    // code does not.
    connect(mButtons, &QButtonGroup::idClicked, this, [this](int index) {
        mPages->setCurrentIndex(index);
        emit tabSelected(mIdentifiers.value(index));
    });
}

void CCDTabViewWithCustomTabs::addTab(QWidget* page, const QString& identifier, const QString& title)
{
    auto* button = new QToolButton(mCustomTabs);
    button->setText(title);
    button->setCheckable(true);
    button->setObjectName(identifier);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The id is the list's size before the identifier is appended, so the first tab gets 0,
    // matching its page.
    mButtons->addButton(button, int(mIdentifiers.size()));
    mRow->addWidget(button);
    mIdentifiers << identifier;
    mPages->addWidget(page);
    // The stack makes its first page current by itself; only the button has to be checked to
    // match.
    if (mIdentifiers.size() == 1)
        button->setChecked(true);
    // The row must take its new size first, since placeCustomTabs reads it.
    mCustomTabs->adjustSize();
    placeCustomTabs();
}

bool CCDTabViewWithCustomTabs::selectTabViewWithIdentifier(const QString& identifier)
{
    // With duplicate identifiers the first tab added is found.
    const int index = int(mIdentifiers.indexOf(identifier));
    if (index < 0)
        return false;
    mButtons->button(index)->setChecked(true);
    const bool changed = mPages->currentIndex() != index;
    mPages->setCurrentIndex(index);
    if (changed)
        emit tabSelected(identifier);
    return true;
}

QString CCDTabViewWithCustomTabs::selectedIdentifier() const
{
    return mIdentifiers.value(mPages->currentIndex());
}

int CCDTabViewWithCustomTabs::selectedIndex() const
{
    return mPages->currentIndex();
}

int CCDTabViewWithCustomTabs::count() const
{
    return int(mIdentifiers.size());
}

QWidget* CCDTabViewWithCustomTabs::pageWithIdentifier(const QString& identifier) const
{
    const int index = int(mIdentifiers.indexOf(identifier));
    return index < 0 ? nullptr : mPages->widget(index);
}

int CCDTabViewWithCustomTabs::customTabsX(int viewWidth, int rowWidth)
{
    int x = int(std::ceil((viewWidth - rowWidth) * 0.5));
    // In a view 120 wide, a row of 60 stays centred at 30, but a row of 110 would start at 5 and
    // end at 115, past 110, so it moves to 0. A wider row gets a negative x and loses its left
    // end, not its right margin.
    if (x + rowWidth > viewWidth - kRowMargin)
        x = viewWidth - rowWidth - kRowMargin;
    return x;
}

void CCDTabViewWithCustomTabs::placeCustomTabs()
{
    const QSize row = mCustomTabs->size();
    mCustomTabs->move(customTabsX(width(), row.width()), height() - kRowMargin - row.height());
    // The pages above the row, 5 points clear of it.
    mPages->setGeometry(0, 2, width(), std::max(0, height() - row.height() - 7 - kRowMargin));
}

void CCDTabViewWithCustomTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCustomTabs();
}
