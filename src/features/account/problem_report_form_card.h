#pragma once

#include "application/support/problem_report.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class AdaptiveInfoPanel;
class AppTextField;
class ProblemReportAttachmentTile;
class ProblemReportController;

// The form card of the problem report page: signed out, the "Sign in first" panel and "Go to sign
// in"; signed in, the description, the evidence images (an area to pick them, then their tiles and
// "Add"), the open limit and validation panels and the two buttons. Shows the controller's state
// and forwards the teacher's intents; `controller` must outlive the card.
class ProblemReportFormCard final : public QWidget {
    Q_OBJECT
public:
    explicit ProblemReportFormCard(ProblemReportController& controller, QWidget* parent = nullptr);

    void showState();

    AppTextField* description() const { return description_; }
    QLabel* counter() const { return counter_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* signInButton() const { return signIn_; }
    QWidget* signedOutPart() const { return signedOut_; }
    QWidget* signedInPart() const { return signedIn_; }
    // The empty area that picks images; null while drafts are held.
    QWidget* emptyArea() const { return emptyArea_; }
    QList<ProblemReportAttachmentTile*> tiles() const;
    AdaptiveInfoPanel* limitPanel() const { return limitPanel_; }
    AdaptiveInfoPanel* validationPanel() const { return validationPanel_; }

signals:
    void signInRequested();
    void viewRequested(int index);

private:
    QWidget* buildSignedOut();
    QWidget* buildSignedIn();
    void showAttachments();
    void showPanels();
    void pick();

    struct ShownAttachments {
        QList<ProblemReportAttachmentDraft> drafts;
        bool picking = false;
        bool operator==(const ShownAttachments&) const = default;
    };

    ProblemReportController& controller_;
    QWidget* signedOut_ = nullptr;
    QWidget* signedIn_ = nullptr;
    QPushButton* signIn_ = nullptr;
    AppTextField* description_ = nullptr;
    QLabel* counter_ = nullptr;
    QVBoxLayout* attachmentsColumn_ = nullptr;
    QWidget* attachments_ = nullptr;
    QWidget* emptyArea_ = nullptr;
    QVBoxLayout* panelsColumn_ = nullptr;
    AdaptiveInfoPanel* limitPanel_ = nullptr;
    AdaptiveInfoPanel* validationPanel_ = nullptr;
    std::optional<QString> shownValidation_;
    bool shownLimit_ = false;
    bool panelsShown_ = false;
    QPushButton* send_ = nullptr;
    QPushButton* add_ = nullptr;
    std::optional<ShownAttachments> shownAttachments_;
};

}  // namespace sk
