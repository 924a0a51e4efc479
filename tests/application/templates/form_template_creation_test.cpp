/*
 * Puts createFormTemplate through good, borderline and refused input, then through failures of the
 * stores behind it. A test fills an input, mostly from inputTitled, and hands it to the service,
 * directly where the result itself is checked or through created where success is taken for
 * granted. It then compares the returned template with the stored rows, the queued changes and the
 * forms_created count. Refusals come before the write and must leave rows and queue untouched,
 * whereas a Link-ID failure comes after it and leaves the create successful. The groups "g1" and
 * "empty" come from the fixture.
 */
#include "application/connected_form_samples.h"
#include "application/links/connection_link_bundles.h"
#include "application/templates/form_template_service_fixture.h"
#include "application/templates/form_template_sync_payload.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_creation_test {
namespace {

using test::groupDropdown;
using test::groupSuggestions;
using test::templateWith;

class FormTemplateCreationTest : public test::FormTemplateServiceFixture {};

TEST_F(FormTemplateCreationTest, TitlesAndCodesAreCheckedBeforeAnythingIsWritten) {
    // Titles and codes are trimmed before they are measured, so 200 letters with spaces around
    // them pass and 201 fail. A code holds at most three characters, and its length is checked
    // before its characters: "AB_CD" breaks both rules and reports codeTooLong. With no code or a
    // blank one, the first letters of up to three words are taken: "quarterly maths test review"
    // gives QMT, the bracket in "(Draft) Quiz" is passed over for DQ, and "数学" falls back to FRM.
    const struct {
        QString title;
        std::optional<QString> code;
        std::optional<FormTemplateError> error;
        QString storedCode;
    } cases[] = {
        {QString(200, 't'), {}, {}, "T"},
        {"  " + QString(200, 't') + "  ", {}, {}, "T"},
        {QString(201, 't'), {}, FormTemplateError::titleTooLong, {}},
        {"   ", {}, FormTemplateError::titleEmpty, {}},
        {"Quiz", " ab ", {}, "AB"},
        {"Quiz", "a-1", {}, "A-1"},
        {"Quiz", "abcd", FormTemplateError::codeTooLong, {}},
        {"Quiz", "A_B", FormTemplateError::codeInvalid, {}},
        {"Quiz", "AB_CD", FormTemplateError::codeTooLong, {}},
        {"  quarterly   maths  test review", {}, {}, "QMT"},
        {"x", {}, {}, "X"},
        {"x", "  ", {}, "X"},
        {"(Draft) Quiz", {}, {}, "DQ"},
        {"数学", {}, {}, "FRM"},
    };
    for (const auto& row : cases) {
        // The rows share one store, and accepted ones add to it, so a refusal is measured against
        // the state just before its own row instead of against zero.
        const qsizetype countBefore = storedTemplateCount();
        const QStringList queuedBefore = queuedChanges();
        CreateFormTemplateInput input = inputTitled(row.title);
        input.code = row.code;
        const auto result = service.createFormTemplate(input);
        EXPECT_EQ(test::errorOf(result), row.error) << row.title.toStdString();
        // A refused create has no template to read, so its row ends here, before the checks on
        // result.value().
        if (result.isFailure()) {
            EXPECT_EQ(storedTemplateCount(), countBefore);
            EXPECT_EQ(queuedChanges(), queuedBefore);
            continue;
        }
        EXPECT_EQ(result.value().code, row.storedCode) << row.title.toStdString();
        // Only the ends are trimmed: the runs of spaces inside "quarterly   maths  test review"
        // stay in the stored title, though the code is worked out from the separate words.
        EXPECT_EQ(result.value().title, row.title.trimmed());
    }
}

TEST_F(FormTemplateCreationTest, ImagesUpToTwoMebibytesAreAcceptedAndOneByteMoreIsRefused) {
    // Two mebibytes are 2 × 1024 × 1024 = 2,097,152 bytes. The limit holds for each image by
    // itself, as the first row stores two such images, four mebibytes together.
    const QByteArray limit(2'097'152, 'x');
    const QByteArray over(2'097'153, 'x');
    const struct {
        const char* images;
        std::optional<QByteArray> header;
        std::optional<QByteArray> footer;
        std::optional<FormTemplateError> error;
    } cases[] = {
        {"both at the limit", limit, limit, {}},
        {"header over", over, {}, FormTemplateError::imageTooLarge},
        {"footer over", {}, over, FormTemplateError::imageTooLarge},
    };
    for (const auto& row : cases) {
        CreateFormTemplateInput input = inputTitled("Images");
        input.headerImage = row.header;
        input.footerImage = row.footer;
        const auto result = service.createFormTemplate(input);
        EXPECT_EQ(test::errorOf(result), row.error) << row.images;
        if (result.isSuccess()) {
            EXPECT_EQ(layer->formTemplates().getById(result.value().id).value().headerImage, limit);
        }
    }
    // One row of the three is accepted, so a second stored template would mean that an oversized
    // image was refused only after the write.
    EXPECT_EQ(storedTemplateCount(), 1);
}

TEST_F(FormTemplateCreationTest, PageArtworkValuesAreLimitedAndTheSectionFlagsFollowAnyOfTheirSwitches) {
    // Values outside a range are moved to its nearest end, not refused: padding to 5–50 (0 becomes
    // 5, 80 becomes 50), divider length to 35–100 (10 becomes 35, 120 becomes 100) and one-line
    // height to 35–55 (60 becomes 55, 20 becomes 35). The third and fourth rows sit on the ends
    // and must come back unchanged. An absent height stays absent and gets no default.
    const struct {
        int padding;
        int divider;
        std::optional<double> oneLine;
        int storedPadding;
        int storedDivider;
        std::optional<double> storedOneLine;
    } cases[] = {
        {0, 10, 60.0, 5, 35, 55.0},
        {80, 120, 20.0, 50, 100, 35.0},
        {5, 35, 35.0, 5, 35, 35.0},
        {50, 100, 55.0, 50, 100, 55.0},
        {20, 70, std::nullopt, 20, 70, std::nullopt},
    };
    for (const auto& row : cases) {
        CreateFormTemplateInput input = inputTitled("Layout");
        input.headerPaddingPx = row.padding;
        input.footerPaddingPx = row.padding;
        input.headerDividerLengthPercent = row.divider;
        input.footerDividerLengthPercent = row.divider;
        input.oneLineExportHeightPt = row.oneLine;
        const FormTemplate stored = created(input);
        EXPECT_EQ(stored.headerPaddingPx, row.storedPadding) << row.padding;
        EXPECT_EQ(stored.footerPaddingPx, row.storedPadding) << row.padding;
        EXPECT_EQ(stored.headerDividerLengthPercent, row.storedDivider) << row.divider;
        EXPECT_EQ(stored.footerDividerLengthPercent, row.storedDivider) << row.divider;
        EXPECT_EQ(stored.oneLineExportHeightPt, row.storedOneLine);
    }

    // Header and footer are switched on by different kinds of switch, one by its custom layout and
    // the other by its image pick, to show that a single switch is enough for a section flag.
    CreateFormTemplateInput flags = inputTitled("Flags");
    flags.customHeaderEnabled = true;
    flags.footerImagePickEnabled = true;
    flags.headerHeightPt = 12.5;
    const FormTemplate stored = created(flags);
    EXPECT_TRUE(stored.headerEnabled);
    EXPECT_TRUE(stored.footerEnabled);
    EXPECT_EQ(stored.headerHeightPt, 12.5) << "heights are stored without a limit";
    EXPECT_FALSE(created(inputTitled("Plain")).headerEnabled);
}

TEST_F(FormTemplateCreationTest, ANewTemplateStartsAtVersionOneWithItsCreatedRevision) {
    // The time ends in 123 microseconds, so a stamp cut to whole milliseconds would no longer
    // equal clock.now() in the checks below.
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'123));
    CreateFormTemplateInput input = inputTitled(" Weekly Quiz ");
    input.description = "   ";
    input.authorName = "  ";
    input.isPinned = true;
    const FormTemplate stored = created(input);

    EXPECT_EQ(stored.id, "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(stored.description, QString("")) << "a blank description stays an empty text";
    EXPECT_EQ(stored.authorName, "Anonymous");
    EXPECT_EQ(stored.version, 1);
    EXPECT_TRUE(stored.isPinned);
    EXPECT_FALSE(stored.archived);
    EXPECT_FALSE(stored.authorDeviceId.has_value());
    EXPECT_EQ(stored.createdAt, clock.now());
    EXPECT_EQ(stored.updatedAt, clock.now());
    // Stops the test on an empty history, because front() on the next line needs an entry.
    ASSERT_EQ(stored.revisionHistory.size(), 1);
    const FormTemplateRevision& first = stored.revisionHistory.front();
    EXPECT_EQ(first.kind, FormTemplateRevisionKind::created);
    EXPECT_EQ(first.summary, "Created form");
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(first.authorName, "Anonymous");
    EXPECT_EQ(first.timestamp, clock.now());
    EXPECT_FALSE(first.authorDeviceId.has_value());
    EXPECT_FALSE(first.authorUserId.has_value());

    EXPECT_EQ(storedForm(layer->formTemplates().getById(stored.id).value()), storedForm(stored));
    EXPECT_EQ(queuedChanges(), QStringList{"upsert form_template " + stored.id});
    EXPECT_EQ(queued().front().payload, formTemplateSyncPayload(stored));
    EXPECT_EQ(usageCount("forms_created"), 1);
    // Comes after the queue and usage checks because this second create adds an entry and a count
    // of its own, while those checks expect exactly one of each.
    EXPECT_EQ(created(inputTitled("Described")).description, std::nullopt) << "no description stays none";
}

TEST_F(FormTemplateCreationTest, GroupBackedFieldsAreFrozenWithTheLiveGroupOrRefused) {
    CreateFormTemplateInput input = inputTitled("Fruit");
    input.fields = {groupDropdown("g1", QString("Fruit")), groupSuggestions("g1", QString("Note"))};
    // Gives the second field the order that matches its place in the list, as the checks below
    // read the stored fields by index.
    input.fields[1].order = 1;
    const FormTemplate stored = created(input);
    ASSERT_EQ(stored.fields.size(), 2);
    const FormField& dropdown = stored.fields[0];
    EXPECT_EQ(dropdown.option("optionSourceId"), "g1");
    // The extra parentheses are needed: the preprocessor does not see braces as grouping and would
    // split the macro's arguments at the comma between the two items.
    EXPECT_EQ(dropdown.option("optionSourceItemsSnapshot"), (Json{"Apple", "Banana"}));
    const FormField& suggestions = stored.fields[1];
    EXPECT_EQ(suggestions.option("allowUseGroup"), true);
    EXPECT_EQ(suggestions.option("textSuggestionSourceType"), "group");
    EXPECT_EQ(suggestions.option("textSuggestionSourceId"), "g1");
    EXPECT_EQ(suggestions.option("textSuggestionSourceNameSnapshot"), "Group g1");

    // The group gets an item before it is deleted, so the refusal below must come from the
    // deletion and not from an empty group.
    ASSERT_TRUE(layer->groups().create([] {
                                    Group gone;
                                    gone.id = "gone";
                                    gone.name = "Gone";
                                    gone.items = {GroupItem{"gone-1", "A"}};
                                    return gone;
                                }())
                    .isSuccess());
    ASSERT_TRUE(layer->groups().deleteById("gone").isSuccess());
    // Three ways for a group to be unusable (deleted, without items, never stored) are tried with
    // both kinds of field, which makes six refused creates.
    for (const QString& groupId : {QString("gone"), QString("empty"), QString("missing")}) {
        for (const FormField& field : {groupDropdown(groupId), groupSuggestions(groupId)}) {
            CreateFormTemplateInput refused = inputTitled("Broken");
            refused.fields = {field};
            EXPECT_EQ(test::errorOf(service.createFormTemplate(refused)), FormTemplateError::validationFailed)
                << groupId.toStdString();
        }
    }
    EXPECT_EQ(storedTemplateCount(), 1);
}

TEST_F(FormTemplateCreationTest, ACreateThatWouldNeedATwoHundredAndSixtyFirstLinkIdStoresNothing) {
    // Uses up the Link IDs by writing templates straight to the repository, which queues nothing,
    // and then assigning the ids in one sync. The templates all name "g1", yet each takes a Link
    // ID of its own.
    for (int index = 0; index < kConnectionLinkIdCount; ++index)
        ASSERT_TRUE(layer->formTemplates().create(templateWith(QString("t%1").arg(index), {groupDropdown("g1")}, index))
                        .isSuccess());
    ASSERT_TRUE(links.syncGroups().isSuccess());
    const QStringList queuedBefore = queuedChanges();

    CreateFormTemplateInput connected = inputTitled("One more bundle");
    // The group must exist with an item, or the create would stop at validationFailed and never
    // reach the Link-ID limit.
    storeGroup("g2", {"Pear"});
    connected.fields = {groupDropdown("g2")};
    EXPECT_EQ(test::errorOf(service.createFormTemplate(connected)), FormTemplateError::connectionLinkLimitReached);
    EXPECT_EQ(storedTemplateCount(), kConnectionLinkIdCount);
    EXPECT_EQ(queuedChanges(), queuedBefore);

    EXPECT_TRUE(service.createFormTemplate(inputTitled("Unconnected")).isSuccess())
        << "a template without a bundle needs no Link ID";
}

TEST_F(FormTemplateCreationTest, ALinkIdFailureAfterTheWriteLeavesTheTemplateQueuedAndCounted) {
    // Only the write of the Link-ID document is refused. The template itself is stored normally,
    // so the create still reports success.
    linkSettings.refusedKey = kConnectionLinkGroupsKey;
    CreateFormTemplateInput input = inputTitled("Connected");
    input.fields = {groupDropdown("g1")};
    const auto result = service.createFormTemplate(input);
    ASSERT_TRUE(result.isSuccess());

    const auto stored = layer->formTemplates().getAll().value();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(queuedChanges(), QStringList{"upsert form_template " + stored.front().id});
    EXPECT_EQ(usageCount("forms_created"), 1) << "the steps after the failed one still run";
    // Reads the settings beneath the refusing store, to see what was really kept: no Link-ID
    // document.
    EXPECT_FALSE(layer->appSettings().read(kConnectionLinkGroupsKey).value().text());
}

TEST_F(FormTemplateCreationTest, AFailedWriteQueuesAndCountsNothing) {
    // Here the template write itself fails, so a queued change or a count would speak of a
    // template that was never stored.
    refuseNextWriteTo("formtemplates");
    EXPECT_EQ(test::errorOf(service.createFormTemplate(inputTitled("Lost"))), FormTemplateError::storageError);
    EXPECT_TRUE(queuedChanges().isEmpty());
    EXPECT_EQ(usageCount("forms_created"), 0);
}

}  // namespace
}  // namespace form_template_creation_test
}  // namespace sk
