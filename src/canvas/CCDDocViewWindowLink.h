#pragma once

// What the canvas asks of the document window that holds it. The window
// controller implements it; the defaults do nothing, so a canvas on its
// own (a test, a panel) needs none.
class CCDDocViewWindowLink {
public:
    virtual ~CCDDocViewWindowLink() = default;

    // The tool changed: the palette shows the canvas's tool again (the
    // line tool 3 selects the cell tagged -1) and clears the bound look.
    virtual void updateCatalogMatrix() { }
    // The current tool was bound: its cell shows the bound look.
    virtual void setBindMode() { }
    // The selection has web-site addresses (all of it) / lacks one.
    virtual void updateInternet() { }
    virtual void hideInternet() { }
    // The layer tab shows the background (true) or the foreground (false).
    virtual void setForeground(bool editBackground) { (void)editBackground; }
};
