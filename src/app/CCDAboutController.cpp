// The About panel.
#include "app/CCDAboutController.h"

#include "app/CCDAboutPanel.h"
#include "app/CreditsTextView.h"
#include "kernel/foundation/BundleInfo.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/RTFReader.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The panel's parts, in points.
constexpr int kPanelWidth = 360;
constexpr int kCreditsWidth = 300;
constexpr int kCreditsHeight = 150;
constexpr int kIconSize = 64;
// Credits larger than this are no credits of ours.
constexpr qint64 kMaximumCreditsSize = 1024 * 1024;

// The label belongs to parent and starts without text, which the callers set later. Only the size,
// weight and text colour differ from what it inherits.
QLabel* centredLabel(QWidget* parent, const QString& name, int pointSize, bool bold, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

CCDAboutController::CCDAboutController()
{
    awakeFromNib();
}

// The timer has no parent and its lambda captures this controller, so it must not outlive it.
CCDAboutController::~CCDAboutController()
{
    stopScrollingAnimation();
}

// The order matters: the version and credits steps write into widgets that createPanelToDisplay()
// makes, and the centring reads a size hint that depends on the text they set.
void CCDAboutController::awakeFromNib()
{
    createPanelToDisplay();
    displayVersionInfo();
    loadTextToScroll();
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), panelToDisplay->sizeHint());
        frame.moveCenter(screen->availableGeometry().center());
        panelToDisplay->move(frame.topLeft());
    }
}

void CCDAboutController::createPanelToDisplay()
{
    panelToDisplay = std::make_unique<CCDAboutPanel>();
    panelToDisplay->setDelegate(this);
    panelToDisplay->setWindowTitle(Localization::text("About Tessaline"));
    auto* layout = new QVBoxLayout(panelToDisplay.get());
    layout->setContentsMargins(30, 24, 30, 18);
    layout->setSpacing(8);

    auto* icon = new QLabel(panelToDisplay.get());
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setAlignment(Qt::AlignHCenter);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    layout->addWidget(icon);
    layout->addWidget(centredLabel(panelToDisplay.get(), QStringLiteral("aboutName"), 20, true, Qt::black));
    // Item 1 is the name label just added, the icon being item 0. The cast is unchecked, so a
    // widget inserted before the label means changing this index.
    static_cast<QLabel*>(layout->itemAt(1)->widget())->setText(QStringLiteral("Tessaline"));
    versionField = centredLabel(panelToDisplay.get(), QStringLiteral("aboutVersion"), 11, false, Qt::black);
    layout->addWidget(versionField);

    textScrollView = new QScrollArea(panelToDisplay.get());
    textScrollView->setObjectName(QStringLiteral("aboutCredits"));
    textScrollView->setFrameShape(QFrame::NoFrame);
    textScrollView->setFocusPolicy(Qt::NoFocus);
    textScrollView->setFixedSize(kCreditsWidth, kCreditsHeight);
    textScrollView->setWidgetResizable(false);
    textScrollView->setBackgroundRole(QPalette::Base);
    textView = new CreditsTextView();
    textScrollView->setWidget(textView);
    setShowsScroller(false);
    layout->addWidget(textScrollView, 0, Qt::AlignHCenter);

    copyrightField = centredLabel(panelToDisplay.get(), QStringLiteral("aboutCopyright"), 9, false, QColor(90, 90, 90));
    layout->addWidget(copyrightField);
    panelToDisplay->setFixedWidth(kPanelWidth);
    panelToDisplay->routeChildEvents();
}

void CCDAboutController::displayVersionInfo()
{
    // Passing both values to one arg() call fills %1 and %2 in a single pass, so a percent marker
    // inside the first value is not replaced by the second.
    versionField->setText(Localization::text("Version %1 (v%2)")
                              .arg(BundleInfo::stringForKey(QStringLiteral("CFBundleShortVersionString")),
                                  BundleInfo::stringForKey(QStringLiteral("CFBundleVersion"))));
    copyrightField->setText(BundleInfo::stringForKey(QStringLiteral("NSHumanReadableCopyright")));
}

AttributedString CCDAboutController::textToScroll()
{
    const QString path = BundleResources::pathForResource(QStringLiteral("Credits"), QStringLiteral("rtf"));
    QFile file(path);
    // The size is tested before the file is opened, so an oversized file is refused without being
    // read.
    if (path.isEmpty() || file.size() > kMaximumCreditsSize || !file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "About: no credits to show";
        return {};
    }
    RTFReader reader;
    const std::optional<AttributedString> credits = reader.read(file.readAll());
    if (!credits) {
        qWarning().noquote() << QStringLiteral("About: the credits cannot be read (%1)").arg(reader.failure());
        return {};
    }
    return *credits;
}

void CCDAboutController::loadTextToScroll()
{
    const AttributedString credits = textToScroll();
    // The blank lines take the credits' first and last formatting.
    const AttributeSet first = credits.isEmpty() ? AttributeSet() : credits.attributesAt(0);
    // An empty text has no last character (its index would be -1), so default attributes are used.
    // Without credits the view still gets 6 + 7 = 13 line breaks.
    const AttributeSet last = credits.isEmpty() ? AttributeSet() : credits.attributesAt(credits.length() - 1);
    AttributedString text(QString(leadingLineBreaks, QLatin1Char('\n')), first);
    text.append(credits);
    text.append(QString(trailingLineBreaks, QLatin1Char('\n')), last);
    textView->setAttributedString(text);
    // The area has no frame and no scroller: the text is as wide as it.
    textView->resize(kCreditsWidth, textView->heightForWidth(kCreditsWidth));
}

void CCDAboutController::setScrollAmount(float y)
{
    textScrollView->verticalScrollBar()->setValue(int(y));
    textScrollView->viewport()->update();
}

int CCDAboutController::scrollAmount() const
{
    return textScrollView ? textScrollView->verticalScrollBar()->value() : 0;
}

// Negative when the text is shorter than the area: 120 points of text in an area of 150 give -30,
// which scrollOneUnit() treats as the end already reached.
int CCDAboutController::maximumScrollAmount() const
{
    return textScrollView ? textView->height() - textScrollView->viewport()->height() : 0;
}

// A count of 0 marks a fresh start: that tick only counts, so the credits rest at the top a little
// longer. With a maximum of 350, the next 350 ticks move one point each and the one after them
// jumps back to 0. The count rises again in that same tick, so the following one already scrolls.
void CCDAboutController::scrollOneUnit()
{
    if (tickCnt > 0) {
        const int y = scrollAmount();
        const int maxY = maximumScrollAmount();
        if (maxY > y) {
            setScrollAmount(float(y + 1));
        } else {
            tickCnt = 0;
            setScrollAmount(0);
        }
    }
    ++tickCnt;
}

void CCDAboutController::startScrollingAnimation()
{
    // The panel can be activated again while it is open; keeping the running timer lets the
    // credits go on from where they are.
    if (scrollingTimer)
        return;
    scrollingTimer = new QTimer();
    scrollingTimer->setInterval(scrollInterval);
    QObject::connect(scrollingTimer, &QTimer::timeout, [this] { scrollOneUnit(); });
    scrollingTimer->start();
    tickCnt = 0;
}

void CCDAboutController::stopScrollingAnimation()
{
    delete scrollingTimer;
    scrollingTimer = nullptr;
    tickCnt = 0;
}

// Blocks until the panel closes and then releases it, so a second call on the same controller
// returns at once.
void CCDAboutController::showPanel()
{
    if (!panelToDisplay)
        return;
    setScrollAmount(0);
    panelToDisplay->setWindowModality(Qt::ApplicationModal);
    // Shown, it becomes the active window (and so starts scrolling).
    QTimer::singleShot(0, panelToDisplay.get(), [panel = panelToDisplay.get()] {
        panel->raise();
        panel->activateWindow();
    });
    panelToDisplay->exec();
    // The panel goes with its modal run.
    stopScrollingAnimation();
    // These widgets are children of the panel and go with it. The timer had to stop first, because
    // a tick after this point would reach setScrollAmount() with no scroll area.
    versionField = nullptr;
    copyrightField = nullptr;
    textScrollView = nullptr;
    textView = nullptr;
    panelToDisplay.reset();
}

void CCDAboutController::windowDidBecomeKey()
{
    startScrollingAnimation();
}

// This is reached from the panel's own event handling, so it only ends the modal run; showPanel()
// destroys the panel once exec() has returned.
void CCDAboutController::hidePanel()
{
    stopScrollingAnimation();
    if (panelToDisplay) {
        panelToDisplay->hide();
        panelToDisplay->done(0);
    }
}

void CCDAboutController::mouseDown()
{
    hidePanel();
}

bool CCDAboutController::handlesKeyDown(QKeyEvent*, QWidget*)
{
    hidePanel();
    return true;
}

bool CCDAboutController::handlesMouseDown(QMouseEvent*, QWidget*)
{
    hidePanel();
    return true;
}

// Hiding the bar leaves its range and value working, and the scrolling relies on them: the bar's
// value is the only record of the position.
void CCDAboutController::setShowsScroller(bool shows)
{
    textScrollView->setVerticalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    textScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
