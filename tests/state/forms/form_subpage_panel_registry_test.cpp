/*
 * Drives the registry that keeps, for each registered route, the form's fields, mode, selected
 * entry and pending jump and reorder commands. In the table tests a route registers with kFields,
 * a row's calls run against the registry, and the row then edits a copy of the registered state
 * into the one stateFor must return. Jump and reorder commands draw their numbers from one
 * counter, and a clear has to name the number it means. Changes asked for while a FrameBuildScope
 * is open wait until frames.endFrame(). The last tests count change signals and watch a single
 * route through its provider.
 */
#include "state/forms/form_subpage_panel_registry.h"

#include "state/frame/manual_post_frame_scheduler.h"
#include "state/frame/safe_provider_mutation.h"
#include "state/providers/kit/provider_container.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace form_subpage_panel_registry_test {
namespace {

using Mode = FormSubpagePanelMode;
using Target = FormSubpageJumpTarget;
using TargetKind = FormSubpageJumpTargetKind;

const QString kRoute = QStringLiteral("/forms/templates/t1");

FormField fieldOf(const char* id, FormFieldType type) {
    FormField field;
    field.id = QString::fromLatin1(id);
    field.type = type;
    return field;
}

// Page P1 holds A, section S1 holds B, section S2 holds nothing.
const QList<FormField> kFields{fieldOf("P1", FormFieldType::pageBreak), fieldOf("A", FormFieldType::textInput),
                               fieldOf("S1", FormFieldType::section), fieldOf("B", FormFieldType::textInput),
                               fieldOf("S2", FormFieldType::section)};
// Five fields, so 4 is the last index a field can be moved from, while 5 is still valid as a
// destination and means the end.
const int kFieldCount = static_cast<int>(kFields.size());

// Builds the outline with the preview on, so a row can ask for the preview entry as well. An
// unknown id fails the test but still returns an empty entry, which lets the row run on.
FormSubpageOutlineEntry entryOf(const QString& id) {
    for (const FormSubpageOutlineEntry& entry : buildFormSubpageOutlineEntries(kFields, true))
        if (entry.id == id) return entry;
    ADD_FAILURE() << "no entry " << id.toStdString();
    return {};
}

// The sequence is the number the registry is expected to have given out, counted over jumps and
// reorders together and starting at 1.
FormSubpageJumpCommand jump(int sequence, Target target) { return {.sequence = sequence, .target = std::move(target)}; }
FormSubpageReorderCommand reorder(int sequence, int oldIndex, int newIndex) {
    return {.sequence = sequence, .oldIndex = oldIndex, .newIndex = newIndex};
}

// A row: how the route registers (all fields, preview available), what is called after that, and
// how the route's state then differs from the registered one (none: the route is gone).
struct RegistryCase {
    const char* name;
    Mode mode;
    bool includePreviewEntry;
    std::function<void(FormSubpagePanelRegistryNotifier&, test::ManualPostFrameScheduler&)> calls;
    // Edits the registered state in place, so a row names just the members that differ. The test
    // calls it without checking, so a row has to supply a function even when nothing differs.
    std::function<void(FormSubpagePanelState&)> expected;
};

void nothingChanges(FormSubpagePanelState&) {}

const RegistryCase kCases[] = {
    {"RegisteringAgainAfterTheSelectedFieldWasDeletedClearsTheSelectionAndKeepsTheCommand", Mode::fill, true,
     [](auto& registry, auto&) {
         // Takes sequence 1 and selects field:B as a side effect; the next call moves the
         // selection to field:A and leaves the command pointing at B.
         registry.requestJump(kRoute, entryOf("field:B"));
         registry.setSelectedEntry(kRoute, QStringLiteral("field:A"));
         QList<FormField> withoutA = kFields;
         // Index 1 is A, in the order P1, A, S1, B, S2.
         withoutA.removeAt(1);
         // The selected field:A no longer has an entry, so the selection goes, while the pending
         // jump to B outlives the new registration.
         registry.registerRoute(kRoute, withoutA, Mode::fill, {.includePreviewEntry = true, .isPreviewAvailable = true});
     },
     [](auto& state) {
         state.fields.removeAt(1);
         state.jumpCommand = jump(1, {.kind = TargetKind::field, .fieldId = "B"});
     }},
    {"RegisteringAgainKeepsTheSelectionAndBothCommands", Mode::builder, false,
     [](auto& registry, auto&) {
         // The reorder takes number 1 and the jump after it number 2, which shows that the two
         // kinds share a counter.
         registry.requestReorder(kRoute, 0, 2);
         registry.requestJump(kRoute, entryOf("field:A"));
         // Appending C leaves field:A in the outline, so unlike in the row above the selection has
         // to survive.
         registry.registerRoute(kRoute, kFields + QList{fieldOf("C", FormFieldType::textInput)}, Mode::builder,
                                {.isPreviewAvailable = true});
     },
     [](auto& state) {
         state.fields.append(fieldOf("C", FormFieldType::textInput));
         state.selectedEntryId = "field:A";
         state.jumpCommand = jump(2, {.kind = TargetKind::field, .fieldId = "A"});
         state.reorderCommand = reorder(1, 0, 2);
     }},
    {"FillJumpToAFieldTargetsTheField", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("field:B")); },
     [](auto& state) {
         state.selectedEntryId = "field:B";
         state.jumpCommand = jump(1, {.kind = TargetKind::field, .fieldId = "B"});
     }},
    {"FillJumpToASectionTargetsItsFirstField", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("section:S1")); },
     [](auto& state) {
         state.selectedEntryId = "section:S1";
         // S1 is section 1 because A, which comes before it on the page, already lies in section
         // 0. The field is B, the fallback of the section entry.
         state.jumpCommand =
             jump(1, {.kind = TargetKind::section, .fieldId = "B", .sectionId = "page-0-section-1"});
     }},
    {"FillJumpToAnEmptySectionHasNoField", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("section:S2")); },
     [](auto& state) {
         state.selectedEntryId = "section:S2";
         // No field follows S2, so the target carries the section id and leaves the field unset.
         state.jumpCommand = jump(1, {.kind = TargetKind::section, .sectionId = "page-0-section-2"});
     }},
    {"FillJumpToAPageTargetsItsFirstField", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("page:P1")); },
     [](auto& state) {
         state.selectedEntryId = "page:P1";
         // A is the fallback of the page entry; the target names the page as well as the field.
         state.jumpCommand = jump(1, {.kind = TargetKind::page, .fieldId = "A", .pageId = "page-0"});
     }},
    {"FillJumpToThePreviewTargetsThePreview", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("preview:pdf-preview")); },
     [](auto& state) {
         state.selectedEntryId = "preview:pdf-preview";
         state.jumpCommand = jump(1, {.kind = TargetKind::preview, .fieldId = "pdf-preview"});
     }},
    {"BuilderJumpFromASectionTargetsTheSectionFieldItself", Mode::builder, false,
     [](auto& registry, auto&) { registry.requestJump(kRoute, entryOf("section:S1")); },
     [](auto& state) {
         state.selectedEntryId = "section:S1";
         // In builder mode the target is S1 itself and of the field kind, where the same entry in
         // fill mode gave B and the section kind.
         state.jumpCommand = jump(1, {.kind = TargetKind::field, .fieldId = "S1"});
     }},
    {"PreviewJumpOnARouteWithoutThePreviewEntryDoesNothing", Mode::fill, false,
     [](auto& registry, auto&) { registry.requestPreviewJump(kRoute); }, nothingChanges},
    {"PreviewJumpSelectsAndTargetsThePreview", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestPreviewJump(kRoute); },
     [](auto& state) {
         // The result equals that of requestJump with the preview entry, so the caller needs no
         // entry of its own.
         state.selectedEntryId = "preview:pdf-preview";
         state.jumpCommand = jump(1, {.kind = TargetKind::preview, .fieldId = "pdf-preview"});
     }},
    {"ClearingAnOlderSequenceLeavesTheNewerCommand", Mode::builder, false,
     [](auto& registry, auto&) {
         // The four requests get the numbers 1, 2, 3 and 4: two jumps, the reorder, then the jump
         // that stays pending.
         registry.requestJump(kRoute, entryOf("field:A"));
         registry.requestJump(kRoute, entryOf("field:B"));
         registry.requestReorder(kRoute, 1, 3);
         registry.requestJump(kRoute, entryOf("field:A"));
         // 3 belongs to the reorder and the pending jump is 4, so nothing is cleared.
         registry.clearJumpCommand(kRoute, 3);
         // 2 was a jump that has since been replaced; the pending reorder is 3 and stays.
         registry.clearReorderCommand(kRoute, 2);
     },
     [](auto& state) {
         state.selectedEntryId = "field:A";
         state.jumpCommand = jump(4, {.kind = TargetKind::field, .fieldId = "A"});
         state.reorderCommand = reorder(3, 1, 3);
     }},
    {"ClearingTheSequenceOfEachCommandRemovesThem", Mode::builder, false,
     [](auto& registry, auto&) {
         registry.requestJump(kRoute, entryOf("field:A"));
         registry.requestReorder(kRoute, 1, 3);
         // Jump 1 and reorder 2 are still the pending ones, so both clears take effect. The
         // selection made by the jump stays, because clearing a command does not deselect.
         registry.clearJumpCommand(kRoute, 1);
         registry.clearReorderCommand(kRoute, 2);
     },
     [](auto& state) { state.selectedEntryId = "field:A"; }},
    {"AReorderToTheEndIsAccepted", Mode::builder, false,
     [](auto& registry, auto&) { registry.requestReorder(kRoute, 0, kFieldCount); },
     [](auto& state) { state.reorderCommand = reorder(1, 0, kFieldCount); }},
    {"AReorderFromPastTheEndIsIgnored", Mode::builder, false,
     [](auto& registry, auto&) {
         // Each call breaks one bound: 5 is no field to move, 6 lies one past the end position,
         // and -1 lies before the first field. None may leave a command behind.
         registry.requestReorder(kRoute, kFieldCount, 0);
         registry.requestReorder(kRoute, 0, kFieldCount + 1);
         registry.requestReorder(kRoute, -1, 0);
     },
     nothingChanges},
    {"AReorderInFillModeIsIgnored", Mode::fill, true,
     [](auto& registry, auto&) { registry.requestReorder(kRoute, 0, 1); }, nothingChanges},
    {"ClearingASelectionWithNone", Mode::fill, true,
     [](auto& registry, auto&) {
         registry.setSelectedEntry(kRoute, QStringLiteral("field:A"));
         // An empty optional deselects, which brings the state back to exactly what was
         // registered.
         registry.setSelectedEntry(kRoute, std::nullopt);
     },
     nothingChanges},
    {"CallsForARouteThatNeverRegisteredDoNothing", Mode::fill, true,
     [](auto& registry, auto&) {
         const QString other = QStringLiteral("/forms/new");
         // None of these calls may create a state for the other route or use up a number; the jump
         // on kRoute at the end has to get 1.
         registry.requestJump(other, entryOf("field:A"));
         registry.requestPreviewJump(other);
         registry.setSelectedEntry(other, QStringLiteral("field:A"));
         registry.unregister(other);
         EXPECT_FALSE(registry.stateFor(other));
         registry.requestJump(kRoute, entryOf("field:A"));  // the counter did not move
     },
     [](auto& state) {
         state.selectedEntryId = "field:A";
         state.jumpCommand = jump(1, {.kind = TargetKind::field, .fieldId = "A"});
     }},
    {"AClearAskedForDuringABuildRunsAfterItAndSparesANewerCommand", Mode::fill, true,
     [](auto& registry, auto& frames) {
         registry.requestJump(kRoute, entryOf("field:A"));
         {
             // While this scope is open the registry puts changes off until after the frame.
             FrameBuildScope build;
             registry.clearJumpCommand(kRoute, 1);
             // The clear is only queued so far, so a reader during the build still sees the
             // command.
             EXPECT_EQ(registry.stateFor(kRoute)->jumpCommand->sequence, 1);
         }
         // Runs at once, since the scope has closed, and replaces command 1 with command 2 before
         // the queued clear has had its turn.
         registry.requestJump(kRoute, entryOf("field:B"));
         // The queued clear compares its number when it runs, not when it was asked for: it finds
         // 2 instead of 1 and leaves the command alone.
         frames.endFrame();
     },
     [](auto& state) {
         state.selectedEntryId = "field:B";
         state.jumpCommand = jump(2, {.kind = TargetKind::field, .fieldId = "B"});
     }},
    {"AClearAskedForDuringABuildRunsAfterIt", Mode::fill, true,
     [](auto& registry, auto& frames) {
         registry.requestJump(kRoute, entryOf("field:A"));
         {
             FrameBuildScope build;
             registry.clearJumpCommand(kRoute, 1);
         }
         // No newer jump came in between, so the queued clear still finds number 1 and removes it;
         // the selection stays.
         frames.endFrame();
     },
     [](auto& state) { state.selectedEntryId = "field:A"; }},
};

class FormSubpagePanelRegistryTest : public ::testing::TestWithParam<RegistryCase> {
protected:
    // Declared before the registry that is built with it, so it is constructed first and destroyed
    // last.
    test::ManualPostFrameScheduler frames;
    FormSubpagePanelRegistryNotifier registry{frames};
};

TEST_P(FormSubpagePanelRegistryTest, LeavesTheRouteInTheExpectedState) {
    const RegistryCase& row = GetParam();
    const FormSubpageRegistration registration{.includePreviewEntry = row.includePreviewEntry,
                                               .isPreviewAvailable = true};
    registry.registerRoute(kRoute, kFields, row.mode, registration);
    FormSubpagePanelState expected{.mode = row.mode,
                                   .fields = kFields,
                                   .includePreviewEntry = row.includePreviewEntry,
                                   .isPreviewAvailable = true};
    row.calls(registry, frames);
    row.expected(expected);
    // A route that got lost gives an empty result, which does not equal the expected state, so
    // that fails here too.
    EXPECT_EQ(registry.stateFor(kRoute), expected);
}

INSTANTIATE_TEST_SUITE_P(Calls, FormSubpagePanelRegistryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RegistryCase>& row) { return std::string(row.param.name); });

TEST(FormSubpagePanelRegistryChangesTest, EveryChangeIsAnnouncedOnceAndNoChangeIsNot) {
    test::ManualPostFrameScheduler frames;
    FormSubpagePanelRegistryNotifier registry(frames);
    QSignalSpy changes(&registry, &ProviderState::changed);
    registry.registerRoute(kRoute, kFields, Mode::fill);
    registry.registerRoute(kRoute, kFields, Mode::fill);
    registry.setSelectedEntry(kRoute, QStringLiteral("field:A"));
    registry.setSelectedEntry(kRoute, QStringLiteral("field:A"));
    registry.clearJumpCommand(kRoute, 1);
    // The first registration and the first selection count. The repeats change nothing, and there
    // is no command for the clear to remove.
    EXPECT_EQ(changes.count(), 2);
}

TEST(FormSubpagePanelRegistryChangesTest, UnregisteringDuringABuildRemovesTheRouteAfterIt) {
    test::ManualPostFrameScheduler frames;
    FormSubpagePanelRegistryNotifier registry(frames);
    registry.registerRoute(kRoute, kFields, Mode::fill);
    {
        FrameBuildScope build;
        registry.unregister(kRoute);
        // The removal waits for the end of the frame, so code running in the build can still read
        // the route.
        EXPECT_TRUE(registry.stateFor(kRoute));
    }
    frames.endFrame();
    EXPECT_FALSE(registry.stateFor(kRoute));
    // The route's entry is gone from the map as a whole, not merely emptied.
    EXPECT_TRUE(registry.state().isEmpty());
}

TEST(FormSubpagePanelProviderTest, FollowsOnlyItsOwnRoute) {
    ProviderContainer container;
    FormSubpagePanelNotifier& route = container.read(formSubpagePanelProvider(kRoute));
    // Kept until the end of the test so that the route's provider has a listener throughout.
    const ProviderSubscription held = container.listen(formSubpagePanelProvider(kRoute), [] {});
    QSignalSpy changes(&route, &ProviderState::changed);
    FormSubpagePanelRegistryNotifier& registry = container.read(formSubpagePanelRegistryProvider);

    registry.registerRoute(QStringLiteral("/forms/new"), kFields, Mode::builder);
    // The registry has changed, but for another route, so this provider must neither signal nor
    // gain a state.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(route.state());

    // The preview entry has to be included here, or the preview jump that follows would do
    // nothing.
    registry.registerRoute(kRoute, kFields, Mode::fill, {.includePreviewEntry = true});
    registry.requestPreviewJump(kRoute);
    // One for the registration and one for the jump: selection and command arrive as a single
    // change.
    EXPECT_EQ(changes.count(), 2);
    ASSERT_TRUE(route.state());
    EXPECT_EQ(route.state()->jumpCommand->target.kind, TargetKind::preview);

    registry.unregister(kRoute);
    // Removing the route outside a build takes effect at once and empties the provider's state
    // again.
    EXPECT_FALSE(route.state());
}

}  // namespace
}  // namespace form_subpage_panel_registry_test
}  // namespace sk
