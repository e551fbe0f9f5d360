// The view of the About panel's credits: an attributed text laid by the
// text engine at the view's width and drawn from the top; its height is the
// laid text's, so a scroll area around it scrolls through the text.
#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QWidget>

#include <memory>

class LayoutManager;
class TextContainer;
class TextStorage;

class CreditsTextView : public QWidget {
    Q_OBJECT
public:
    explicit CreditsTextView(QWidget* parent = nullptr);
    ~CreditsTextView() override;

    void setAttributedString(const AttributedString& text);
    const AttributedString& attributedString() const;
    // The height of the text laid at the width, in points (pixels).
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut(int width) const;

    std::unique_ptr<TextStorage> mStorage;
    std::unique_ptr<TextContainer> mContainer;
    std::unique_ptr<LayoutManager> mLayout;
};
