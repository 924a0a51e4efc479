#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/storage/storage_info.h"
#include "state/providers/kit/async_value.h"
#include "ui/router/page_back_handler.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class AppRouter;
class SettingsDataActions;
class SettingsTileButton;
class StorageCard;

// The data management page ("/settings/data"): the storage card, the full backup card (export
// a ".kall", open the full backup import) and the danger zone's eight actions, each of which
// SettingsDataActions runs whole. The page shows the storage figures it is given and holds no
// decision. A back request goes back, to "/settings/general" when there is nothing to go back to.
class SettingsDataScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    // The danger zone's tiles, in their order.
    enum class Tile { forms, classes, groups, records, profile, clearCache, deleteAll, resetAll };

    // `router` must outlive the screen.
    SettingsDataScreen(std::shared_ptr<SettingsDataActions> actions, AppRouter& router, QWidget* parent = nullptr,
                       const AnimationSeams& animation = AnimationSeams::system());
    ~SettingsDataScreen() override;

    void showStorage(const AsyncValue<StorageInfo>& value);
    // Kept as long as the page: what follows the figures it shows.
    void keep(std::shared_ptr<void> following);

    StorageCard* storageCard() const { return storage_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* importButton() const { return import_; }
    SettingsTileButton* tile(Tile tile) const { return tiles_[std::size_t(tile)]; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildBackupCard();
    QWidget* buildDangerZone();
    void run(Tile tile);
    void retranslate();

    std::shared_ptr<SettingsDataActions> actions_;
    AppRouter& router_;
    std::vector<std::shared_ptr<void>> kept_;
    StorageCard* storage_;
    QLabel* backupTitle_ = nullptr;
    QLabel* backupText_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    QLabel* dangerTitle_ = nullptr;
    std::vector<SettingsTileButton*> tiles_;
};

}  // namespace sk
