// The file field: its data file, records, label and archive.
#include "kernel/model/CFTFileField.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"

namespace {

// These spellings are part of the stored format; changing one would leave the matching value in
// existing archives unread.
const char kFileName[] = "File Name";
const char kFieldsCount[] = "FiledsCount";
const char kNumberField[] = "NumberField";
const char kDelimiter[] = "Delimeter";

} // namespace

CFTFileField::CFTFileField(const CFTComponent* defaults)
    : CFTCounterField(defaults)
{
    initFile();
}

CFTFileField::CFTFileField(double x, double y, const CFTComponent* defaults)
    : CFTCounterField(x, y, defaults)
{
    initFile();
}

CFTFileField::CFTFileField(double x, double y, double width, double height, const CFTComponent* defaults)
    : CFTCounterField(x, y, width, height, defaults)
{
    initFile();
}

CFTFileField::~CFTFileField() = default;

void CFTFileField::initFile()
{
    // Shared by the three constructors: a new field shows whole lines, with column 1 ready for
    // when column mode is chosen.
    Init(fcWholeLine, 1);
}

int CFTFileField::getClassID() const
{
    return ciFileField;
}

void CFTFileField::Init(fieldsCount mode, int column)
{
    mFieldsCount = mode;
    mnColumn = column;
    m_textCategory = tcFileData;
}

void CFTFileField::SetFile(const CDDString& path)
{
    mFile.SetFile(path);
    ChangeLabel();
}

void CFTFileField::UpdateText()
{
    // The counter's current value picks the record; the column and delimiter are passed along in
    // either mode. The field is expanded afterwards because its size depends on the text just
    // shown.
    showString(mFile.GetStringFromFile(unsigned(mnCurrent), mFieldsCount, mnColumn, mDelimiter));
    ExpandByText();
}

void CFTFileField::ChangeLabel()
{
    // Zero stands for no column: with mnColumn 3, column mode passes 3 and whole-line mode passes
    // 0.
    setLabel(CDDString::initStringWithFileFieldParameters(mFile.GetFile(), mFieldsCount != fcWholeLine ? mnColumn : 0));
}

bool CFTFileField::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTCounterField::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData(kFileName, mFile.GetFile());
        archive.SetData(kFieldsCount, int(mFieldsCount));
        archive.SetData(kNumberField, mnColumn);
        archive.SetData(kDelimiter, mDelimiter);
        return true;
    }
    CDDString name;
    archive.GetData(kFileName, name);
    int mode = int(mFieldsCount);
    if (archive.GetData(kFieldsCount, &mode))
        mFieldsCount = fieldsCount(mode);
    archive.GetData(kNumberField, &mnColumn);
    archive.GetData(kDelimiter, mDelimiter);
    // The file is set after the mode and column are loaded, because SetFile renews the label and
    // ChangeLabel reads both.
    SetFile(name);
    ExpandByText();
    return true;
}
