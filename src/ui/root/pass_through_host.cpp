/*
 * Sets up a layout without margins or spacing, so the one child fills the host.
 */
#include "ui/root/pass_through_host.h"

#include <QVBoxLayout>

namespace sk {

PassThroughHost::PassThroughHost(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void PassThroughHost::setChild(QWidget* child) {
    // Without this return the child would be deleted and then added again.
    if (child == child_) return;
    delete child_;
    child_ = child;
    if (child) layout()->addWidget(child);
}

}  // namespace sk
