#pragma once

// A stand-in canvas for the circle text's commands: a widget that draws
// one circle text, opens its editor on a double click and plays the canvas
// commands that drive circle texts (the string set from the sheet, the
// direction, the refill from imported records, alignment and spacing with
// their notifications), each an undo step of its own on a real undo
// manager.

#include "canvas/CircleTextCanvasCommands.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/text/CCTextEditingHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <optional>

class CircleTextCommandDriver : public QWidget, public CCTextEditingHost, public CircleTextCanvasCommands {
public:
    explicit CircleTextCommandDriver(CFTACircleText* text, QWidget* parent = nullptr)
        : QWidget(parent)
        , mText(text)
    {
        setMinimumSize(320, 320);
    }

    UndoManager& undoManager() { return mUndo; }
    int redraws() const { return mRedraws; }

    // setAtributedStringForCircleText:forObject:
    void setAtributedStringForCircleText(const AttributedString& string, CFTComponent* c) override
    {
        auto* circle = dynamic_cast<CFTACircleText*>(c);
        if (!circle)
            return;
        const Step step(mUndo);
        const AttributedString previous = circle->GetTextData().value<AttributedString>();
        mUndo.registerUndo([this, previous, c] { setAtributedStringForCircleText(previous, c); });
        circle->SetAttributedString(string);
        redraw();
    }

    // setRightCircleTextDirection:forObject:
    void setRightCircleTextDirection(bool clockwise, CFTComponent* c)
    {
        auto* circle = dynamic_cast<CFTACircleText*>(c);
        if (!circle || c->getClassID() != ciCircleText || circle->GetRightTextDirection() == clockwise)
            return;
        const Step step(mUndo);
        mUndo.registerUndo([this, clockwise, c] { setRightCircleTextDirection(!clockwise, c); });
        mUndo.setActionName(QStringLiteral("SET_CIRCLE_TEXT_DIRECTION"));
        circle->SetRightTextDirection(clockwise);
        redraw();
    }

    // replaceText:withFormatString:withDelimiterString:forObject: for a
    // circle text that holds both strings.
    void replaceText(AttributedString text, const CDDString& format, const CDDString& delimiter, CFTComponent* c)
    {
        auto* circle = dynamic_cast<CFTACircleText*>(c);
        if (!circle || format.isEmpty() || delimiter.isEmpty())
            return;
        circle->SetFormatString(format);
        circle->SetDelimeterString(delimiter);
        circle->copyAttributesToString(&text);
        circle->SetObjectData(&text);
        redraw();
    }

    // setAlignment:forObject:, setSpacingLine:forObject:,
    // setSpacingCharacter:forObject:
    void setAlignment(int value, CFTComponent* c)
    {
        c->SetAlignment(textAlignment(value));
        post((value & 2) ? "CircleTextRightAlignment"
                : (value & 1) ? "CircleTextCenterAlignment"
                : (value & 4) ? "CircleTextJustifiedAlignment"
                              : "CircleTextLeftAlignment");
    }
    void setSpacingLine(float value, CFTComponent* c)
    {
        c->SetSpacingLine(value);
        post("CircleTextLineSpacing");
    }
    void setSpacingCharacter(float value, CFTComponent* c)
    {
        c->SetSpacingCharacter(value);
        post("CircleTextCharacterSpacing");
    }
    void post(const char* name)
    {
        NotificationCenter::defaultCenter().post(QString::fromLatin1(name), QVariant::fromValue<QObject*>(window()));
        redraw();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        CDDDrawer drawer(true);
        drawer.setPainter(&painter);
        mText->Draw(&drawer, false, nullptr, false, false, false);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        mText->startEditText(nullptr, static_cast<CCTextEditingHost*>(this));
    }

private:
    // A command is one undo step of its own; while a step is undone or
    // redone its records join that step's inverse.
    class Step {
    public:
        explicit Step(UndoManager& undo)
        {
            if (!undo.isUndoing() && !undo.isRedoing())
                mScope.emplace(&undo);
        }

    private:
        std::optional<UndoScope> mScope;
    };

    void redraw()
    {
        ++mRedraws;
        update();
    }

    CFTACircleText* mText;
    UndoManager mUndo;
    int mRedraws = 0;
};
