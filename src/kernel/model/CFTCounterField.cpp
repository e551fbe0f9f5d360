// The counter field: settings, the steps of a run, its label and archive.
#include "kernel/model/CFTCounterField.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDArchive.h"

namespace {

// These strings are the archive keys for both storing and loading, so changing one cuts the field
// off from settings already saved under it.
const char kStartNumber[] = "Start Number";
const char kIncrement[] = "Increment";
const char kDigitsCount[] = "Digits Count";
const char kLeadingZeros[] = "Leading Zeros";

} // namespace

CFTCounterField::CFTCounterField(const CFTComponent* defaults)
    : CFTAAddressText(defaults)
{
    // Runs after the base constructor because Init saves the frame that constructor has set up.
    Init(1, 1, false, 1);
}

CFTCounterField::CFTCounterField(double x, double y, const CFTComponent* defaults)
    : CFTAAddressText(x, y, tcCounter, nullptr, defaults)
{
    Init(1, 1, false, 1);
}

CFTCounterField::CFTCounterField(double x, double y, double, double, const CFTComponent* defaults)
    : CFTCounterField(x, y, defaults)
{
}

CFTCounterField::~CFTCounterField() = default;

compType CFTCounterField::getType() const
{
    return ctText;
}

int CFTCounterField::getClassID() const
{
    return ciCounterField;
}

bool CFTCounterField::HasShadow() const
{
    return false;
}

void CFTCounterField::SetShadow(bool) { }

void CFTCounterField::startEditText(void*, void*) { }

void CFTCounterField::endEditText() { }

void CFTCounterField::Init(int start, int increment, bool leadingZeros, int digits)
{
    mnStart = start;
    mnIncrement = increment;
    mbLeadingZeros = leadingZeros;
    mnDigits = digits;
    mnCurrent = start;
    saveFrame();
    // Needed for the constructor that takes only defaults, which does not pass tcCounter to the
    // base class.
    m_textCategory = tcCounter;
}

void CFTCounterField::saveFrame()
{
    mfSavedX = float(mdOriginX);
    mfSavedY = float(mdOriginY);
    mfSavedWidth = float(mdSizeX);
    mfSavedHeight = float(mdSizeY);
}

void CFTCounterField::restoreSavedSize()
{
    mdSizeX = mfSavedWidth;
    mdSizeY = mfSavedHeight;
    // The size members are written directly, so the caches have to be dropped here by hand.
    invalidateCaches();
}

void CFTCounterField::restoreSavedOrigin()
{
    SetOrigin(mfSavedX, mfSavedY);
}

// Call this before a run: Clear and SetValue go back to the frame saved here, and Next counts on
// from the value set here.
void CFTCounterField::Reset()
{
    saveFrame();
    mnCurrent = mnStart;
}

void CFTCounterField::Next()
{
    // Showing comes before advancing, so the start number itself appears first: with start 5 and
    // increment 2, Next shows 5, then 7, and getCurrentValue is already one step ahead.
    UpdateText();
    mnCurrent += mnIncrement;
}

void CFTCounterField::SetValue(int n)
{
    // n counts from 1: start 10, increment 5 and n 3 give 20.
    mnCurrent = mnStart + (n - 1) * mnIncrement;
    // The saved size returns before the text is fitted, so each value is laid out from the same
    // frame and not from the previous value's. The origin is set last, so the field ends at its
    // saved place whatever the fitting did.
    restoreSavedSize();
    UpdateText();
    restoreSavedOrigin();
}

void CFTCounterField::Clear()
{
    showString(QString());
    restoreSavedOrigin();
    restoreSavedSize();
    SetAlignment(m_alignment);
}

void CFTCounterField::showString(const QString& string)
{
    // The attributes must be read before the text is replaced, so the new string keeps the look of
    // the old one.
    const AttributeSet attributes = mpText.getFontAttributes(nullptr);
    mpText.setString(CDDString(string), &attributes);
}

void CFTCounterField::UpdateText()
{
    showString(QString::asprintf("%d", mnCurrent));
    // The digit count is a minimum and cuts nothing off: with 4 digits, 7 is padded but 12345
    // stays whole.
    if (mbLeadingZeros && mpText.getString().size() < mnDigits)
        mpText.addLeadingZeros(mnDigits);
    ExpandByText();
}

void CFTCounterField::ChangeLabel()
{
    setLabel(CDDString::initStringWithCounterFieldParameters(mnStart, mnIncrement));
}

void CFTCounterField::setDefText(const AttributedString& store)
{
    mpText.setDefText(store);
    ExpandByText();
}

bool CFTCounterField::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTAAddressText::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData(kStartNumber, mnStart);
        archive.SetData(kIncrement, mnIncrement);
        archive.SetData(kDigitsCount, mnDigits);
        archive.SetData(kLeadingZeros, mbLeadingZeros);
        return true;
    }
    // Neither the current value nor the saved frame is set from these keys, so a run on a loaded
    // field should start with Reset.
    archive.GetData(kStartNumber, &mnStart);
    archive.GetData(kIncrement, &mnIncrement);
    archive.GetData(kDigitsCount, &mnDigits);
    archive.GetData(kLeadingZeros, &mbLeadingZeros);
    // Fits the frame only after the base class has read its part and the settings are in.
    ExpandByText();
    return true;
}
