// Commands reach the canvas through the router while other widgets have the
// focus; the tests of this program drive real widgets.
#include "CanvasTestSupport.h"

#include "platform/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

// The tests here need widgets and keyboard focus, so a full QApplication is made. It keeps the
// reference to argc, which must therefore outlive it.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// A text field that takes the clipboard commands itself.
class TextField : public QLineEdit, public CommandResponder {
public:
    using QLineEdit::QLineEdit;
    // Taking "copy:" alone lets the test tell a command that stops at the focused field from one
    // that passes on to the canvas.
    bool takesCommand(const QString& id) const override { return id == QLatin1String("copy:"); }
    void performCommand(const QString& id, QObject*) override { performed << id; }
    QStringList performed;
};

} // namespace

TEST_F(CanvasTest, CommandsReachTheCanvasPastAFocusedFieldThatDoesNotTakeThem)
{
    // A local router keeps the registrations of this test out of the shared one.
    CommandRouter router;
    router.setResponder(CommandRouter::Slot::Canvas, canvas);
    router.setUndoManagerProvider([this] { return &undo(); });
    auto* field = new TextField(window.get());
    auto* plain = new QLineEdit(window.get());
    window->show();
    // Focus takes effect only in an active window, and the events must be processed before the
    // focus object can be relied on.
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusObject(), field);

    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    EXPECT_EQ(router.target(QStringLiteral("copy:")), field);
    EXPECT_EQ(router.target(QStringLiteral("delete:")), canvas);
    router.action(QStringLiteral("moveRight:"))->trigger();
    router.action(QStringLiteral("moveRight:"))->trigger();
    // Each trigger moves the box by 1, so two give 0 + 1 + 1 = 2, and each is an undo step of its
    // own.
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 2);
    EXPECT_EQ(undo().undoMenuItemTitle(), QStringLiteral("Undo Move Object"));
    EXPECT_EQ(undoSteps(), 2);

    plain->setFocus();
    QCoreApplication::processEvents();
    // The plain field is no CommandResponder, so nothing takes the command now and validation
    // disables its action.
    EXPECT_EQ(router.target(QStringLiteral("copy:")), nullptr);
    QAction* copy = router.action(QStringLiteral("copy:"));
    router.validateAction(copy);
    EXPECT_FALSE(copy->isEnabled());

    // The canvas validates its own commands along the chain.
    QAction* group = router.action(QStringLiteral("groupSelectedComponents:"));
    router.validateAction(group);
    // One selected box is not enough to group. The next box joins the selection rather than
    // replacing it, which enables the action and lets the delete below empty the page.
    EXPECT_FALSE(group->isEnabled());
    selectedBox(20, 0, 10, 10);
    router.validateAction(group);
    EXPECT_TRUE(group->isEnabled());
    router.action(QStringLiteral("delete:"))->trigger();
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DELETE_OBJECT"));
}
