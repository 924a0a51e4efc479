/*
 * Shows a failed load as an icon, a message and up to two buttons, and passes the button clicks on
 * as signals. The error is stored in error_, and retranslate() derives the whole display from it,
 * so a new error, language or palette all take the same path.
 */
#include "features/builder/builder_load_error_view.h"

#include "features/builder/form_builder_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

BuilderLoadErrorView::BuilderLoadErrorView(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), message_(new QLabel(this)), back_(new QPushButton(this)),
      retry_(new QPushButton(this)) {
    setObjectName(QStringLiteral("BuilderLoadError"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    // This stretch and the one at the end hold the group in the vertical middle.
    column->addStretch(1);
    icon_->setAlignment(Qt::AlignCenter);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    applyButtonRole(*back_, ButtonRole::filled);
    applyButtonRole(*retry_, ButtonRole::outlined);
    column->addWidget(icon_);
    column->addWidget(message_);
    column->addWidget(back_, 0, Qt::AlignHCenter);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(back_, &QPushButton::clicked, this, &BuilderLoadErrorView::backRequested);
    connect(retry_, &QPushButton::clicked, this, &BuilderLoadErrorView::retryRequested);
    retranslate();
}

void BuilderLoadErrorView::showError(FormTemplateError error) {
    error_ = error;
    retranslate();
}

// The palette counts too, because retranslate() also sets the icons and the text colour from the
// scheme.
void BuilderLoadErrorView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void BuilderLoadErrorView::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    // Two cases remain from here on: whatever is not notFound is shown as a storage error, even if
    // showError() was given, say, titleEmpty.
    const bool missing = error_ == FormTemplateError::notFound;
    icon_->setPixmap(materialIcon(missing ? u"search_off" : u"error_outline", scheme.error).pixmap(64, 64));
    message_->setText(FormBuilderTexts::templateError(missing ? FormTemplateError::notFound
                                                              : FormTemplateError::storageError));
    setTextColour(*message_, scheme.error);
    back_->setText(FormBuilderTexts::backToForms());
    back_->setIcon(materialIcon(u"arrow_back", scheme.onPrimary));
    retry_->setText(FormBuilderTexts::tryAgain());
    // A missing form leaves "Back to Forms" as the one way on. The call also shows the button
    // again when a later error can be retried.
    retry_->setVisible(!missing);
}

}  // namespace sk
