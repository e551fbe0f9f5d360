// The cover-flow view plug-in's interface: a Qt plugin in the program's own
// plug-in folder whose metadata names the interface id "ICoverFlowView" and
// whose root object implements this class. The new-document assistant then
// shows a template's design elements in the plug-in's view instead of its
// own preview with the page strip.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class QWidget;

// What the plug-in may call back: the user brought another element
// forward (the plug-in then answers it as selectedImageIndex).
class ICoverFlowParent {
public:
    virtual ~ICoverFlowParent() = default;
    virtual void changeDesignElement(QObject* sender) = 0;
};

class ICoverFlowView {
public:
    virtual ~ICoverFlowView() = default;

    // Not called by the program.
    virtual int deltaMovement() const = 0;
    virtual void setPrimera(bool primera) = 0;
    virtual void setLoaded(bool loaded) = 0;

    // The element the user has brought forward, -1 when none.
    virtual int selectedImageIndex() const = 0;
    // Shows the element of that index (on every template and element
    // change).
    virtual void setSelectedImageIndex(int index) = 0;
    // Shows the previews of the template at the path, one map per element:
    // "Document Preview" (an image) and "Document Type" (an int); the list
    // may be empty.
    virtual void setupWithDocumentPath(const QString& path, const QVariantList& documentArray) = 0;
    // The view placed into the assistant's preview pane (asked once).
    virtual QWidget* view() = 0;
    // The assistant's design step, given once at load.
    virtual void setParent(ICoverFlowParent* parent) = 0;
};

#define ICoverFlowView_iid "ICoverFlowView"
Q_DECLARE_INTERFACE(ICoverFlowView, ICoverFlowView_iid)
