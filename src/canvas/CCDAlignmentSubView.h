// The Alignment pane (index 5): alignment, distribution, circular
// arrangement and centring commands, enabled by how many objects are
// selected (the canvas's components in the geometry situation): the two
// centring buttons from one, the six align and two circular buttons from
// two, the four distribute buttons from three.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

#include <array>

class QPushButton;

class CCDAlignmentSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    // The buttons in order; each sends the canvas command of its name.
    enum Button {
        AlignLeft,
        AlignRight,
        AlignTop,
        AlignBottom,
        AlignCentersVertically,
        AlignCentersHorizontally,
        DistributeSpacingHorizontally,
        DistributeSpacingVertically,
        DistributeCentersHorizontally,
        DistributeCentersVertically,
        CircleSpacing,
        CircleAlignMiddle,
        MoveToCenterHorizontal,
        MoveToCenterVertical,
        ButtonCount
    };

    explicit CCDAlignmentSubView(QWidget* parent = nullptr);

    // "Alignment" (localized); "inspector_alignment" both.
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();

    void updateWithView(CCDDocView* view) override;

    QPushButton* button(Button which) const { return mButtons[which]; }

private:
    void send(Button which);

    std::array<QPushButton*, ButtonCount> mButtons {};
};
