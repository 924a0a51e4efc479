#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace sk {

// A record saved from a transit table names its table in its source reference:
// "transit_table:" and the table id, then "|"-separated key=value parts whose values are URL
// query components ("mode", "topicPageId", "topicPageTitle", "columnLabel"). Records saved before
// topic pages existed carry no "topicPageId". Reading never fails: an odd reference from an
// imported record reads as far as it can.

inline constexpr QStringView kTransitTableSourcePrefix = u"transit_table:";

// The reference of a record saved from a column subpage: the prefix and the table id, then
// "mode=column", "topicPageId=" and "topicPageTitle=" with query-component values (a blank is
// "+"), and "columnLabel=" with the trimmed label as a URI component (a blank is "%20") only when
// a label is given and not blank.
QString buildTransitSourceReference(const QString& tableId, const QString& topicPageId,
                                    const QString& topicPageTitle,
                                    const std::optional<QString>& columnLabel = std::nullopt);

// The same parts for a record of another mode ("full_form" from a column's full form), without
// a column label.
QString buildTransitModeSourceReference(const QString& tableId, QStringView mode, const QString& topicPageId,
                                    const QString& topicPageTitle);

// The table id of a source reference: the trimmed reference after the prefix up to the first "|",
// trimmed; none without the prefix or when that is blank.
std::optional<QString> transitTableIdFromSourceReference(QStringView reference);

// The key=value parts of a source reference with the prefix (none otherwise): each part after the
// first, split at its first "=", the key trimmed and the value trimmed and decoded. A part
// without "=", one that starts with it and one with a blank key are passed over; a later part
// with the same key replaces the earlier value.
QHash<QString, QString> transitSourceReferenceMetadata(QStringView reference);

// A URL query component decoded: "+" a blank and "%" escapes UTF-8 bytes. A value whose escapes
// are broken ("%zz", a lone "%") or do not spell UTF-8 keeps its text as it is.
QString decodeQueryComponent(QStringView value);

}  // namespace sk
