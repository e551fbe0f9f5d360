#pragma once

#include <QWidget>

// The plain view that holds an import sheet's controls; it draws nothing
// itself. The new-document assistant takes it into its own window.
class CCDImportDialogView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
