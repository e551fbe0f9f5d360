// The inspector's shared functions.
#include "canvas/InspectorFunctions.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "platform/Localization.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Helpers shared by the inspector's panes: colour wells, number limits, labels and small control
// factories. Labels are set by tag: SetLable searches the widget tree through
// labelledControlWithTag and allSubviews, builds the title, and leaves setControlTitle to apply it
// by widget kind. The main canvas is reached through a stored provider function, so mainDocView
// returns null until setMainDocViewProvider has been called.
std::function<CCDDocView*()>& docViewProvider()
{
    static std::function<CCDDocView*()> provider;
    return provider;
}

} // namespace

void setColorForColorWell(const QColor& color, CCColorWell* well, const QColor& fallback)
{
    if (!well)
        return;
    // The well is inactive while its colour changes, and becomes active again only if it was
    // before and is still enabled.
    const bool wasActive = well->isActive();
    well->deactivate();
    well->setColor(color.isValid() ? color : fallback);
    if (wasActive && well->isEnabled())
        well->activate(true, false);
}

CCDDocView* mainDocView()
{
    return docViewProvider() ? docViewProvider()() : nullptr;
}

void setMainDocViewProvider(std::function<CCDDocView*()> provider)
{
    docViewProvider() = std::move(provider);
}

void setMinMaxRelatedControls(CCNumberField* field, CCStepper* stepper, double minimum, double maximum,
    double increment)
{
    if (field && field->formatter()) {
        // An infinite lower limit means no limit, which the formatter expresses as nullopt; the
        // stepper below receives the infinity itself.
        field->formatter()->setMinimum(std::isinf(minimum) && minimum < 0 ? std::nullopt : std::optional(minimum));
        field->formatter()->setMaximum(std::isinf(maximum) && maximum > 0 ? std::nullopt : std::optional(maximum));
    }
    if (stepper) {
        stepper->setIncrement(increment);
        stepper->setMinimum(minimum);
        stepper->setMaximum(maximum);
    }
}

QList<QWidget*> allSubviews(const QList<QWidget*>& views)
{
    QList<QWidget*> all;
    for (QWidget* view : views) {
        if (!view)
            continue;
        all.append(view);
        // Each level takes direct children only and recurses, so a view precedes its descendants
        // and none is listed twice, unless the list passed in holds both a view and its
        // descendant.
        all.append(allSubviews(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)));
    }
    return all;
}

const QString& headerRule()
{
    static const QString rule = QLatin1Char(' ') + QString(24, QChar(0x2500));
    return rule;
}

QString localizedLabel(const QString& key)
{
    return Localization::text(key);
}

bool isButton(const QWidget* control)
{
    return qobject_cast<const QAbstractButton*>(control) != nullptr;
}

QWidget* labelledControlWithTag(QWidget* view, int tag)
{
    for (QWidget* widget : allSubviews({ view })) {
        const QVariant value = widget->property("tag");
        // The validity test matters for tag 0: a widget without the property would otherwise
        // convert to 0 and match.
        if (!value.isValid() || value.toInt() != tag)
            continue;
        // A match of another widget kind does not end the search; a later label, line edit or
        // button with the same tag can still be found.
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget) || isButton(widget))
            return widget;
    }
    return nullptr;
}

void setControlTitle(QWidget* control, const QString& title)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(title);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(title);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(title);
}

void SetLable(QWidget* view, int tag, const QString& key, bool header, bool colon)
{
    QWidget* control = labelledControlWithTag(view, tag);
    if (!control)
        return;
    QString title = localizedLabel(key);
    // Buttons get no colon. The header rule is appended after it, so "Name" with both flags
    // becomes "Name:", a space and the line.
    if (colon && !isButton(control))
        title += QLatin1Char(':');
    if (header)
        title += headerRule();
    setControlTitle(control, title);
}

QLabel* taggedLabel(int tag, QWidget* parent)
{
    auto* text = new QLabel(parent);
    text->setProperty("tag", tag);
    return text;
}

CCNumberField* lengthField(const char* name)
{
    // Created without a parent, so the caller must place it in a parent or layout, or delete it.
    auto* field = new CCNumberField;
    field->setObjectName(QString::fromLatin1(name));
    field->setFormatter(std::make_unique<CCMeasurementUnitsFormatter>());
    field->setAlignment(Qt::AlignRight);
    return field;
}

CCStepper* namedStepper(const char* name)
{
    auto* arrows = new CCStepper;
    arrows->setObjectName(QString::fromLatin1(name));
    return arrows;
}
