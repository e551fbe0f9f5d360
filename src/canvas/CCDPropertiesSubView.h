// The base of every inspector pane. A pane shows the properties of the
// selection of the main window's canvas and sends each change back to that
// canvas as an undoable action; it keeps no document state of its own.
//
// A pane builds its controls in code (its constructor) and gives every
// labelled control its tag as a "tag" property, so that labels are set by
// tag (setLableWithKey) and tests find controls by tag. Its size after
// construction (adjustSize) is the size the panel gives it.
//
// Reading the selection (`updateWithView`): store the canvas as `_docView`;
// ask it for `respondingComponentsForSituation` (0 geometry, 1 styling);
// collect each shown property into a list of values, fill each control
// with `composedValue` of its list (nil: mixed or nothing, an empty field);
// enable a control when at least one component is capable of it, most
// steppers only for a single value. Each control's action forwards the
// control itself (or a CCValueSender carrying the converted number) to one
// canvas action, and actions of fields, sliders and steppers then rebuild
// the pane at once with `updateWithView(_docView)`.
#pragma once

#include "canvas/CCDDocView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CCDPropertiesSubView : public QWidget {
    Q_OBJECT

public:
    explicit CCDPropertiesSubView(QWidget* parent = nullptr);

    // The width every pane takes, and the height of a pane without
    // controls.
    static constexpr int kPaneWidth = 250;
    static constexpr int kEmptyPaneHeight = 160;

    // The pane's name: its toolbar label, tool tip and the panel title
    // while it is shown. Base: "Properties" (not localized).
    virtual QString displayName() const;
    // Whether one of the pane's colour wells is active (connected to the
    // shared colour dialog). Base: false.
    virtual bool colorActive() const;
    // The same for its wells other than the two gradient wells.
    virtual bool notGradientColorActive() const;
    // Rebuilds every control from the canvas's selection (null canvas: the
    // empty state, controls disabled and fields empty). Base: stores the
    // canvas only.
    virtual void updateWithView(CCDDocView* view);
    // The toolbar item's identifier and image name. Base: logs
    // "Not redefinig toolBarIdentifier!" ("…toolBarImageName!") and
    // answers "".
    virtual QString toolBarIdentifier() const;
    virtual QString toolBarImageName() const;

    // Labels the first label, field or button (in allSubviews order) whose
    // "tag" is `tag` with the localized key and a suffix: with `header` a
    // blank and a rule of 24 "─" (a section header); otherwise ":" except
    // for buttons. Other widgets are left alone.
    void setLableWithKey(const QString& key, bool header, int tag);

    // Radians to the degrees shown: rounded to 0.1 degree, negative angles
    // plus 360 (−π/2 → 270.0; 0.123456 → 7.1).
    static double angleIn2Out(double radians);
    // Degrees typed to radians: rounded to 0.1 degree, above 180 less 360
    // (270 → −π/2; 180 and 180.04 → π).
    static double angleOut2In(double degrees);

    // The canvas of the last update (not owned).
    CCDDocView* docView() const { return _docView; }

    // The first widget under the pane whose "tag" is `tag` (0 when none).
    QWidget* controlWithTag(int tag) const;

protected:
    QPointer<CCDDocView> _docView;
};
