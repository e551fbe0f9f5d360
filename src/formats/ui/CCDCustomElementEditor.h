#pragma once

#include "formats/CCDCustomElementRepresentation.h"

#include <QWidget>

class CCDCustomElement;

// The custom element dialog's preview: the element's outline in white,
// fitted into three quarters of the view, on dark grey (plain grey when no
// element is shown).
class CCDCustomElementEditor : public QWidget {
    Q_OBJECT
public:
    explicit CCDCustomElementEditor(QWidget* parent = nullptr);

    // Shows the element (null shows an empty preview) and redraws.
    void replaceCustomElementParameters(const CCDCustomElement* element);
    bool isEmpty() const { return _isEmpty; }

    // The element's outline, filled in the colour, fitted into a square
    // picture of the side (the table's icons).
    static QImage elementIcon(const CCDCustomElement& element, int side, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _isEmpty = true;
    _CCDCustomElementRepresentation _representation;
};
