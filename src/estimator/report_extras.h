// Figures beyond the plain report, asked for on the command line: the exact
// distribution of one hit, the run as a histogram, the chance to kill.
// Printed after the report's last blank line, through the same screen.
#pragma once

#include "console/screen.h"
#include "estimator/estimator_state.h"
#include "estimator/report_options.h"

// Whether any extra figure is asked for; with none the output is exactly the
// plain report's.
bool wantsExtras(const ReportOptions& options);

void printReportExtras(Screen& screen, const EstimatorState& state, Mode mode,
                       const ReportOptions& options);
