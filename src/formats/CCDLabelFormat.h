#pragma once

#include "kernel/foundation/FoldLine.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class CCDDesignElementFormat;

// One label of a paper layout: its design-element kind, its place on the
// sheet (the corner with the smaller coordinates, or the centre on a
// direct-to-disc layout), size, hole, corners, repetition and fold lines.
// Lengths are points.
class CCDLabelFormat {
public:
    CCDLabelFormat() = default;
    CCDLabelFormat(const CCDLabelFormat&) = delete;
    CCDLabelFormat& operator=(const CCDLabelFormat&) = delete;

    // A new label with the same values; its kind is set again from its name.
    std::shared_ptr<CCDLabelFormat> copy() const;

    int labelType() const { return _labelType; }
    // Sets the kind and makes the name the kind's keyword (empty without one).
    void setLabelType(int type);
    QString name() const { return _name; }
    // Sets the name and makes the kind that of the keyword (41 for no keyword).
    void setName(const QString& name);

    float x() const { return _x; }
    void setX(float v) { _x = v; }
    float y() const { return _y; }
    void setY(float v) { _y = v; }
    float width() const { return _width; }
    void setWidth(float v) { _width = v; }
    float height() const { return _height; }
    void setHeight(float v) { _height = v; }
    float holeDiameter() const { return _holeDiameter; }
    void setHoleDiameter(float v) { _holeDiameter = v; }
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float v) { _cornerRadius = v; }
    int getColumns() const { return _Columns; }
    void setColumns(int v) { _Columns = v; }
    int getRows() const { return _Rows; }
    void setRows(int v) { _Rows = v; }
    float getHSpace() const { return _HSpace; }
    void setHSpace(float v) { _HSpace = v; }
    float getVSpace() const { return _VSpace; }
    void setVSpace(float v) { _VSpace = v; }
    bool isEllipse() const { return _bEllipse; }
    void setEllipse(bool v) { _bEllipse = v; }
    QString description() const { return _description; }
    void setDescription(const QString& description) { _description = description; }

    void setFoldLines(const std::vector<_foldLine>& lines) { _foldLines = lines; }
    std::vector<_foldLine> getFoldLines() const { return _foldLines; }

    // A quarter turn about the label's centre.
    void rotate();

    // Whether the label's outline is built turned: kinds 7, 18, 20, 21 and
    // 40 when the label is taller than wide, kinds 23 and 24 when it is
    // wider than high, no other kind.
    static bool isBuiltTurned(const CCDLabelFormat* label);
    // The surface outline of a label fitted into the rectangle, shaped after
    // the built-in format of its kind (a label without one is shaped by its
    // own values) and built turned when the kind asks for it; the outline
    // then still fills the rectangle. `koeff` and `innerBleed` as for the
    // design-element outline. No outline for a null label or a folded shape
    // the builder cannot make.
    static std::optional<QPainterPath> labelSurfacePathForRect(
        QRectF rect, const CCDLabelFormat* label, double koeff, double innerBleed);
    // The same for this label at design size (factor 1).
    std::optional<QPainterPath> labelSurfacePathForRect(QRectF rect, double innerBleed) const;

    // A label at (0, 0) made from a design-element format; the flag is not read.
    static std::shared_ptr<CCDLabelFormat> labelFormatWithDesignElementFormat(const CCDDesignElementFormat* format,
                                                                             bool isSmallDiameter);

    // The stored form (points) and the mail form (millimetres).
    static QVariantMap dictionaryFromLabel(const CCDLabelFormat* label);
    static QVariantMap dictionaryForMailFromLabel(const CCDLabelFormat* label);
    // A label from its stored form; a custom name gives a kind guessed from
    // the shape.
    static std::shared_ptr<CCDLabelFormat> labelFromDictionary(const QVariantMap& dictionary);

    // The kinds stored by their diameter.
    static bool isDiscKind(int type);

private:
    int _labelType = 0;
    float _x = 0.0f;
    float _y = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    float _holeDiameter = 0.0f;
    float _cornerRadius = 0.0f;
    QString _description;
    QString _name = QStringLiteral("Label");
    int _Columns = 0;
    int _Rows = 0;
    float _HSpace = 0.0f;
    float _VSpace = 0.0f;
    bool _bEllipse = false;
    std::vector<_foldLine> _foldLines;
};
