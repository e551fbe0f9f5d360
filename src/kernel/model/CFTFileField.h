#pragma once

#include "kernel/foundation/CDDFile.h"
#include "kernel/model/CFTCounterField.h"

// A merge field for runs of labels that shows, from label to label, the
// successive lines of a text file, or one delimited column of them. The
// counter's start number, increment and current value number the records.
// Class ID 15, component type 4, text category 26.
class CFTFileField : public CFTCounterField {
public:
    explicit CFTFileField(const CFTComponent* defaults);
    CFTFileField(double x, double y, const CFTComponent* defaults);
    CFTFileField(double x, double y, double width, double height, const CFTComponent* defaults);
    ~CFTFileField() override;

    int getClassID() const override;

    // Stores the mode and column and sets the category 26.
    void Init(fieldsCount mode, int column);
    using CFTCounterField::Init;
    // Reads the file's lines (kept when it cannot be read) and renews the
    // label.
    void SetFile(const CDDString& path);
    const CDDFile& getFile() const { return mFile; }
    fieldsCount getFieldsCount() const { return mFieldsCount; }
    int getNumberField() const { return mnColumn; }
    const CDDString& getDelimiter() const { return mDelimiter; }
    void setFieldsCount(fieldsCount mode) { mFieldsCount = mode; }
    void setNumberField(int column) { mnColumn = column; }
    void setDelimiter(const CDDString& delimiter) { mDelimiter = delimiter; }

    // Shows the record of the current value.
    void UpdateText() override;
    // The label from the file name and, in column mode, the column.
    void ChangeLabel() override;

    // The counter's keys, then "File Name", "FiledsCount", "NumberField",
    // "Delimeter"; a loaded field reads its file.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

private:
    void initFile();

    CDDFile mFile;
    fieldsCount mFieldsCount = fcWholeLine;
    int mnColumn = 1;
    CDDString mDelimiter;
};
