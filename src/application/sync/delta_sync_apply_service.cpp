/*
 * Applies pulled pages to the local store and remembers how far it has come. Each page runs
 * through its mutations in order, and each mutation goes to the handler of its entity kind, except
 * that new students are held back and created in groups. The page's revision is written last, so a
 * page that throws does not count as applied and can be pulled again from the old revision.
 * Handlers therefore have to cope with a mutation they have already applied.
 */
#include "application/sync/delta_sync_apply_service.h"

#include "application/sync/delta_sync_apply_support.h"

#include <QStringBuilder>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace sk {
namespace {

// An optional sign and decimal digits, or a hexadecimal number after "0x"; blanks around it are
// ignored.
std::optional<std::int64_t> revisionFromText(const QString& stored) {
    // The sign is taken off before the prefix is looked for, so "-0x1F" reads as -31. "0x" or a
    // sign alone leaves no digits and gives none.
    QString text = stored.trimmed();
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.startsWith('-');
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty()) return std::nullopt;
    const auto isDigit = [base](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (base == 16 && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
    };
    // The conversion below would accept a sign of its own, so "+-5" would pass without this check.
    if (!std::all_of(text.cbegin(), text.cend(), isDigit)) return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    // Too large a number gives none instead of wrapping. The sign is applied afterwards, so the
    // digits may amount to at most 9223372036854775807 either way.
    if (!ok) return std::nullopt;
    return negative ? -value : value;
}

// Rethrows the stored exception to find out its type. The specific types come before
// std::exception, since the first handler that fits is the one taken. The text is for the log
// only; the caller of applyPage still gets the original error.
QString errorTextOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const StateError& e) {
        return e.message();
    } catch (const JsonError& e) {
        return e.message;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

void writePulledSetting(AppSettingsStore& box, const QString& key, const SettingValue& value) {
    acceptPulledAnswer(box.write(key, value), QStringLiteral("Writing ") + key);
}

void removePulledSetting(AppSettingsStore& box, const QString& key) {
    acceptPulledAnswer(box.remove(key), QStringLiteral("Removing ") + key);
}

DeltaSyncApplyService::DeltaSyncApplyService(const DeltaSyncApplyServiceParts& parts) : parts_(parts) {}

// There is no co_await, so the read runs to its end without giving the event loop a turn. An error
// is kept in the task and reaches whoever awaits it.
QCoro::Task<std::int64_t> DeltaSyncApplyService::loadLastAppliedRevision() {
    co_return lastAppliedRevision();
}

QCoro::Task<void> DeltaSyncApplyService::applyPullResult(DeltaSyncPullResult page) {
    applyPage(page);
    // Makes this function a coroutine; without it there would be no task to return and a throw
    // from applyPage would leave the call directly.
    co_return;
}

std::int64_t DeltaSyncApplyService::lastAppliedRevision() {
    // A read that fails throws rather than answering 0, which would pull everything again.
    const auto stored = parts_.appSettings.read(kLastAppliedRevisionKey);
    acceptPulledAnswer(stored, QStringLiteral("Reading the last applied revision"));
    // The revision may be stored as an integer or as text, and both are accepted. The legacy key
    // is only removed, never read: with neither form under the current key the answer is 0 and the
    // legacy key stays.
    if (const auto integer = stored.value().integer()) {
        removePulledSetting(parts_.appSettings, kLegacyLastAppliedRevisionKey);
        return *integer;
    }
    if (const auto text = stored.value().text()) {
        removePulledSetting(parts_.appSettings, kLegacyLastAppliedRevisionKey);
        // Unreadable text counts as 0, unlike a failed read, which throws.
        return revisionFromText(*text).value_or(0);
    }
    return 0;
}

void DeltaSyncApplyService::applyPage(const DeltaSyncPullResult& page) {
    std::size_t applied = 0;
    // Students new here wait to be created together: before any other mutation is applied (which
    // may read them), and at the end of the page.
    NewStudents newStudents = newStudentsOf(page);
    for (const DeltaSyncPullMutation& mutation : page.mutations) {
        // Written for every mutation of every page: made in one piece rather than by four
        // substitutions, each of which reads the text and makes a new one.
        logDeltaSyncApply(u"_applyPullResult: applying mutation revision=" % QString::number(mutation.revision) %
                          u", kind=" % mutation.mutationKind % u", entityKind=" % mutation.entityKind %
                          u", entityId=" % mutation.entityId);
        try {
            // A student taken here only waits. For new students A and B, then a record, then new
            // student C, A and B are created together just before the record is applied, and C
            // after the loop.
            if (!takeNewStudent(mutation, newStudents)) {
                createNewStudents(newStudents);
                applyMutation(mutation);
            }
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            log(QStringLiteral("Failed to apply mutation %1 %2/%3: %4")
                    .arg(mutation.mutationKind, mutation.entityKind, mutation.entityId, errorTextOf(error)),
                kDeltaSyncApplyLog, LogLevel::severe, errorTextOf(error));
            // What came before the failing mutation stays applied.
            createNewStudents(newStudents);
            // Rethrows the original error and skips the revision below. With 40 stored and a page
            // up to 55 that fails at 50, the stored revision stays 40.
            throw;
        }
        // Counts waiting students too; they are created before the count is logged.
        ++applied;
    }
    createNewStudents(newStudents);
    // Must follow the creation of the last students: written earlier, a failure there would leave
    // the page marked as applied without them. An empty page also moves the revision on and only
    // goes without the summary line.
    writePulledSetting(parts_.appSettings, kLastAppliedRevisionKey,
                       SettingValue::ofInteger(page.latestRevision));
    removePulledSetting(parts_.appSettings, kLegacyLastAppliedRevisionKey);
    if (!page.mutations.empty())
        logDeltaSyncApply(
            QStringLiteral("_applyPullResult: applied %1/%2 mutations; sinceRevision=%3, latestRevision=%4")
                .arg(applied)
                .arg(page.mutations.size())
                .arg(page.sinceRevision)
                .arg(page.latestRevision));
}

void DeltaSyncApplyService::applyMutation(const DeltaSyncPullMutation& mutation) {
    using Handler = void (DeltaSyncApplyService::*)(const DeltaSyncPullMutation&);
    // In this order: the first kind that equals the mutation's chooses the handler.
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"class_group", &DeltaSyncApplyService::applyClassGroupMutation},
        {"group", &DeltaSyncApplyService::applyGroupMutation},
        {"student", &DeltaSyncApplyService::applyStudentMutation},
        {"form_template", &DeltaSyncApplyService::applyFormTemplateMutation},
        {"record", &DeltaSyncApplyService::applyRecordMutation},
        {"attachment_blob", &DeltaSyncApplyService::applyAttachmentBlobMutation},
        {"attachment_link", &DeltaSyncApplyService::applyAttachmentLinkMutation},
        {"saved_record", &DeltaSyncApplyService::applySavedRecordMutation},
        {"account_profile_photo", &DeltaSyncApplyService::applyAccountProfilePhotoMutation},
        {"activity_log", &DeltaSyncApplyService::applyActivityLogMutation},
        {"school_logo", &DeltaSyncApplyService::applySchoolLogoMutation},
        {"page_view_settings", &DeltaSyncApplyService::applyPageViewSettingsMutation},
        {"list_orders", &DeltaSyncApplyService::applyListOrdersMutation},
        {"item_overrides", &DeltaSyncApplyService::applyItemOverridesMutation},
        {"app_profile", &DeltaSyncApplyService::applyLegacyAppProfileMutation},
        {"transit_table", &DeltaSyncApplyService::applyTransitTableMutation},
        {"transit_sheet", &DeltaSyncApplyService::applyTransitSheetMutation},
        {"home_dashboard", &DeltaSyncApplyService::applyHomeDashboardMutation},
        {"wallpaper", &DeltaSyncApplyService::applyWallpaperMutation},
        {"app_theme", &DeltaSyncApplyService::applyAppThemeMutation},
        {"app_locale", &DeltaSyncApplyService::applyAppLocaleMutation},
    };
    // Kinds are compared exactly, including case. A new entity kind needs a row in the table, or
    // its mutations end in the warning below.
    for (const auto& [kind, handler] : kHandlers) {
        if (mutation.entityKind == QLatin1String(kind)) {
            std::invoke(handler, this, mutation);
            return;
        }
    }
    // An unknown kind does not throw, so the page goes on and its revision is stored. The skipped
    // mutation then lies behind the last applied revision.
    logDeltaSyncApply(QStringLiteral("Skipping unknown entityKind: %1").arg(mutation.entityKind),
                      LogLevel::warning);
}

}  // namespace sk
