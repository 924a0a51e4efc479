/*
 * Shows the start destinations as a list drawn like radio buttons and closes on the first choice.
 * A row number ties the parts together: keys reach choose through an event filter on the list,
 * clicks through itemClicked, and choose looks the row up in kDestinations. It stores the
 * destination and accepts the dialog, so the caller reads chosen() afterwards.
 */
#include "features/settings/default_view_dialog.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

namespace sk {
namespace {

// The order here is the order of the rows, and choose turns a row back into a destination by its
// index. Both must go on using this one array.
constexpr StartupDestination kDestinations[] = {StartupDestination::home, StartupDestination::classes,
                                                StartupDestination::forms, StartupDestination::records};

// Enter and Space choose the current option; the list's own keys do the rest.
class DefaultViewOptionKeys final : public QObject {
public:
    // Being the list's child, the filter is deleted along with it.
    DefaultViewOptionKeys(QListWidget* list, std::function<void(int)> choose) : QObject(list), list_(list), choose_(std::move(choose)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // currentRow is -1 while no option is current; the key then goes on to the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && list_->currentRow() >= 0) {
            choose_(list_->currentRow());
            // True keeps the key from the list; false, below, lets the arrows reach it.
            return true;
        }
        return false;
    }

private:
    QListWidget* list_;
    std::function<void(int)> choose_;
};

}  // namespace

QString startupDestinationLabel(StartupDestination destination) {
    switch (destination) {
    // A free function has no tr() of its own, so it names the dialog's translation context itself.
    case StartupDestination::home: return QCoreApplication::translate("DefaultViewDialog", "Home");
    case StartupDestination::classes: return QCoreApplication::translate("DefaultViewDialog", "Classes");
    case StartupDestination::forms: return QCoreApplication::translate("DefaultViewDialog", "Forms");
    case StartupDestination::records: return QCoreApplication::translate("DefaultViewDialog", "Records");
    }
    return {};
}

DefaultViewDialog::DefaultViewDialog(StartupDestination current, QWidget* parent)
    : QDialog(parent), options_(new QListWidget(this)) {
    setObjectName(QStringLiteral("DefaultViewDialog"));
    setWindowTitle(tr("Default View"));
    const ColorScheme scheme = installedColorScheme();
    auto* title = new QLabel(tr("Default View"), this);
    title->setFont(sizedFont(title->font(), 20, QFont::Normal));
    options_->setObjectName(QStringLiteral("DefaultViewOptions"));
    options_->setFrameShape(QFrame::NoFrame);
    options_->setIconSize(QSize(22, 22));
    options_->setSpacing(2);
    for (StartupDestination destination : kDestinations) {
        const bool selected = destination == current;
        auto* item = new QListWidgetItem(
            materialIcon(selected ? u"radio_button_checked" : u"radio_button_unchecked",
                         selected ? scheme.primary : scheme.onSurfaceVariant),
            startupDestinationLabel(destination), options_);
        item->setSizeHint(QSize(240, 44));
        // The radio button is only a picture, so the selection is also put into words for screen
        // readers.
        item->setData(Qt::AccessibleDescriptionRole, selected ? tr("Selected") : QString());
        // Makes the keyboard start from the present choice; Enter pressed at once chooses it
        // again.
        if (selected) options_->setCurrentItem(item);
    }
    // 188 pixels, written for four rows. It does not follow kDestinations, so a fifth destination
    // needs a new height.
    options_->setFixedHeight(4 * 46 + 4);
    options_->installEventFilter(new DefaultViewOptionKeys(options_, [this](int row) { choose(row); }));
    connect(options_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(options_->row(item)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(options_);
    setMinimumWidth(300);
    options_->setFocus();
}

void DefaultViewDialog::choose(int row) {
    // Also catches the -1 that row() gives for an item not in the list.
    if (row < 0 || row >= static_cast<int>(std::size(kDestinations))) return;
    // Set before accept(), so that whatever reacts to the closing already finds it.
    chosen_ = kDestinations[row];
    accept();
}

}  // namespace sk
