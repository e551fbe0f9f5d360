// The assistant's built-in preview of a template: the shown design
// element's preview above a strip of one button per element (its kind's
// name as tool tip). It follows its step through the notifications "Page
// Count Changed" (the elements changed) and "Active Page Changed" (another
// element is shown), whose object is the step; a click on the strip asks
// the step for that element.
#pragma once

#include "platform/NotificationCenter.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

class CCDAssistantDesignConroller;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

class CCDAssDocPreview : public QWidget {
    Q_OBJECT
public:
    // The strip's height and its buttons' side, in points.
    static constexpr int kStripHeight = 64;
    static constexpr int kStripButtonSide = 52;

    explicit CCDAssDocPreview(QWidget* parent = nullptr);
    ~CCDAssDocPreview() override;

    // The widget that shows the active element's preview.
    QWidget* preview() const { return mPreview; }
    // The page strip's view and its buttons (tag = element index).
    QWidget* pageControl() const { return mPageControl; }
    QList<QAbstractButton*> stripButtons() const;
    // The step whose template the preview shows (the strip's document).
    void setDocumentRadioMode(CCDAssistantDesignConroller* step);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildStrip();
    void showActiveElement();

    QPointer<CCDAssistantDesignConroller> mStep;
    QLabel* mPreview = nullptr;
    QImage mImage;
    QWidget* mPageControl = nullptr;
    QHBoxLayout* mStripLayout = nullptr;
    QButtonGroup* mDesignElementMatrix = nullptr;
    NotificationCenter::Token mPageCountToken = 0;
    NotificationCenter::Token mActivePageToken = 0;
};
