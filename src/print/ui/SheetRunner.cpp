// Modal sheets of the print sheet.
#include "print/ui/SheetRunner.h"

#include <QDialog>

namespace {

// Answers 0 for a null dialog, otherwise the result of the installed runner or, without one, of
// the dialog's own blocking window-modal exec.
SheetRunner::Runner& runner()
{
    static SheetRunner::Runner r;
    return r;
}

} // namespace

void SheetRunner::setRunner(Runner r)
{
    runner() = std::move(r);
}

int SheetRunner::run(QDialog* dialog)
{
    if (!dialog)
        return 0;
    if (runner())
        return runner()(dialog);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog->exec();
}
