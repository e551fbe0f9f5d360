#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>

class CCDLabelFormat;
class CCDPaperFormat;

// The editing of a user's paper layout, without any window: adding labels
// from design-element kinds, moving them under the edge rule, turning,
// duplicating and removing them, the direct-to-disc switch, the paper
// size, and the geometry the sheet view draws and picks by. Lengths are
// points. A label's stored x and y run from the sheet's top-left corner, y
// downward; on a direct-to-disc layout they are the label's centre. The
// sheet's own coordinates ("sheet points") have their origin at the
// bottom-left corner with y upward.
class CCDCustomPaperLayout {
public:
    // How far a duplicate lies right of and below its source.
    static constexpr double duplicateOffset = 10.0;

    // The sheet's size: the custom size for type 0, the page-size table's
    // size otherwise.
    static QSizeF sheetSize(const CCDPaperFormat& format);
    // The map from a label's own frame (0, 0, w, h) into sheet points:
    // (u, v) -> (ox + u, oy - v), (ox, oy) being (x, H - y), or
    // (x - w/2, H - y + h/2) on a direct-to-disc layout.
    static QTransform labelMap(const CCDPaperFormat& format, const CCDLabelFormat& label);
    // The label's outline in its own frame (even-odd), a rectangle when
    // its kind has no outline.
    static QPainterPath labelOutline(const CCDLabelFormat& label);
    // The index of the last label whose placed outline contains the point
    // in sheet points; -1 for none.
    static int labelIndexContainingPoint(const CCDPaperFormat& format, QPointF point);
    // The label's top-left corner from the sheet's top-left corner (its
    // centre less half its size on a direct-to-disc layout).
    static QPointF labelCorner(const CCDPaperFormat& format, const CCDLabelFormat& label);

    // Adds a label of the kind and design-element id centred on the point
    // (sheet points); on a direct-to-disc layout it replaces the label
    // there is. Answers the new label's index, -1 (nothing added) when the
    // kind has no design-element format.
    static int addLabel(CCDPaperFormat& format, int type, const QString& name, QPointF point);
    // Moves the label by (dx, dy) (y downward), except that a label already
    // past an edge takes no further step outward; an index outside the list
    // changes nothing.
    static void moveLabel(CCDPaperFormat& format, int index, double dx, double dy);
    // Sets the label's top-left corner (as the position fields show it);
    // a direct-to-disc label keeps it as its centre less half its size.
    static void setLabelCorner(CCDPaperFormat& format, int index, QPointF corner);
    // A quarter turn about the label's centre, then the edge rule.
    static void rotateLabel(CCDPaperFormat& format, int index);
    // Appends a copy of the label (kind, size, hole, corners, ellipse,
    // name and description; no fold lines nor repetition) lying
    // `duplicateOffset` right and down; answers its index, -1 for a bad
    // index.
    static int duplicateLabel(CCDPaperFormat& format, int index);
    // Removes the label; answers the label then to select: the last one
    // left, -1 when none is.
    static int removeLabel(CCDPaperFormat& format, int index);
    // Switches direct-to-disc printing. On: the labels give way to one disc
    // label centred on the sheet. Off: every label's centre becomes its
    // corner. Answers the label then to select (the disc when on, the given
    // one when off).
    static int setDirectToDisc(CCDPaperFormat& format, bool on, int selected);
    // Chooses a paper-size type; the type 0 (custom) starts from the size
    // in force before.
    static void choosePaperSize(CCDPaperFormat& format, int type);
};
