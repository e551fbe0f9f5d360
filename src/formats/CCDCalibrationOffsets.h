#pragma once

#include <QPointF>
#include <QString>

// The printer calibrations the calibration dialog edits, under the user
// default "FTCalibrationDictionary": per printer name the sheet pair "x"/"y"
// and the direct-to-disc pair "xd"/"yd", single-precision steps of 2.85
// points as the user sets them. Printing reads them through
// `CAEnvironment::calibrationVectorForPrinter`.
namespace CCDCalibrationOffsets {

// The pair of the printer; (0, 0) when the default, the printer's entry or
// the pair's x is missing.
QPointF load(const QString& printer, bool directPrinting);
// Writes the pair, keeping the printer's other pair and the other
// printers' entries; nothing for an empty name.
void save(const QString& printer, bool directPrinting, QPointF offset);

// What one drag movement of `d` page points (y upward) does to the
// offset's coordinate: a movement 0.5 < |d| < 5 counts as 10 by its sign,
// then the change is −0.25 × round(d / 10), halves away from zero.
double dragChange(double d);

} // namespace CCDCalibrationOffsets
