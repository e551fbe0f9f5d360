// The About panel: the version line, the copyright line and the credits,
// which scroll slowly upward in a loop while the panel is shown modally;
// any key or click closes it. One controller lives for one showing (the
// application's About command makes one, shows it and lets it go).
#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QString>

#include <memory>

class CCDAboutPanel;
class CreditsTextView;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QScrollArea;
class QTimer;
class QWidget;

class CCDAboutController {
public:
    // The interval of the credits' timer: one point up per tick.
    static constexpr int scrollInterval = 50; // ms
    // The blank lines before and after the credits, so that they enter
    // from below and leave at the top.
    static constexpr int leadingLineBreaks = 6;
    static constexpr int trailingLineBreaks = 7;

    // Builds the panel (awakeFromNib); the tick count starts at 0.
    CCDAboutController();
    ~CCDAboutController();
    CCDAboutController(const CCDAboutController&) = delete;
    CCDAboutController& operator=(const CCDAboutController&) = delete;

    void awakeFromNib();
    void createPanelToDisplay();
    // "Version %1 (v%2)" of "CFBundleShortVersionString" and
    // "CFBundleVersion", and the "NSHumanReadableCopyright" line.
    void displayVersionInfo();
    // The bundle resource "Credits.rtf" read as attributed text; empty when
    // it is missing or unreadable (with a log line).
    static AttributedString textToScroll();
    void loadTextToScroll();
    void setScrollAmount(float y);
    // The timer's step.
    void scrollOneUnit();
    void startScrollingAnimation();
    void stopScrollingAnimation();
    // Scrolls to the top and runs the panel modally until it is hidden.
    void showPanel();
    void windowDidBecomeKey();
    void hidePanel();
    void mouseDown();
    bool handlesKeyDown(QKeyEvent* event, QWidget* window);
    bool handlesMouseDown(QMouseEvent* event, QWidget* window);
    void setShowsScroller(bool shows);

    // ---- What the panel shows (for tests and the window layer) ----
    CCDAboutPanel* panel() const { return panelToDisplay.get(); }
    QLabel* versionLabel() const { return versionField; }
    QLabel* copyrightLabel() const { return copyrightField; }
    CreditsTextView* creditsView() const { return textView; }
    int tickCount() const { return tickCnt; }
    bool isScrolling() const { return scrollingTimer != nullptr; }
    // The top of the credits' visible part, in points.
    int scrollAmount() const;
    // The largest scroll amount: the credits' height less the area's.
    int maximumScrollAmount() const;

private:
    std::unique_ptr<CCDAboutPanel> panelToDisplay;
    QLabel* versionField = nullptr;
    QLabel* copyrightField = nullptr;
    QScrollArea* textScrollView = nullptr;
    CreditsTextView* textView = nullptr;
    QTimer* scrollingTimer = nullptr;
    qint32 tickCnt = 0;
};
