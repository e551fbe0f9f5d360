#pragma once

#include "formats/SDesignElementFormat.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CCDCustomElement;
class CCDLabelFormat;
class CCDSizePresets;

// One kind of printed item: its default size, corner radius, disc diameters,
// flap indents and skews, fold lines and display units. The built-in formats
// come from the bundle resource "DesignElements"; the user's custom elements
// become formats of kind 41.
class CCDDesignElementFormat {
public:
    using List = QList<std::shared_ptr<CCDDesignElementFormat>>;

    CCDDesignElementFormat() = default;

    // A deep copy (fold lines included).
    std::shared_ptr<CCDDesignElementFormat> copy() const;

    void setID(const QString& id) { _id = id; }
    QString getID() const { return _id; }
    void setDescription(const QString& description) { _description = description; }
    QString getDescription() const { return _description; }

    void setDesignType(int type) { _format.type = type; }
    int getDesignType() const { return _format.type; }
    void setWidth(double v) { _format.width = v; }
    double getWidth() const { return _format.width; }
    void setHeight(double v) { _format.height = v; }
    double getHeight() const { return _format.height; }
    void setCornerRadius(double v) { _format.cornerRadius = v; }
    double getCornerRadius() const { return _format.cornerRadius; }
    void setOuterDiameter(double v) { _format.outerDiameter = v; }
    double getOuterDiameter() const { return _format.outerDiameter; }
    void setInnerDiameterSmall(double v) { _format.innerDiameterSmall = v; }
    double getInnerDiameterSmall() const { return _format.innerDiameterSmall; }
    void setInnerDiameterLarge(double v) { _format.innerDiameterLarge = v; }
    double getInnerDiameterLarge() const { return _format.innerDiameterLarge; }
    void setLeftIndent(double v) { _format.leftIndent = v; }
    double getLeftIndent() const { return _format.leftIndent; }
    void setLeftHeightIndent(double v) { _format.leftHeightIndent = v; }
    double getLeftHeightIndent() const { return _format.leftHeightIndent; }
    void setRightIndent(double v) { _format.rightIndent = v; }
    double getRightIndent() const { return _format.rightIndent; }
    void setRightHeightIndent(double v) { _format.rightHeightIndent = v; }
    double getRightHeightIndent() const { return _format.rightHeightIndent; }
    void setSkewHeight(double v) { _format.skewHeight = v; }
    double getSkewHeight() const { return _format.skewHeight; }
    void setSkewLength(double v) { _format.skewLength = v; }
    double getSkewLength() const { return _format.skewLength; }
    void setUnits(int units) { _format.units = units; }
    int getUnits() const { return _format.units; }
    void setHorizontal(bool v) { _format.horizontal = v; }
    bool isHorizontal() const { return _format.horizontal; }
    void setEllipse(bool v) { _format.ellipse = v; }
    bool isEllipse() const { return _format.ellipse; }

    void setFoldLines(const std::vector<_foldLine>& lines) { _format.foldLines = lines; }
    std::vector<_foldLine> getFoldLines() const { return _format.foldLines; }

    // Copies every field of the record into this format; null changes nothing.
    void setFormat(const _SDesignElementFormat* format);
    // The owned record itself (read or copy it; never free it).
    _SDesignElementFormat* getFormat() { return &_format; }
    const _SDesignElementFormat* getFormat() const { return &_format; }

    // A custom element's own answer when one is named like this format;
    // otherwise true unless the large inner diameter is above 0.001.
    bool isRectangular() const;

    // The built-in formats, read on the first request; empty while the
    // resource cannot be loaded (the next request tries again).
    static const List& sharedDesignElementFormats();
    // Reads "DesignElements" and replaces the list; a failed read keeps it.
    static void loadDesignElementFormats();
    // Drops the built-in list, so that the next request reads it anew.
    static void releaseDesignElementFormats();
    // A copy of the first built-in format of the kind; null when there is
    // none or the list cannot be loaded. The id is not read.
    static std::shared_ptr<CCDDesignElementFormat> designElementFormat(int type, const QString& id = QString());

    // Rebuilds the kind-41 formats: from the user's size presets of kind 41
    // once the user presets exist (the custom element list then reads
    // nothing), from the custom element list before.
    static void loadCustomDesignElementFormats();
    // The kind-41 formats of the last rebuild; the first request rebuilds.
    static const List& customDesignElementFormats();
    // The kind-41 format of a custom element, and of a kind-41 preset.
    static std::shared_ptr<CCDDesignElementFormat> formatFromCustomElement(const CCDCustomElement& element);
    static std::shared_ptr<CCDDesignElementFormat> formatFromCustomElementPreset(const CCDSizePresets& preset);

    // The localized display names of a kind; kind 41 answers `id` itself.
    static QString designElementUserName(int type, const QString& id);
    static QString designElementUserNameForMenu(int type, const QString& id);

    // A format for one label of a paper layout, shaped after the template
    // (normally the built-in format of the label's kind); null when either
    // is null.
    static std::shared_ptr<CCDDesignElementFormat> designElementFormatWithLabelFormat(
        const CCDLabelFormat* label, const CCDDesignElementFormat* designElementTemplate);

    // The outline of the printable surface of the format fitted into the
    // rectangle (a disc with its hole, a rounded card, an ellipse, a folded
    // cover with notches or flaps), one or two closed subpaths meant for the
    // even-odd rule. The label gives the corner radius, width, hole and
    // ellipse flag; `koeff` scales format lengths into the rectangle's units
    // (1.0 at design size; any other factor cuts lengths to whole units);
    // `innerBleed` moves the inner corners and the hole outward. No outline
    // for a folded shape it cannot build. Either format may be null.
    static std::optional<QPainterPath> designSurfacePathForRect(QRectF rect, const CCDDesignElementFormat* format,
        const CCDLabelFormat* label, double koeff, double innerBleed);

    // A small picture of the format's outline for a frame of the size: the
    // outline at its default size, scaled to nine tenths of the frame (a
    // format smaller than 335 pt both ways as if it were 335 pt square),
    // centred, filled white with the even-odd rule over a soft shadow that
    // falls 1 px down, on a transparent ground (ARGB32, premultiplied). A
    // null format or an empty frame gives a null image; a format without an
    // outline a transparent one.
    static QImage createImageForDesignElementFormat(const CCDDesignElementFormat* format, QSize frameSize);

    // The scale at which a preview shows an element of width × height in
    // frame: nine tenths of the frame, an element smaller than 335 pt both
    // ways as if it were 335 pt square. 0 for a zero height that does not
    // fit by width. The document's previews share it.
    static double previewScale(double width, double height, QSizeF frame);

    // Paints into image the soft shadow of outline (in image pixels): its
    // coverage 1 px down, blurred by 4 px and tinted a dark grey at 0.8.
    // Drawn before the outline itself.
    static void paintPreviewShadow(QImage& image, const QPainterPath& outline);

private:
    QString _id;
    QString _description;
    _SDesignElementFormat _format;
};
