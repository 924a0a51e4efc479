/*
 * Derives what a template shows when its author or history is missing, and a one-line text form of
 * it.
 */
#include "domain/entities/form_template.h"

#include "domain/common/unicode_text.h"

namespace sk {

QString effectiveAuthorName(const FormTemplate& formTemplate) {
    const QString name = formTemplate.authorName ? trimUnicode(*formTemplate.authorName) : QString();
    return name.isEmpty() ? QStringLiteral("Anonymous") : name;
}

QList<FormTemplateRevision> effectiveRevisionHistory(const FormTemplate& formTemplate) {
    if (!formTemplate.revisionHistory.isEmpty()) return formTemplate.revisionHistory;
    // Built anew on each call and not stored in the template, so it follows the template's current
    // version, author and device.
    FormTemplateRevision created;
    created.version = formTemplate.version;
    // Converted to UTC, while a stored history is returned untouched.
    created.timestamp = formTemplate.createdAt.toUtc();
    created.kind = FormTemplateRevisionKind::created;
    created.summary = QStringLiteral("Created form");
    created.authorName = effectiveAuthorName(formTemplate);
    created.authorDeviceId = formTemplate.authorDeviceId;
    return {created};
}

QString toText(const FormTemplate& formTemplate) {
    // One arg() call fills all markers in a single pass, so a title containing "%3" is printed as
    // it is; chained calls would replace it.
    return QStringLiteral("FormTemplate(id: %1, title: %2, version: %3, archived: %4, fields: %5)")
        .arg(formTemplate.id, formTemplate.title, QString::number(formTemplate.version),
             formTemplate.archived ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(formTemplate.fields.size()));
}

}  // namespace sk
