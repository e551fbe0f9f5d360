// The panel beside a document's canvas: Return in a Geometry field applies
// the value and gives the keyboard back to the document window, Tab
// applies it and leaves the panel key; Ctrl+Z typed in the panel undoes in
// the document.
#include "../DocViewTestSupport.h"

#include "canvas/CCDGeometrySubView.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCNumberField.h"
#include "canvas/InspectorFunctions.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/CommandRouter.h"
#include "support/TestSupport.h"

#include <QTest>

namespace {

// The document window's part of the chain: its undo.
class UndoResponder : public CommandResponder {
public:
    // Keeps a reference, so the undo manager has to outlive the responder.
    explicit UndoResponder(UndoManager& undo)
        : mUndo(undo)
    {
    }
    // Only undo is claimed; for other commands this responder answers that it does not take them.
    bool takesCommand(const QString& id) const override { return id == QLatin1String("undo:"); }
    void performCommand(const QString&, QObject*) override
    {
        // The count shows that the command came through the router to the window's slot. The
        // restored value alone would not tell that from an undo made elsewhere.
        ++undos;
        mUndo.undo();
    }
    int undos = 0;

private:
    UndoManager& mUndo;
};

// The panel, the command router and the units are shared by the whole process, so SetUp points
// them at this test's canvas and TearDown detaches them again.
class InspectorKeysTest : public DocViewTest {
protected:
    void SetUp() override
    {
        // The expected texts, such as "10.0 pt", need a decimal point whatever the machine's own
        // locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        savedUnits = CAEnvironment::sharedEnvironment().measurementUnits();
        // In points the typed numbers equal the model's coordinates, so "40" has to give an origin
        // of exactly 40.0.
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muPoints);
        bind();
        shape = box(10, 10, 20, 20);
        view().select(shape);
        // A local copy lets the provider capture the pointer itself and not the fixture.
        CCDDocView* shown = canvas;
        setMainDocViewProvider([shown] { return shown; });
        panel().propertiesTabChange(CCDPropertiesController::GeometryPane);
        panel().showWindow();
        // The panel refreshes lazily, so the event loop has to run once before the fields show the
        // selected shape.
        QApplication::processEvents();
        // The cast is unchecked and right only because the Geometry pane was made the active one
        // above.
        geometry = static_cast<CCDGeometrySubView*>(panel().activeSubView());
        CommandRouter::shared().setResponder(CommandRouter::Slot::Window, &responder);
        CommandRouter::shared().setUndoManagerProvider([this] { return &undo(); });
    }
    void TearDown() override
    {
        // The responder is a member of the fixture, and the router outlives it; a pointer left
        // here would dangle in the next test.
        CommandRouter::shared().setResponder(CommandRouter::Slot::Window, nullptr);
        CommandRouter::shared().setUndoManagerProvider({});
        panel().performClose();
        setMainDocViewProvider({});
        CAEnvironment::sharedEnvironment().setMeasurementUnits(savedUnits);
    }
    static CCDPropertiesController& panel() { return CCDPropertiesController::sharedPropertiesController(); }
    // Waits until the panel really is the active window, since activation arrives later through
    // the event loop. A failed ASSERT returns from this helper only, not from the calling test.
    void makePanelKey(CCNumberField* field)
    {
        panel().window()->activateWindow();
        ASSERT_TRUE(TestSupport::waitUntil([] { return QApplication::activeWindow() == panel().window(); }));
        field->setFocus();
        field->selectAll();
    }

    CFTFilledBasicShape* shape = nullptr;
    CCDGeometrySubView* geometry = nullptr;
    // Can be built from the document here because the base class, which holds it, is constructed
    // before these members.
    UndoResponder responder { document->undoManager() };
    cardUnits savedUnits = muPoints;
};

TEST_F(InspectorKeysTest, ReturnAppliesAndActivatesTheDocumentWindow)
{
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->positionXTextField()->text(), "10.0 pt");
    makePanelKey(geometry->positionXTextField());
    QTest::keyClicks(geometry->positionXTextField(), "40");
    QTest::keyClick(geometry->positionXTextField(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(shape->GetOriginX(), 40.0);
    // Polled because handing activation back to the canvas window also takes event loop turns.
    EXPECT_TRUE(TestSupport::waitUntil([this] { return QApplication::activeWindow() == canvas->window(); }));
}

TEST_F(InspectorKeysTest, TabAppliesAndLeavesThePanelKey)
{
    makePanelKey(geometry->positionYTextField());
    QTest::keyClicks(geometry->positionYTextField(), "33");
    QTest::keyClick(geometry->positionYTextField(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(shape->GetOriginY(), 33.0);
    // Gives a pending activation the chance to arrive, so the next check would notice a panel that
    // had given up the keyboard late.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), panel().window());
}

TEST_F(InspectorKeysTest, CtrlZInThePanelUndoesInTheDocument)
{
    makePanelKey(geometry->sizeWidthTextField());
    QTest::keyClicks(geometry->sizeWidthTextField(), "50");
    QTest::keyClick(geometry->sizeWidthTextField(), Qt::Key_Tab);
    // The width goes from 20 to 50 as an undoable step; the test needs that step so that Ctrl+Z
    // has something to take back.
    ASSERT_DOUBLE_EQ(shape->GetSizeX(), 50.0);
    ASSERT_TRUE(undo().canUndo());
    // Tab has moved the focus, so the key goes to whichever widget holds it now, as a real key
    // press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(responder.undos, 1);
    EXPECT_DOUBLE_EQ(shape->GetSizeX(), 20.0);
}

} // namespace
