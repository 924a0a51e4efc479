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
    <name>sk::GoogleSignInButton</name>
    <message>
        <source>Continue with Google</source>
        <translation>Teruskan dengan Google</translation>
    </message>
</context>
<context>
    <name>sk::StartingPage</name>
    <message>
        <source>Sheet Keeper is starting...</source>
        <translation>Sheet Keeper sedang dimulakan...</translation>
    </message>
</context>
</TS>
