// One page of a page strip: the picture of its design element's kind and
// its tool tip.
#pragma once

#include <QImage>
#include <QString>

class CCDPageItem {
public:
    QImage image() const { return _image; }
    void setImage(const QImage& image) { _image = image; }
    QString toolTip() const { return _toolTip; }
    void setToolTip(const QString& toolTip) { _toolTip = toolTip; }

private:
    QImage _image;
    QString _toolTip;
};
