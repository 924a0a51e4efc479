/*
 * Registers the maker of the problem report page, which on each run gathers the report's inputs,
 * hands them with a notification service to a controller, and gives that controller to the screen.
 * The container, router and desktop are captured by reference.
 */
#include "app/problem_report_page.h"

#include "features/account/account_problem_report_screen.h"
#include "features/account/problem_report_parts.h"
#include "state/account/problem_report_inputs.h"
#include "state/providers/personal_surface_providers.h"
#include "ui/texts/app_texts.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/platform/file_picker.h"

#include <memory>

namespace sk {

void addProblemReportPage(PageFactory& pages, ProviderContainer& container, AppRouter& router,
                          DesktopSeam& desktop) {
    auto picker = std::make_shared<DesktopFilePicker>(desktop);
    pages.add(QStringLiteral("AccountProblemReportScreen"),
              [&container, &router, &desktop, picker](const RoutePage&) -> QWidget* {
                  // pick is made over *picker, so the callback also holds a share of the picker,
                  // which would otherwise depend on the maker outliving it.
                  ProblemReportInputs inputs = problemReportInputs(
                      container, [picker, pick = evidenceImagePicker(*picker)] { return pick(); },
                      [&desktop](const QUrl& address) { return desktop.openUrl(address); },
                      [] { return AppTexts::isMalay(); });
                  auto controller = std::make_unique<ProblemReportController>(
                      std::move(inputs),
                      AppNotificationService(container.read(appNotificationHostControllerProvider)));
                  return new AccountProblemReportScreen(std::move(controller), router);
              });
}

}  // namespace sk
