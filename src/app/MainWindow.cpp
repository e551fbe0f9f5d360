/*
 * Builds the File and Help menus and turns their items into calls on the shared document
 * controller or on the active document. The window keeps no document pointer: activeDocument()
 * asks the controller afresh, so an item acts on whatever is last in the controller's list when it
 * fires. Items made with the add helper end in refresh(), which derives the title, the enabled
 * states and the recent list from the controller's state. Quit and the window's close button share
 * requestQuit(), so both ask the same questions before the program ends.
 */
#include "app/MainWindow.h"

#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenuBar>

namespace {

CCDMainController& controller()
{
    return CCDMainController::sharedController();
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    resize(900, 640);
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    // The id becomes the object name, by which refresh() later picks the rule for enabling the
    // item; a changed id silently drops out of that rule. The slot runs before refresh(), since it
    // may have opened, closed or renamed a document.
    auto add = [&](const char* id, const QString& title, QKeySequence keys, auto slot) {
        QAction* action = file->addAction(title);
        action->setObjectName(QString::fromLatin1(id));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, slot] {
            slot();
            refresh();
        });
        return action;
    };
    // Looks the document up when the item is triggered, not when the menu is built, so no stale
    // pointer is held. With no document open the call is left out and only the refresh() of add
    // happens.
    auto onActive = [this](auto call) {
        return [this, call] {
            if (CCDDocument* document = activeDocument())
                call(document);
        };
    };
    add("newDocument:", tr("New"), QKeySequence::New, [] { controller().makeUntitledDocument(); });
    add("openDocument:", tr("Open…"), QKeySequence::Open, [] { controller().openDocument(); });
    mRecentMenu = file->addMenu(tr("Open Recent"));
    mRecentMenu->setObjectName(QStringLiteral("openRecentMenu"));
    // Built afresh whenever the File menu opens, so that its item is enabled
    // as soon as a document has been saved or opened.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::refresh);
    // The submenu is filled again on its own opening too, besides the fill that comes with each
    // refresh().
    connect(mRecentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    file->addSeparator();
    add("performClose:", tr("Close"), QKeySequence::Close,
        onActive([](CCDDocument* d) { controller().closeDocument(d); }));
    add("saveDocument:", tr("Save"), QKeySequence::Save, onActive([](CCDDocument* d) { d->saveDocument(); }));
    add("saveDocumentAs:", tr("Save As…"), QKeySequence::SaveAs, onActive([](CCDDocument* d) { d->saveDocumentAs(); }));
    add("saveDocumentTo:", tr("Save To…"), {}, onActive([](CCDDocument* d) { d->saveDocumentTo(); }));
    add("saveDocumentAsTemplate:", tr("Save As Template…"), {},
        onActive([](CCDDocument* d) { d->saveDocumentAsTemplate(); }));
    add("saveDocumentAsCollage:", tr("Save As Collage…"), {},
        onActive([](CCDDocument* d) { d->saveDocumentAsCollage(); }));
    // A failure is logged only when it comes with a text; false with an empty error passes without
    // a message.
    add("revertDocumentToSaved:", tr("Revert to Saved"), {}, onActive([](CCDDocument* d) {
        QString error;
        if (!d->revertDocumentToSaved(&error) && !error.isEmpty())
            qWarning().noquote() << error;
    }));
    file->addSeparator();
    // Not made with add, because the handler depends on an answer: only true from requestQuit()
    // ends the program, and requestQuit() refreshes the window itself once documents were asked to
    // close.
    QAction* quit = file->addAction(tr("Quit"));
    quit->setObjectName(QStringLiteral("terminate:"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, [this] {
        if (requestQuit())
            QApplication::quit();
    });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    // Takes a plain function without a document, and no refresh() follows.
    auto addLink = [&](const char* id, const QString& title, void (*open)()) {
        QAction* action = help->addAction(title);
        action->setObjectName(QString::fromLatin1(id));
        connect(action, &QAction::triggered, this, [open] { open(); });
    };
    QAction* assistant = help->addAction(tr("New Document Assistant…"));
    assistant->setObjectName(QStringLiteral("runWizard:"));
    connect(assistant, &QAction::triggered, this, [this] {
        controller().runWizard();
        refresh();
    });
    help->addSeparator();
    addLink("manufacturerHomePage:", tr("Tessaline Home Page"), &CAEnvironment::gotoHomePage);
    addLink("gotoUsefulResources:", tr("Useful Resources"), &CAEnvironment::gotoUsefulResources);
    addLink("sendFeedBack:", tr("Send Feedback…"), &CAEnvironment::sendFeedBack);
    // Comes last because refresh() walks the finished actions and fills mRecentMenu, which must
    // exist by then.
    refresh();
}

// The controller's list owns the document. The pointer holds only while the document stays in that
// list, so don't keep it across a close.
CCDDocument* MainWindow::activeDocument() const
{
    const auto& documents = controller().documents();
    return documents.empty() ? nullptr : documents.back().get();
}

// Only decision 1 goes on to close the documents. With 2 the answer is still false: the program
// keeps running while the labelling goes on. Other values also mean not now. The refresh() runs
// even when closing was broken off, as some documents may be gone by then.
bool MainWindow::requestQuit()
{
    const int decision = controller().applicationShouldTerminate();
    if (decision == 2)
        qInfo().noquote() << "The application quits once the disc labelling has ended";
    if (decision != 1)
        return false;
    const bool closed = controller().closeAllDocuments();
    refresh();
    return closed;
}

// An ignored event leaves the window open, so refusing to quit also refuses to close.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (requestQuit())
        event->accept();
    else
        event->ignore();
}

void MainWindow::refresh()
{
    const CCDDocument* document = activeDocument();
    // "[*]" marks where the title shows unsaved changes.
    setWindowTitle(
        document ? document->displayName() + QStringLiteral("[*] — Tessaline") : QStringLiteral("Tessaline"));
    setWindowModified(document && document->isDocumentEdited());
    // The search goes through the submenus too, so items of the Help menu and the recent list pass
    // by here; they match no rule and keep their state. The prefix "save" covers all five save
    // items, and a new item whose id starts so is disabled without a document as well.
    const auto actions = findChildren<QAction*>();
    for (QAction* action : actions) {
        const QString id = action->objectName();
        if (id.startsWith(QLatin1String("save")) || id == QLatin1String("performClose:"))
            action->setEnabled(document != nullptr);
        else if (id == QLatin1String("revertDocumentToSaved:"))
            // A document never saved has nothing to go back to.
            action->setEnabled(document && !document->fileName().isEmpty());
    }
    fillRecentMenu();
}

void MainWindow::fillRecentMenu()
{
    // One of the items may be the one being triggered: deleted later.
    const auto old = mRecentMenu->actions();
    // Taken out at once, so that isEmpty() at the end counts only the new items, though the old
    // objects live until the event loop deletes them.
    for (QAction* action : old) {
        mRecentMenu->removeAction(action);
        action->deleteLater();
    }
    const QStringList recent = controller().recentDocuments();
    // A first pass counts file names, as a title depends on the whole list. With /a/x.ccd,
    // /b/x.ccd and /a/y.ccd the counts are 2 and 1: the first two titles get their folder added,
    // the third stays "y.ccd".
    QHash<QString, int> sameName;
    for (const QString& path : recent)
        ++sameName[QFileInfo(path).fileName()];
    for (const QString& path : recent) {
        // Documents of the same name are told apart by their folders.
        const QFileInfo info(path);
        const QString title = sameName.value(info.fileName()) > 1
            ? tr("%1 — %2").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()))
            : info.fileName();
        QAction* action = mRecentMenu->addAction(title);
        action->setToolTip(path);
        // The path is captured by value since the list ends with this method. The refresh() in the
        // handler rebuilds this very menu, including the item just triggered.
        connect(action, &QAction::triggered, this, [this, path] {
            controller().openDocumentWithContentsOfFile(path);
            refresh();
        });
    }
    mRecentMenu->setEnabled(!mRecentMenu->isEmpty());
}
