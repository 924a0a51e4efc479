/*
 * Works out the quick-start steps from the active forms, their recent usage and the newest
 * records. buildQuickStartSteps numbers the steps and attaches their previews, taking the form
 * previews from buildQuickStartFormPreviews, and quickStartRowHeight then finds one height for the
 * finished steps.
 */
#include "state/home/home_quick_start.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

constexpr std::size_t kQuickStartPreviewLimit = 2;

}  // namespace

std::vector<HomeItemRow> buildQuickStartFormPreviews(const std::vector<CombinedFormItem>& forms,
                                                     const std::vector<RecentFormUsage>& usage) {
    std::vector<HomeItemRow> previews;
    // Without forms there are no previews, even when `usage` still has entries.
    if (forms.empty()) return previews;
    QSet<QString> taken;
    for (const RecentFormUsage& used : usage) {
        if (previews.size() == kQuickStartPreviewLimit) return previews;
        const QString id = used.formId.trimmed();
        if (taken.contains(id)) continue;
        taken.insert(id);
        previews.push_back({used.isTableForm ? HomeItemKind::tableForm : HomeItemKind::form, used.formId, used.title,
                            used.lastUsed, used.recordCount, std::nullopt,
                            HomeCodeAvatar{used.code, used.color, used.formId}, used.openRoute});
    }
    // Pointers are sorted so that no form is copied; they point into `forms`, which must stay
    // unchanged until the loop below ends. Forms with equal update times keep the library's order.
    std::vector<const CombinedFormItem*> byUpdate;
    for (const CombinedFormItem& form : forms) byUpdate.push_back(&form);
    std::stable_sort(byUpdate.begin(), byUpdate.end(), [](const CombinedFormItem* a, const CombinedFormItem* b) {
        return a->updatedAt() > b->updatedAt();
    });
    // Fills the places the usage left free. With A used and the library ordered A, B, C by update
    // time, A is skipped as taken, B gets the second place and C none.
    for (const CombinedFormItem* form : byUpdate) {
        if (previews.size() == kQuickStartPreviewLimit) break;
        if (taken.contains(form->id())) continue;
        taken.insert(form->id());
        previews.push_back({form->tableForm() ? HomeItemKind::tableForm : HomeItemKind::form, form->id(),
                            form->displayTitle(), form->updatedAt(), 0, std::nullopt,
                            HomeCodeAvatar{form->displayCode().value_or(form->displayTitle()), form->displayColor(),
                                           form->id()},
                            form->openRoute()});
    }
    return previews;
}

std::vector<HomeQuickStartStep> buildQuickStartSteps(const std::vector<CombinedFormItem>& forms,
                                                     const std::vector<RecentFormUsage>& usage,
                                                     const SavedRecordList& recentRecords) {
    std::vector<HomeQuickStartStep> steps;
    if (forms.empty()) steps.push_back({HomeQuickStartKind::create, 1, {}, QStringLiteral("/forms/shop")});
    // The numbers follow from whether "create" was added: without forms the steps are create 1,
    // fill 2, view 3, otherwise fill 1, view 2.
    const int fill = int(steps.size()) + 1;
    steps.push_back({HomeQuickStartKind::fill, fill, buildQuickStartFormPreviews(forms, usage), QStringLiteral("/forms")});
    steps.push_back({HomeQuickStartKind::view, fill + 1, recentRecordRows(recentRecords, kQuickStartPreviewLimit),
                     QStringLiteral("/records")});
    return steps;
}

int quickStartRowHeight(const std::vector<HomeQuickStartStep>& steps) {
    // Starting from the plain height gives 112 for an empty list too; a single step with previews
    // raises the whole row to 176.
    int height = HomeQuickStartStep::kPlainHeight;
    for (const HomeQuickStartStep& step : steps) height = std::max(height, step.cardHeight());
    return height;
}

}  // namespace sk
