#pragma once

#include "state/tutorials/guided_tutorial_step.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// Marks a part of a screen as a target of the guided tour ("General", "Form Style & PDF
// Options" ...). It holds its child edge to edge and adds nothing, so the marked part looks and
// behaves as it would without it.
class GuidedTutorialTarget final : public QWidget {
    Q_OBJECT
public:
    // Takes `child` over.
    GuidedTutorialTarget(QWidget* child, QString title, std::optional<GuidedTutorialStepId> step = std::nullopt,
                         std::vector<GuidedTutorialStepId> compatibleSteps = {}, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    const QString& title() const { return title_; }
    // A page that speaks another language gives its target the title in it.
    void setTitle(QString title) { title_ = std::move(title); }
    std::optional<GuidedTutorialStepId> step() const { return step_; }
    const std::vector<GuidedTutorialStepId>& compatibleSteps() const { return compatibleSteps_; }

private:
    QWidget* child_;
    QString title_;
    std::optional<GuidedTutorialStepId> step_;
    std::vector<GuidedTutorialStepId> compatibleSteps_;
};

}  // namespace sk
