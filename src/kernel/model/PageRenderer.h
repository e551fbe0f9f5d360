// The page renderer: the one drawing of a page of a design element (its
// master page's lists under its own background and foreground lists) into a
// painter, shared by the off-screen rendering view, the exports, the
// previews, and later the canvas and printing.
#pragma once

#include "kernel/foundation/NSGeometry.h"

#include <QPainterPath>

#include <functional>

#include <vector>

class CFTACoreDoc;
class CFTComponent;
class CFTComponentsInterface;
class QPainter;

class PageRenderer {
public:
    using ComponentList = std::vector<CFTComponent*>;

    // The lists of one page, drawn in this order: master background, master
    // foreground, background, foreground. Any of them may be null; none is
    // owned.
    struct Lists {
        const ComponentList* masterBack = nullptr;
        const ComponentList* masterFore = nullptr;
        const ComponentList* back = nullptr;
        const ComponentList* fore = nullptr;

        // True when no list is present (an empty list still counts).
        bool isEmpty() const { return !masterBack && !masterFore && !back && !fore; }
    };

    // How the page is drawn. The defaults draw the lists as they are, for
    // anything but the screen, at one device pixel per point.
    struct Options {
        // Device pixels per point, handed to the drawing service (it snaps
        // to device pixels and sizes its marks by it).
        double deviceScale = 1.0;
        // The drawing goes to the screen (cached screen pictures, outlined
        // text frames); false for PDF, printing, previews and exports.
        bool forScreen = false;
        // Texts are drawn as glyph outlines.
        bool glyphPaths = false;
        // Quarter turns of the content within its area (0 to 3; other
        // values turn it without moving it back into the area).
        int rotateMode = 0;
        // Scale of the content about the centre of its area; a value that
        // is not a positive number leaves nothing to draw.
        double contentScale = 1.0;
        // Clip of the content (in content coordinates), taken with the
        // even-odd rule whatever its own rule; none when null. Not owned.
        const QPainterPath* clip = nullptr;
        // The area is filled with opaque white before the lists.
        bool whiteBackground = false;
        // A FIM A postal barcode between the background and the foreground,
        // its bars ending two inches from the right of the area.
        bool FIMBarcode = false;
        // The container handed to every component's drawing (text wrap);
        // null hands none.
        const CFTComponentsInterface* container = nullptr;
    };

    // The lists of page `page` (from 0) of the element: the page's master
    // page's lists, when it has one, under the page's own lists. A page
    // that does not exist gives no lists.
    static Lists pageLists(const CFTACoreDoc& element, int page);

    // Brings the values the element's fields show (page numbers, page
    // count, dates) up to date, the master page's for page `page` too;
    // called before a page is drawn.
    static void refreshFieldValues(CFTACoreDoc& element, int page);

    // Draws the lists into the W × H area at the origin of the painter's
    // coordinates (y downward), turned, scaled and clipped by the options.
    // The painter's state is the same afterwards.
    static void draw(QPainter* painter, const Lists& lists, NSSize area, const Options& options);

    // The list a component of a page comes from.
    enum class Layer { MasterBack, MasterFore, Back, Fore };

    // Hands each component of the lists to visit in the order every
    // drawing of a page follows: master background, master foreground,
    // background, foreground, each list first to last. Null entries are
    // skipped. `draw` goes through it, and so does the editing canvas,
    // which marks selections as it draws.
    static void forEachInDrawingOrder(const Lists& lists, const std::function<void(CFTComponent*, Layer)>& visit);
};
