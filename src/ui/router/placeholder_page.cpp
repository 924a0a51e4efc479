/*
 * Lists a route's data in labels and lets callers add buttons below them. The route is read once,
 * in the constructor, and not kept. Only the note and the button labels depend on the language, so
 * retranslate() renews just those.
 */
#include "ui/router/placeholder_page.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

PlaceholderPage::PlaceholderPage(const RoutePage& page, QWidget* parent) : QWidget(parent), note_(new QLabel) {
    setObjectName(QStringLiteral("PlaceholderPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(8);

    auto* name = new QLabel(page.name);
    name->setObjectName(QStringLiteral("PlaceholderPageName"));
    QFont heading = name->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    heading.setBold(true);
    name->setFont(heading);
    layout->addWidget(name);

    auto* location = new QLabel(page.location.text());
    location->setObjectName(QStringLiteral("PlaceholderPageLocation"));
    location->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(location);

    QStringList lines;
    // The map iterates in key order, so the lines come sorted by argument name.
    for (auto it = page.arguments.cbegin(); it != page.arguments.cend(); ++it) {
        lines.append(it.key() + QStringLiteral(": ") + it.value());
    }
    auto* arguments = new QLabel(lines.join(QLatin1Char('\n')));
    arguments->setObjectName(QStringLiteral("PlaceholderPageArguments"));
    arguments->setTextInteractionFlags(Qt::TextSelectableByMouse);
    arguments->setVisible(!lines.isEmpty());
    layout->addWidget(arguments);

    note_->setObjectName(QStringLiteral("PlaceholderPageNote"));
    note_->setWordWrap(true);
    // Only greys the text, through the palette's disabled colours.
    note_->setEnabled(false);
    layout->addWidget(note_);
    layout->addStretch();
    retranslate();
}

// `label` is called at once for the first text and kept for later language changes. The button
// belongs to the page and must not be deleted before it, since actions_ keeps a plain pointer.
QPushButton* PlaceholderPage::addStandInAction(std::function<QString()> label, std::function<void()> action) {
    auto* button = new QPushButton(label(), this);
    // The cast relies on the constructor's QVBoxLayout, whose last item must remain the stretch.
    // With name, location, arguments, note and stretch there are five items, so the first button
    // goes in at index 4 and the next at 5, in the order they are added.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Above the closing stretch.
    column->insertWidget(column->count() - 1, button, 0, Qt::AlignLeft);
    connect(button, &QPushButton::clicked, this, std::move(action));
    actions_.emplace_back(button, std::move(label));
    return button;
}

void PlaceholderPage::retranslate() {
    note_->setText(tr("This screen is still to come."));
    for (const auto& [button, label] : actions_) button->setText(label());
}

void PlaceholderPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
