#pragma once

#include "kernel/foundation/KernelTypes.h"
#include "kernel/text/TextContainer.h"

#include <QPainterPath>

#include <utility>
#include <vector>

class CCWrapOutlineProvider;

// The container of one frame of a flowing text. It knows where its frame
// lies on the page (origin of the text rectangle and the frame's turn about
// the rectangle's centre) and narrows every line around the wrap outlines
// the page's outline provider hands out; a line without room at its
// proposed height moves down by its own height.
class CCTextExtContainer : public TextContainer {
public:
    explicit CCTextExtContainer(QSizeF size = QSizeF(0, 0), const CCWrapOutlineProvider* provider = nullptr);

    // Not owned; null until the frame is first drawn.
    const CCWrapOutlineProvider* ftComponentsInterface() const;
    void setFTComponentsInterface(const CCWrapOutlineProvider* provider);
    double getOriginX() const;
    void setOriginX(double x);
    double getOriginY() const;
    void setOriginY(double y);
    // Radians, about the centre of the text rectangle.
    double getAngle() const;
    void setAngle(double angle);

    // The typesetter asks for every line: the region is not a plain
    // rectangle.
    bool isSimpleRectangularTextContainer() const;

    // The proposed width is not used: a fragment may reach the container's
    // right edge. Answers, rounded outwards to whole points, the part of
    // the line beside the outlines, or an empty rectangle once the line has
    // passed the container's bottom.
    QRectF lineFragmentRect(const QRectF& proposed) const override;
    quint64 revision() const override;

    // Asks the provider for the wrap outlines that reach the frame (every
    // line of it asks for a part of that) and advances the revision when
    // they differ from those of the last call: a layout made before stays
    // valid while the outlines around it are the same.
    void noteWrapOutlines();

private:
    const CCWrapOutlineProvider* m_ftInterface = nullptr;
    double mdOriginX = 0.0;
    double mdOriginY = 0.0;
    double mdAngle = 0.0;
    quint64 mPlacementRevision = 0;
    // The outlines that reached the frame at the last noteWrapOutlines.
    std::vector<std::pair<textWrap, QPainterPath>> mWrapOutlines;
};
