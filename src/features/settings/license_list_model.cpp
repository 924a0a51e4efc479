/*
 * Holds the licence bundles beside a parallel list of open flags and serves them to a Qt view as
 * one flat column, shifted by one because row 0 is the introduction. Row lookups go through
 * bundleAt, whose null answer covers the introduction, so the flags are read or written only after
 * that test. setBundles replaces both lists inside one model reset, which closes every package.
 */
#include "features/settings/license_list_model.h"

namespace sk {

LicenseListModel::LicenseListModel(QObject* parent) : QAbstractListModel(parent) {}

void LicenseListModel::setBundles(std::vector<LicensePackageBundle> bundles) {
    beginResetModel();
    bundles_ = std::move(bundles);
    expanded_.assign(bundles_.size(), false);
    endResetModel();
}

// Row n shows bundle n - 1: with three bundles, rows 1 to 3 have one, while rows 0 and 4 give
// null. The pointer goes into bundles_, so it must not be kept across setBundles.
const LicensePackageBundle* LicenseListModel::bundleAt(const QModelIndex& index) const {
    if (!index.isValid() || index.row() < 1 || std::size_t(index.row()) > bundles_.size()) return nullptr;
    return &bundles_[std::size_t(index.row() - 1)];
}

bool LicenseListModel::isExpanded(const QModelIndex& index) const {
    return bundleAt(index) && expanded_[std::size_t(index.row() - 1)];
}

// An unchanged flag returns early, so the view hears dataChanged only when the row really opens or
// closes.
void LicenseListModel::setExpanded(const QModelIndex& index, bool expanded) {
    if (!bundleAt(index) || isExpanded(index) == expanded) return;
    expanded_[std::size_t(index.row() - 1)] = expanded;
    Q_EMIT dataChanged(index, index, {ExpandedRole});
}

int LicenseListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(bundles_.size()) + 1;
}

QVariant LicenseListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const LicensePackageBundle* bundle = bundleAt(index);
    switch (role) {
        case IsIntroductionRole: return bundle == nullptr;
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return bundle ? bundle->packageName : QVariant();
        // The count is English in every language, as the licence texts are.
        case SubtitleRole:
        case Qt::AccessibleDescriptionRole:
            return bundle ? QString::number(bundle->textParagraphCount()) + QStringLiteral(" license paragraphs") : QVariant();
        case ExpandedRole: return isExpanded(index);
        default: return {};
    }
}

}  // namespace sk
