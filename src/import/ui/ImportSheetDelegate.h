#pragma once

// The receiver of an import sheet's end (the Import pane, the
// new-document assistant): asked for the sheet's results from inside this
// call. Return codes: 0 Cancel or closed, 1 Import (the text-file sheet:
// Import Selected), 2 the text-file sheet's Import All.

class CCDImportDialogController;
class QWidget;

class ImportSheetDelegate {
public:
    virtual ~ImportSheetDelegate() = default;
    virtual void directoryImportSheetDidEnd(QWidget* sheetWindow, int returnCode, CCDImportDialogController* sheet) = 0;
};
