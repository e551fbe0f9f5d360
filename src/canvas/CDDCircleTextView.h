// The text view of the circle text's editor sheet.
#pragma once

#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QWidget>

#include <functional>

// A small widget over a field editor on its own text storage: it shows the
// text in rows as wide as the view, takes the keys (Backspace deletes,
// Return breaks the paragraph) and clicks, and tells of every change. The
// storage's attributes are those it was given; typed text takes the
// attributes at the insertion point.
class CDDCircleTextView : public QWidget, public CCTextEditingHost {
public:
    explicit CDDCircleTextView(QWidget* parent = nullptr);

    // Replaces the text; the insertion point goes to its end.
    void setText(const AttributedString& text);
    const AttributedString& text() const { return mStorage.attributedString(); }
    TextStorage& textStorage() { return mStorage; }
    CCFieldEditor& editor() { return mEditor; }
    TextContainer& textContainer() { return mContainer; }
    // Selects all text and gives it the paragraph alignment of a kernel
    // alignment (0 left, 1 centre, 2 right, 4 justified).
    void alignAll(int alignment);
    // Called after every change of the text.
    void setChangeHandler(std::function<void()> handler) { mChanged = std::move(handler); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // CCTextEditingHost.
    void textDidChange() override;

    TextStorage mStorage;
    CCLayoutManager mLayoutManager;
    TextContainer mContainer;
    CCFieldEditor mEditor;
    std::function<void()> mChanged;
};
