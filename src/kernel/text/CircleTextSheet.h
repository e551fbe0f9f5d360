// The editor sheet of circle text, as the text engine sees it.
#pragma once

#include <functional>
#include <memory>

class CDDText;

// Circle text is not edited in place: starting to edit it opens a sheet
// over the canvas. The sheet is a window of the interface layer, so the
// text engine knows it only through this interface; the application
// installs the factory that makes it at start. Each rich text makes its
// sheet on first use and keeps it.
class CircleTextSheet {
public:
    using Factory = std::function<std::unique_ptr<CircleTextSheet>()>;

    virtual ~CircleTextSheet();

    // Runs the sheet for the component (a CFTComponent) and its text over
    // the canvas (a CCTextEditingHost); answers the sheet's end code.
    virtual int runSheet(void* component, CDDText& text, void* view) = 0;

    // Null takes the factory away: no sheet is made after that.
    static void setFactory(Factory factory);
    // A new sheet; null when no factory is installed or it made none.
    static std::unique_ptr<CircleTextSheet> make();
};
