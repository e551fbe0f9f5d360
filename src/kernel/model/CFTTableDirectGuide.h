#pragma once

#include "kernel/model/CFTComponent.h"

// Where a guide bounds its table: 1 left, 2 right, 3 top, 4 bottom, 0 an
// inner grid line.
enum tablePlugSide : int { tpsInner = 0, tpsLeft = 1, tpsRight = 2, tpsTop = 3, tpsBottom = 4 };

// The direction of a table's grid line: 0 horizontal (it separates rows),
// 1 vertical (it separates columns).
enum tableDirectGuideOrientation : int { tdgoHorizontal = 0, tdgoVertical = 1 };

// The tolerance of table positions: levels and grid lines closer than this
// count as one.
inline constexpr double TDGS_MIN_DIFFERRENCE = 0.25;

// One grid line of a table. It lives only in one of its table's two guide
// families; its position is an offset from the table's origin (y for a
// horizontal guide, x for a vertical one). The line is drawn with the
// guide's own outline pen and colour; the guide's own frame and angle play
// no part. Unlike other components, changing the colour, width or style
// never switches a hidden line on.
class CFTTableDirectGuide : public CFTComponent {
public:
    // Horizontal at 0, plug side 0; outline on, opaque black, 1.0 thick.
    CFTTableDirectGuide();
    CFTTableDirectGuide(tableDirectGuideOrientation orientation, double position, tablePlugSide plugSide);
    // The same, the line `thickness` wide.
    CFTTableDirectGuide(
        tableDirectGuideOrientation orientation, double position, tablePlugSide plugSide, double thickness);
    ~CFTTableDirectGuide() override;

    double position() const;
    void setPosition(double position);
    tableDirectGuideOrientation orientation() const;
    // The side given at construction or read from an archive; the table
    // derives the side it uses from the guide's place in its family.
    tablePlugSide plugSide() const;
    // The width of the guide's pen.
    double getThickness() const;

    // The base keys, then position, orientation and plug side; a missing
    // key leaves its field as it is. Always true.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;

    bool IsStroked() const override;
    void SetStroked(bool flag) override;
    const CDDColor* GetStrokeColor() const override;
    // The colour only: a line switched off stays off.
    void SetStrokeColor(const CDDColor* color) override;
    float GetStrokeWidth() const override;
    // The width only: a line switched off stays off.
    void SetLineWidth(double width) override;
    lineStyle GetLineStyle() const override;
    void SetLineStyle(lineStyle style) override;
    const CDDPen* GetPen() const override;
    CDDPen* GetPen() override;
    bool canChangeTextStyle() const override;

private:
    tableDirectGuideOrientation m_orientation = tdgoHorizontal;
    double m_position = 0.0;
    tablePlugSide m_plugSide = tpsInner;
};
