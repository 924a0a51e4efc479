/*
 * Builds the page's inputs as closures that hold one provider container by reference. Account and
 * history are read anew on each call, and a reload invalidates the same history provider that
 * `follow` listens to, so the page learns of the new value through its own listener. Sending looks
 * the service up at call time.
 */
#include "state/account/problem_report_inputs.h"

#include "state/providers/account_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/support_providers.h"

#include <vector>

namespace sk {

ProblemReportInputs problemReportInputs(ProviderContainer& container,
                                        std::function<std::vector<ChosenEvidenceImage>()> pickImages,
                                        std::function<bool(const QUrl&)> openUrl,
                                        std::function<bool()> malayTexts) {
    return ProblemReportInputs{
        .account = [&container] { return container.read(authAccountProvider).value(); },
        .history = [&container] { return container.read(problemReportHistoryProvider).value(); },
        .reloadHistory = [&container] { container.invalidate(problemReportHistoryProvider); },
        .submit =
            [&container](QList<ProblemReportAttachmentDraft> drafts, QString description) {
                return container.read(problemReportServiceProvider)
                    .submitReport(std::move(drafts), std::move(description));
            },
        .pickImages = std::move(pickImages),
        .openUrl = std::move(openUrl),
        .follow = [&container](std::function<void()> onChange) -> std::shared_ptr<void> {
            // Both subscriptions sit in one shared vector that is handed out as an opaque hold.
            // When its last copy goes, the vector is destroyed and both subscriptions with it.
            auto holds = std::make_shared<std::vector<ProviderSubscription>>();
            holds->push_back(container.listen(authAccountProvider, onChange));
            holds->push_back(container.listen(problemReportHistoryProvider, onChange));
            return holds;
        },
        .malayTexts = std::move(malayTexts),
    };
}

}  // namespace sk
