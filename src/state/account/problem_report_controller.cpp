/*
 * Backs a problem report page: it follows the account and the report history, collects evidence
 * images and sends the report. Most changes are made on a copy of state_, passed through validated
 * when drafts or history are involved, and published by setState; the typed description is written
 * straight into state_. pickAttachments and submitReport wait on callbacks and then copy state_
 * afresh, because edits or new inputs may have changed it meanwhile.
 */
#include "state/account/problem_report_controller.h"

#include "application/errors/user_facing_error.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

QString either(bool malay, const char* english, const char* malayText) {
    return QString::fromUtf8(malay ? malayText : english);
}

bool hasPictureExtension(const QString& fileName) {
    const QString lower = fileName.toLower();
    return lower.endsWith(QStringLiteral(".png")) || lower.endsWith(QStringLiteral(".jpg")) ||
           lower.endsWith(QStringLiteral(".jpeg"));
}

const char* const kPickFailed = "Unable to pick evidence images right now.";
const char* const kPickFailedMalay = "Tidak dapat memilih imej bukti sekarang.";

// The support chat, else a mail to support when the chat cannot be opened.
void openSupport(const std::function<bool(const QUrl&)>& openUrl, const SupportContacts& contacts) {
    // A missing opener or a chat that opened ends here; only a false result goes on to the mail
    // link.
    if (!openUrl || openUrl(QUrl(contacts.telegramUrl))) return;
    openUrl(supportMailLink(contacts.emailAddress, QStringLiteral("Quennet problem report support")));
}

}  // namespace

// Needs both a picture extension and a known signature, and takes the type from the bytes: a PNG
// named photo.jpg gives image/png, while one named photo.gif gives nothing. Only the leading bytes
// are compared, so a damaged picture can still pass.
std::optional<QString> evidenceImageContentType(const QString& fileName, const QByteArray& bytes) {
    if (!hasPictureExtension(fileName)) return std::nullopt;
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    if (bytes.startsWith(png)) return QStringLiteral("image/png");
    if (bytes.startsWith(jpeg)) return QStringLiteral("image/jpeg");
    return std::nullopt;
}

QString problemReportValidationMessage(ProblemReportValidationError error, bool malay) {
    switch (error) {
        case ProblemReportValidationError::missingDescription:
            return either(malay, "Describe the problem before sending the report.",
                          "Huraikan masalah sebelum menghantar laporan.");
        case ProblemReportValidationError::descriptionTooLong:
            return either(malay, "Keep the description under 4000 characters.",
                          "Pastikan huraian di bawah 4000 aksara.");
        case ProblemReportValidationError::tooManyAttachments:
            return either(malay, "Attach up to 5 images only.", "Lampirkan sehingga 5 imej sahaja.");
        case ProblemReportValidationError::unsupportedAttachmentType:
            return either(malay, "Only PNG or JPEG evidence images are allowed.",
                          "Hanya imej bukti PNG atau JPEG dibenarkan.");
        case ProblemReportValidationError::attachmentTooLarge:
            return either(malay, "Each evidence image must stay under 5 MB.",
                          "Setiap imej bukti mesti kekal bawah 5 MB.");
        case ProblemReportValidationError::tooManyOpenReports:
            return either(
                malay,
                "This account already has two open problem reports. Wait for support to close one first.",
                "Akaun ini sudah mempunyai dua laporan masalah terbuka. Tunggu sokongan menutup satu "
                "dahulu.");
    }
    return {};
}

ProblemReportController::ProblemReportController(ProblemReportInputs inputs,
                                                 AppNotificationService notifications, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), notifications_(std::move(notifications)) {
    readInputs();
    if (inputs_.follow) {
        // The callback holds a QPointer, so a notice that arrives after the controller is
        // destroyed does nothing.
        QPointer<ProblemReportController> self(this);
        followed_ = inputs_.follow([self] {
            if (self) self->readInputs();
        });
    }
}

ProblemReportController::~ProblemReportController() = default;

QString ProblemReportController::text(const char* english, const char* malay) const {
    return either(malayTexts(), english, malay);
}

void ProblemReportController::readInputs() {
    // Starts from the current state, so drafts, the description and the picking and submitting
    // flags survive a change of inputs.
    ProblemReportPageState next = state_;
    // A loading or failed account stands in as signed out.
    const AsyncValue<AuthAccount> account = inputs_.account();
    next.signedIn = account.hasData() && account.data().isSignedIn();
    const AsyncValue<QList<ProblemReportRecord>> history = inputs_.history();
    // A loading or failed history is passed on as it is, which keeps it distinct from an empty
    // one.
    next.history =
        history.hasData()
            ? AsyncValue<QList<ProblemReportRecord>>::data(sortProblemReportsForHistory(history.data()))
            : history;
    setState(validated(std::move(next)));
}

// Recomputes what depends on drafts, description and history. When history has no data an empty
// list stands in, so no open reports are held against the draft.
ProblemReportPageState ProblemReportController::validated(ProblemReportPageState next) const {
    const QList<ProblemReportRecord> reports = next.history.dataOr({});
    next.openCount = countOpenProblemReports(reports);
    next.validationError = validateProblemReportDraft(next.drafts, next.description, reports);
    return next;
}

void ProblemReportController::setState(ProblemReportPageState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// Skips both changed and validated, so validationError may describe older text until the next
// validated pass.
void ProblemReportController::setDescription(const QString& text) { state_.description = text; }

QCoro::Task<void> ProblemReportController::pickAttachments() {
    if (state_.picking) co_return;
    // Stays valid during the reads: drafts cannot grow meanwhile, since a second pick returns at
    // the picking check.
    const qsizetype freeSlots = kProblemReportAttachmentLimit - state_.drafts.size();
    if (freeSlots <= 0) {
        // Given in English only, it reads the same in both languages.
        notifications_.showWarning(
            QStringLiteral("You have reached the evidence image limit for this report."));
        co_return;
    }
    std::vector<ChosenEvidenceImage> chosen;
    try {
        chosen = inputs_.pickImages();
    } catch (...) {
        notifications_.showError(
            userFacingErrorMessage(std::current_exception(), text(kPickFailed, kPickFailedMalay)));
        co_return;
    }
    if (chosen.empty()) co_return;

    QPointer<ProblemReportController> self(this);
    ProblemReportPageState picking = state_;
    picking.picking = true;
    setState(std::move(picking));

    QList<ProblemReportAttachmentDraft> accepted;
    int skipped = 0;
    int unreadable = 0;
    std::exception_ptr failure;
    try {
        for (ChosenEvidenceImage& file : chosen) {
            // Unreadable files take no slot. With two free slots and the files good, bad, good,
            // good, the first and third are accepted, and unreadable and skipped both end at 1.
            // Once the slots are full, further files are counted without being read.
            if (accepted.size() >= freeSlots) {
                ++skipped;
                continue;
            }
            std::optional<QByteArray> bytes;
            if (file.read) bytes = co_await file.read(kEvidenceImageReadLimit);
            if (!self) co_return;
            const std::optional<QString> type =
                bytes && !bytes->isEmpty() ? evidenceImageContentType(file.name, *bytes) : std::nullopt;
            if (!type) {
                ++unreadable;
                continue;
            }
            accepted.append({file.name, *type, std::move(*bytes)});
        }
    } catch (...) {
        // One throwing read ends the loop, and files accepted before it are dropped too, since the
        // failure branch below adds no drafts.
        failure = std::current_exception();
    }
    if (!self) co_return;

    // Copied after the wait, so text typed or attachments removed during the reads are kept as
    // they now stand.
    ProblemReportPageState next = state_;
    next.picking = false;
    if (failure) {
        notifications_.showError(userFacingErrorMessage(failure, text(kPickFailed, kPickFailedMalay)));
    } else if (accepted.isEmpty()) {
        notifications_.showWarning(text(kPickFailed, kPickFailedMalay));
    } else {
        next.drafts.append(accepted);
        // At most one notice is shown: when both counts are above zero, the skipped files are
        // reported and the unreadable ones go unmentioned.
        if (skipped > 0) {
            notifications_.showInfo(
                malayTexts() ? QStringLiteral("Hanya %1 imej baharu pertama telah ditambah.").arg(freeSlots)
                             : QStringLiteral("Only the first %1 new image(s) were added.").arg(freeSlots));
        } else if (unreadable > 0) {
            notifications_.showWarning(
                text("Some selected files could not be read as PNG or JPEG images.",
                     "Sesetengah fail yang dipilih tidak dapat dibaca sebagai imej PNG atau JPEG."));
        }
    }
    setState(validated(std::move(next)));
}

void ProblemReportController::removeAttachment(int index) {
    if (index < 0 || index >= state_.drafts.size()) return;
    ProblemReportPageState next = state_;
    next.drafts.removeAt(index);
    setState(validated(std::move(next)));
}

QCoro::Task<void> ProblemReportController::submitReport() {
    if (!state_.sendEnabled()) co_return;
    // Typing changed the description without a new validation: validate what is there now.
    ProblemReportPageState checked = validated(state_);
    if (checked.validationError) {
        notifications_.showWarning(problemReportValidationMessage(*checked.validationError, malayTexts()));
        setState(std::move(checked));
        co_return;
    }
    checked.submitting = true;
    setState(std::move(checked));

    QPointer<ProblemReportController> self(this);
    // What runs after the send even when the page has closed meanwhile.
    const std::function<void()> reloadHistory = inputs_.reloadHistory;
    // Kept past the catch so that the self check comes before any use of the outcome on the page;
    // a failure after the page has closed is dropped without a notification.
    std::exception_ptr failure;
    try {
        co_await inputs_.submit(state_.drafts, state_.description);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && reloadHistory) reloadHistory();
    if (!self) co_return;

    // Copied again because a reloaded history or a changed account may have reached state_ through
    // readInputs since the send began.
    ProblemReportPageState next = state_;
    next.submitting = false;
    if (failure) {
        // The notification's button gets its own copies, so it does not depend on this controller
        // still being there.
        const std::function<bool(const QUrl&)> openUrl = inputs_.openUrl;
        const SupportContacts contacts = inputs_.contacts;
        AppLastingNotificationExtras extras;
        extras.action = AppNotificationAction(text("Contact Support", "Hubungi Sokongan"),
                                              [openUrl, contacts] { openSupport(openUrl, contacts); });
        notifications_.showError(
            userFacingErrorMessage(failure, text("Unable to submit the problem report right now.",
                                                 "Tidak dapat menghantar laporan masalah sekarang.")),
            std::move(extras));
    } else {
        // Only a successful send empties the form; after a failure the drafts and description stay
        // for another attempt.
        next.drafts.clear();
        next.description.clear();
        notifications_.showSuccess(
            text("Problem report submitted. Support can now review it from the issue queue.",
                 "Laporan masalah telah dihantar. Sokongan kini boleh menyemaknya dari baris isu."));
    }
    setState(validated(std::move(next)));
}

void ProblemReportController::refreshHistory() {
    if (inputs_.reloadHistory) inputs_.reloadHistory();
}

void ProblemReportController::contactSupport() { openSupport(inputs_.openUrl, inputs_.contacts); }

void ProblemReportController::openCommunityGroup() {
    // Unlike contactSupport, this has no mail fallback when the link cannot be opened.
    if (inputs_.openUrl) inputs_.openUrl(QUrl(inputs_.contacts.communityTelegramGroupUrl));
}

}  // namespace sk
