#pragma once

// What the generator's documents are made of: documents of given design
// elements, texts (plain and data holders), pictures (replaceable frames
// among them) and filled shapes, each added to an element's foreground or
// background layer in the element's own coordinates (points, from its
// top-left corner).

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/ParagraphStyle.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class CCDDocument;
class CFTCDDocument;
class CFTFilledBasicShape;
class CFTPicture;
class CFTTextExt;

class DesignBuilder {
public:
    // The family of every text.
    static const QString fontFamily;

    struct TextStyle {
        double size = 12.0;
        QColor colour = Qt::black;
        ParagraphStyle::Alignment alignment = ParagraphStyle::LeftAlignment;
        bool bold = false;
    };
    // The data format of a data holder: the format string of text tags, the
    // delimiter between records, and whether tab-separated columns are
    // lined up (also after each import).
    struct DataFormat {
        QString format;
        QString delimiter;
        bool columns = false;
    };
    enum class Layer { Foreground, Background };

    // A document of one design element per kind, in that order, each with
    // its kind's default format and size; the first is current.
    static std::unique_ptr<CCDDocument> documentOfKinds(const std::vector<documentType>& kinds);

    static AttributedString styledText(const QString& text, const TextStyle& style);

    // A text frame holding the text.
    static CFTTextExt* addText(CFTCDDocument* element, const QRectF& frame, const QString& text,
        const TextStyle& style, Layer layer = Layer::Foreground);
    // A data holder: a text frame with a data format that an import
    // refills, showing the sample until then.
    static CFTTextExt* addDataHolder(CFTCDDocument* element, const QRectF& frame, const QString& sample,
        const DataFormat& format, const TextStyle& style);
    // Turns the text's frame by the angle (radians) about its centre.
    static void turnFrame(CFTTextExt* text, double angle);
    // A picture frame showing the picture; a replaceable one is a data
    // holder that imported artwork or photos fill. `outline` of width 0
    // draws none.
    static CFTPicture* addPicture(CFTCDDocument* element, const QRectF& frame, const QImage& picture, bool replaceable,
        Layer layer = Layer::Foreground, const QColor& outline = QColor(), double outlineWidth = 0);
    // A replaceable frame showing the generator's placeholder picture in
    // the tint, with a white outline.
    static CFTPicture* addPlaceholderFrame(CFTCDDocument* element, const QRectF& frame, const QColor& tint);
    // A shape of the kind filled with the colour, without outline.
    static CFTFilledBasicShape* addShape(CFTCDDocument* element, const QRectF& frame, compType kind,
        const QColor& fill, Layer layer = Layer::Foreground);
    // A shape of the kind filled with a two-colour gradient: linear with the
    // direction in turns (0 runs top to bottom), or radial from the centre.
    static CFTFilledBasicShape* addGradient(CFTCDDocument* element, const QRectF& frame, compType kind,
        fillType gradient, const QColor& first, const QColor& second, double turns, Layer layer = Layer::Background);

    // The element's whole page.
    static QRectF pageOf(const CFTCDDocument* element);
};
