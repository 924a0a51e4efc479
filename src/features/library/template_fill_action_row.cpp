/*
 * Lays out three buttons that pass their clicks to the handlers given at construction. The buttons
 * are made once and kept; showActions only changes their visibility, enabled state and look to
 * suit the full or the compact row. Their texts are set separately, at the start and on each
 * language change.
 */
#include "features/library/template_fill_action_row.h"

#include "features/library/form_template_detail_controller.h"
#include "features/library/form_template_detail_texts.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QPushButton>

namespace sk {
namespace {

// Leaves the button without text, which retranslate sets later. The handler is moved into the
// connection, so it lives as long as that does.
QPushButton* rowButton(const QString& name, QWidget* parent, std::function<void()> run) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, parent, [run = std::move(run)] {
        // An empty std::function throws when called, so a click without a handler does nothing
        // instead.
        if (run) run();
    });
    return button;
}

// The icon is drawn in the role's foreground colour, so role and icon have to be changed together.
void dress(QPushButton& button, ButtonRole role, QStringView icon) {
    applyButtonRole(button, role);
    button.setIcon(materialIcon(icon, buttonRoleForeground(role)));
}

}  // namespace

TemplateFillActionRow::TemplateFillActionRow(Handlers handlers, QWidget* parent)
    : QWidget(parent),
      cancel_(rowButton(QStringLiteral("TemplateFillCancel"), this, std::move(handlers.cancel))),
      export_(rowButton(QStringLiteral("TemplateFillExport"), this, std::move(handlers.openPreview))),
      save_(rowButton(QStringLiteral("TemplateFillSave"), this, std::move(handlers.save))) {
    auto* flow = new FlowLayout(this, 12, 12);
    flow->addWidget(cancel_);
    flow->addWidget(export_);
    // The guided tour points at Save Record, in the full row and the compact one alike.
    flow->addWidget(new GuidedTutorialTarget(save_, QString()));
    // These are the looks of the full row and match compact_ starting as false, because
    // showActions restyles only when that flag changes.
    dress(*cancel_, ButtonRole::text, u"close");
    dress(*export_, ButtonRole::tonal, u"picture_as_pdf");
    dress(*save_, ButtonRole::filled, u"check_circle");
    retranslate();
}

void TemplateFillActionRow::showActions(const FormTemplateDetailActions& actions) {
    if (actions.compact != compact_) {
        compact_ = actions.compact;
        // Save is the one button left in the compact row, so it alone needs a second look.
        dress(*save_, compact_ ? ButtonRole::text : ButtonRole::filled, u"check_circle");
    }
    cancel_->setVisible(!compact_);
    export_->setVisible(!compact_);
    cancel_->setEnabled(!actions.cancelDisabled);
    export_->setEnabled(!actions.exportDisabled);
    save_->setEnabled(!actions.saveDisabled);
}

void TemplateFillActionRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void TemplateFillActionRow::retranslate() {
    cancel_->setText(FormTemplateDetailTexts::cancel());
    export_->setText(FormTemplateDetailTexts::exportLabel());
    save_->setText(FormTemplateDetailTexts::saveRecord());
}

}  // namespace sk
