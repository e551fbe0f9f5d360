#pragma once

// The clip-art browser: the view of the side panel's clip-art pane. A
// category pop-up ("Smart Shapes", the clip-art categories of the shared
// content library, "Search Result") over a picture catalog in a scroll
// view, a search field searching the collection's full-text index or the
// web, and two buttons paging through web results. Clicking a cell
// replaces the selection's picture (or, for smart shapes, its shape)
// through the canvas commands; dragging drops it into the design.
//
// The side panel uses only the operations below; the browser's own
// workings stay inside it.

#include <QString>
#include <QWidget>

class CCSearchField;

class CCDPictBrowserView : public QWidget {
    Q_OBJECT
public:
    explicit CCDPictBrowserView(QWidget* parent = nullptr);
    ~CCDPictBrowserView() override;

    // Selects "Smart Shapes" for "smart shapes", else the stored category,
    // and shows it.
    void selectCategoryPopupWithIdentifier(const QString& identifier);
    // "smart shapes" while "Smart Shapes" is shown, else "clipart".
    QString identifierOfCategoryPopup() const;

    // The search field, for the document window's web-search sheet; null
    // until the browser has one.
    CCSearchField* searchField() const;
    // What the window's web-search sheet does at its end: the text goes
    // into the search field, the field switches to its "Internet" mode and
    // the web search runs.
    void searchInternetWithText(const QString& text);
};
