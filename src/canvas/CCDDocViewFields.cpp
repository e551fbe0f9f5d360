// The undoable settings of the mail-merge fields: whether a field shows
// its name, the counter's start, step, digits and leading zeros, and the
// file field's source file, column mode, column and delimiter.
#include "canvas/CCDDocView.h"

#include "kernel/foundation/CDDFile.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTCounterField.h"
#include "kernel/model/CFTFileField.h"

namespace {

// The cast gives null for a null pointer as well as for another class, so one test in each setter
// covers both.
CFTCounterField* counterOf(CFTComponent* c)
{
    return dynamic_cast<CFTCounterField*>(c);
}

CFTFileField* fileFieldOf(CFTComponent* c)
{
    return dynamic_cast<CFTFileField*>(c);
}

} // namespace

// The setters here share one pattern: read the old value, register an undo that calls the same
// setter with it, then change the object. Undoing thus goes through the setter and registers the
// reverse change. The closures hold c as a bare pointer, so the object has to outlive its undo
// entry.
void CCDDocView::setShowNamedForObject(bool flag, CFTComponent* c)
{
    if (!c)
        return;
    const bool old = c->IsShowNamed();
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->setShowNamedForObject(old, c); });
    c->SetShowNamed(flag);
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setCounterStartNumberForObject(int start, CFTComponent* c)
{
    CFTCounterField* counter = counterOf(c);
    if (!counter)
        return;
    // Read before the change: going from 1 to 5 stores 1, and undoing calls this method with 1 and
    // registers 5.
    const int old = counter->getStartNumber();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setCounterStartNumberForObject(old, c);
    });
    counter->setStartNumber(start);
    // The label is built from the start and the increment, so it has to be renewed after the new
    // value is in place.
    counter->ChangeLabel();
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setCounterIncrementForObject(int increment, CFTComponent* c)
{
    CFTCounterField* counter = counterOf(c);
    if (!counter)
        return;
    const int old = counter->getIncrement();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setCounterIncrementForObject(old, c);
    });
    counter->setIncrement(increment);
    // Follows setIncrement for the same reason: renewed earlier, the label would still show the
    // old step.
    counter->ChangeLabel();
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setCounterNumberOfDigitsForObject(int digits, CFTComponent* c)
{
    CFTCounterField* counter = counterOf(c);
    if (!counter)
        return;
    const int old = counter->getDigitsCount();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setCounterNumberOfDigitsForObject(old, c);
    });
    // The label shows start and increment only.
    counter->setDigitsCount(digits);
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setCounterLeadingZerosForObject(bool flag, CFTComponent* c)
{
    CFTCounterField* counter = counterOf(c);
    if (!counter)
        return;
    const bool old = counter->hasLeadingZeros();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setCounterLeadingZerosForObject(old, c);
    });
    // Needs no new label, as leading zeros do not appear in it.
    counter->setLeadingZeros(flag);
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setFileCountFieldsForObject(int mode, CFTComponent* c)
{
    CFTFileField* field = fileFieldOf(c);
    if (!field)
        return;
    const int old = field->getFieldsCount();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setFileCountFieldsForObject(old, c);
    });
    // Any nonzero mode means a column. Undo sends the stored constant back through this test, so
    // fcWholeLine has to be zero and fcColumn nonzero for the old mode to return.
    field->setFieldsCount(mode ? fcColumn : fcWholeLine);
    field->ChangeLabel();
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setFileNumberFieldForObject(int column, CFTComponent* c)
{
    CFTFileField* field = fileFieldOf(c);
    if (!field)
        return;
    const int old = field->getNumberField();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setFileNumberFieldForObject(old, c);
    });
    field->setNumberField(column);
    // Has to follow setNumberField, so that the label is made from the new column.
    field->ChangeLabel();
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setFileFieldFileNameForObject(const QString& path, CFTComponent* c)
{
    CFTFileField* field = fileFieldOf(c);
    if (!field)
        return;
    // Kept as a string of its own and captured by value, so the undo entry still has the old path
    // after SetFile replaces it.
    const QString old = field->getFile().GetFile().getData();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setFileFieldFileNameForObject(old, c);
    });
    field->SetFile(CDDString(path));
    invalidateObject(c);
    selectionChanged();
}

void CCDDocView::setDelimeterForObject(const QString& delimiter, CFTComponent* c)
{
    CFTFileField* field = fileFieldOf(c);
    if (!field)
        return;
    // Captured by value like the file name, so an empty or longer delimiter comes back just as it
    // was.
    const QString old = field->getDelimiter().getData();
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->setDelimeterForObject(old, c); });
    field->setDelimiter(CDDString(delimiter));
    invalidateObject(c);
    selectionChanged();
}
