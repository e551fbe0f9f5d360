// The floating panels of the application: the colour panel (with
// opacity, no buttons) sending changeColor: (and serving the inspector's
// colour wells), the font panel sending changeFont:, and the inspector
// (CCDPropertiesController's panel, shown without taking the focus). Each
// is a tool window whose frame is kept like the document window's; their
// visibility is kept across runs by the document controller (PanelHost).
#pragma once

#include "document/CCDMainController.h"

#include <QPointer>

class QColorDialog;
class QFontDialog;
class QWidget;

class PanelWindows : public CCDMainController::PanelHost {
public:
    static PanelWindows& shared();

    void showPanel(Panel panel) override;
    bool isPanelVisible(Panel panel) const override;
    // Shows a hidden panel, closes a shown one.
    void togglePanel(Panel panel);
    void closePanel(Panel panel);

    QColorDialog* colorPanel();
    QFontDialog* fontPanel();
    QWidget* inspector();
    // The inspector's pane shown (its tag), and a switch to another (a tag
    // outside 0..5 changes nothing).
    int activeSubViewTag() const;
    void propertiesTabChange(int tag);

private:
    PanelWindows();
    QWidget* panel(Panel panel);

    QPointer<QColorDialog> mColorPanel;
    QPointer<QFontDialog> mFontPanel;
};
