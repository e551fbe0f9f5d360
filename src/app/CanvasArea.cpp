// The canvas seam, over a plain stand-in until the canvas is linked in.
#include "app/CanvasArea.h"

#include "platform/CommandResponder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>

namespace {

class StandInCanvas : public QWidget, public CommandResponder {
public:
    bool takesCommand(const QString&) const override { return false; }
    void performCommand(const QString&, QObject*) override { }
};

} // namespace

struct CanvasArea::Parts {
    QWidget* scroll = nullptr;
    StandInCanvas* canvas = nullptr;
    QLabel* ruler = nullptr;
    QHBoxLayout* row = nullptr;
    QWidget* searchBar = nullptr;
    QString units = QStringLiteral("Centimeters");
    bool background = false;
    std::function<void()> zoomChanged;
};

CanvasArea::CanvasArea(QWidget* parent)
    : d(new Parts)
{
    d->scroll = new QWidget(parent);
    auto* grid = new QGridLayout(d->scroll);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    d->ruler = new QLabel;
    d->ruler->setFixedHeight(16);
    d->canvas = new StandInCanvas;
    d->canvas->setFocusPolicy(Qt::StrongFocus);
    d->row = new QHBoxLayout;
    d->row->addWidget(new QScrollBar(Qt::Horizontal), 1);
    grid->addWidget(d->ruler, 0, 0);
    grid->addWidget(d->canvas, 1, 0);
    grid->addLayout(d->row, 2, 0);
}

CanvasArea::~CanvasArea()
{
    delete d;
}

QWidget* CanvasArea::scrollView() const
{
    return d->scroll;
}

QWidget* CanvasArea::canvas() const
{
    return d->canvas;
}

CommandResponder* CanvasArea::responder() const
{
    return d->canvas;
}

void CanvasArea::setDocument(CCDDocument*) { }

void CanvasArea::setWindowHooks(WindowHooks) { }

void CanvasArea::setZoomControl(QWidget* control)
{
    d->row->addWidget(control);
}

void CanvasArea::setLeftControls(QWidget* first, QWidget* second)
{
    d->row->insertWidget(0, second);
    d->row->insertWidget(0, first);
}

void CanvasArea::setSearchBar(QWidget* bar)
{
    d->searchBar = bar;
}

QWidget* CanvasArea::searchBar() const
{
    return d->searchBar;
}

bool CanvasArea::rulersVisible() const
{
    return d->ruler->isVisibleTo(d->scroll);
}

void CanvasArea::setRulersVisible(bool visible)
{
    d->ruler->setVisible(visible);
}

void CanvasArea::setRulerUnits(int units)
{
    static const char* names[] = { "Centimeters", "Inches", "Points" };
    if (units >= 0 && units < 3)
        d->units = QString::fromLatin1(names[units]);
}

QString CanvasArea::rulerUnitName() const
{
    return d->units;
}

void CanvasArea::setRulerMenu(QMenu*) { }

QWidget* CanvasArea::horizontalRuler() const
{
    return d->ruler;
}

void CanvasArea::fitToDocument() { }

double CanvasArea::zoomPercent() const
{
    return 100.0;
}

void CanvasArea::setZoomChanged(std::function<void()> changed)
{
    d->zoomChanged = std::move(changed);
}

int CanvasArea::toolMode() const
{
    return 0;
}

bool CanvasArea::editBackgroundMode() const
{
    return d->background;
}

void CanvasArea::setEditBackgroundMode(bool on)
{
    d->background = on;
}

void CanvasArea::selectionChanged() { }

void CanvasArea::updateDocView()
{
    d->canvas->update();
}
