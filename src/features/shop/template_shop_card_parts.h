#pragma once

#include "application/catalog/template_catalog_entry.h"

#include <QPushButton>
#include <QWidget>

namespace sk {

// What the shop card and the preview sheet show of an entry alike.

// A bundle: more than one form in the package, or groups with it.
bool entryHasBundleContents(const TemplateCatalogEntry& entry);
// "1 field included", "3 forms bundled • 1 group included" and the like.
QString bundleSummaryText(const TemplateCatalogEntry& entry);
// "Bundle" for a bundle, the installed chip by the count (light green), then one chip per tag.
QWidget* makeShopChipRow(const TemplateCatalogEntry& entry, int installedCount, QWidget* parent = nullptr);
// A right-turning arrow at 15 px, 3 px, the text at 12 pt; 6 px below.
QWidget* makeShopBulletLine(const QString& text, QWidget* parent = nullptr);

// "Bundle contents": the forms' titles and, 8 px further, the groups' names as chips 6 px apart.
class TemplateBundleContents final : public QWidget {
    Q_OBJECT
public:
    explicit TemplateBundleContents(const TemplateCatalogEntry& entry, QWidget* parent = nullptr);
};

// The filled install button: "Install template", or "Install another copy" once a copy is
// installed; while installing a small ring in place of its icon, and disabled.
class TemplateInstallButton final : public QPushButton {
    Q_OBJECT
public:
    TemplateInstallButton(int installedCount, bool installing, QWidget* parent = nullptr);
};

}  // namespace sk
