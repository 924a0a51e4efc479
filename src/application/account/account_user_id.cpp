#include "application/account/account_user_id.h"

#include <QRegularExpression>

namespace sk {

QString AccountUserIdInput::value() const {
    QString letters;
    for (const QChar c : prefix.toLower())
        if (c >= u'a' && c <= u'z') letters += c;
    QString numbers;
    for (const QChar c : digits)
        if (c >= u'0' && c <= u'9') numbers += c;
    return letters + u'_' + numbers;
}

std::optional<AccountUserIdInput> AccountUserIdInput::tryParse(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^([a-z]{3,9})_([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text->trimmed().toLower());
    if (!match.hasMatch()) return std::nullopt;
    return AccountUserIdInput{match.captured(1), match.captured(2)};
}

}  // namespace sk
