#pragma once

// The canvas view's test bed: a real document in a scroll view shown under
// the offscreen platform, with helpers that send the mouse events a user
// makes and read pixels of the canvas's grab.

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

class DocViewTest : public ::testing::Test {
protected:
    DocViewTest()
        : document(std::make_unique<CCDDocument>())
        , scroll(std::make_unique<CCDDocScrollView>())
        , canvas(scroll->docView())
    {
    }
    ~DocViewTest() override
    {
        scroll.reset();
        document.reset();
    }

    // Shows a viewport of the size with the element of the size bound (a
    // disc as wide as the element, with a 37-point hole).
    void bind(QSize viewport = QSize(600, 600), double w = 120, double h = 120)
    {
        element()->setDocumentSize(w, h);
        element()->setOuterDiameter(std::min(w, h));
        element()->setInnerDiameter(37);
        scroll->resize(viewport);
        scroll->show();
        QApplication::processEvents();
        canvas->setDocument(document.get());
        QApplication::processEvents();
    }

    CFTCDDocument* element() const { return document->ftDocument(); }
    CFTCDView& view() const { return *canvas->ftView(); }
    UndoManager& undo() const { return document->undoManager(); }
    QWidget* viewport() const { return scroll->viewport(); }

    // A filled, unstroked box of the colour on the foreground list.
    CFTFilledBasicShape* box(double x, double y, double w, double h, QColor colour = Qt::blue)
    {
        auto* shape = new CFTFilledBasicShape(x, y, w, h, element()->getDefComponentBox());
        const CDDColor fill(colour);
        shape->SetFilled(true);
        shape->SetFillingType(fiSolid);
        shape->SetFillColor(&fill);
        shape->SetStroked(false);
        element()->AddObject(shape, 0, false, false, 0, nullptr);
        return shape;
    }

    // The canvas pixel of a design point.
    QPointF at(double x, double y) const { return canvas->canvasPointFromDesign(QPointF(x, y)); }

    void send(QEvent::Type type, QPointF pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, pixel, canvas->mapToGlobal(pixel), button, buttons, modifiers);
        QApplication::sendEvent(canvas, &event);
    }
    void press(QPointF pixel, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void doubleClick(QPointF pixel, Qt::KeyboardModifiers modifiers = {})
    {
        press(pixel, modifiers);
        send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton, modifiers);
        send(QEvent::MouseButtonDblClick, pixel, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void move(QPointF pixel, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void release(QPointF pixel, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // Press, a few drag steps and the release, from one design point to
    // another. The kernel moves nothing at the first step, which is made
    // at the press point.
    void drag(QPointF from, QPointF to, int steps = 4, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF a = at(from.x(), from.y());
        const QPointF b = at(to.x(), to.y());
        press(a, modifiers);
        move(a, modifiers);
        for (int i = 1; i <= steps; ++i)
            move(a + (b - a) * (double(i) / steps), modifiers);
        release(b, modifiers);
    }
    // Runs a command as the menus do.
    void command(const char* id, QObject* sender = nullptr)
    {
        ASSERT_TRUE(canvas->takesCommand(QString::fromLatin1(id))) << id;
        canvas->performCommand(QString::fromLatin1(id), sender);
    }

    QImage grab() const { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static int grey(const QImage& image, QPointF pixel) { return qGray(image.pixel(pixel.toPoint())); }

    std::unique_ptr<CCDDocument> document;
    std::unique_ptr<CCDDocScrollView> scroll;
    CCDDocView* canvas;
};

// A sender with the Qt properties the canvas reads.
class Sender : public QObject {
public:
    Sender& with(const char* name, const QVariant& value)
    {
        setProperty(name, value);
        return *this;
    }
};
