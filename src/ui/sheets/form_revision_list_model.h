#pragma once

#include "domain/entities/form_template_revision.h"

#include <QAbstractListModel>
#include <QList>

namespace sk {

// "v<version> · <author>", "Anonymous" without an author name (the same word in both languages).
QString formRevisionHeading(const FormTemplateRevision& revision);
// The trimmed author user id when there is one, then " • ", then the time as stored (UTC, never
// converted to local time) in "d MMM y, h:mm a"; only the time without a user id.
QString formRevisionMetaLine(const FormTemplateRevision& revision);

// A template's revisions as a timeline, newest first: the model sorts its own copy by time, so
// the caller's list keeps its order. Read only.
class FormRevisionListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,  // formRevisionHeading
        SummaryRole,
        MetaRole,  // formRevisionMetaLine
        CreatedRole,  // true for the revision that created the template
        LastRole,  // true for the oldest revision, which has no connector below it
    };

    explicit FormRevisionListModel(QList<FormTemplateRevision> revisions, QObject* parent = nullptr);

    const QList<FormTemplateRevision>& revisions() const { return revisions_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<FormTemplateRevision> revisions_;
};

}  // namespace sk
