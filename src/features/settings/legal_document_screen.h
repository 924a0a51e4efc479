#pragma once

#include "state/notifications/app_notification_service.h"
#include "ui/router/page_back_handler.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace sk {

class AppRouter;
class DesktopSeam;

// A Markdown text as the legal pages show it: headings, paragraphs, lists, quotes, rules, code
// and links in the program's type and colours, as rich text. Raw HTML stays text and pictures
// are left out, so nothing is loaded from anywhere.
QString legalDocumentRichText(const QString& markdown);

// What a legal document page is given; all outlive it. `loadDocument` answers the Markdown
// asset's bytes, or none when it cannot be read.
struct LegalDocumentSeams {
    std::function<std::optional<QByteArray>()> loadDocument;
    DesktopSeam& desktop;
    AppNotificationService notifications;
    AppRouter& router;
};

// A legal document page ("/settings/app-info/privacy", "/settings/app-info/terms"): its Markdown
// asset rendered read-only and selectable in a scrolling page, or a sentence when it cannot be
// read. A link (by a click, or Tab and Enter) opens through the desktop; one the desktop cannot
// open is a warning while the page shows. A back request goes back, to "/settings/app-info" when
// there is nothing to go back to.
class LegalDocumentScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    explicit LegalDocumentScreen(LegalDocumentSeams seams, QWidget* parent = nullptr);

    // The document's text; hidden while loading and when it could not be read.
    QLabel* document() const { return document_; }
    // The sentence shown instead of a document that cannot be read.
    QLabel* message() const { return message_; }

    // What a link of the document does.
    void openLink(const QString& target);

    void handleBackRequest() override;

protected:
    bool event(QEvent* event) override;

private:
    void load();

    LegalDocumentSeams seams_;
    QStackedLayout* pages_;
    QWidget* loading_;
    QLabel* message_;
    QLabel* document_;
    QString markdown_;
};

}  // namespace sk
