// The Alignment pane.
#include "canvas/CCDAlignmentSubView.h"

#include "canvas/CCDDocView.h"
#include "platform/Localization.h"
#include "platform/UndoScope.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds a two-column grid of command buttons from two tables and enables each button only while
// enough objects are selected. kButtons is indexed by the Button enum and kSections cuts the same
// index range into headed groups, so building, enabling and sending share one index. A click goes
// through send, which opens an undo scope on the bound canvas and calls the member function from
// the table. The selection is counted only when updateWithView runs, so a changed selection
// reaches the buttons at the next call.
constexpr int kGeometrySituation = 0;

struct ButtonEntry {
    const char* name;   // the control's object name
    const char* title;
    // The argument is the button that was pressed. Both centring rows share one command, and their
    // tags are what tells them apart.
    void (CCDDocView::*command)(QObject*);
    int needs;          // the selected objects it needs
    // Zero means no tag, and the constructor then leaves the property unset.
    int tag;
};

// The rows must stand in the order of the Button enum, because both the enabling and the sending
// look them up by that value. A missing row would still compile and leave a null name and a null
// command at the end.
const ButtonEntry kButtons[CCDAlignmentSubView::ButtonCount] = {
    { "alignComponentsLeftButton", "Left Edges", &CCDDocView::alignComponentsLeft, 2, 0 },
    { "alignComponentsRightButton", "Right Edges", &CCDDocView::alignComponentsRight, 2, 0 },
    { "alignComponentsTopButton", "Top Edges", &CCDDocView::alignComponentsTop, 2, 0 },
    { "alignComponentsBottomButton", "Bottom Edges", &CCDDocView::alignComponentsBottom, 2, 0 },
    { "alignCentersVerticallyButton", "Vertical Centers", &CCDDocView::alignComponentsCenterVertically, 2, 0 },
    { "alignCentersHorizontallyButton", "Horizontal Centers", &CCDDocView::alignComponentsCenterHorizontally, 2, 0 },
    { "distributeSpacingHorizontallyButton", "Horizontal Spacing",
        &CCDDocView::distributeComponentsSpacingHorizontally, 3, 0 },
    { "distributeSpacingVerticallyButton", "Vertical Spacing", &CCDDocView::distributeComponentsSpacingVertically, 3,
        0 },
    { "distributeCentersHorizontallyButton", "Horizontal Centers",
        &CCDDocView::distributeComponentsCenterHorizontally, 3, 0 },
    { "distributeCentersVerticallyButton", "Vertical Centers", &CCDDocView::distributeComponentsCenterVertically, 3,
        0 },
    { "circleSpacingButton", "Even Spacing", &CCDDocView::distributeCircleSpacingButton, 2, 0 },
    { "circleAlignMiddleButton", "Align Middle", &CCDDocView::distributeCircleAlignMiddleButton, 2, 0 },
    { "moveToCenterHorizontalButton", "Horizontal Center", &CCDDocView::alignComponentsToDocumentCenter, 1,
        CCDDocView::kHorizontalCentreTag },
    { "moveToCenterVerticalButton", "Vertical Center", &CCDDocView::alignComponentsToDocumentCenter, 1,
        CCDDocView::kVerticalCentreTag },
};

// The section headers: tag, key, the buttons under it.
struct Section {
    int tag;
    const char* key;
    // The sections together must cover each index below ButtonCount: updateWithView uses every
    // slot of mButtons without a null check. Here 6 + 4 + 2 + 2 gives the 14 buttons.
    int first;
    int count;
};
const Section kSections[] = {
    { 10, "Alignment", CCDAlignmentSubView::AlignLeft, 6 },
    { 20, "Distribute", CCDAlignmentSubView::DistributeSpacingHorizontally, 4 },
    { 30, "Circular", CCDAlignmentSubView::CircleSpacing, 2 },
    { 40, "Move To", CCDAlignmentSubView::MoveToCenterHorizontal, 2 },
};

} // namespace

CCDAlignmentSubView::CCDAlignmentSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int line = 0;
    for (const Section& section : kSections) {
        // The header has no text yet; the second loop passes its key along with the same tag once
        // all headers are in the grid.
        auto* header = new QLabel;
        header->setProperty("tag", section.tag);
        grid->addWidget(header, line++, 0, 1, 2);
        for (int i = 0; i < section.count; ++i) {
            const int index = section.first + i;
            const ButtonEntry& entry = kButtons[index];
            auto* button = new QPushButton(Localization::text(entry.title));
            button->setObjectName(QString::fromLatin1(entry.name));
            button->setFocusPolicy(Qt::NoFocus);
            if (entry.tag)
                button->setProperty("tag", entry.tag);
            // The index is captured by value, as the loop variable is gone by the time of a click.
            connect(button, &QPushButton::clicked, this, [this, index] { send(Button(index)); });
            // Fills left to right, then down: the fourth button (i = 3) lands in the section's
            // second row, right column.
            grid->addWidget(button, line + i / 2, i % 2);
            mButtons[index] = button;
        }
        // Rounds up so that an odd last button keeps its own row: six buttons take three rows, and
        // three would take two.
        line += (section.count + 1) / 2;
    }
    for (const Section& section : kSections)
        setLableWithKey(QString::fromLatin1(section.key), true, section.tag);
    // Without a view the count is zero and each row needs at least one object, so the pane starts
    // with all buttons disabled.
    updateWithView(nullptr);
    // Comes last because the height is taken from the finished layout, headers included.
    setFixedSize(kPaneWidth, sizeHint().height());
}

QString CCDAlignmentSubView::paneName()
{
    return Localization::text("Alignment");
}

QString CCDAlignmentSubView::displayName() const
{
    return paneName();
}

QString CCDAlignmentSubView::paneIdentifier()
{
    return QStringLiteral("inspector_alignment");
}

QString CCDAlignmentSubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDAlignmentSubView::paneImageName()
{
    return QStringLiteral("inspector_alignment");
}

QString CCDAlignmentSubView::toolBarImageName() const
{
    return paneImageName();
}

void CCDAlignmentSubView::updateWithView(CCDDocView* view)
{
    CCDPropertiesSubView::updateWithView(view);
    const size_t count = view ? view->respondingComponentsForSituation(kGeometrySituation).size() : 0;
    for (int i = 0; i < ButtonCount; ++i)
        mButtons[i]->setEnabled(count >= size_t(kButtons[i].needs));
}

void CCDAlignmentSubView::send(Button which)
{
    if (!_docView)
        return;
    const auto command = kButtons[which].command;
    // Lives to the end of the function, so the whole command runs inside the one scope.
    UndoScope step(_docView->undoManager());
    (_docView.data()->*command)(mButtons[which]);
}
