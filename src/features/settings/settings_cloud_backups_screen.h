#pragma once

#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppRouter;

// The cloud backups page ("/settings/data/cloud-backups"): one card saying that cloud backup
// comes later; nothing on it can be worked. It reads and writes nothing. A back request goes
// back, to "/settings/data" when there is nothing to go back to.
class SettingsCloudBackupsScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    // `router` must outlive the screen.
    explicit SettingsCloudBackupsScreen(AppRouter& router, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* chip() const { return chip_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppRouter& router_;
    QLabel* title_;
    QLabel* chip_;
};

}  // namespace sk
