#pragma once

// Sets up a printer for a document's print info: its CUPS queue, the paper
// in points as a full page (the painter's origin is the paper's corner, so
// the sheet's own coordinates reach the paper unchanged) and the job
// options; and prints a printed sheet onto it.

class CCDPrintInfo;
class PrintedSheet;
class QPrinter;

namespace PrintInfoPrinter {

void setUpPrinter(const CCDPrintInfo& info, QPrinter* printer);
// One page of the sheet; false when the printer could not be painted on.
bool printSheet(PrintedSheet& sheet, QPrinter* printer);

} // namespace PrintInfoPrinter
