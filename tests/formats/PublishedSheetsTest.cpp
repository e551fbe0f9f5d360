// Checks the shipped maker label sheets against the makers' published
// figures, kept in the fixture "published-sheets.tsv".
#include "FormatsTestResources.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// How far a shipped length may lie from the published one.
constexpr double kToleranceMm = 0.1;
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kMmPerInch = 25.4;

// One row of the fixture: the labels of one kind on one published sheet.
struct PublishedLabels {
    QString sheet;
    QString maker;
    QString kind;
    double pageWidth = 0, pageHeight = 0;
    double width = 0, height = 0, hole = 0;
    int columns = 0, rows = 0;
    double left = 0, top = 0;
    std::optional<double> pitchX, pitchY;
    QString source;
    int line = 0;
};

// A length of the fixture ("4.5in", "117mm", "333pt", "0") in millimetres;
// nothing for "-" or text that is no length.
std::optional<double> lengthInMm(const QString& text)
{
    if (text == QLatin1String("0"))
        return 0.0;
    static const QRegularExpression form(QStringLiteral("^([0-9]*\\.?[0-9]+)(mm|in|pt)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("in"))
        return value * kMmPerInch;
    if (unit == QLatin1String("pt"))
        return value * kMmPerPoint;
    return value;
}

// Reads the fixture; a malformed row fails the test and is left out.
std::vector<PublishedLabels> readPublishedSheets()
{
    std::vector<PublishedLabels> rows;
    QFile file(TestSupport::fixture(QStringLiteral("published-sheets.tsv")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
        return rows;
    }
    QTextStream in(&file);
    bool headerSeen = false;
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        if (text.startsWith('#') || text.trimmed().isEmpty())
            continue;
        const QStringList cells = text.split('\t');
        if (!headerSeen) {
            headerSeen = true;
            EXPECT_EQ(cells.value(0), "sheet") << "the first row names the columns";
            continue;
        }
        if (cells.size() != 15) {
            ADD_FAILURE() << "line " << line << ": " << cells.size() << " cells";
            continue;
        }
        PublishedLabels row;
        row.line = line;
        row.sheet = cells[0];
        row.maker = cells[1];
        row.kind = cells[2];
        row.source = cells[14];
        const auto length = [&](int column, double* out) {
            const std::optional<double> value = lengthInMm(cells[column]);
            if (!value)
                ADD_FAILURE() << "line " << line << ": no length in column " << column + 1;
            *out = value.value_or(0);
        };
        length(3, &row.pageWidth);
        length(4, &row.pageHeight);
        length(5, &row.width);
        length(6, &row.height);
        length(7, &row.hole);
        length(10, &row.left);
        length(11, &row.top);
        row.columns = cells[8].toInt();
        row.rows = cells[9].toInt();
        row.pitchX = lengthInMm(cells[12]);
        row.pitchY = lengthInMm(cells[13]);
        EXPECT_GT(row.columns, 0) << "line " << line;
        EXPECT_GT(row.rows, 0) << "line " << line;
        EXPECT_EQ(row.pitchX.has_value(), row.columns > 1) << "line " << line << ": pitch across";
        EXPECT_EQ(row.pitchY.has_value(), row.rows > 1) << "line " << line << ": pitch down";
        EXPECT_FALSE(row.source.trimmed().isEmpty()) << "line " << line << ": no source";
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<CCDPaperFormat> shippedSheet(const CCDPaperFormats& registry, const QString& id)
{
    for (const auto& format : registry.formatArray())
        if (format->idString() == id)
            return format;
    return nullptr;
}

double mm(double points)
{
    return points * kMmPerPoint;
}

// Finds, among the sheet's labels not yet matched, the label of the row's kind
// whose corner lies at (left, top); marks it matched.
const CCDLabelFormat* takeLabelAt(const CCDPaperFormat& sheet, const PublishedLabels& row, double left, double top,
                                  QSet<int>* matched)
{
    const auto& labels = sheet.labelArray();
    for (int index = 0; index < labels.size(); ++index) {
        const CCDLabelFormat& label = *labels[index];
        if (matched->contains(index) || label.name() != row.kind)
            continue;
        if (std::abs(mm(label.x()) - left) <= kToleranceMm && std::abs(mm(label.y()) - top) <= kToleranceMm) {
            matched->insert(index);
            return &label;
        }
    }
    return nullptr;
}

// Every label the row publishes is on the shipped sheet, at its place and of
// its size.
void checkLabels(const CCDPaperFormat& sheet, const PublishedLabels& row, QSet<int>* matched)
{
    for (int r = 0; r < row.rows; ++r) {
        for (int c = 0; c < row.columns; ++c) {
            const double left = row.left + c * row.pitchX.value_or(0);
            const double top = row.top + r * row.pitchY.value_or(0);
            const CCDLabelFormat* label = takeLabelAt(sheet, row, left, top, matched);
            if (!label) {
                ADD_FAILURE() << "no " << qPrintable(row.kind) << " at " << left << " x " << top << " mm (row "
                              << r + 1 << ", column " << c + 1 << ")";
                continue;
            }
            EXPECT_NEAR(mm(label->width()), row.width, kToleranceMm) << "width, row " << r + 1 << " column " << c + 1;
            EXPECT_NEAR(mm(label->height()), row.height, kToleranceMm) << "height, row " << r + 1 << " column " << c + 1;
            EXPECT_NEAR(mm(label->holeDiameter()), row.hole, kToleranceMm) << "hole, row " << r + 1 << " column " << c + 1;
        }
    }
}

} // namespace

class PublishedSheets : public ::testing::Test {
protected:
    void SetUp() override { FormatsTestResources::forget(); }
    void TearDown() override { FormatsTestResources::forget(); }
};

// Each shipped maker sheet with a published template holds the published
// labels (size, hole, count, position and pitch, to 0.1 mm) on the published
// page, under the maker name the sheet carries, and no labels beyond them.
TEST_F(PublishedSheets, ShippedSheetsMatchTheMakersFigures)
{
    const std::vector<PublishedLabels> published = readPublishedSheets();
    ASSERT_FALSE(published.empty());
    CCDPaperFormats registry;

    QMap<QString, QSet<int>> matchedBySheet;
    QMap<QString, int> publishedCountBySheet;
    for (const PublishedLabels& row : published) {
        SCOPED_TRACE(QStringLiteral("line %1: %2 %3 (%4)").arg(row.line).arg(row.sheet, row.kind, row.source).toStdString());
        const auto sheet = shippedSheet(registry, row.sheet);
        if (!sheet) {
            ADD_FAILURE() << "no shipped layout with this id";
            continue;
        }
        EXPECT_EQ(sheet->manufacturer(), row.maker);
        const NSSize page = CCDPaperFormat::paperSizeForPaperFormat(sheet.get());
        EXPECT_NEAR(mm(page.width), row.pageWidth, kToleranceMm) << "page width";
        EXPECT_NEAR(mm(page.height), row.pageHeight, kToleranceMm) << "page height";
        checkLabels(*sheet, row, &matchedBySheet[row.sheet]);
        publishedCountBySheet[row.sheet] += row.columns * row.rows;
    }

    // The published labels are all the sheet holds.
    for (auto it = publishedCountBySheet.cbegin(); it != publishedCountBySheet.cend(); ++it) {
        const auto sheet = shippedSheet(registry, it.key());
        EXPECT_EQ(sheet->labelCount(), it.value()) << qPrintable(it.key()) << ": labels shipped and published";
    }
}
