#pragma once

// The simple texts' tests: the default text settings of a new design
// element, a driver playing the canvas while a text is edited, and a text
// drawn into a PDF page.

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/text/CCTextEditingHost.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace SimpleTextTestObjects {

inline std::unique_ptr<CFTDefComponentText> newDefaults()
{
    auto defaults = std::make_unique<CFTDefComponentText>();
    defaults->Init();
    return defaults;
}

// The canvas as the delegate of an edited simple text: each change fits
// the frame at once, each processed edit at the next drawing.
class EditingDriver : public CCTextEditingHost {
public:
    explicit EditingDriver(CFTComponent* edited)
        : mEdited(edited)
    {
    }
    void textDidChange() override
    {
        ++changes;
        mEdited->ExpandByText();
    }
    void textStorageDidProcessEditing() override { mEdited->NeedAutoExpand(); }
    bool hasWindow() const override { return false; }

    int changes = 0;

private:
    CFTComponent* mEdited;
};

// One 300 x 200 point page with the component drawn on it, as printing
// (final output) or the canvas draws it.
inline QByteArray pdfOf(CFTComponent& component, bool finalOutput)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(300, 200), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    CDDDrawer drawer(!finalOutput);
    drawer.setPainter(&painter);
    component.Draw(&drawer, false, nullptr, false, finalOutput, false);
    painter.end();
    return data;
}

} // namespace SimpleTextTestObjects
