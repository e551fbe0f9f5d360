// The editor sheet of circle text.
#include "canvas/CDDCircleTextEditor.h"

#include "canvas/CDDCircleTextView.h"
#include "canvas/CircleTextCanvasCommands.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CDDText.h"
#include "platform/Localization.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The codes the sheet ends with.
constexpr int kClosed = 2;
constexpr int kCancelled = 0;
constexpr int kRunning = -1;

// Kernel alignments.
constexpr int kLeft = 0;
constexpr int kCentre = 1;
constexpr int kRight = 2;
constexpr int kJustified = 4;

} // namespace

CDDCircleTextEditor::CDDCircleTextEditor()
{
    build();
}

void CDDCircleTextEditor::build()
{
    // The dialog starts without a parent; runSheet() hangs it on the canvas's window. _textView
    // and _btnClose are plain pointers that die with the dialog, so they may be used only while
    // _window is not null.
    _window = new QDialog;
    _window->setObjectName(QStringLiteral("CircleTextEditor"));
    _window->setWindowTitle(Localization::text("Circle Text"));
    _window->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(_window);
    _textView = new CDDCircleTextView;
    _textView->setObjectName(QStringLiteral("circleTextView"));
    column->addWidget(_textView, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    _btnClose = new QPushButton(Localization::text("Close"));
    _btnClose->setObjectName(QStringLiteral("btnClose"));
    // Push buttons in a dialog are auto-default, so Return could press Close; here Return belongs
    // to the text.
    _btnClose->setAutoDefault(false);
    row->addWidget(_btnClose);
    column->addLayout(row);
    // The dialog is the context object of both connections, so they end with it and build() makes
    // them again for a new one.
    QObject::connect(_btnClose, &QPushButton::clicked, _window.data(), [this] { btnOk(); });
    // Escape rejects the dialog: the sheet ends with 0.
    QObject::connect(_window.data(), &QDialog::finished, _window.data(), [this](int code) {
        circleEditorSheetDidEnd(code);
    });
    _textView->setChangeHandler([this] { textDidChange(); });
}

CDDCircleTextEditor::~CDDCircleTextEditor()
{
    removeObservations();
}

QDialog* CDDCircleTextEditor::window() const
{
    return _window.data();
}

int CDDCircleTextEditor::runSheet(void* component, CDDText& text, void* view)
{
    // If the previous sheet never ended, its observers are still registered; without this each
    // alignment command would be answered twice.
    removeObservations();
    if (!_window)
        build();
    _component = static_cast<CFTComponent*>(component);
    _ddText = &text;
    // The void pointer must have been made from a CCTextEditingHost pointer. One made from the
    // widget's QWidget pointer would be misread, because the two bases lie at different addresses
    // in the object.
    _inView = static_cast<CCTextEditingHost*>(view);
    mLastEndCode = kRunning;
    _textView->setText(text.getContents());

    // A cross-cast from the host interface to the widget base. For a host that is no widget,
    // canvasWindow stays null and the dialog keeps its present parent.
    auto* canvas = dynamic_cast<QWidget*>(_inView);
    QWidget* canvasWindow = canvas ? canvas->window() : nullptr;
    const QVariant windowObject = QVariant::fromValue<QObject*>(canvasWindow);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const std::pair<const char*, void (CDDCircleTextEditor::*)()> observed[] = {
        { "CircleTextLeftAlignment", &CDDCircleTextEditor::alignTextLeft },
        { "CircleTextRightAlignment", &CDDCircleTextEditor::alignTextRight },
        { "CircleTextCenterAlignment", &CDDCircleTextEditor::alignTextCenter },
        { "CircleTextJustifiedAlignment", &CDDCircleTextEditor::alignTextJustified },
        { "CircleTextCharacterSpacing", &CDDCircleTextEditor::characterSpacing },
        { "CircleTextLineSpacing", &CDDCircleTextEditor::lineSpacing },
    };
    // The init capture copies the member pointer, since a structured binding cannot be captured by
    // its plain name before C++20. The tokens are kept so that removeObservations() can undo each
    // registration.
    for (const auto& [name, action] : observed)
        mObservations.push_back(center.observe(
            QString::fromLatin1(name), windowObject, [this, action = action](const Notification&) { (this->*action)(); }));

    // The alignment is tested bit by bit, right first: 2 gives right, 3 also gives right, 4 gives
    // justified, and 0 or a missing component gives left.
    const int alignment = _component ? int(_component->GetAlignment()) : kLeft;
    if (alignment & kRight)
        alignTextRight();
    else if (alignment & kCentre)
        alignTextCenter();
    else if (alignment & kJustified)
        alignTextJustified();
    else
        alignTextLeft();
    // The alignment call above has left the whole text selected. Collapsing the selection to the
    // end keeps the first typed key from replacing everything.
    _textView->editor().setSelectedRange({ _textView->textStorage().length(), 0 });

    // As a child, the dialog is deleted together with the canvas's window, which clears _window.
    // Passing the dialog flags keeps it a window of its own. An unchanged parent is skipped,
    // because setParent() hides and resets the widget even then.
    if (canvasWindow && _window->parentWidget() != canvasWindow)
        _window->setParent(canvasWindow, _window->windowFlags() | Qt::Sheet | Qt::Dialog);
    // open() returns at once, so the result is reported later through the finished signal, and the
    // answer here is only "running".
    _window->open();
    _textView->setFocus(Qt::OtherFocusReason);
    return kRunning;
}

void CDDCircleTextEditor::textDidChange()
{
    if (!_window)
        return;
    if (auto* commands = dynamic_cast<CircleTextCanvasCommands*>(_inView); commands && _component)
        commands->setAtributedStringForCircleText(_textView->text(), _component);
    // The 8 is the view's margin of 4 on both sides; a view 360 wide gives rows of 352, and the
    // width never drops below 1.
    _textView->textContainer().setContainerSize(QSizeF(std::max(1, _textView->width() - 8), 1e6));
}

// The order matters: done() emits finished, which runs circleEditorSheetDidEnd() before it
// returns, so the rich text and the component must be up to date by the time the canvas hears of
// the end.
void CDDCircleTextEditor::btnOk()
{
    if (_ddText)
        _ddText->setAttributedString(_textView->text());
    if (_component)
        _component->endEditText();
    if (_window)
        _window->done(kClosed);
}

void CDDCircleTextEditor::btnCancel()
{
    if (_window)
        _window->done(kCancelled);
}

void CDDCircleTextEditor::alignTextLeft()
{
    if (_window)
        _textView->alignAll(kLeft);
}

void CDDCircleTextEditor::alignTextRight()
{
    if (_window)
        _textView->alignAll(kRight);
}

void CDDCircleTextEditor::alignTextCenter()
{
    if (_window)
        _textView->alignAll(kCentre);
}

void CDDCircleTextEditor::alignTextJustified()
{
    if (_window)
        _textView->alignAll(kJustified);
}

void CDDCircleTextEditor::reloadFromComponent()
{
    if (_ddText && _window)
        _textView->setText(_ddText->getContents());
}

void CDDCircleTextEditor::lineSpacing()
{
    reloadFromComponent();
}

void CDDCircleTextEditor::characterSpacing()
{
    reloadFromComponent();
}

// Both Close and Escape arrive here, through the finished signal. The observations go first, so a
// command posted while the canvas handles the end no longer reaches this sheet.
void CDDCircleTextEditor::circleEditorSheetDidEnd(int returnCode)
{
    mLastEndCode = returnCode;
    removeObservations();
    if (auto* commands = dynamic_cast<CircleTextCanvasCommands*>(_inView))
        commands->circleTextSheetDidEnd(_component);
}

// Clearing the list lets this run repeatedly, from runSheet(), the sheet's end and the destructor,
// without removing a token twice. The observers capture this object and so must not outlive it.
void CDDCircleTextEditor::removeObservations()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (NotificationCenter::Token token : mObservations)
        center.remove(token);
    mObservations.clear();
}
