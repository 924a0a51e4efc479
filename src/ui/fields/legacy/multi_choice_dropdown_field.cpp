/*
 * Lets the user pick several choices: a box shows the current selection and opens a modal checkbox
 * dialog. The dialog edits its own working copy and sets a result only on Clear or Save, so
 * leaving it any other way changes nothing. The field passes a result to onChanged and does not
 * alter its own selection; the new one comes back through setSetup.
 */
#include "ui/fields/legacy/multi_choice_dropdown_field.h"

#include "ui/colour/scheme_colors.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kListWidth = 420;
constexpr int kListMaxHeight = 360;

}  // namespace

MultiChoiceDialog::MultiChoiceDialog(const QString& title, const QStringList& choices, QStringList selected,
                                     const std::function<QString(const QString&)>& labelOf, QWidget* parent)
    : QDialog(parent), choices_(choices), working_(std::move(selected)) {
    setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(title, DialogTextStyle::title, this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // A selected value that has no row stays in the working set, so Save returns it too and only
    // Clear drops it.
    for (const QString& choice : choices_) {
        auto* row = new QCheckBox(labelOf(choice), list);
        // Set before the signal is connected, so the initial ticks do not run the handler.
        row->setChecked(working_.contains(choice));
        connect(row, &QCheckBox::toggled, this, [this, choice](bool ticked) {
            // With B selected, ticking A gives B, A; unticking B and ticking it again gives A, B.
            if (ticked && !working_.contains(choice)) working_.append(choice);
            if (!ticked) working_.removeAll(choice);
        });
        rows->addWidget(row);
        rows_.push_back(row);
    }
    // Takes up spare height so that a short list stays at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    scroll->setFixedWidth(kListWidth);
    scroll->setMaximumHeight(kListMaxHeight);
    // Measured once the rows are in: a list 90 high asks for 90, while one 800 high is held at 360
    // and scrolls.
    scroll->setMinimumHeight(std::min(kListMaxHeight, list->sizeHint().height()));
    column->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    clear_ = new QPushButton(tr("Clear"), this);
    applyButtonRole(*clear_, ButtonRole::text);
    // Keeps Clear from becoming the default button when it has focus, so Enter does not wipe the
    // selection.
    clear_->setAutoDefault(false);
    // Clear takes Save's place and pushes it along: with Save at 2, Clear lands at 2, the gap at 3
    // and Save at 4.
    const int saveAt = foot.row->indexOf(save_);
    foot.row->insertWidget(saveAt, clear_);
    foot.row->insertSpacing(saveAt + 1, 8);
    column->addLayout(foot.row);
    connect(clear_, &QPushButton::clicked, this, [this] {
        // An empty list is still a result, unlike none; it is set before accept so that it is
        // there when the modal run ends.
        result_ = QStringList();
        accept();
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        result_ = working_;
        accept();
    });
    if (!rows_.empty()) rows_.front()->setFocus();
}

MultiChoiceDropdownField::MultiChoiceDropdownField(Setup setup, DesktopSeam& desktop, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      desktop_(desktop),
      box_(new OutlinedValueBox(materialIcon(u"arrow_drop_down", SchemeColors::of(this).onSurfaceVariant), true,
                                this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    // Focus given to the field goes to the box.
    setFocusProxy(box_);
    connect(box_, &OutlinedValueBox::activated, this, &MultiChoiceDropdownField::open);
    refresh();
}

void MultiChoiceDropdownField::setSetup(Setup setup) {
    setup_ = std::move(setup);
    refresh();
}

void MultiChoiceDropdownField::refresh() {
    QStringList labels;
    for (const QString& choice : setup_.selected) labels.append(setup_.labelOf(choice));
    // The flag is false for real labels and true for the hint or "not filled" text.
    if (!labels.isEmpty()) box_->setValue(labels.join(setup_.separator), false);
    else box_->setValue(setup_.hint.trimmed().isEmpty() ? notFilledText() : setup_.hint, true);
}

void MultiChoiceDropdownField::open() {
    // The dialog copies the choices and selection, so a setSetup while it is open does not disturb
    // it.
    MultiChoiceDialog dialog(setup_.title, setup_.choices, setup_.selected, setup_.labelOf, window());
    desktop_.runModal(dialog);
    // The field may have been given a new selection meanwhile; the answer still stands.
    if (const std::optional<QStringList> result = dialog.result(); result && setup_.onChanged) setup_.onChanged(*result);
}

}  // namespace sk
