#include "DrawerCanvas.h"
#include "OutsideTools.h"
#include "kernel/foundation/CDDDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 10.0; // pixels per point
constexpr double kX = 5.0; // first bar
constexpr double kY = 20.0; // base line

// One bar as read back from the drawing or from zint: which of its parts
// are there.
struct Bar {
    bool upper = false; // POSTNET: a full bar; RM4SCC: ascender
    bool lower = false; // RM4SCC: descender
    bool operator==(const Bar& o) const { return upper == o.upper && lower == o.lower; }
};

std::string describe(const std::vector<Bar>& bars)
{
    std::string s;
    for (const Bar& b : bars)
        s += b.upper ? (b.lower ? 'F' : 'A') : (b.lower ? 'D' : 'T');
    return s;
}

bool inkAt(DrawerCanvas& canvas, double x, double y)
{
    const QColor c = canvas.at(int(std::lround(x * kScale)), int(std::floor(y * kScale)));
    return c.alpha() > 200 && c.red() < 60;
}

// Reads `count` bars at the pitch: a bar is there when ink lies on its
// centre line at `present`; its parts at `upper` and `lower` (0: not read).
std::vector<Bar> readBars(DrawerCanvas& canvas, int count, double pitch, double present, double upper, double lower)
{
    std::vector<Bar> bars;
    for (int i = 0; i < count; ++i) {
        const double x = kX + i * pitch;
        if (!inkAt(canvas, x, kY - present))
            continue;
        bars.push_back({ upper > 0 && inkAt(canvas, x, kY - upper), lower > 0 && inkAt(canvas, x, kY - lower) });
    }
    return bars;
}

// The modules of one row of `zint --dump` (hexadecimal digits, four modules
// each).
std::vector<bool> modules(const QByteArray& row)
{
    std::vector<bool> bits;
    for (const char c : row) {
        const int v = QByteArray(1, c).toInt(nullptr, 16);
        if (c == ' ')
            continue;
        for (int b = 3; b >= 0; --b)
            bits.push_back((v >> b) & 1);
    }
    return bits;
}

// The rows zint prints for the symbol; empty when it fails.
QList<QByteArray> zintRows(const char* symbology, const QString& data)
{
    const OutsideTools::Result r = OutsideTools::run(QStringLiteral("zint"),
        { QStringLiteral("-b"), QString::fromLatin1(symbology), QStringLiteral("--dump"), QStringLiteral("-d"), data });
    if (r.exitCode != 0)
        return {};
    QList<QByteArray> rows = r.output.trimmed().split('\n');
    for (QByteArray& row : rows)
        row = row.trimmed();
    return rows;
}

// Bars sit on the even modules of zint's rows.
std::vector<Bar> zintBars(const QList<QByteArray>& rows, int upperRow, int presentRow, int lowerRow)
{
    std::vector<Bar> bars;
    if (rows.size() <= std::max({ upperRow, presentRow, lowerRow }))
        return bars;
    const std::vector<bool> up = modules(rows[upperRow]);
    const std::vector<bool> all = modules(rows[presentRow]);
    const std::vector<bool> low = lowerRow >= 0 ? modules(rows[lowerRow]) : std::vector<bool>();
    for (size_t m = 0; m < all.size(); m += 2) {
        const bool u = m < up.size() && up[m];
        const bool l = lowerRow >= 0 && m < low.size() && low[m];
        if (all[m] || u || l)
            bars.push_back({ u, l });
    }
    return bars;
}

bool zintAvailable()
{
    return OutsideTools::available(QStringLiteral("zint"));
}

} // namespace

TEST(PostalBarcodes, PostnetCountsFramesDigitsAndCheckDigit)
{
    struct Case {
        const char* text;
        int bars;
        const char* digits; // what zint is given
    };
    const Case cases[] = {
        { "12345", 32, "12345" }, // sum 15: check digit 5
        { "00000", 32, "00000" }, // check digit 0
        { "12345- 6789", 52, "123456789" }, // hyphen and blank skipped
        { "9", 12, "9" },
        { "no digits", 0, "" },
        { "", 0, "" },
    };
    for (const Case& c : cases) {
        DrawerCanvas canvas(2100, 300, kScale);
        EXPECT_EQ(canvas.drawer.DrawBarcode(kX, kY, CDDString(QString::fromLatin1(c.text))), c.bars) << c.text;
        const std::vector<Bar> drawn = readBars(canvas, 56, BARCODE_SPACE, 1.0, 7.0, 0.0);
        EXPECT_EQ(int(drawn.size()), c.bars) << c.text;
        if (c.bars == 0) {
            EXPECT_TRUE(canvas.painted().isEmpty());
            continue;
        }
        // The check digit of 12345 is 5 (01010) before the closing frame.
        if (std::string(c.text) == "12345") {
            EXPECT_EQ(describe(drawn).substr(26), "TATATA");
        }
        if (zintAvailable()) {
            const std::vector<Bar> expected = zintBars(zintRows("POSTNET", QString::fromLatin1(c.digits)), 0, 1, -1);
            EXPECT_EQ(describe(drawn), describe(expected)) << c.text;
        }
    }
}

TEST(PostalBarcodes, RM4SCCAddsStartCheckAndStopBars)
{
    struct Case {
        const char* text;
        int bars;
        const char* zint; // the data for zint, upper case and valid only
    };
    const Case cases[] = {
        { "a1", 14, "A1" }, // lower case counts as upper: check character "C"
        { "SN34RD1A", 38, "SN34RD1A" },
        { "7!", 10, "7" }, // the last character is passed over, check and stop still follow
        { "ZZ9", 18, "ZZ9" },
        { "", 0, "" },
        { "---", 0, "" },
    };
    for (const Case& c : cases) {
        DrawerCanvas canvas(2100, 300, kScale);
        EXPECT_EQ(canvas.drawer.Draw_RM4SCC_Barcode(kX, kY, CDDString(QString::fromLatin1(c.text))), c.bars) << c.text;
        const double pitch = BARCODE_RM4SCC_WIDTH + BARCODE_RM4SCC_SPACE;
        const std::vector<Bar> drawn = readBars(canvas, 60, pitch, 7.0, 12.0, 2.0);
        EXPECT_EQ(int(drawn.size()), c.bars) << c.text;
        if (c.bars == 0) {
            EXPECT_TRUE(canvas.painted().isEmpty());
            continue;
        }
        if (std::string(c.text) == "a1") {
            // Start (ascender), "A", "1", the check character "C" (row 3,
            // column 1: upper 0110, lower 0011), stop (full).
            const std::string bars = describe(drawn);
            EXPECT_EQ(bars.front(), 'A');
            EXPECT_EQ(bars.substr(9, 4), "TAFD");
            EXPECT_EQ(bars.back(), 'F');
        }
        if (zintAvailable()) {
            const std::vector<Bar> expected = zintBars(zintRows("RM4SCC", QString::fromLatin1(c.zint)), 0, 1, 2);
            EXPECT_EQ(describe(drawn), describe(expected)) << c.text;
        }
    }
}

TEST(PostalBarcodes, FIMMarksDrawTheirPositions)
{
    const std::vector<std::vector<int>> positions { { 0, 1, 4, 7, 8 }, { 0, 2, 3, 5, 6, 8 }, { 0, 1, 3, 5, 7, 8 },
        { 0, 1, 2, 4, 6, 7, 8 } };
    const char* names[] = { "A", "B", "C", "D" };
    const double pitch = FIM_BARCODE_WIDTH + FIM_BARCODE_SPACE;
    for (int type = FIM_A; type <= FIM_D; ++type) {
        DrawerCanvas canvas(600, 600, kScale);
        EXPECT_EQ(canvas.drawer.DrawFIMBarcode(kX, kY + 30, FIMType(type)), 9);
        std::vector<int> drawn;
        for (int i = 0; i < 9; ++i)
            if (inkAt(canvas, kX + i * pitch, kY + 30 - 20))
                drawn.push_back(i);
        EXPECT_EQ(drawn, positions[type]) << names[type];
        // The bars are 45 high.
        EXPECT_TRUE(inkAt(canvas, kX, kY + 30 - 44.5));
        EXPECT_FALSE(inkAt(canvas, kX, kY + 30 - 45.5));
        if (zintAvailable()) {
            std::vector<int> expected;
            const QList<QByteArray> rows = zintRows("FIM", QString::fromLatin1(names[type]));
            ASSERT_FALSE(rows.isEmpty());
            const std::vector<bool> bits = modules(rows[0]);
            for (size_t m = 0; m < bits.size(); m += 2)
                if (bits[m])
                    expected.push_back(int(m / 2));
            EXPECT_EQ(drawn, expected) << names[type];
        }
    }
    DrawerCanvas canvas(100, 100, 1.0);
    EXPECT_EQ(canvas.drawer.DrawFIMBarcode(0, 50, FIMType(4)), 0);
    EXPECT_TRUE(canvas.painted().isEmpty());
}

TEST(PostalBarcodes, CanadaPostDrawsGivenStates)
{
    const char states[] = { 0, 1, 2, 3, 7, 0 };
    DrawerCanvas canvas(2100, 300, kScale);
    EXPECT_EQ(canvas.drawer.Draw_CPC_Barcode(kX, kY, CDDString(), states, -1), 0); // first byte is 0
    EXPECT_EQ(canvas.drawer.Draw_CPC_Barcode(kX, kY, CDDString(), states, 5), 5);
    EXPECT_EQ(canvas.drawer.Draw_CPC_Barcode(kX, kY, CDDString(), nullptr, 5), 0);
    const char text[] = { 1, 3, 2, 0 };
    DrawerCanvas second(2100, 300, kScale);
    EXPECT_EQ(second.drawer.Draw_CPC_Barcode(kX, kY, CDDString(), text, -1), 3);
    const double pitch = BARCODE_CPC_WIDTH + BARCODE_CPC_SPACE;
    // Full, ascender, descender, tracker, nothing.
    const bool expected[5][3] = { { 1, 1, 1 }, { 1, 1, 0 }, { 0, 1, 1 }, { 0, 1, 0 }, { 0, 0, 0 } };
    for (int i = 0; i < 5; ++i) {
        const double x = kX + i * pitch;
        EXPECT_EQ(inkAt(canvas, x, kY - 9.0), expected[i][0]) << i;
        EXPECT_EQ(inkAt(canvas, x, kY - 5.3), expected[i][1]) << i;
        EXPECT_EQ(inkAt(canvas, x, kY - 2.0), expected[i][2]) << i;
    }
}

TEST(BoxLabels, RegionsOfTheTab)
{
    struct Case {
        double px, py;
        int region;
    };
    const double x = 10, y = 50, width = 200, r = 5;
    const Case cases[] = {
        { x + 20, y - 4, 0 }, // label part
        { x + 21, y - 4, 1 }, // value part from 21 on
        { x + 20, y, -1 }, // on the box's edge
        { x + 20, y - 8, -1 }, // on the tab's top
        { x, y - 4, -1 }, // left edge
        { x + 84.9, y - 4, 1 }, { x + 85, y - 4, -1 }, // the tab is 85 long at most
    };
    for (const Case& c : cases)
        for (const bool isTo : { true, false })
            EXPECT_EQ(CDDDrawer::regionIndexForBoxLabel(c.px, c.py, x, y, width, 30, r, isTo, CDDString()), c.region)
                << c.px - x << ", " << c.py - y;
    // A narrow box: the tab is width - r long.
    EXPECT_EQ(CDDDrawer::regionIndexForBoxLabel(x + 40, y - 4, x, y, 50, 30, 5, true, CDDString()), 1);
    EXPECT_EQ(CDDDrawer::regionIndexForBoxLabel(x + 46, y - 4, x, y, 50, 30, 5, true, CDDString()), -1);
}

TEST(BoxLabels, TabIsDrawnAboveTheBox)
{
    DrawerCanvas canvas(300, 200, 2.0);
    canvas.drawer.DrawBoxLabel(10, 50, 200, 30, 4, true, CDDString(QStringLiteral("Jane Doe")));
    const QRect painted = canvas.painted();
    ASSERT_FALSE(painted.isEmpty());
    // Everything lies within the tab, 85 long and 8 high above y = 50 (and
    // its rounded foot down to y + r), outline and text included.
    EXPECT_GE(painted.left(), 2 * 10 - 2);
    EXPECT_LE(painted.right(), 2 * (10 + 85) + 2);
    EXPECT_GE(painted.top(), 2 * (50 - 8) - 2);
    EXPECT_LE(painted.bottom(), 2 * (50 + 4) + 2);
    // Text shows in the label part and near the value part's right end.
    const QRect grey = canvas.bounds([](const QColor& c) { return c.alpha() > 200; });
    ASSERT_FALSE(grey.isEmpty());
    EXPECT_LT(grey.left(), 2 * (10 + 15));
    EXPECT_GT(grey.right(), 2 * (10 + 60));
}
