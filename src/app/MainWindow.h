#pragma once

#include <QMainWindow>

// The application's main window. For now an empty frame titled "Tessaline".
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
