// The document window's content view: the window's background, and a
// white line (0.75) along the left edge of its status bar view.
#pragma once

#include <QPointer>
#include <QWidget>

class CCDContentView : public QWidget {
    Q_OBJECT
public:
    explicit CCDContentView(QWidget* parent = nullptr);
    void setStatusBarView(QWidget* view) { mStatusBarView = view; }
    QWidget* statusBarView() const { return mStatusBarView; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> mStatusBarView;
};
