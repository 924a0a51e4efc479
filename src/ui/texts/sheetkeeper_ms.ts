<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ms_MY" sourcelanguage="en">
<context>
    <name>AppTexts</name>
    <message>
        <source>Title</source>
        <translation>Tajuk</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Ringkasan</translation>
    </message>
    <message>
        <source>Breakdown</source>
        <translation>Pecahan</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Sumber</translation>
    </message>
    <message>
        <source>Bar chart</source>
        <translation>Carta bar</translation>
    </message>
    <message>
        <source>Pie chart</source>
        <translation>Carta pai</translation>
    </message>
    <message>
        <source>NOT CONNECTED TO ANY FIELD</source>
        <translation>TIDAK DISAMBUNGKAN KEPADA MANA-MANA MEDAN</translation>
    </message>
    <message>
        <source>...and %1 more errors</source>
        <extracomment>The count is written in plain digits; keep the three pieces as they are.</extracomment>
        <translation>...dan %1 lagi ralat</translation>
    </message>
</context>
<context>
    <name>ConnectionLinkLimitDialog</name>
    <message>
        <source>No Link IDs Available</source>
        <translation>Tiada ID Pautan Tersedia</translation>
    </message>
    <message>
        <source>Delete or disconnect at least one connected form bundle before adding another one. Link IDs are limited from #A-0 to #Z-9.</source>
        <translation>Padam atau nyahsambung sekurang-kurangnya satu pakej borang yang dipautkan sebelum menambah satu lagi. ID Pautan terhad dari #A-0 hingga #Z-9.</translation>
    </message>
</context>
<context>
    <name>DependencyImpactDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Diarkibkan</translation>
    </message>
    <message>
        <source>Field: %1 • Template v%2</source>
        <extracomment>%1 is the field&apos;s label, %2 the template&apos;s version number.</extracomment>
        <translation>Medan: %1 • Templat v%2</translation>
    </message>
</context>
<context>
    <name>EditedRecordBadge</name>
    <message>
        <source>Edited copy</source>
        <translation>Salinan diedit</translation>
    </message>
</context>
<context>
    <name>RecordStatusBadge</name>
    <message>
        <source>Draft</source>
        <translation>Draf</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Lengkap</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Diarkibkan</translation>
    </message>
</context>
<context>
    <name>sk::AppColorPickerDialog</name>
    <message>
        <source>Primary</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Black &amp; White</translation>
    </message>
    <message>
        <source>Wheel</source>
        <translation>Wheel</translation>
    </message>
</context>
<context>
    <name>sk::AppNotificationBanner</name>
    <message>
        <source>Dismiss notification</source>
        <translation>Tolak notifikasi</translation>
    </message>
</context>
<context>
    <name>sk::BulkSelectionToolbar</name>
    <message>
        <source>%1 selected</source>
        <extracomment>%1 is the number of selected items, in digits.</extracomment>
        <translation>%1 dipilih</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Nyahpilih Semua</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Padam Dipilih</translation>
    </message>
</context>
<context>
    <name>sk::DateSelectionTile</name>
    <message>
        <source>Clear</source>
        <translation>Kosongkan</translation>
    </message>
</context>
<context>
    <name>sk::DestructiveConfirmationDialog</name>
    <message>
        <source>Confirmation word</source>
        <translation>Kata pengesahan</translation>
    </message>
    <message>
        <source>Must match exactly</source>
        <translation>Mesti sepadan dengan tepat</translation>
    </message>
    <message>
        <source>You are not signed in. Type &quot;%1&quot; to confirm this action.</source>
        <extracomment>%1 is the confirmation word, DELETE or its translation.</extracomment>
        <translation>Anda tidak log masuk. Taip &quot;%1&quot; untuk mengesahkan tindakan ini.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Adakah anda pasti?</translation>
    </message>
    <message>
        <source>Are you really sure?</source>
        <translation>Adakah anda benar-benar pasti?</translation>
    </message>
    <message>
        <source>Are you really really sure?</source>
        <translation>Adakah anda benar-benar benar-benar pasti?</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <extracomment>%1 is this step&apos;s number, %2 the number of steps.</extracomment>
        <translation>Langkah %1 daripada %2</translation>
    </message>
    <message>
        <source>Continue to Step %1</source>
        <extracomment>%1 is the next step&apos;s number.</extracomment>
        <translation>Teruskan ke Langkah %1</translation>
    </message>
</context>
<context>
    <name>sk::GoogleSignInButton</name>
    <message>
        <source>Continue with Google</source>
        <translation>Teruskan dengan Google</translation>
    </message>
</context>
<context>
    <name>sk::HistoryFilterButton</name>
    <message>
        <source>Filter</source>
        <translation>Tapis</translation>
    </message>
</context>
<context>
    <name>sk::HistoryFilterSheet</name>
    <message>
        <source>Filter</source>
        <translation>Tapis</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Kosongkan semua</translation>
    </message>
    <message>
        <source>Filter by date</source>
        <translation>Tapis mengikut tarikh</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Dari</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hingga</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Gunakan</translation>
    </message>
</context>
<context>
    <name>sk::LinkIdTag</name>
    <message>
        <source>Link ID %1</source>
        <extracomment>Tooltip and spoken label of a Link ID pill; %1 is the Link ID such as #A-0.</extracomment>
        <translation>ID Pautan %1</translation>
    </message>
</context>
<context>
    <name>sk::LinkIdTagList</name>
    <message>
        <source>%1 more Link IDs</source>
        <extracomment>Tooltip of the pill that counts the Link IDs not shown; %1 is their number.</extracomment>
        <translation>%1 lagi ID Pautan</translation>
    </message>
</context>
<context>
    <name>sk::StartingPage</name>
    <message>
        <source>Sheet Keeper is starting...</source>
        <translation>Sheet Keeper sedang dimulakan...</translation>
    </message>
</context>
<context>
    <name>sk::ZoomablePdfPreview</name>
    <message>
        <source>Zoom out</source>
        <translation>Zum keluar</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zum masuk</translation>
    </message>
    <message>
        <source>PDF preview unavailable</source>
        <translation>Pratonton PDF tidak tersedia</translation>
    </message>
</context>
</TS>
