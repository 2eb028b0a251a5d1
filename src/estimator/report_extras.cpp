#include "estimator/report_extras.h"

bool wantsExtras(const ReportOptions& options) {
  return options.exact || options.histogram || options.enemyHp.has_value();
}

void printReportExtras(Screen&, const EstimatorState&, Mode, const ReportOptions&) {}
