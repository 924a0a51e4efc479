/*
 * Wraps a child widget in a layout without margins and carries the title and steps that describe
 * it for the tour.
 */
#include "ui/tutorials/guided_tutorial_target.h"

#include <QVBoxLayout>

namespace sk {

GuidedTutorialTarget::GuidedTutorialTarget(QWidget* child, QString title, std::optional<GuidedTutorialStepId> step,
                                           std::vector<GuidedTutorialStepId> compatibleSteps, QWidget* parent)
    : QWidget(parent), child_(child), title_(std::move(title)), step_(step),
      compatibleSteps_(std::move(compatibleSteps)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child_);
    // The policy is copied once; a later change on the child does not reach this wrapper.
    setSizePolicy(child_->sizePolicy());
}

}  // namespace sk
