#pragma once

// The canvas's test bed: a canvas subclass over a real project (a kernel
// project of one design element, the document's undo manager and a kernel
// editing view), in a window of its own under the offscreen platform.

#include "canvas/CCCoreDocView.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/UndoScope.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The project and undo manager a document holds.
struct TestProject {
    TestProject()
    {
        project.AddDocument(new CFTCDDocument());
        project.setCurrentIndex(0);
    }
    CFTCDDocument* ftDocument() const { return static_cast<CFTCDDocument*>(project.getCurrentDocument()); }
    CFTCDDocumentController project;
    UndoManager undo;
};

class TestCanvas : public CCCoreDocView {
public:
    TestCanvas(TestProject& document, QWidget* parent)
        : CCCoreDocView(parent)
        , mDocument(document)
        , mView(&document.project)
    {
        mView.setScale(1.0);
    }
    CFTACoreView* ftCoreView() const override { return &mView; }
    CFTACoreDoc* ftCoreDoc() const override { return mDocument.ftDocument(); }
    UndoManager* undoManager() const override { return &mDocument.undo; }
    CFTCDView& view() const { return mView; }

private:
    TestProject& mDocument;
    mutable CFTCDView mView;
};

// Counts the notifications of one name while it lives.
class NotificationLog {
public:
    explicit NotificationLog(const QString& name = QString())
    {
        mToken = NotificationCenter::defaultCenter().observe(name, QVariant(), [this](const Notification& n) {
            names << n.name;
            objects << n.object.value<QObject*>();
        });
    }
    ~NotificationLog() { NotificationCenter::defaultCenter().remove(mToken); }
    QStringList names;
    QList<QObject*> objects;

private:
    NotificationCenter::Token mToken;
};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest()
        : document(std::make_unique<TestProject>())
        , window(std::make_unique<QWidget>())
        , canvas(new TestCanvas(*document, window.get()))
    {
        window->resize(400, 400);
        canvas->resize(400, 400);
        element()->setDocumentSize(200, 200);
    }
    ~CanvasTest() override
    {
        window.reset();
        document.reset();
    }

    CFTCDDocument* element() const { return document->ftDocument(); }
    CFTCDView& view() const { return canvas->view(); }
    UndoManager& undo() const { return document->undo; }

    // A filled box on the foreground (or background) list of page 0.
    CFTFilledBasicShape* box(double x, double y, double w, double h, bool isBack = false)
    {
        auto* shape = new CFTFilledBasicShape(x, y, w, h, element()->getDefComponentBox());
        element()->AddObject(shape, 0, isBack, false, 0, nullptr);
        return shape;
    }
    CFTFilledBasicShape* selectedBox(double x, double y, double w, double h)
    {
        CFTFilledBasicShape* shape = box(x, y, w, h);
        view().select(shape);
        return shape;
    }
    // Runs a command as the menus do: one undo step.
    void command(const char* id, QObject* sender = nullptr)
    {
        ASSERT_TRUE(canvas->takesCommand(QString::fromLatin1(id))) << id;
        canvas->performCommand(QString::fromLatin1(id), sender);
    }
    // The number of undo steps (undoes them all, then redoes them all).
    int undoSteps()
    {
        int steps = 0;
        while (undo().canUndo()) {
            undo().undo();
            ++steps;
        }
        for (int i = 0; i < steps; ++i)
            undo().redo();
        return steps;
    }

    std::unique_ptr<TestProject> document;
    std::unique_ptr<QWidget> window;
    TestCanvas* canvas;
};
