#pragma once

// A plain ruler beside the canvas: ticks every 10 points of the design
// (longer every 50 and 100, numbered every 100) from the element's origin,
// at the canvas's scale. The ruler with tab stops and units replaces it.

#include <QWidget>

class CCDRuler : public QWidget {
public:
    static constexpr int thickness = 16;

    CCDRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return mOrientation; }
    // Where the design's 0 lies, in the ruler's own pixels, and the
    // canvas's scale.
    void setOriginOffset(double pixels);
    double originOffset() const { return mOrigin; }
    void setScale(double scale);
    double scale() const { return mScale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    Qt::Orientation mOrientation;
    double mOrigin = 0.0;
    double mScale = 1.0;
};
