#pragma once

#include "ui/dialogs/dependency_impact_content.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

// Lists the forms that depend on what is about to be deleted or changed: at most five rows (a
// title over a subtitle, with an "Archived" pill on archived items), then a text counting the
// rest. With a confirm label the teacher may go ahead (Cancel, or the confirm button, in the
// error colour for destructive actions); without one the dialog only informs and has one Close
// button.
class DependencyImpactDialog final : public QDialog {
    Q_OBJECT
public:
    DependencyImpactDialog(DependencyImpactContent content, QWidget* parent = nullptr);

    // The rows shown, and the more text (empty when every entry shows).
    int shownRowCount() const { return listing_.shownCount; }
    QString moreText() const;
    QList<QPushButton*> buttons() const;

    // true: confirmed; false: Cancel or Close; none: dismissed with Escape.
    std::optional<bool> answer() const;

private:
    static constexpr int kAnsweredNo = 2;

    DependencyImpactContent content_;
    DependencyImpactListing listing_;
    QLabel* more_ = nullptr;
};

// Opens the dialog modally over the parent and waits for its answer.
std::optional<bool> showDependencyImpactDialog(QWidget* parent, DependencyImpactContent content);

// Tells the teacher that every Link ID (#A-0 to #Z-9) is taken, with one OK button.
void showConnectionLinkLimitDialog(QWidget* parent);

// The dialog that showConnectionLinkLimitDialog opens, for callers that show it themselves.
std::unique_ptr<QDialog> makeConnectionLinkLimitDialog(QWidget* parent);

}  // namespace sk
