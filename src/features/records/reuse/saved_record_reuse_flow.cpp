/*
 * Leads the user from a saved record to a form to be filled with its data. The steps run in a
 * fixed order: form, class, existing draft, payload, warning, navigation, each using what the
 * earlier ones chose. A refusal or a failure ends the run at once, and the payload reaches the
 * reuse intent only after the last question. ReuseConversation opens the dialogs and answers as if
 * the user had refused when the host page is gone. A form or class created on the way is not
 * removed when a later step ends the run.
 */
#include "features/records/reuse/saved_record_reuse_flow.h"

#include "application/records/record_template_reconstruction_service.h"
#include "core/logging/log.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/text/title_format.h"
#include "features/records/reuse/saved_record_reuse_dialogs.h"
#include "features/records/reuse/saved_record_reuse_texts.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <algorithm>

namespace sk {
namespace {

const QString kReuseLogName = QStringLiteral("SavedRecordReuse");

void logReuseStep(const QString& message) { log(message, kReuseLogName); }

QString reuseFlagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// For the log alone: a missing value reads "null", so it can be told from an empty one.
QString reuseValueOrNull(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }

// The dialogs and notices of one run, over its host page.
class ReuseConversation {
public:
    // The seams are held by reference and must outlive this object. The host is a QPointer, which
    // turns null once the page is destroyed.
    ReuseConversation(QPointer<QWidget> host, const SavedRecordReuseSeams& seams) : host_(std::move(host)), seams_(seams) {}

    // Asks whether the page still exists, not whether it is visible: a hidden page counts as
    // shown.
    bool hostShown() const { return !host_.isNull(); }

    // Yes only when the filled confirm button was pressed while the host is still there.
    bool confirm(const QString& title, const QString& message, const QString& confirmLabel) {
        if (!hostShown()) return false;
        QuestionDialog dialog({title, message, SavedRecordReuseTexts::tr("Cancel"), confirmLabel}, host_);
        const int answer = seams_.desktop.runModal(dialog);
        return answer == QDialog::Accepted && hostShown();
    }

    // The row chosen, -1 for none, or kContinueWithoutClassResult's meaning through `withoutClass`.
    int choose(ReuseChooserTexts texts, bool* withoutClass = nullptr) {
        if (!hostShown()) return -1;
        // The pointer doubles as the switch for the third button: a caller that passes none, as
        // for the choice of a form, gets a chooser without "Continue Without Class".
        texts.continueWithoutClass = withoutClass != nullptr;
        ReuseChooserDialog dialog(texts, host_);
        const int answer = seams_.desktop.runModal(dialog);
        if (!hostShown()) return -1;
        // Here -1 is returned as for a cancel, so a caller that offers this way out has to read
        // the flag too. The flag is only ever set to true, so the caller must start it as false.
        if (withoutClass && answer == kContinueWithoutClassResult) {
            *withoutClass = true;
            return -1;
        }
        // The row counts only after an accept: a row is selected from the moment the chooser
        // opens, so a cancelled dialog would still report one.
        return answer == QDialog::Accepted ? dialog.selectedRow() : -1;
    }

    // The missing-class dialog's result code; Rejected when the host is gone.
    int askMissingClass() {
        if (!hostShown()) return QDialog::Rejected;
        MissingClassDialog dialog(host_);
        const int answer = seams_.desktop.runModal(dialog);
        return hostShown() ? answer : QDialog::Rejected;
    }

    // Does nothing when the host is gone. That lets the flow handle a failed step and a lost page
    // in one branch: the user sees the error only if there is still a page to show it for.
    void fail(const QString& message) {
        if (hostShown()) AppNotificationService(seams_.notifications).showError(message);
    }

private:
    QPointer<QWidget> host_;
    const SavedRecordReuseSeams& seams_;
};

// One matching field is enough, either a class selector or a classes dropdown linked to one. A
// form without fields needs no class.
bool templateRequiresClass(const FormTemplate& formTemplate) {
    return std::any_of(formTemplate.fields.begin(), formTemplate.fields.end(), [](const FormField& field) {
        return field.type == FormFieldType::classSelector || isClassesDropdownLinkedToClassSelector(field);
    });
}

// Both flags are tested together first, since either single test would return a text that leaves
// out the other loss. With neither flag there is no warning, and the flow asks nothing.
std::optional<QString> attachmentsAndClassWarning(const SavedRecordReusePayload& payload) {
    if (payload.excludesAttachments && payload.excludesClassBasedValues) {
        return SavedRecordReuseTexts::tr("Images and files from the saved record will not be reused. The class selector will stay empty, "
                  "so class-based student values will be skipped.");
    }
    if (payload.excludesAttachments) {
        return SavedRecordReuseTexts::tr("Images and files from the saved record will not be reused. Continue and refill the form with "
                  "the remaining data?");
    }
    if (payload.excludesClassBasedValues) {
        return SavedRecordReuseTexts::tr("The class selector will stay empty, so class-based student values will be skipped. Continue "
                  "and refill the form with the remaining data?");
    }
    return std::nullopt;
}

// A chooser's texts: one row per candidate, titled by `titleOf`, the exact match subtitled.
template <class Candidate, class TitleOf>
ReuseChooserTexts chooserTexts(const QString& title, const QString& message, const std::vector<Candidate>& candidates,
                               TitleOf titleOf, const QString& exactMatch, const QString& confirmLabel) {
    // The rows keep the order of the candidates, so a chosen row is also the candidate's index.
    // The last member, continueWithoutClass, stays false here because choose() sets it.
    ReuseChooserTexts texts{title, message, {}, confirmLabel};
    for (const Candidate& candidate : candidates) {
        // An empty subtitle makes the dialog leave out the subtitle label, so only exact matches
        // have a second line.
        texts.rows.push_back({titleOf(candidate), candidate.isExactRefMatch ? exactMatch : QString()});
    }
    return texts;
}

ReuseChooserTexts templateChooserTexts(const std::vector<SavedRecordTemplateCandidate>& candidates,
                                       const QString& confirmLabel) {
    return chooserTexts(
        SavedRecordReuseTexts::tr("Choose Form"),
        SavedRecordReuseTexts::tr("Multiple matching forms were found. Choose which form should be refilled with "
                                  "this saved record."),
        candidates, [](const auto& candidate) { return formatTemplateTitle(candidate.formTemplate); },
        SavedRecordReuseTexts::tr("Matches the original form reference"), confirmLabel);
}

ReuseChooserTexts classChooserTexts(const std::vector<SavedRecordClassCandidate>& candidates,
                                    const QString& confirmLabel) {
    return chooserTexts(
        SavedRecordReuseTexts::tr("Choose Class"),
        SavedRecordReuseTexts::tr("Multiple matching classes were found. Choose which class should be selected "
                                  "before the form is refilled."),
        candidates, [](const auto& candidate) { return candidate.classGroup.name; },
        SavedRecordReuseTexts::tr("Matches the original class reference"), confirmLabel);
}

// Maps each field id of the snapshot to itself. It serves a form just created from the record and
// rests on that form having the same field ids as the snapshot.
TemplateFieldIdMap snapshotFieldIdentityMap(const SavedRecord& record) {
    TemplateFieldIdMap map;
    for (const FieldSnapshot& field : record.templateSnapshot.fields) map.insert(field.id, field.id);
    return map;
}

}  // namespace

// The host, seams and record are taken by value because the coroutine may outlive the call that
// started it. Its frame keeps these copies across the co_await, and `talk` and `recordId` refer to
// them; parameters taken by reference could dangle there.
QCoro::Task<> runSavedRecordReuseFlow(QPointer<QWidget> host, SavedRecordReuseSeams seams, SavedRecord record) {
    ReuseConversation talk(host, seams);
    SavedRecordReconstructionService& service = seams.reconstruction;
    const QString confirmLabel = SavedRecordReuseTexts::tr("Reuse Data in Form");
    const QString& recordId = record.id;

    logReuseStep(QStringLiteral("Reuse flow started for record %1 (templateRefId=%2, template=%3, templateFields=%4, "
                        "studentCount=%5, hasReusableClassData=%6)")
             .arg(recordId, reuseValueOrNull(record.templateRefId), formatTemplateSnapshotTitle(record.templateSnapshot))
             .arg(record.templateSnapshot.fields.size())
             .arg(record.students.size())
             .arg(reuseFlagText(savedRecordHasReusableClassData(record))));

    // The form.
    const auto matches = service.findTemplateMatches(record, [](const QString& candidateId, const QString& reason) {
        // The callback just logs what the matching reports about a candidate and has no influence
        // on the choice below.
        logReuseStep(QStringLiteral("Template match diagnostic [%1]: %2").arg(candidateId, reason));
    });
    // matches.value() may be read only past this check. When the page is gone the run ends here
    // too, and fail() then stays silent.
    if (matches.isFailure() || !talk.hostShown()) {
        logReuseStep(QStringLiteral("Reuse flow failed while matching templates for record ") + recordId);
        talk.fail(SavedRecordReuseTexts::tr("Could not check the available forms for this record."));
        co_return;
    }
    // Refers into `matches`, which lives until the flow ends, so the list stays valid for the
    // chooser and the lookup after it.
    const std::vector<SavedRecordTemplateCandidate>& templates = matches.value();
    logReuseStep(QStringLiteral("Template matching returned %1 candidate(s) for record %2").arg(templates.size()).arg(recordId));

    // Filled by one of three cases. With no match the form is created after a question, a single
    // match is taken without asking even if it is not the exact one, and several go to the
    // chooser.
    SavedRecordTemplateCandidate chosenTemplate;
    if (templates.empty()) {
        logReuseStep(QStringLiteral("No matching template candidates found; prompting to create a new form from record ") +
             recordId);
        if (!talk.confirm(SavedRecordReuseTexts::tr("Form Not Found"),
                          SavedRecordReuseTexts::tr("The original form for this record is not available in the app. Create it first so "
                             "this record can be reused?"),
                          SavedRecordReuseTexts::tr("Create Form"))) {
            co_return;
        }
        auto creating = service.createFormFromRecord(record);
        const auto created = co_await creating;
        // The co_await above is the one place where the flow suspends, and the user may leave the
        // page meanwhile, so the host is checked again before going on.
        if (created.isFailure() || !talk.hostShown()) {
            logReuseStep(QStringLiteral("Create-form-from-record failed for record ") + recordId);
            talk.fail(SavedRecordReuseTexts::tr("Could not create the form needed for this record."));
            co_return;
        }
        // The new form is treated like a found candidate and marked as an exact match, so the
        // later steps need not know that it was created.
        chosenTemplate = {created.value(), snapshotFieldIdentityMap(record), true};
        logReuseStep(QStringLiteral("Created a new form template from record %1 because no match existed").arg(recordId));
    } else if (templates.size() == 1) {
        chosenTemplate = templates.front();
        logReuseStep(QStringLiteral("Selected the only template match: ") + chosenTemplate.formTemplate.id);
    } else {
        logReuseStep(QStringLiteral("Multiple template matches found; opening chooser for record ") + recordId);
        const int row = talk.choose(templateChooserTexts(templates, confirmLabel));
        // A cancel and a lost page both give -1 and end the run without a notice.
        if (row < 0) co_return;
        chosenTemplate = templates[static_cast<std::size_t>(row)];
        logReuseStep(QStringLiteral("User selected template %1 from %2 candidates")
                 .arg(chosenTemplate.formTemplate.id)
                 .arg(templates.size()));
    }
    const QString templateId = chosenTemplate.formTemplate.id;

    // The class.
    const bool needsClass = templateRequiresClass(chosenTemplate.formTemplate);
    logReuseStep(QStringLiteral("Template %1 requires class selection: %2").arg(templateId, reuseFlagText(needsClass)));
    // Empty means "no class" for the rest of the flow, and buildReusePayload() is given it in that
    // form.
    std::optional<SavedRecordClassCandidate> chosenClass;
    // Both conditions are needed. If the form has no class field, or the record has no class data
    // to reuse, no class is looked up or asked for and chosenClass stays empty.
    if (needsClass && savedRecordHasReusableClassData(record)) {
        const auto classMatches = service.findClassMatches(record);
        if (classMatches.isFailure() || !talk.hostShown()) {
            logReuseStep(QStringLiteral("Reuse flow failed while matching classes for record ") + recordId);
            talk.fail(SavedRecordReuseTexts::tr("Could not check the available classes for this record."));
            co_return;
        }
        const std::vector<SavedRecordClassCandidate>& classes = classMatches.value();
        logReuseStep(QStringLiteral("Class matching returned %1 candidate(s) for record %2").arg(classes.size()).arg(recordId));
        if (classes.empty()) {
            logReuseStep(QStringLiteral("No matching class candidates found; prompting for a new class or continue without "
                                "class for record ") +
                 recordId);
            // Three ways on: Accepted creates the class, kContinueWithoutClassResult goes on with
            // chosenClass empty, and any other code ends the run.
            const int decision = talk.askMissingClass();
            if (decision == QDialog::Accepted) {
                const auto created = service.createClassFromRecord(record);
                if (created.isFailure() || !talk.hostShown()) {
                    logReuseStep(QStringLiteral("Create-class-from-record failed for record ") + recordId);
                    talk.fail(SavedRecordReuseTexts::tr("Could not create the class needed for this record."));
                    co_return;
                }
                // The student id map made together with the class has to travel with it, as the
                // payload is built from this candidate.
                chosenClass = SavedRecordClassCandidate{created.value().classGroup, created.value().studentIdMap, true};
                logReuseStep(QStringLiteral("Created a new class from record %1 because no matching class existed").arg(recordId));
            } else if (decision != kContinueWithoutClassResult) {
                co_return;
            }
        } else if (classes.size() == 1) {
            chosenClass = classes.front();
            logReuseStep(QStringLiteral("Selected the only class match: ") + chosenClass->classGroup.id);
        } else {
            logReuseStep(QStringLiteral("Multiple class matches found; opening chooser for record ") + recordId);
            bool withoutClass = false;
            const int row = talk.choose(classChooserTexts(classes, confirmLabel), &withoutClass);
            // Row -1 alone does not tell the two answers apart. Cancel gives -1 with the flag
            // false and ends here; "Continue Without Class" gives -1 with the flag true and goes
            // on without a class; row 1 takes classes[1].
            if (row < 0 && !withoutClass) co_return;
            if (row >= 0) {
                chosenClass = classes[static_cast<std::size_t>(row)];
                logReuseStep(QStringLiteral("User selected class %1 from %2 candidates")
                         .arg(chosenClass->classGroup.id)
                         .arg(classes.size()));
            }
        }
    }

    // The draft the new fill would replace.
    const auto draft = service.getDraftForTemplate(templateId);
    // A failed lookup ends the run rather than counting as "no draft", since the user would
    // otherwise not be asked before existing data is replaced.
    if (draft.isFailure() || !talk.hostShown()) {
        logReuseStep(QStringLiteral("Reuse flow failed while loading draft for template ") + templateId);
        talk.fail(SavedRecordReuseTexts::tr("Could not check the existing draft for this form."));
        co_return;
    }
    const std::optional<FormDraft>& existing = draft.value();
    logReuseStep(QStringLiteral("Loaded draft for template %1: %2")
             .arg(templateId, existing ? QStringLiteral("present (hasData=%1)").arg(reuseFlagText(existing->hasData()))
                                       : QStringLiteral("none")));
    // A draft that exists but holds no data is passed over without a question. Agreeing changes
    // nothing yet: the flow itself does not touch the draft here, it merely goes on.
    if (existing && existing->hasData()) {
        logReuseStep(QStringLiteral("Existing draft has data; prompting overwrite confirmation for template ") + templateId);
        if (!talk.confirm(SavedRecordReuseTexts::tr("Overwrite Existing Draft"),
                          SavedRecordReuseTexts::tr("This form already has a saved draft. Reusing this record will replace the current "
                             "draft and clear its unsaved attachments."),
                          SavedRecordReuseTexts::tr("Overwrite Draft"))) {
            co_return;
        }
    }

    // The payload, and what it leaves out.
    const auto built = service.buildReusePayload(chosenClass, record, chosenTemplate);
    // The payload has to be built before the last question, because its flags decide whether a
    // warning is due and which one.
    if (built.isFailure() || !talk.hostShown()) {
        logReuseStep(QStringLiteral("Reuse flow failed while building payload for record ") + recordId);
        talk.fail(SavedRecordReuseTexts::tr("Could not prepare this record for reuse."));
        co_return;
    }
    const SavedRecordReusePayload& payload = built.value();
    logReuseStep(QStringLiteral("Reuse payload built successfully for template %1 (classId=%2, selectedClassId=%3, "
                        "excludesAttachments=%4, excludesClassBasedValues=%5)")
             .arg(templateId, chosenClass ? chosenClass->classGroup.id : QStringLiteral("null"),
                  reuseValueOrNull(payload.selectedClassId), reuseFlagText(payload.excludesAttachments),
                  reuseFlagText(payload.excludesClassBasedValues)));
    // With only excludesAttachments set, the user is asked about images and files. With no flag
    // set there is no question, so a record with a single matching form, no class to choose and no
    // filled draft goes to the form without any dialog.
    if (const auto warning = attachmentsAndClassWarning(payload)) {
        if (!talk.confirm(SavedRecordReuseTexts::tr("Reuse Record Data"), *warning, confirmLabel)) co_return;
    }

    logReuseStep(QStringLiteral("Reuse flow confirmed; navigating to template ") + templateId);
    // Set before the navigation, so that the payload is in place by the time the router opens the
    // form. Every earlier exit leaves the intent as it was.
    seams.reuseIntent.set(payload);
    seams.router.go(QStringLiteral("/forms/templates/") + templateId);
}

}  // namespace sk
