#pragma once

#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;
class QListView;
class QModelIndex;
class QStackedLayout;

namespace sk {

class AppRouter;
class LicenseListModel;
class LicenseRegistry;

// The open-source licences page ("/settings/app-info/licenses"): the registry read once per visit
// (a progress ring meanwhile; a sentence when it fails or holds nothing), then one list of an
// introduction card and a card per package in name order. A package opens and closes by a click,
// Enter or Space; its text is laid out only while it is open and can be selected and copied. A
// back request goes back, to "/settings/app-info" when there is nothing to go back to. The
// registry and the router must outlive the page.
class SettingsLicensesScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    SettingsLicensesScreen(const LicenseRegistry& registry, AppRouter& router, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    LicenseListModel* model() const { return model_; }
    // The sentence shown instead of the list (the failure or the empty registry); hidden otherwise.
    QLabel* message() const { return message_; }
    bool isLoading() const;

    // Opens or closes the package's row.
    void toggle(const QModelIndex& index);

    void handleBackRequest() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void showList();
    void retranslate();

    const LicenseRegistry& registry_;
    AppRouter& router_;
    QStackedLayout* pages_;
    QWidget* loading_;
    QLabel* message_;
    QListView* list_;
    LicenseListModel* model_;
    QLabel* heading_ = nullptr;
};

}  // namespace sk
