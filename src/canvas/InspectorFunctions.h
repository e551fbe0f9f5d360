// The functions the inspector panes share with each other and with the
// dialogs of other windows: colour wells updated from the selection, the
// main window's canvas, limits of a field and its stepper, the widgets
// under a list of widgets, labels set by tag. (`composedValue` is in
// ComposedValue.h.)
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <limits>

class CCColorWell;
class CCDDocView;
class CCNumberField;
class CCStepper;
class QLabel;
class QWidget;

// Shows `color` in the well (the fallback when `color` is invalid, the
// mixed state) without pushing it into the colour dialog as a choice and
// without dropping the well's connection: an active well stays active when
// it is enabled.
void setColorForColorWell(const QColor& color, CCColorWell* well, const QColor& fallback);

// The canvas of the application's main (document) window, or null. The
// window layer installs the answer at start.
CCDDocView* mainDocView();
void setMainDocViewProvider(std::function<CCDDocView*()> provider);

// The field's formatter gets the minimum (none when −∞) and the maximum
// (none when +∞), in document units; the stepper the increment and the
// same limits (infinite ones included).
void setMinMaxRelatedControls(CCNumberField* field, CCStepper* stepper, double minimum, double maximum,
    double increment);
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Each widget, then everything under it, depth first in child order
// (controls on hidden tab pages included).
QList<QWidget*> allSubviews(const QList<QWidget*>& views);

// Labels the first label, field or button under `view` whose "tag" is
// `tag`: the localized key, then ":" with `colon` (never on a button),
// then the section-header rule with `header`.
void SetLable(QWidget* view, int tag, const QString& key, bool header, bool colon);

// ---- Controls the panes and dialogs make alike ----
// An empty label carrying the tag (SetLable gives it its text).
QLabel* taggedLabel(int tag, QWidget* parent = nullptr);
// A length field named `name`: a units formatter, right-aligned.
CCNumberField* lengthField(const char* name);
// A stepper named `name`.
CCStepper* namedStepper(const char* name);

// ---- Helpers of the two label functions ----
// The rule of a section header: a blank and 24 "─" (U+2500).
const QString& headerRule();
QString localizedLabel(const QString& key);
// The first QLabel, QLineEdit or QAbstractButton under `view` tagged `tag`.
QWidget* labelledControlWithTag(QWidget* view, int tag);
bool isButton(const QWidget* control);
void setControlTitle(QWidget* control, const QString& title);
