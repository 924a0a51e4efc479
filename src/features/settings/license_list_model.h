#pragma once

#include "state/startup/license_registry.h"

#include <QAbstractListModel>

#include <vector>

namespace sk {

// The licences page's rows: the introduction first, then one row per package with its name, the
// "n license paragraphs" line and whether its text is open. Opening a row changes only that row.
class LicenseListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IsIntroductionRole = Qt::UserRole + 1, SubtitleRole, ExpandedRole };

    explicit LicenseListModel(QObject* parent = nullptr);

    void setBundles(std::vector<LicensePackageBundle> bundles);
    const std::vector<LicensePackageBundle>& bundles() const { return bundles_; }
    // The package of a row; null for the introduction.
    const LicensePackageBundle* bundleAt(const QModelIndex& index) const;

    bool isExpanded(const QModelIndex& index) const;
    void setExpanded(const QModelIndex& index, bool expanded);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<LicensePackageBundle> bundles_;
    std::vector<bool> expanded_;
};

}  // namespace sk
