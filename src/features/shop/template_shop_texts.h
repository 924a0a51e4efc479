/*
 * Supplies the wording that the template shop shows, looked up through tr at the moment of each
 * call, so nothing is stored here. The three overrides answer through the TemplateShopTexts
 * interface, which lets code that holds the base type get translated text. The rest are static and
 * need no instance. Sentences that carry a value are joined from translated pieces with +, so the
 * spaces and full stops at the edges of those pieces are part of the result.
 */
#pragma once

#include "state/catalog/template_shop_controller.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the template shop, its cards and the preview sheet, in the installed language.
class TemplateShopScreenTexts final : public TemplateShopTexts {
    // Gives the class its own tr() without making it a QObject, with the class name as the
    // translation context: renaming the class cuts it off from existing translations. The macro
    // ends in private access, so the `public:` after it is needed.
    Q_DECLARE_TR_FUNCTIONS(TemplateShopScreenTexts)
public:
    // The error is appended as it comes, untranslated. The space after the colon belongs to the
    // source text that translations are keyed by.
    QString refreshFailed(const QString& error) const override { return tr("Unable to update the shop: ") + error; }
    QString installed(const QString& title) const override { return title + tr(" installed."); }
    // The warning closes the sentence as passed, with no full stop added: "Visit" and "old format"
    // give "Visit installed. Warning: old format".
    QString installedWithWarning(const QString& title, const QString& warning) const override {
        return title + tr(" installed. Warning: ") + warning;
    }

    // The toolbar and the list.
    static QString searchHint() { return tr("Search starter forms"); }
    static QString nameAsc() { return tr("Name (A-Z)"); }
    static QString nameDesc() { return tr("Name (Z-A)"); }
    static QString dateDesc() { return tr("Newest First"); }
    static QString dateAsc() { return tr("Oldest first"); }
    static QString refreshCatalog() { return tr("Refresh template catalog"); }
    // The duration must already be formatted for display: "5 min" gives "Refresh available again
    // in 5 min." The full stop is added outside the translated piece.
    static QString refreshAvailableIn(const QString& duration) {
        return tr("Refresh available again in ") + duration + QStringLiteral(".");
    }
    static QString catalogLoadFailed() { return tr("Unable to load the starter catalog right now."); }
    static QString installedLoadFailed() { return tr("Unable to load your installed forms right now."); }
    static QString noneCachedTitle() { return tr("No extended templates cached yet"); }
    static QString noneCachedMessage() {
        return tr("Refresh the template catalog to download the latest .kfrm archives for offline browse and install.");
    }
    static QString noMatchTitle() { return tr("No extended templates match your search"); }
    static QString noMatchMessage() { return tr("Try a different search term or refresh the template cache."); }
    static QString refreshDisabledFor(const QString& duration) {
        return tr("Refresh is temporarily disabled for ") + duration + QStringLiteral(".");
    }
    static QString previous() { return tr("Previous"); }
    static QString next() { return tr("Next"); }
    // Both numbers are printed as given, so a caller that holds a zero-based page index adds one
    // first: 2 and 7 give "Page 2 of 7".
    static QString pageOf(int page, int count) {
        return tr("Page ") + QString::number(page) + tr(" of ") + QString::number(count);
    }

    // The cache status card.
    static QString statusTitle(TemplateShopStatusCase status) {
        // There is no default label, so a compiler that checks enum switches can warn when a new
        // status has no title.
        switch (status) {
            case TemplateShopStatusCase::coolingDown: return tr("Refresh temporarily disabled");
            case TemplateShopStatusCase::checking: return tr("Checking template cache");
            case TemplateShopStatusCase::unavailable: return tr("Pro cache status unavailable");
            case TemplateShopStatusCase::notCached: return tr("No offline extended-template cache yet");
            case TemplateShopStatusCase::cached: return tr("Cached for offline use");
        }
        // Reached when the value matches none of the cases above; the title is then a null string.
        return {};
    }
    // The second piece starts with the full stop that ends the first sentence, so the duration
    // should bring none. The burst size and the 10 hours are fixed words here, not read from the
    // cooldown logic: a change to those limits needs this text and its translations changed too.
    static QString cooldownMessage(const QString& duration) {
        return tr("Refresh will be available again in ") + duration +
               tr(". Repeated 3-refresh bursts escalate the cooldown up to 10 hours.");
    }
    static QString checkingMessage() { return tr("Loading the last template cache status for this device."); }
    static QString unavailableMessage() {
        return tr("Cached templates can still appear below if they were fetched earlier.");
    }
    static QString notCachedMessage() {
        return tr("Refresh once while online to cache these templates for offline browse and install.");
    }
    static QString cachedMessage() { return tr("Pro forms are available from the local cache on this device."); }
    // The opening sentence repeats cachedMessage, but the longer literal is a separate translation
    // entry, so the two have to be reworded together.
    static QString cachedMessageAt(const QString& time) {
        return tr("Pro forms are available from the local cache on this device. Last refreshed ") + time +
               QStringLiteral(".");
    }

    // The card and the sheet.
    static QString bundle() { return tr("Bundle"); }
    // A single copy shows the bare word without a number; other counts are spelled out, so 3 gives
    // "3 copies installed" and 0 gives "0 copies installed".
    static QString installedChip(int count) {
        return count == 1 ? tr("Installed") : QString::number(count) + tr(" copies installed");
    }
    // One has its own translated text, and other counts, zero included, put the number before the
    // plural piece: 0 gives "0 fields included". The forms and groups texts below work the same
    // way.
    static QString fieldsIncluded(qint64 count) {
        return count == 1 ? tr("1 field included") : QString::number(count) + tr(" fields included");
    }
    static QString formsBundled(qint64 count) {
        return count == 1 ? tr("1 form bundled") : QString::number(count) + tr(" forms bundled");
    }
    static QString groupsIncluded(qint64 count) {
        return count == 1 ? tr("1 group included") : QString::number(count) + tr(" groups included");
    }
    static QString bundleContents() { return tr("Bundle contents"); }
    static QString forms() { return tr("Forms"); }
    static QString groups() { return tr("Groups"); }
    static QString preview() { return tr("Preview"); }
    static QString installTemplate() { return tr("Install template"); }
    static QString installAnotherCopy() { return tr("Install another copy"); }
    static QString viewTimeline() { return tr("View timeline"); }
    static QString formInfo() { return tr("Form Info"); }
    static QString formInfoSubtitle() { return tr("Preview this starter form before installing it to your library."); }
    static QString basicInformation() { return tr("Basic Information"); }
    static QString formName() { return tr("Form Name"); }
    static QString code() { return tr("Code"); }
    static QString description() { return tr("Description"); }
    static QString version() { return tr("Version"); }
    static QString authorName() { return tr("Author Name"); }
    static QString created() { return tr("Created"); }
    static QString updated() { return tr("Updated"); }
    static QString fields() { return tr("Fields"); }
    static QString fieldCount(qsizetype count) { return QString::number(count) + tr(" fields"); }
    static QString bundleForms() { return tr("Bundle forms"); }
    static QString bundleGroups() { return tr("Bundle groups"); }
};

}  // namespace sk
