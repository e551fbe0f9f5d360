#pragma once

#include <QRectF>
#include <QSizeF>

class CCFieldEditor;

// A region into which a layout manager lays lines. The layout manager
// proposes each line as a rectangle in the container's coordinates (its
// origin at the container's top left) and the container answers the part
// of it that the line may take: the plain container cuts it to its width and
// refuses a line that does not end above its bottom. Subclasses shape the
// region (frames sharing one flow, wrap outlines, circles).
class TextContainer {
public:
    explicit TextContainer(QSizeF size = QSizeF(1e7, 1e7));
    virtual ~TextContainer() = default;

    QSizeF containerSize() const;
    void setContainerSize(QSizeF size);
    // Blank space at both ends of every line fragment.
    double lineFragmentPadding() const;
    void setLineFragmentPadding(double padding);

    // The rectangle granted to a proposed line; an empty rectangle when the
    // line does not fit.
    virtual QRectF lineFragmentRect(const QRectF& proposed) const;
    // Changes whenever the region changes, so layouts know to renew.
    virtual quint64 revision() const;

    // The in-place editor showing this container's text; not owned.
    CCFieldEditor* textView() const;
    void setTextView(CCFieldEditor* view);

private:
    QSizeF mSize;
    double mPadding = 5.0;
    quint64 mRevision = 0;
    CCFieldEditor* mTextView = nullptr;
};
