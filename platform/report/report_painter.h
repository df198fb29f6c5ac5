#pragma once

#include "platform/report/report_layout.h"

class QPainter;
class QPrinter;

namespace platform {

// The printer takes the report's paper and orientation and draws from the paper's corner, so
// the template's margins are the only margins.
void setUpPrinter(QPrinter &printer, const RenderedReport &report);

// Every page of the report on a printer (or PDF, or the preview's printer). False when the
// printer cannot be started or reports an error.
bool paintReport(QPrinter &printer, const RenderedReport &report);

void paintPage(QPainter &painter, const ReportPage &page, qreal dotsPerMm);

} // namespace platform
