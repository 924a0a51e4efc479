#pragma once

#include "application/catalog/template_catalog_entry.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace sk {

class TemplateInstallButton;

// What one card of the shop shows and does.
struct TemplateShopCardArgs {
    TemplateCatalogEntry entry;
    int installedCount = 0;  // installed templates of exactly the entry's title
    bool installing = false;
    bool tourMark = false;   // the install button is the guided tour's target
    std::function<void()> install;
    std::function<void()> preview;
};

// One catalog entry in the shop, in a content card 9 px inside: the code badge (45) beside the
// bold title over the author (primary, medium) and the creation date ("d MMM y" as stored); the
// chips; the description; one bullet line per highlight; the bundle summary (small); a bundle's
// contents; then "Preview" (outlined) and the install button, which Enter presses as Space does.
// While installing only the install button is disabled.
class TemplateShopCard final : public QWidget {
    Q_OBJECT
public:
    explicit TemplateShopCard(TemplateShopCardArgs args, QWidget* parent = nullptr);

    const TemplateCatalogEntry& entry() const { return args_.entry; }
    QLabel* titleText() const { return title_; }
    QLabel* summaryText() const { return summary_; }
    QPushButton* previewButton() const { return preview_; }
    TemplateInstallButton* installButton() const { return install_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TemplateShopCardArgs args_;
    QLabel* title_;
    QLabel* summary_;
    QPushButton* preview_;
    TemplateInstallButton* install_;
};

// "d MMM y" of the time as stored, in the formatting language.
QString shopCardDateText(const Timestamp& time);

}  // namespace sk
