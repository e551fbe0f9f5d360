// A scroll view that shows a hint text while its content is empty (the
// catalogs and import panes): background (0.831373, 0.858824, 0.894118),
// the hint "NoImagesString" drawn from half the height minus 10 down.
#pragma once

#include <QScrollArea>

class CCScrollViewWithText : public QScrollArea {
    Q_OBJECT
public:
    static QColor emptyBackground();

    explicit CCScrollViewWithText(QWidget* parent = nullptr);
    void setDrawEmptyString(bool draw);
    bool drawEmptyString() const { return mDrawEmptyString; }
    // The content tells whether it is empty (empty until told otherwise);
    // the hint shows only over an empty content.
    void setContentEmpty(bool empty);
    bool isContentEmpty() const { return mContentEmpty; }
    QString emptyString() const { return mEmptyString; }
    // Another hint (the music covers show why a web search cannot run).
    void setEmptyString(const QString& text);
    // Where the hint is drawn, in the viewport.
    QRectF emptyStringRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mEmptyString;
    bool mDrawEmptyString = true;
    bool mContentEmpty = true;
};
