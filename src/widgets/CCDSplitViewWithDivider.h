// A plain splitter whose divider thickness is set by its owner (the music
// and photo import panes set 5 points when they load).
#pragma once

#include <QSplitter>

class CCDSplitViewWithDivider : public QSplitter {
    Q_OBJECT
public:
    using QSplitter::QSplitter;

    double dividerThickness() const { return handleWidth(); }
    void setDividerWidth(double width) { setHandleWidth(int(width)); }
};
