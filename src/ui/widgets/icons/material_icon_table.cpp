#include "ui/widgets/icons/material_icon_table.h"

#include "ui/widgets/icons/material_icon_font.h"

#include <string_view>

namespace sk {
namespace {

struct MaterialIconRow {
    std::string_view name;   // as the program names the icon
    std::string_view glyph;  // the font's glyph
};

// Grouped by where the icons show; a name the font spells the same way maps to itself.
constexpr MaterialIconRow kMaterialIconRows[] = {
    // The sections, the shell's controls and its app bar.
    {"home", "home"},
    {"description", "description"},
    {"storefront", "storefront"},
    {"groups", "groups"},
    {"dataset_linked", "dataset_linked"},
    {"folder", "folder"},
    {"settings", "settings"},
    {"person", "person"},
    {"menu", "menu"},
    {"menu_open", "menu_open"},
    {"arrow_back", "arrow_back"},
    {"chevron_left", "chevron_left"},
    {"chevron_right", "chevron_right"},
    {"premium_badge", "workspace_premium"},
    {"table_chart", "table_chart"},
    // The online sync badge.
    {"wifi_off", "wifi_off"},
    {"pause_circle_outline", "pause_circle_outline"},
    {"cloud_sync", "cloud_sync"},
    {"sync_problem", "sync_problem"},
    {"cloud_upload", "cloud_upload"},
    // The secondary panels' entries, artwork, buttons and badges.
    {"dashboard", "dashboard"},
    {"photo_library", "photo_library"},
    {"checklist", "checklist"},
    {"tune", "tune"},
    {"palette", "palette"},
    {"language", "language"},
    {"storage", "storage"},
    {"sync", "sync"},
    {"bug_report", "bug_report"},
    // The account panel's achievements tile.
    {"emoji_events", "emoji_events"},
    {"info", "info"},
    {"list", "list"},
    {"add", "add"},
    {"auto_graph", "auto_graph"},
    {"subdirectory_arrow_right", "subdirectory_arrow_right"},
    {"inventory", "inventory"},
    {"error", "error"},
    {"class", "class"},
    {"archive", "archive"},
    {"upload_file", "upload_file"},
    {"drive_folder_upload", "drive_folder_upload"},
    {"push_pin", "push_pin"},
    // The page the router shows for a location it cannot place.
    {"broken_link", "link_off"},
    // Shared views: notifications, dialogs, lists, filters, popovers, the PDF preview.
    {"check_circle", "check_circle"},
    {"warning", "warning"},
    {"close", "close"},
    {"check", "check"},
    {"unfold_more", "unfold_more"},
    {"arrow_drop_down", "arrow_drop_down"},
    {"remove", "remove"},
    {"upload", "upload"},
    {"download", "download"},
    {"check_box", "check_box"},
    {"check_box_outline_blank", "check_box_outline_blank"},
    {"delete", "delete"},
    {"filter_list", "filter_list"},
    {"calendar_today", "calendar_today"},
    {"folder_open", "folder_open"},
    {"history", "history"},
    {"edit", "edit"},
    {"edit_note", "edit_note"},
    {"draw", "draw"},  // the footer drawing pad's Save
    {"star_outline", "star_outline"},
    {"offline_bolt", "offline_bolt"},
    {"lock", "lock"},
    {"light_mode", "light_mode"},
    {"dark_mode", "dark_mode"},
    {"zoom_in", "zoom_in"},
    {"zoom_out", "zoom_out"},
    {"school", "school"},
    {"auto_awesome", "auto_awesome"},
    {"timeline", "timeline"},
    // The "Form Style" dialog's modes.
    {"format_color_fill", "format_color_fill"},
    {"gradient", "gradient"},
    {"restart_alt", "restart_alt"},
    {"business", "business"},
    // Data management, the problem report and its panels.
    {"backup", "backup"},
    {"delete_sweep", "delete_sweep"},
    {"add_photo_alternate", "add_photo_alternate"},
    {"hourglass_disabled", "hourglass_disabled"},
    {"image", "image"},
    {"inbox", "inbox"},
    {"task_alt", "task_alt"},
    // The Form Note editor: block kinds and block actions.
    {"notes", "notes"},
    {"horizontal_rule", "horizontal_rule"},
    {"height", "height"},
    {"arrow_upward", "arrow_upward"},
    {"arrow_downward", "arrow_downward"},
    {"more_vert", "more_vert"},
    {"content_copy", "content_copy"},
    {"drag_indicator", "drag_indicator"},
    {"attach_file", "attach_file"},
    {"hourglass_top", "hourglass_top"},
    // The modular lists and their toolbars.
    {"search", "search"},
    {"sort", "sort"},
    {"sort_by_alpha", "sort_by_alpha"},
    {"schedule", "schedule"},
    {"drag_handle", "drag_handle"},
    {"restore", "restore"},
    {"radio_button_unchecked", "radio_button_unchecked"},
    {"clear_all", "clear_all"},
    // A student's page.
    {"person_off", "person_off"},
    // Field inputs: text suggestions, their sources, the date and time pickers.
    {"add_circle", "add_circle"},
    {"block", "block"},
    {"event", "event"},
    {"access_time_filled", "access_time_filled"},
    // Field inputs: re-use of the last saved value, rating stars.
    {"replay", "replay"},
    {"star", "star"},
    // Field inputs: the image, file and file-and-images inputs and their tiles.
    {"perm_media", "perm_media"},
    {"picture_as_pdf", "picture_as_pdf"},
    {"insert_drive_file", "insert_drive_file"},
    {"remove_circle", "remove_circle"},
    {"broken_image", "broken_image"},
    {"comment", "comment"},
    // The shared form body: layout markers.
    {"view_agenda", "view_agenda"},
    {"space_bar", "space_bar"},
    // The record export and import sheets: formats, summary rows and actions.
    {"inventory_2", "inventory_2"},
    {"table_view", "table_view"},
    {"grid_on", "grid_on"},
    {"picture_as_pdf", "picture_as_pdf"},
    {"people", "people"},
    {"article", "article"},
    {"save", "save"},
    {"share", "share"},
    {"print", "print"},
    // The forms library's table-form rows: their topic tabs.
    {"tab", "tab"},
    // The classes screens and the student dialogs.
    {"person_add", "person_add"},
    {"content_paste", "content_paste"},
    {"visibility", "visibility"},
    {"error_outline", "error_outline"},
    {"search_off", "search_off"},
    {"clear", "clear"},
    // The students' rows, their sort menu and the photo dialogs.
    {"reorder", "reorder"},
    {"photo_camera", "photo_camera"},
    // The settings of numbers, text inputs, choices, layout and attachment fields: their flags.
    {"fit_screen", "fit_screen"},
    {"looks_one", "looks_one"},
    {"remove_circle_outline", "remove_circle_outline"},
    {"text_fields", "text_fields"},
    {"dialpad", "dialpad"},
    {"code", "code"},
    {"wrap_text", "wrap_text"},
    {"short_text", "short_text"},
    {"label", "label"},
    {"title", "title"},
    {"link", "link"},
    // The builder's field cards and the field settings.
    {"expand_less", "expand_less"},
    {"expand_more", "expand_more"},
    {"visibility_off", "visibility_off"},
    {"format_align_left", "format_align_left"},
    // The class selector block: its header, its class row and its student table.
    {"add_circle_outline", "add_circle_outline"},
    {"unfold_less", "unfold_less"},
    {"keyboard_arrow_up", "keyboard_arrow_up"},
    {"keyboard_arrow_down", "keyboard_arrow_down"},
    {"account_circle", "account_circle"},
    // The records compiler: its panel, its record chips and its picker.
    {"add_link", "add_link"},
    // The Class Selector and Fields List settings.
    {"label_important", "label_important"},
    {"badge", "badge"},
    {"sticky_note_2", "sticky_note_2"},
    {"title", "title"},
    {"short_text", "short_text"},
    {"priority_high", "priority_high"},
    {"exposure_plus_1", "exposure_plus_1"},
    {"numbers", "numbers"},
    {"code", "code"},
    {"subject", "subject"},
    {"looks_one", "looks_one"},
    {"sell", "sell"},
    {"text_fields", "text_fields"},
    {"emoji_symbols", "emoji_symbols"},
    // The form builder's page.
    {"align_vertical_top", "align_vertical_top"},
    {"align_vertical_bottom", "align_vertical_bottom"},
    {"add_box", "add_box"},
    {"info_outline", "info_outline"},
    // The builder's header and footer artwork cards and the crop dialog.
    {"crop", "crop"},
    {"dashboard_customize", "dashboard_customize"},
    {"layers", "layers"},
    {"padding", "padding"},
    // The groups screens.
    {"share", "share"},
    {"link_off", "link_off"},
    {"unarchive", "unarchive"},
    // The class page: its menu and the edit mode's student actions.
    {"play_circle", "play_circle"},
    {"pause_circle", "pause_circle"},
    {"select_all", "select_all"},
    // The bulk export's selection tools.
    {"done_all", "done_all"},
    {"remove_done", "remove_done"},
    // A saved record's details drawer.
    {"refresh", "refresh"},
    {"note_add", "note_add"},
    {"group_add", "group_add"},
    // The settings pages: theme modes, the default view and the fixed behaviours.
    {"brightness_auto", "brightness_auto"},
    {"view_list", "view_list"},
    {"radio_button_checked", "radio_button_checked"},
    {"notifications", "notifications"},
    {"delete_outline", "delete_outline"},
    {"exit_to_app", "exit_to_app"},
    // The transit grid's buttons.
    {"calculate", "calculate"},
    // The home page's empty records list.
    {"folder_copy", "folder_copy"},
    // A transit column's own page.
    {"bar_chart", "bar_chart"},
    // The app information page: its links, support rows and the update card.
    {"privacy_tip", "privacy_tip"},
    {"open_in_new", "open_in_new"},
    {"help_outline", "help_outline"},
    {"send", "send"},
    {"forum", "forum"},
    {"feedback", "feedback"},
    {"email", "email"},
    {"system_update", "system_update"},
    {"open_in_browser", "open_in_browser"},
    // The template shop: its install buttons and the cache status card.
    {"download_done", "download_done"},
    {"hourglass_empty", "hourglass_empty"},
    {"warning_amber", "warning_amber"},
    {"cloud_download", "cloud_download"},
    {"offline_pin", "offline_pin"},
    // The usage pages: the export events and the local-only notes.
    {"ios_share", "ios_share"},
    {"shield", "security"},
    // The data management page's actions.
    {"folder_delete", "folder_delete"},
    {"cleaning_services", "cleaning_services"},
    {"delete_forever", "delete_forever"},
    {"restore_page", "restore_page"},
    // The account page.
    {"person_outline", "person_outline"},
    {"login", "login"},
    {"logout", "logout"},
    {"lan", "lan"},
    {"support_agent", "support_agent"},
    // The problem report page: its bullets, the sign-in panel and the send button.
    {"check_circle_outline", "check_circle_outline"},
    {"lock_outline", "lock_outline"},
    {"bug_report", "bug_report"},
    // The Sync page's Local Sync cards.
    {"wifi_tethering", "wifi_tethering"},
    {"qr_code_2", "qr_code_2"},
    {"stop_circle", "stop_circle"},
    {"merge", "merge"},
};

constexpr std::string_view kStyleSuffixes[] = {"_outlined", "_rounded", "_sharp"};

std::optional<std::string_view> glyphOfRow(QStringView name) {
    for (const MaterialIconRow& row : kMaterialIconRows) {
        if (name == QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size()))) return row.glyph;
    }
    return std::nullopt;
}

QString glyphText(std::string_view glyph) {
    return QString::fromLatin1(glyph.data(), static_cast<qsizetype>(glyph.size()));
}

}  // namespace

std::optional<QString> materialGlyphNameOf(QStringView name) {
    if (const auto glyph = glyphOfRow(name)) return glyphText(*glyph);
    for (const std::string_view suffix : kStyleSuffixes) {
        const QLatin1String style(suffix.data(), static_cast<qsizetype>(suffix.size()));
        if (!name.endsWith(style)) continue;
        const auto glyph = glyphOfRow(name.chopped(style.size()));
        if (!glyph) return std::nullopt;
        const QString plain = glyphText(*glyph);
        if (suffix == "_outlined" && materialGlyphCodepoint(plain + QStringLiteral("_outline"))) {
            return plain + QStringLiteral("_outline");
        }
        return plain;
    }
    return std::nullopt;
}

QStringList materialIconTableNames() {
    QStringList names;
    for (const MaterialIconRow& row : kMaterialIconRows) names.push_back(glyphText(row.name));
    return names;
}

}  // namespace sk
