#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class LocalSyncConflictDecisionCard;
class LocalSyncScreenController;
class LocalSyncWarningCard;
class SyncInlineErrorMessage;
enum class LocalSyncConflictChoice;

// The Sync page's merge review, in the receive card's place while a plan is kept: where the
// backup came from, what it brings per section, its warnings, the items both devices have with
// the choice for each, and Discard Review and the apply.
class LocalSyncReviewCard final : public QWidget {
    Q_OBJECT
public:
    explicit LocalSyncReviewCard(QWidget* parent = nullptr);

    void showState(const LocalSyncScreenController& controller, bool malay);

    QPushButton* discardButton() const { return discard_; }
    QPushButton* applyButton() const { return apply_; }
    LocalSyncWarningCard* warningCard() const { return warnings_; }
    const QList<LocalSyncConflictDecisionCard*>& conflictCards() const { return conflictCards_; }
    QStringList countPills() const;

signals:
    void choiceChanged(const QString& key, LocalSyncConflictChoice choice);
    void discardRequested();
    void applyRequested();

private:
    QLabel* title_;
    QLabel* source_;
    QHBoxLayout* counts_;
    LocalSyncWarningCard* warnings_;
    QLabel* noConflicts_;
    QVBoxLayout* conflictColumn_;
    QStringList shownKeys_;
    QList<LocalSyncConflictDecisionCard*> conflictCards_;
    QList<QLabel*> sectionHeadings_;
    SyncInlineErrorMessage* error_;
    QPushButton* discard_;
    QPushButton* apply_;
};

}  // namespace sk
