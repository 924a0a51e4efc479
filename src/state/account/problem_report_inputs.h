#pragma once

#include "state/account/problem_report_controller.h"

namespace sk {

class ProviderContainer;

// The problem report page's inputs over the program's providers: the auth account, the report
// history and the problem report service; the picker, the desktop's address opener and the
// language come from the caller. The container must outlive what this gives.
ProblemReportInputs problemReportInputs(ProviderContainer& container,
                                        std::function<std::vector<ChosenEvidenceImage>()> pickImages,
                                        std::function<bool(const QUrl&)> openUrl,
                                        std::function<bool()> malayTexts);

}  // namespace sk
