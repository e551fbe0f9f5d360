// The assistant's built-in preview of a template: the shown design
// element's preview above the page strip (one cell per element, its kind's
// name as tool tip). Both follow the step through the notifications "Page
// Count Changed" (the elements changed) and "Active Page Changed" (another
// element is shown), whose object is the step; a click on the strip sends
// "changeDesignElement:" with the strip as sender, which the assistant's
// window hands to the step.
#pragma once

#include "platform/NotificationCenter.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class CCDAssistantDesignConroller;
class CCDPagesRadioMode;

class CCDAssDocPreview : public QWidget {
    Q_OBJECT
public:
    // The strip view's height, in points.
    static constexpr int kStripHeight = 36;

    explicit CCDAssDocPreview(QWidget* parent = nullptr);
    ~CCDAssDocPreview() override;

    // The widget that shows the active element's preview.
    QWidget* preview() const { return mPreview; }
    // The view holding the page strip, and the strip.
    QWidget* pageControl() const { return mPageControl; }
    CCDPagesRadioMode* designElementMatrix() const { return mDesignElementMatrix; }
    // The step whose template the preview shows (the strip's document).
    void setDocumentRadioMode(CCDAssistantDesignConroller* step);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showActiveElement();

    QPointer<CCDAssistantDesignConroller> mStep;
    QLabel* mPreview = nullptr;
    QImage mImage;
    QWidget* mPageControl = nullptr;
    CCDPagesRadioMode* mDesignElementMatrix = nullptr;
    NotificationCenter::Token mPageCountToken = 0;
    NotificationCenter::Token mActivePageToken = 0;
};
