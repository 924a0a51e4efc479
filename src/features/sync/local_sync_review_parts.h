#pragma once

#include "application/localsync/local_sync_conflicts.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

// A local time as the review shows it ("d MMM y, h:mm a"); "unknown" when there is none.
QString localSyncReviewTime(const std::optional<Timestamp>& time, bool malay);

// One item that both devices have: its title, both times, the suggestion and a two-segment
// choice between keeping this device's copy and taking the incoming one.
class LocalSyncConflictDecisionCard final : public QWidget {
    Q_OBJECT
public:
    explicit LocalSyncConflictDecisionCard(QWidget* parent = nullptr);

    void showItem(const LocalSyncConflictItem& item, bool enabled, bool malay);
    QPushButton* keepLocalSegment() const { return keepLocal_; }
    QPushButton* useIncomingSegment() const { return useIncoming_; }

signals:
    void choiceChanged(const QString& key, LocalSyncConflictChoice choice);

private:
    QString key_;
    QLabel* title_;
    QLabel* times_;
    QLabel* suggestion_;
    QPushButton* keepLocal_;
    QPushButton* useIncoming_;
};

// The review's notes: the first five, then how many more there are.
class LocalSyncWarningCard final : public QWidget {
    Q_OBJECT
public:
    explicit LocalSyncWarningCard(QWidget* parent = nullptr);
    void showWarnings(const QStringList& warnings, bool malay);
    QStringList lines() const;

private:
    QLabel* heading_;
    QLabel* lines_;
};

}  // namespace sk
