/*
 * Formats form revisions as text and offers them to a view, sorted once at construction. The two
 * free functions make the heading and the meta line, and data() uses them for both the separate
 * roles and the combined display text, so the wording agrees.
 */
#include "ui/sheets/form_revision_list_model.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

#include <algorithm>

namespace sk {

QString formRevisionHeading(const FormTemplateRevision& revision) {
    // A missing name and one of blanks only are treated alike: version 3 with the name "  " gives
    // "v3 · Anonymous".
    const QString author = revision.authorName.value_or(QString()).trimmed();
    return QStringLiteral("v%1 · %2").arg(revision.version).arg(author.isEmpty() ? QStringLiteral("Anonymous") : author);
}

QString formRevisionMetaLine(const FormTemplateRevision& revision) {
    const QString time = formatWithLocaleFallback(revision.timestamp.toUtc(), QStringLiteral("d MMM y, h:mm a"),
                                                  defaultFormattingLocale());
    const QString userId = revision.authorUserId.value_or(QString()).trimmed();
    return userId.isEmpty() ? time : userId + QStringLiteral(" • ") + time;
}

FormRevisionListModel::FormRevisionListModel(QList<FormTemplateRevision> revisions, QObject* parent)
    : QAbstractListModel(parent), revisions_(std::move(revisions)) {
    // Revisions with equal times keep the order the caller gave them.
    std::stable_sort(revisions_.begin(), revisions_.end(),
                     [](const FormTemplateRevision& a, const FormTemplateRevision& b) { return a.timestamp > b.timestamp; });
}

int FormRevisionListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : int(revisions_.size());
}

QVariant FormRevisionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= revisions_.size()) return {};
    const FormTemplateRevision& revision = revisions_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // Heading, summary and meta line in one string, so a screen reader gets the whole
            // tile.
            return formRevisionHeading(revision) + QStringLiteral(", ") + revision.summary + QStringLiteral(", ") +
                   formRevisionMetaLine(revision);
        case HeadingRole: return formRevisionHeading(revision);
        case SummaryRole: return revision.summary;
        case MetaRole: return formRevisionMetaLine(revision);
        case CreatedRole: return revision.kind == FormTemplateRevisionKind::created;
        // The newest comes first, so the last row is the oldest; a single revision is both.
        case LastRole: return index.row() == revisions_.size() - 1;
        default: return {};
    }
}

}  // namespace sk
