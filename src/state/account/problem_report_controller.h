#pragma once

#include "application/account/auth_account.h"
#include "application/config/support_contacts.h"
#include "application/support/problem_report.h"
#include "state/notifications/app_notification_service.h"
#include "state/providers/kit/async_value.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// The most bytes read of one chosen image: one past the size limit, so that a larger file still
// counts as too large without being read whole.
inline constexpr qsizetype kEvidenceImageReadLimit = kProblemReportAttachmentByteLimit + 1;

// A file the teacher chose as an evidence image: its name as picked and a reader of at most
// `maxBytes` of its bytes (none when it cannot be read). The reader is called at most once, on the
// main thread.
struct ChosenEvidenceImage {
    QString name;
    std::function<QCoro::Task<std::optional<QByteArray>>(qsizetype maxBytes)> read;
};

// The type an evidence image is sent as: "image/png" or "image/jpeg" when its name ends in ".png",
// ".jpg" or ".jpeg" (any case) and its first bytes are the PNG or the JPEG signature; the
// signature decides between the two. None for anything else (a GIF, text, an empty file).
std::optional<QString> evidenceImageContentType(const QString& fileName, const QByteArray& bytes);

// The sentence a validation error shows, in English or Malay.
QString problemReportValidationMessage(ProblemReportValidationError error, bool malay);

// What the problem report page reads and runs. `follow` calls its argument after each change of
// the account or the history until the hold it returns goes. `pickImages` opens the platform's
// picker (PNG and JPEG, several files) and answers the chosen files, empty when cancelled; it may
// throw. `openUrl` hands an address to the desktop and answers whether it was taken.
struct ProblemReportInputs {
    std::function<AsyncValue<AuthAccount>()> account;
    std::function<AsyncValue<QList<ProblemReportRecord>>()> history;
    std::function<void()> reloadHistory;
    std::function<QCoro::Task<ProblemReportRecord>(QList<ProblemReportAttachmentDraft>, QString)> submit;
    std::function<std::vector<ChosenEvidenceImage>()> pickImages;
    std::function<bool(const QUrl&)> openUrl;
    std::function<std::shared_ptr<void>(std::function<void()> onChange)> follow;
    // Whether the texts are the Malay ones.
    std::function<bool()> malayTexts;
    SupportContacts contacts = kSupportContacts;
};

struct ProblemReportPageState {
    bool signedIn = false;
    // The teacher's reports, open first and then newest first; an empty list while signed out.
    AsyncValue<QList<ProblemReportRecord>> history = AsyncValue<QList<ProblemReportRecord>>::loading();
    QList<ProblemReportAttachmentDraft> drafts;
    QString description;
    bool picking = false;
    bool submitting = false;
    int openCount = 0;  // 0 while the history loads or failed
    // The draft's first fault, as of the last change of the account, the history, the images or a
    // send; typing alone leaves it as it was.
    std::optional<ProblemReportValidationError> validationError;

    bool sendEnabled() const { return signedIn && !picking && !submitting; }
    bool openLimitReached() const { return openCount >= kProblemReportOpenLimit; }

    bool operator==(const ProblemReportPageState&) const = default;
};

// The problem report page's state holder: the drafts of one report (up to five images and the
// description, lost with the holder), sending it, its history and how to reach support. Its intents
// report to the teacher through the notifications; nothing is reported, and the state is left,
// once the holder has gone (the page closed). Main thread only.
class ProblemReportController final : public QObject {
    Q_OBJECT
public:
    ProblemReportController(ProblemReportInputs inputs, AppNotificationService notifications,
                            QObject* parent = nullptr);
    ~ProblemReportController() override;

    const ProblemReportPageState& state() const { return state_; }
    bool malayTexts() const { return inputs_.malayTexts && inputs_.malayTexts(); }
    const SupportContacts& contacts() const { return inputs_.contacts; }

    // The description as typed; no change is signalled for it, and the validation stays.
    void setDescription(const QString& text);
    // Opens the picker and adds the usable chosen files, up to the free slots, each read to
    // kEvidenceImageReadLimit bytes at most; one notification tells what was skipped or could not
    // be read. Nothing while a pick runs.
    QCoro::Task<void> pickAttachments();
    // Removes the draft at `index`; any other index changes nothing.
    void removeAttachment(int index);
    // Validates and sends the report; on success the history reloads and the drafts empty, on a
    // failure they stay and the error offers "Contact Support". Nothing unless sending is enabled.
    QCoro::Task<void> submitReport();
    // Reads the history again.
    void refreshHistory();
    // The support chat, else a mail to support.
    void contactSupport();
    // The product's chat group.
    void openCommunityGroup();

signals:
    void changed();

private:
    void readInputs();
    void setState(ProblemReportPageState next);
    // `next` with the open count and the validation of its drafts, description and history.
    ProblemReportPageState validated(ProblemReportPageState next) const;
    QString text(const char* english, const char* malay) const;

    ProblemReportInputs inputs_;
    AppNotificationService notifications_;
    ProblemReportPageState state_;
    std::shared_ptr<void> followed_;
};

}  // namespace sk
