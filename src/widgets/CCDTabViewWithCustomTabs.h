// A tab view whose tab row is a separate row of buttons at its bottom
// edge: centred, but kept 10 points from the right edge, 10 points above
// the bottom; the pages fill the rest.
#pragma once

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;

class CCDTabViewWithCustomTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowMargin = 10;

    explicit CCDTabViewWithCustomTabs(QWidget* parent = nullptr);

    // Adds a page with its identifier and the title of its tab button.
    void addTab(QWidget* page, const QString& identifier, const QString& title);
    // Selects the page of the identifier; false when there is none.
    bool selectTabViewWithIdentifier(const QString& identifier);
    QString selectedIdentifier() const;
    int selectedIndex() const;
    int count() const;
    QWidget* customTabs() const { return mCustomTabs; }
    QWidget* pageWithIdentifier(const QString& identifier) const;

    // The row's x for a row of that width in a view of that width.
    static int customTabsX(int viewWidth, int rowWidth);

signals:
    void tabSelected(const QString& identifier);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCustomTabs();

    QWidget* mCustomTabs = nullptr;
    QHBoxLayout* mRow = nullptr;
    QButtonGroup* mButtons = nullptr;
    QStackedWidget* mPages = nullptr;
    QStringList mIdentifiers;
};
