#pragma once

// The hosted text editor as the client of the canvas's ruler: the ruler's
// 0 stands at the start of the editor's lines, its markers are the tab
// stops and indents of the edited paragraph, and the user's changes on the
// ruler become undoable paragraph changes of the text.

#include "canvas/CCRulerView.h"
#include "kernel/foundation/ParagraphStyle.h"

class CCDDocView;
class CCTextView;

class CCDTextRulerClient : public CCRulerClient {
public:
    explicit CCDTextRulerClient(CCDDocView& canvas);

    double rulerOrigin() const override;
    void rulerViewDidAddMarker(CCRulerView* ruler, const CCRulerMarker& marker) override;
    void rulerViewDidRemoveMarker(CCRulerView* ruler, const CCRulerMarker& marker) override;
    void rulerViewDidMoveMarker(CCRulerView* ruler, const CCRulerMarker& from, const CCRulerMarker& to) override;

    // The markers of a paragraph style in a container of that width.
    static QList<CCRulerMarker> markersForStyle(const ParagraphStyle& style, double width);
    // The paragraph change a marker moved from one place to another makes.
    static void moveMarker(ParagraphStyle& style, const CCRulerMarker& from, const CCRulerMarker& to, double width);

private:
    static ParagraphStyle::TextTab tabOf(const CCRulerMarker& marker);
    // Runs the change on the hosted text view as one undo step of the
    // document, then brings the canvas and the ruler up to date.
    void change(const std::function<void(CCTextView&)>& edit);
    double containerWidth() const;

    CCDDocView& mCanvas;
};

// The canvas itself as the ruler's client: no markers, no tab menu.
class CCDCanvasRulerClient : public CCRulerClient {
public:
    bool isCanvas() const override { return true; }
};
