<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ms_MY" sourcelanguage="en">
<context>
    <name>AccountGeneralTexts</name>
    <message>
        <source>Wipe all local data?</source>
        <translation>Padam semua data tempatan?</translation>
    </message>
    <message>
        <source>All teaching records on this device will be permanently deleted. This cannot be undone. Continue?</source>
        <translation>Semua rekod pengajaran pada peranti ini akan dipadamkan secara kekal. Ini tidak boleh dibatalkan. Teruskan?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Wipe &amp; Continue</source>
        <translation>Padam &amp; Teruskan</translation>
    </message>
    <message>
        <source>Signed in successfully!</source>
        <translation>Berjaya log masuk!</translation>
    </message>
    <message>
        <source>Account created. Check your email to confirm it before signing in.</source>
        <translation>Account created. Check your email to confirm it before signing in.</translation>
    </message>
    <message>
        <source>Continue in your browser to finish Google sign-in.</source>
        <translation>Teruskan dalam pelayar anda untuk melengkapkan log masuk Google.</translation>
    </message>
    <message>
        <source>Password reset instructions have been sent to %1.</source>
        <translation>Password reset instructions have been sent to %1.</translation>
    </message>
    <message>
        <source>Profile picture saved.</source>
        <translation>Gambar profil disimpan.</translation>
    </message>
    <message>
        <source>Continue on the Quennet website to manage this account.</source>
        <translation>Continue on the Quennet website to manage this account.</translation>
    </message>
    <message>
        <source>Signed out.</source>
        <translation>Telah log keluar.</translation>
    </message>
    <message>
        <source>Local data wiped. Signed out.</source>
        <translation>Data tempatan dipadamkan. Dilog keluar.</translation>
    </message>
    <message>
        <source>Unable to complete this account action right now.</source>
        <translation>Tidak dapat menyelesaikan tindakan akaun ini sekarang.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Emel</translation>
    </message>
    <message>
        <source>Signed in with %1</source>
        <translation>Log masuk dengan %1</translation>
    </message>
    <message>
        <source>Signed in as</source>
        <translation>Log masuk sebagai</translation>
    </message>
    <message>
        <source>Linked sign-in methods</source>
        <translation>Kaedah log masuk dipautkan</translation>
    </message>
    <message>
        <source>Unable to load account state right now.</source>
        <translation>Tidak dapat memuatkan keadaan akaun sekarang.</translation>
    </message>
    <message>
        <source>Edit profile picture</source>
        <translation>Sunting gambar profil</translation>
    </message>
    <message>
        <source>Need account or sync help? Contact %1 on Telegram or %2 by email after signing in.</source>
        <translation>Perlukan bantuan akaun atau sync? Hubungi %1 di Telegram atau %2 melalui e-mel selepas log masuk.</translation>
    </message>
    <message>
        <source>Devices signed in to the same account can use Local Sync over the same network. Export and import from Settings &gt; Data remain available for manual recovery.</source>
        <translation>Peranti yang log masuk ke akaun yang sama boleh menggunakan Local Sync melalui rangkaian yang sama. Eksport dan import dari Tetapan &gt; Data kekal tersedia untuk pemulihan manual.</translation>
    </message>
    <message>
        <source>Local Sync is being finalized and remains unavailable in this release. Use Online Sync when available, or use export and import from Settings &gt; Data for manual transfers.</source>
        <translation>Local Sync sedang dimuktamadkan dan belum tersedia dalam keluaran ini. Gunakan Online Sync apabila tersedia, atau gunakan eksport dan import dari Tetapan &gt; Data untuk pemindahan manual.</translation>
    </message>
</context>
<context>
    <name>AppBarTexts</name>
    <message>
        <source>Restore Personal Profile</source>
        <translation>Pulih Profil Peribadi</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Akaun</translation>
    </message>
    <message>
        <source>Problem Report</source>
        <translation>Laporan Masalah</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Pencapaian</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Penggunaan</translation>
    </message>
    <message>
        <source>Recent Activity</source>
        <translation>Aktiviti Terkini</translation>
    </message>
    <message>
        <source>Home Images</source>
        <translation>Imej Utama</translation>
    </message>
    <message>
        <source>Home Notes</source>
        <translation>Nota Utama</translation>
    </message>
    <message>
        <source>Import Forms Archive</source>
        <translation>Import Arkib Borang</translation>
    </message>
    <message>
        <source>Forms Bulk Export</source>
        <translation>Eksport Pukal Borang</translation>
    </message>
    <message>
        <source>Basic Shop</source>
        <translation>Kedai Asas</translation>
    </message>
    <message>
        <source>Pro Shop</source>
        <translation>Kedai Pro</translation>
    </message>
    <message>
        <source>Import Classes Archive</source>
        <translation>Import Arkib Kelas</translation>
    </message>
    <message>
        <source>Classes Bulk Export</source>
        <translation>Eksport Pukal Kelas</translation>
    </message>
    <message>
        <source>Import Groups Archive</source>
        <translation>Import Arkib Kumpulan</translation>
    </message>
    <message>
        <source>Groups Bulk Export</source>
        <translation>Eksport Pukal Kumpulan</translation>
    </message>
    <message>
        <source>Import Record Archive</source>
        <translation>Import Arkib Rekod</translation>
    </message>
    <message>
        <source>Records Bulk Export</source>
        <translation>Eksport Pukal Rekod</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Dasar Privasi</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Terma Perkhidmatan</translation>
    </message>
    <message>
        <source>Open Source Licenses</source>
        <translation>Lesen Sumber Terbuka</translation>
    </message>
    <message>
        <source>Restore Full Backup</source>
        <translation>Pulih Sandaran Penuh</translation>
    </message>
    <message>
        <source>Cloud Backup Inventory</source>
        <translation>Inventori Sandaran Awan</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Data Management</source>
        <translation>Pengurusan Data</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sinkronisasi</translation>
    </message>
    <message>
        <source>App Info</source>
        <translation>Maklumat Aplikasi</translation>
    </message>
    <message>
        <source>Archived Forms</source>
        <translation>Borang Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Classes</source>
        <translation>Kelas Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Groups</source>
        <translation>Kumpulan Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Records</source>
        <translation>Rekod Diarkibkan</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Cipta Kumpulan Baharu</translation>
    </message>
    <message>
        <source>Class Attendance Form</source>
        <translation>Borang Kehadiran Kelas</translation>
    </message>
    <message>
        <source>Student Progress Form</source>
        <translation>Borang Kemajuan Pelajar</translation>
    </message>
    <message>
        <source>Class Exam Grades</source>
        <translation>Gred Peperiksaan Kelas</translation>
    </message>
    <message>
        <source>Form Template</source>
        <translation>Templat Borang</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Edit Kumpulan</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Pelajar</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Edit Form</source>
        <translation>Sunting Borang</translation>
    </message>
    <message>
        <source>Create New Form</source>
        <translation>Cipta Borang Baru</translation>
    </message>
    <message>
        <source>Create New Table Form</source>
        <translation>Cipta Borang Jadual Baru</translation>
    </message>
    <message>
        <source>Saved Record</source>
        <translation>Rekod Disimpan</translation>
    </message>
</context>
<context>
    <name>AppBarTitleTexts</name>
    <message>
        <source>No items</source>
        <translation>Tiada item</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 item</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 item</translation>
    </message>
    <message>
        <source>No students</source>
        <translation>tiada pelajar</translation>
    </message>
    <message>
        <source>1 student</source>
        <translation>1 pelajar</translation>
    </message>
    <message>
        <source>%1 students</source>
        <translation>%1 pelajar</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Edit %1</translation>
    </message>
</context>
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
    <name>AttachmentFieldTexts</name>
    <message>
        <source>No images attached.</source>
        <translation>Tiada gambar dilampirkan.</translation>
    </message>
    <message>
        <source>No files attached.</source>
        <translation>Tiada fail dilampirkan.</translation>
    </message>
    <message>
        <source>Add More Images</source>
        <translation>Tambah Lagi Gambar</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Add More Files</source>
        <translation>Tambah Lagi Fail</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Tambah Fail</translation>
    </message>
    <message>
        <source>Add More Files &amp; Images</source>
        <translation>Tambah Lagi Fail &amp; Imej</translation>
    </message>
    <message>
        <source>Add Files &amp; Images</source>
        <translation>Tambah Fail &amp; Imej</translation>
    </message>
    <message>
        <source>No files or images attached.</source>
        <translation>Tiada fail atau imej dilampirkan.</translation>
    </message>
    <message>
        <source>Maximum of %1 images allowed</source>
        <translation>Maksimum %1 gambar dibenarkan</translation>
    </message>
    <message>
        <source>Maximum of %1 files allowed</source>
        <translation>Maksimum %1 fail dibenarkan</translation>
    </message>
    <message>
        <source>Maximum of %1 attachments allowed</source>
        <translation>Maksimum %1 lampiran dibenarkan</translation>
    </message>
    <message>
        <source>Unable to process image %1.</source>
        <translation>Tidak dapat memproses gambar %1.</translation>
    </message>
    <message>
        <source>Unable to process PDF %1.</source>
        <translation>Tidak dapat memproses PDF %1.</translation>
    </message>
    <message>
        <source>Unable to process attachment %1. Please use an image or PDF file.</source>
        <translation>Tidak dapat memproses lampiran %1. Sila gunakan fail imej atau PDF.</translation>
    </message>
    <message>
        <source>Only PDF files are supported in this field.</source>
        <translation>Hanya fail PDF disokong dalam medan ini.</translation>
    </message>
    <message>
        <source>Default attachments are locked and cannot be reordered.</source>
        <translation>Lampiran Asal dikunci dan tidak boleh disusun semula.</translation>
    </message>
    <message>
        <source>This default attachment is locked and cannot be removed.</source>
        <translation>Lampiran Asal ini dikunci dan tidak boleh dibuang.</translation>
    </message>
    <message>
        <source>This default attachment is locked and cannot be edited.</source>
        <translation>Lampiran Asal ini dikunci dan tidak boleh disunting.</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Gambar</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Buang Fail</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this image?</source>
        <translation>Adakah anda pasti mahu membuang gambar ini?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this file?</source>
        <translation>Adakah anda pasti mahu membuang fail ini?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this attachment?</source>
        <translation>Adakah anda pasti mahu membuang lampiran ini?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Attachment</source>
        <translation>Lampiran</translation>
    </message>
    <message>
        <source>Crop the image to a square so it fits the side header block.</source>
        <translation>Potong imej kepada bentuk segi empat sama supaya ia muat dalam blok sisi pengepala.</translation>
    </message>
    <message>
        <source>Choose Images</source>
        <translation>Pilih Gambar</translation>
    </message>
    <message>
        <source>Choose PDF Files</source>
        <translation>Pilih Fail PDF</translation>
    </message>
    <message>
        <source>Choose Files &amp; Images</source>
        <translation>Pilih Fail &amp; Imej</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Gambar</translation>
    </message>
    <message>
        <source>Images and PDF files</source>
        <translation>Imej dan fail PDF</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Saiz: </translation>
    </message>
    <message>
        <source>MIME type: </source>
        <translation>Jenis MIME: </translation>
    </message>
    <message>
        <source>Stored bytes: </source>
        <translation>Bait tersimpan: </translation>
    </message>
</context>
<context>
    <name>AttachmentSettingsTexts</name>
    <message>
        <source>Default Files</source>
        <translation>Fail Asal</translation>
    </message>
    <message>
        <source>Default Files &amp; Images</source>
        <translation>Fail &amp; Imej Asal</translation>
    </message>
    <message>
        <source>Default Images</source>
        <translation>Gambar Asal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Menegak</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Mendatar</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Segi Empat Sama</translation>
    </message>
    <message>
        <source>Pick up to the max count of default PDF files to seed into new form fills.</source>
        <translation>Pilih sehingga bilangan maksimum fail PDF Asal untuk dimasukkan ke dalam isian borang baharu.</translation>
    </message>
    <message>
        <source>Pick up to the max count of default PDF files and images to seed into new form fills.</source>
        <translation>Pilih sehingga bilangan maksimum fail PDF dan imej Asal untuk dimasukkan ke dalam isian borang baharu.</translation>
    </message>
    <message>
        <source>Pick up to the max count of default images to seed into new form fills.</source>
        <translation>Pilih sehingga bilangan maksimum gambar Asal untuk dimasukkan ke dalam isian borang baharu.</translation>
    </message>
    <message>
        <source>No default files selected.</source>
        <translation>Tiada fail Asal dipilih.</translation>
    </message>
    <message>
        <source>No default files or images selected.</source>
        <translation>Tiada fail atau imej Asal dipilih.</translation>
    </message>
    <message>
        <source>No default images selected.</source>
        <translation>Tiada gambar Asal dipilih.</translation>
    </message>
    <message>
        <source>Add More Files</source>
        <translation>Tambah Lagi Fail</translation>
    </message>
    <message>
        <source>Pick Default Files</source>
        <translation>Pilih Fail Asal</translation>
    </message>
    <message>
        <source>Add More Files &amp; Images</source>
        <translation>Tambah Lagi Fail &amp; Imej</translation>
    </message>
    <message>
        <source>Pick Default Files &amp; Images</source>
        <translation>Pilih Fail &amp; Imej Asal</translation>
    </message>
    <message>
        <source>Add More Images</source>
        <translation>Tambah Lagi Gambar</translation>
    </message>
    <message>
        <source>Pick Default Images</source>
        <translation>Pilih Gambar Asal</translation>
    </message>
    <message>
        <source>Unable to process image %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>Tidak dapat memproses gambar %1.</translation>
    </message>
    <message>
        <source>Unable to process attachment %1. Please use an image or PDF file.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>Tidak dapat memproses lampiran %1. Sila gunakan fail imej atau PDF.</translation>
    </message>
    <message>
        <source>Unable to process PDF %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>Tidak dapat memproses PDF %1.</translation>
    </message>
    <message>
        <source>Max Count</source>
        <translation>Bilangan Maksimum</translation>
    </message>
    <message>
        <source>Attachment Display Style</source>
        <translation>Gaya Paparan Lampiran</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Senarai</translation>
    </message>
    <message>
        <source>Grid Type</source>
        <translation>Jenis Grid</translation>
    </message>
    <message>
        <source>Allow Camera Capture</source>
        <translation>Benarkan Tangkapan Kamera</translation>
    </message>
    <message>
        <source>Allow Default Edits</source>
        <translation>Benarkan Suntingan Asal</translation>
    </message>
    <message>
        <source>When disabled, seeded default attachments stay locked in the form.</source>
        <translation>Apabila dimatikan, lampiran Asal yang dimasukkan akan kekal terkunci dalam borang.</translation>
    </message>
    <message>
        <source>Show File Names in Export</source>
        <translation>Tunjuk Nama Fail Dalam Eksport</translation>
    </message>
    <message>
        <source>When disabled, exports keep the attachment itself but hide its filename text.</source>
        <translation>Apabila dimatikan, eksport mengekalkan lampiran tetapi menyembunyikan teks nama failnya.</translation>
    </message>
    <message>
        <source>Full Width</source>
        <translation>Lebar Penuh</translation>
    </message>
    <message>
        <source>When enabled, attached images are exported one per row using the maximum available width.</source>
        <translation>Apabila dihidupkan, imej lampiran dieksport satu per baris menggunakan lebar maksimum yang tersedia.</translation>
    </message>
    <message>
        <source>Enable Image Captions</source>
        <translation>Dayakan Keterangan Imej</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Only PDF files are supported in this field.</source>
        <translation>Hanya fail PDF disokong dalam medan ini.</translation>
    </message>
</context>
<context>
    <name>BrokenSourceFixTexts</name>
    <message>
        <source>Source has been fixed successfully.</source>
        <translation>Sumber telah berjaya dibaiki.</translation>
    </message>
    <message>
        <source>Unable to fix the source. Please try again.</source>
        <translation>Tidak dapat membaiki sumber. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Unable to fix the source: these forms compile records of this one and would lose their source: %1</source>
        <translation>Tidak dapat membaiki sumber: borang berikut mengkompil rekod borang ini dan akan kehilangan sumbernya: %1</translation>
    </message>
    <message>
        <source>Choose New Record Type</source>
        <translation>Pilih Jenis Rekod Baharu</translation>
    </message>
    <message>
        <source>No compatible forms are available to use as a Record Type source.</source>
        <translation>Tiada borang yang serasi tersedia untuk digunakan sebagai sumber Jenis Rekod.</translation>
    </message>
    <message>
        <source>Choose New Group</source>
        <translation>Pilih Kumpulan Baharu</translation>
    </message>
    <message>
        <source>No groups are available to connect.</source>
        <translation>Tiada kumpulan tersedia untuk disambungkan.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Broken Link</source>
        <translation>Pautan Rosak</translation>
    </message>
    <message>
        <source>The Records Compiler in this form has lost its source. The Record Type form it depends on is no longer available on this device. You can fix this by choosing a new source form.</source>
        <translation>Pengkompil Rekod dalam borang ini telah kehilangan sumbernya. Borang Jenis Rekod yang dirujuk tidak lagi tersedia pada peranti ini. Anda boleh membaikinya dengan memilih borang sumber baharu.</translation>
    </message>
    <message>
        <source>This dropdown field has lost its connected group. The group it depends on is no longer available. You can fix this by choosing a new group.</source>
        <translation>Medan dropdown ini telah kehilangan kumpulan yang disambungkan. Kumpulan yang dirujuk tidak lagi tersedia. Anda boleh membaikinya dengan memilih kumpulan baharu.</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Baiki</translation>
    </message>
    <message>
        <source>Select a form to use as the new Record Type source for the Records Compiler.</source>
        <translation>Pilih borang untuk digunakan sebagai sumber Jenis Rekod baharu untuk Pengkompil Rekod.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
    <message>
        <source>Records Compiler</source>
        <translation>Pengkompil Rekod</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarikh</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Tarikh &amp; Masa</translation>
    </message>
    <message>
        <source>Connected Date</source>
        <translation>Tarikh Dihubungkan</translation>
    </message>
    <message>
        <source>Saved Record Date</source>
        <translation>Tarikh Rekod Disimpan</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Custom Label</source>
        <translation>Label Tersuai</translation>
    </message>
    <message>
        <source>The selected record type has no labeled text fields to use as connected labels.</source>
        <translation>Jenis rekod yang dipilih tiada medan teks berlabel untuk digunakan sebagai label dihubungkan.</translation>
    </message>
    <message>
        <source>Connected Label</source>
        <translation>Label Dihubungkan</translation>
    </message>
    <message>
        <source>Select a group to reconnect this dropdown field.</source>
        <translation>Pilih kumpulan untuk menyambung semula medan dropdown ini.</translation>
    </message>
</context>
<context>
    <name>ClassSelectorSettingsTexts</name>
    <message>
        <source>Checkboxes</source>
        <translation>Kotak Semak</translation>
    </message>
    <message>
        <source>Dropdown</source>
        <translation>Dropdown</translation>
    </message>
    <message>
        <source>Star Choices</source>
        <translation>Pilihan Bintang</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nombor</translation>
    </message>
    <message>
        <source>Slider / Range</source>
        <translation>Gelangsar / Julat</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Teks</translation>
    </message>
    <message>
        <source>Multi-Checkbox</source>
        <translation>Berbilang Kotak Semak</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <extracomment>%1 is a number of images or records.</extracomment>
        <translation>%1 dipilih</translation>
    </message>
    <message>
        <source>Select Field Type</source>
        <translation>Pilih Jenis Medan</translation>
    </message>
    <message>
        <source>Field Label</source>
        <translation>Label Medan</translation>
    </message>
    <message>
        <source>No. Label</source>
        <translation>Label No.</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Note Label</source>
        <translation>Label Nota</translation>
    </message>
    <message>
        <source>Required Field</source>
        <translation>Medan Wajib</translation>
    </message>
    <message>
        <source>Image In Note</source>
        <translation>Imej Dalam Nota</translation>
    </message>
    <message>
        <source>Display Label in Export</source>
        <translation>Papar Label dalam Eksport</translation>
    </message>
    <message>
        <source>Display Description in Export</source>
        <translation>Papar Keterangan dalam Eksport</translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation>Nilai Asal</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Pilihan</translation>
    </message>
    <message>
        <source>One option per line</source>
        <translation>Satu pilihan setiap baris</translation>
    </message>
    <message>
        <source>Enter each option on a new line</source>
        <translation>Masukkan setiap pilihan pada baris baru</translation>
    </message>
</context>
<context>
    <name>ClassSelectorTexts</name>
    <message>
        <source>Students can attach between 1 and 4 images to each note.</source>
        <translation>Pelajar boleh melampirkan antara 1 hingga 4 imej pada setiap nota.</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Set &quot;%1&quot; for all students</source>
        <translation>Tetapkan &quot;%1&quot; untuk semua pelajar</translation>
    </message>
    <message>
        <source>This will update %1 student entries at once.</source>
        <translation>Ini akan mengemas kini %1 entri pelajar sekaligus.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Gunakan</translation>
    </message>
    <message>
        <source>There are students with answers already</source>
        <translation>Terdapat pelajar yang sudah mempunyai jawapan</translation>
    </message>
    <message>
        <source>Only Apply To Unanswered Students</source>
        <translation>Hanya Terapkan Kepada Pelajar Yang Belum Menjawab</translation>
    </message>
    <message>
        <source>Overwrite All Students&apos; Answers</source>
        <translation>Tulis Ganti Semua Jawapan Pelajar</translation>
    </message>
    <message>
        <source>Set one answer for all the students shown</source>
        <translation>Tetapkan satu jawapan untuk semua pelajar yang dipaparkan</translation>
    </message>
    <message>
        <source>1 line could not be pasted into this column.</source>
        <translation>1 baris tidak dapat ditampal ke dalam lajur ini.</translation>
    </message>
    <message>
        <source>%1 lines could not be pasted into this column.</source>
        <translation>%1 baris tidak dapat ditampal ke dalam lajur ini.</translation>
    </message>
    <message>
        <source>Class Selector</source>
        <translation>Pemilih Kelas</translation>
    </message>
    <message>
        <source>Select Class</source>
        <translation>Pilih Kelas</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Memuatkan...</translation>
    </message>
    <message>
        <source>Loading class list</source>
        <translation>Memuatkan senarai kelas</translation>
    </message>
    <message>
        <source>Error loading class details</source>
        <translation>Ralat memuatkan butiran kelas</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Dipadam</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>No classes yet</source>
        <translation>Belum ada kelas</translation>
    </message>
    <message>
        <source>Create your first class to start managing students and records.</source>
        <translation>Cipta kelas pertama anda untuk mula mengurus pelajar dan rekod.</translation>
    </message>
    <message>
        <source>Click student&apos;s name to open note</source>
        <translation>Klik nama pelajar untuk membuka nota</translation>
    </message>
    <message>
        <source>Notes (Optional)</source>
        <translation>Nota (Pilihan)</translation>
    </message>
    <message>
        <source>Add notes about this student...</source>
        <translation>Tambah nota tentang pelajar ini...</translation>
    </message>
    <message>
        <source>Error loading students</source>
        <translation>Ralat memuatkan pelajar</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Add students to this class first to fill records.</source>
        <translation>Tambah pelajar ke kelas ini dahulu untuk mengisi rekod.</translation>
    </message>
    <message>
        <source>Search students...</source>
        <translation>Cari pelajar...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>No students found</source>
        <translation>Tiada pelajar dijumpai</translation>
    </message>
    <message>
        <source>Try a different search term.</source>
        <translation>Cuba kata carian yang berbeza.</translation>
    </message>
    <message>
        <source>Collapse student list</source>
        <translation>Kuncupkan senarai pelajar</translation>
    </message>
    <message>
        <source>Expand student list</source>
        <translation>Kembangkan senarai pelajar</translation>
    </message>
    <message>
        <source>Profile Pictures</source>
        <translation>Gambar Profil</translation>
    </message>
    <message>
        <source>Broken Link</source>
        <translation>Pautan Rosak</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Buat Asal</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Buat Semula</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Potong</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Salin</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Tampal</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
</context>
<context>
    <name>ClassTexts</name>
    <message>
        <source>Class Color</source>
        <translation>Warna Kelas</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Class Name</source>
        <translation>Nama Kelas</translation>
    </message>
    <message>
        <source>e.g., Class 1A, Year 2 Science</source>
        <translation>cth., Kelas 1A, Sains Tahun 2</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Notes (Optional)</source>
        <translation>Nota (Pilihan)</translation>
    </message>
    <message>
        <source>Any additional information about this class</source>
        <translation>Sebarang maklumat tambahan tentang kelas ini</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktif</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Semat</translation>
    </message>
    <message>
        <source>Add 1 Student</source>
        <translation>Tambah 1 Pelajar</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Import Fail</translation>
    </message>
    <message>
        <source>Paste Text List</source>
        <translation>Tampal Senarai Teks</translation>
    </message>
    <message>
        <source>Students to Add</source>
        <translation>Pelajar untuk Ditambah</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Create Class</source>
        <translation>Cipta Kelas</translation>
    </message>
    <message>
        <source>Please enter a class name</source>
        <translation>Sila masukkan nama kelas</translation>
    </message>
    <message>
        <source>Class name is too long</source>
        <translation>Nama kelas terlalu panjang</translation>
    </message>
    <message>
        <source>Class code must be 3 characters or less</source>
        <translation>Kod kelas mestilah 3 aksara atau kurang</translation>
    </message>
    <message>
        <source>Class code must contain only letters, numbers, or dashes</source>
        <translation>Kod kelas mestilah mengandungi huruf, nombor, atau sengkang sahaja</translation>
    </message>
    <message>
        <source>Class not found</source>
        <translation>Kelas tidak dijumpai</translation>
    </message>
    <message>
        <source>A class with this name already exists</source>
        <translation>Kelas dengan nama ini sudah wujud</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Please check your input</source>
        <translation>Sila semak input anda</translation>
    </message>
    <message>
        <source>Student name is required</source>
        <translation>Nama pelajar diperlukan</translation>
    </message>
    <message>
        <source>File format not supported. Please use TXT, CSV, or XLSX files.</source>
        <translation>Format fail tidak disokong. Sila gunakan fail TXT, CSV, atau XLSX.</translation>
    </message>
    <message>
        <source>Could not read the file. Please try again.</source>
        <translation>Tidak dapat membaca fail. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>No student names found in the file</source>
        <translation>Tiada nama pelajar ditemui dalam fail</translation>
    </message>
    <message>
        <source>The file format is irregular or unrecognized. Please check the file structure.</source>
        <translation>Format fail tidak teratur atau tidak dikenali. Sila semak struktur fail.</translation>
    </message>
    <message>
        <source>No student names found in the text</source>
        <translation>Tiada nama pelajar ditemui dalam teks</translation>
    </message>
    <message>
        <source>No students</source>
        <translation>Tiada pelajar</translation>
    </message>
    <message>
        <source>1 student</source>
        <translation>1 pelajar</translation>
    </message>
    <message>
        <source>%1 students</source>
        <translation>%1 pelajar</translation>
    </message>
    <message>
        <source>1 student to add</source>
        <translation>1 pelajar untuk ditambah</translation>
    </message>
    <message>
        <source>%1 students to add</source>
        <translation>%1 pelajar untuk ditambah</translation>
    </message>
    <message>
        <source>%1 students extracted</source>
        <translation>%1 pelajar diekstrak</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Sebentar tadi</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>1 jam yang lalu</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>%1 jam yang lalu</translation>
    </message>
    <message>
        <source>1 day ago</source>
        <translation>1 hari yang lalu</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>%1 hari yang lalu</translation>
    </message>
    <message>
        <source>Student name is too long</source>
        <translation>Nama pelajar terlalu panjang</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
    <message>
        <source>Search classes...</source>
        <translation>Cari kelas...</translation>
    </message>
    <message>
        <source>Error loading classes</source>
        <translation>Ralat memuatkan kelas</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Cuba Lagi</translation>
    </message>
    <message>
        <source>No classes yet</source>
        <translation>Belum ada kelas</translation>
    </message>
    <message>
        <source>Create your first class to start managing students and records.</source>
        <translation>Cipta kelas pertama anda untuk mula mengurus pelajar dan rekod.</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>No classes found</source>
        <translation>Tiada kelas dijumpai</translation>
    </message>
    <message>
        <source>Try adjusting your search or filters</source>
        <translation>Cuba laraskan carian atau penapis anda</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Padam Dipilih</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 dipilih</translation>
    </message>
    <message>
        <source>The class will be removed from the list. Records will be kept in history for reference.</source>
        <translation>Kelas akan dibuang dari senarai. Rekod akan disimpan dalam sejarah untuk rujukan.</translation>
    </message>
    <message>
        <source>Changes saved</source>
        <translation>Perubahan disimpan</translation>
    </message>
    <message>
        <source>Student lists (%1)</source>
        <translation>Senarai pelajar (%1)</translation>
    </message>
    <message>
        <source>Class archived.</source>
        <translation>Kelas diarkibkan.</translation>
    </message>
    <message>
        <source>Class restored.</source>
        <translation>Kelas dipulihkan.</translation>
    </message>
    <message>
        <source>Class deleted</source>
        <translation>Kelas dipadam</translation>
    </message>
    <message>
        <source>Class created successfully!</source>
        <translation>Kelas berjaya dicipta!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Copy students as text</source>
        <translation>Salin pelajar sebagai teks</translation>
    </message>
    <message>
        <source>Unpin Class</source>
        <translation>Nyahsemat Kelas</translation>
    </message>
    <message>
        <source>Activate Class</source>
        <translation>Aktifkan Kelas</translation>
    </message>
    <message>
        <source>Deactivate Class</source>
        <translation>Nyahaktifkan Kelas</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkibkan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulih</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Students</source>
        <translation>Pelajar</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Sejarah</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Lebih pilihan</translation>
    </message>
    <message>
        <source>Archive class</source>
        <translation>Arkibkan kelas</translation>
    </message>
    <message>
        <source>Move this class to Classes Archives?</source>
        <translation>Alihkan kelas ini ke Arkib Kelas?</translation>
    </message>
    <message>
        <source>It stays included in exports and backups.</source>
        <translation>Kelas ini kekal disertakan dalam eksport dan sandaran.</translation>
    </message>
    <message>
        <source>Restore class</source>
        <translation>Pulihkan kelas</translation>
    </message>
    <message>
        <source>Restore this class to the main Classes list?</source>
        <translation>Pulihkan kelas ini ke senarai Kelas utama?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this class?</source>
        <translation>Adakah anda pasti mahu memadam kelas ini?</translation>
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
        <source>Student Actions</source>
        <translation>Tindakan Pelajar</translation>
    </message>
    <message>
        <source>Sort students</source>
        <translation>Susun pelajar</translation>
    </message>
    <message>
        <source>Set Active</source>
        <translation>Tetapkan Aktif</translation>
    </message>
    <message>
        <source>Set Inactive</source>
        <translation>Tetapkan Tidak Aktif</translation>
    </message>
    <message>
        <source>Search students...</source>
        <translation>Cari pelajar...</translation>
    </message>
    <message>
        <source>Share Class</source>
        <translation>Kongsi Kelas</translation>
    </message>
    <message>
        <source>Import Students</source>
        <translation>Import Pelajar</translation>
    </message>
    <message>
        <source>Paste Student List</source>
        <translation>Tampal Senarai Pelajar</translation>
    </message>
    <message>
        <source>Error loading students</source>
        <translation>Ralat memuatkan pelajar</translation>
    </message>
    <message>
        <source>No students yet</source>
        <translation>Belum ada pelajar</translation>
    </message>
    <message>
        <source>Add students to this class to start tracking records.</source>
        <translation>Tambah pelajar ke kelas ini untuk mula menjejak rekod.</translation>
    </message>
    <message>
        <source>No students found</source>
        <translation>Tiada pelajar dijumpai</translation>
    </message>
    <message>
        <source>Try a different search term.</source>
        <translation>Cuba kata carian yang berbeza.</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Kosongkan carian</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Kongsi</translation>
    </message>
    <message>
        <source>Add Student</source>
        <translation>Tambah Pelajar</translation>
    </message>
    <message>
        <source>Edit Student</source>
        <translation>Sunting Pelajar</translation>
    </message>
    <message>
        <source>Delete Students</source>
        <translation>Padam Pelajar</translation>
    </message>
    <message>
        <source>Set Active?</source>
        <translation>Tetapkan Aktif?</translation>
    </message>
    <message>
        <source>Set Inactive?</source>
        <translation>Tetapkan Tidak Aktif?</translation>
    </message>
    <message>
        <source>Student created successfully</source>
        <translation>Pelajar berjaya dicipta</translation>
    </message>
    <message>
        <source>Student updated successfully</source>
        <translation>Pelajar berjaya dikemas kini</translation>
    </message>
    <message>
        <source>Students copied as text.</source>
        <translation>Pelajar disalin sebagai teks.</translation>
    </message>
    <message>
        <source>Students deleted</source>
        <translation>Pelajar dipadam</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Image file is too large (max 2 MB)</source>
        <translation>Fail imej terlalu besar (maksimum 2 MB)</translation>
    </message>
    <message>
        <source>Student not found</source>
        <translation>Pelajar tidak dijumpai</translation>
    </message>
    <message>
        <source>A student with this name already exists in this class</source>
        <translation>Pelajar dengan nama ini sudah wujud dalam kelas ini</translation>
    </message>
    <message>
        <source>No students imported</source>
        <translation>Tiada pelajar diimport</translation>
    </message>
    <message>
        <source>1 student imported</source>
        <translation>1 pelajar diimport</translation>
    </message>
    <message>
        <source>%1 students imported</source>
        <translation>%1 pelajar diimport</translation>
    </message>
    <message>
        <source>1 student set as active</source>
        <translation>1 pelajar ditetapkan aktif</translation>
    </message>
    <message>
        <source>1 student set as inactive</source>
        <translation>1 pelajar ditetapkan tidak aktif</translation>
    </message>
    <message>
        <source>%1 students set as active</source>
        <translation>%1 pelajar ditetapkan aktif</translation>
    </message>
    <message>
        <source>%1 students set as inactive</source>
        <translation>%1 pelajar ditetapkan tidak aktif</translation>
    </message>
    <message>
        <source>Are you sure you want to set this student as active?</source>
        <translation>Adakah anda pasti mahu menetapkan pelajar ini sebagai aktif?</translation>
    </message>
    <message>
        <source>Are you sure you want to set this student as inactive? Inactive students will be hidden from attendance lists.</source>
        <translation>Adakah anda pasti mahu menetapkan pelajar ini sebagai tidak aktif? Pelajar tidak aktif akan disembunyikan dari senarai kehadiran.</translation>
    </message>
    <message>
        <source>Are you sure you want to set these %1 students as active?</source>
        <translation>Adakah anda pasti mahu menetapkan %1 pelajar ini sebagai aktif?</translation>
    </message>
    <message>
        <source>Are you sure you want to set these %1 students as inactive? Inactive students will be hidden from attendance lists.</source>
        <translation>Adakah anda pasti mahu menetapkan %1 pelajar ini sebagai tidak aktif? Pelajar tidak aktif akan disembunyikan dari senarai kehadiran.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete 1 student? This action cannot be undone.</source>
        <translation>Adakah anda pasti mahu memadam 1 pelajar? Tindakan ini tidak boleh dibatalkan.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 students? This action cannot be undone.</source>
        <translation>Adakah anda pasti mahu memadam %1 pelajar? Tindakan ini tidak boleh dibatalkan.</translation>
    </message>
    <message>
        <source>Class created</source>
        <translation>Kelas dicipta</translation>
    </message>
    <message>
        <source>Showing %1 of %2</source>
        <translation>Menunjukkan %1 dari %2</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Lengkap</translation>
    </message>
    <message>
        <source>Error loading records</source>
        <translation>Ralat memuatkan rekod</translation>
    </message>
    <message>
        <source>No matching records</source>
        <translation>Tiada rekod sepadan</translation>
    </message>
    <message>
        <source>Try adjusting your search or filters.</source>
        <translation>Cuba ubah carian atau tapisan anda.</translation>
    </message>
    <message>
        <source>No history yet</source>
        <translation>Belum ada sejarah</translation>
    </message>
    <message>
        <source>Activity records will appear here as you use this class.</source>
        <translation>Rekod aktiviti akan muncul di sini semasa anda menggunakan kelas ini.</translation>
    </message>
    <message>
        <source>Class Timeline</source>
        <translation>Garis Masa Kelas</translation>
    </message>
    <message>
        <source>(no value)</source>
        <translation>(tiada nilai)</translation>
    </message>
    <message>
        <source>1 image</source>
        <translation>1 imej</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 imej</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Notes updated</source>
        <translation>Nota dikemas kini</translation>
    </message>
    <message>
        <source>No notes added yet.</source>
        <translation>Belum ada nota ditambah.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Edit notes</source>
        <translation>Sunting nota</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <translation>Sunting Nota</translation>
    </message>
    <message>
        <source>Add notes about this student...</source>
        <translation>Tambah nota tentang pelajar ini...</translation>
    </message>
    <message>
        <source>Edit student</source>
        <translation>Sunting pelajar</translation>
    </message>
    <message>
        <source>Code: </source>
        <translation>Kod: </translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
    <message>
        <source>Student Name</source>
        <translation>Nama Pelajar</translation>
    </message>
    <message>
        <source>Enter full name</source>
        <translation>Masukkan nama penuh</translation>
    </message>
    <message>
        <source>Active Student</source>
        <translation>Pelajar Aktif</translation>
    </message>
    <message>
        <source>Pin Student</source>
        <translation>Semat Pelajar</translation>
    </message>
    <message>
        <source>No records yet</source>
        <translation>Belum ada rekod</translation>
    </message>
    <message>
        <source>Records will appear here when you save form entries.</source>
        <translation>Rekod akan muncul di sini apabila anda menyimpan kemasukan borang.</translation>
    </message>
    <message>
        <source>Recent Activity</source>
        <translation>Aktiviti Terkini</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Lihat Semua</translation>
    </message>
    <message>
        <source>Newest First</source>
        <translation>Terbaharu Dahulu</translation>
    </message>
    <message>
        <source>Oldest first</source>
        <translation>Terlama dahulu</translation>
    </message>
    <message>
        <source>Title (A-Z)</source>
        <translation>Tajuk (A-Z)</translation>
    </message>
    <message>
        <source>Title (Z-A)</source>
        <translation>Tajuk (Z-A)</translation>
    </message>
    <message>
        <source>All Records - </source>
        <translation>Semua Rekod - </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>No records found</source>
        <translation>Tiada rekod dijumpai</translation>
    </message>
    <message>
        <source>Search records...</source>
        <translation>Cari rekod...</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Susun</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Tapis</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Kosongkan tapis</translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation>Eksport Berjaya</translation>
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
    <name>CustomFooterTexts</name>
    <message>
        <source>Custom Footer</source>
        <translation>Pengaki Tersuai</translation>
    </message>
    <message>
        <source>1 footer block</source>
        <translation>1 blok pengaki</translation>
    </message>
    <message>
        <source>%1 footer blocks</source>
        <extracomment>%1 is a number other than 1.</extracomment>
        <translation>%1 blok pengaki</translation>
    </message>
    <message>
        <source>Display Block Label in Export</source>
        <translation>Papar Label Blok Kaki Dalam Eksport</translation>
    </message>
    <message>
        <source>Top Field</source>
        <translation>Medan Atas</translation>
    </message>
    <message>
        <source>Middle Field</source>
        <translation>Medan Tengah</translation>
    </message>
    <message>
        <source>Bottom Field</source>
        <translation>Medan Bawah</translation>
    </message>
    <message>
        <source>Empty Space</source>
        <translation>Ruang Kosong</translation>
    </message>
    <message>
        <source>Dropdown</source>
        <translation>Senarai Pilihan</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Lukisan</translation>
    </message>
    <message>
        <source>Top Field Type</source>
        <translation>Jenis Medan Atas</translation>
    </message>
    <message>
        <source>Middle Field Type</source>
        <translation>Jenis Medan Tengah</translation>
    </message>
    <message>
        <source>Bottom Field Type</source>
        <translation>Jenis Medan Bawah</translation>
    </message>
    <message>
        <source>This slot is hidden from the footer layout.</source>
        <translation>Slot ini disembunyikan daripada susun atur pengaki.</translation>
    </message>
    <message>
        <source>This slot stays empty in the footer layout.</source>
        <translation>Slot ini akan kekal kosong dalam susun atur pengaki.</translation>
    </message>
    <message>
        <source>Users will draw one signature or sketch when filling the form.</source>
        <translation>Pengguna akan melukis satu tandatangan atau lakaran semasa mengisi borang.</translation>
    </message>
    <message>
        <source>Users will attach one image when filling the form.</source>
        <translation>Pengguna akan melampirkan satu imej semasa mengisi borang.</translation>
    </message>
    <message>
        <source>Label Text</source>
        <translation>Teks Label</translation>
    </message>
    <message>
        <source>Displayed text</source>
        <translation>Teks yang dipaparkan</translation>
    </message>
    <message>
        <source>Dropdown Choices</source>
        <translation>Pilihan Senarai</translation>
    </message>
    <message>
        <source>Enter one choice per line</source>
        <translation>Masukkan satu pilihan bagi setiap baris</translation>
    </message>
    <message>
        <source>Dropdown hint</source>
        <translation>Petunjuk dropdown</translation>
    </message>
    <message>
        <source>Text shown when no value is selected</source>
        <translation>Teks dipaparkan apabila tiada nilai dipilih</translation>
    </message>
    <message>
        <source>First Option As Default</source>
        <translation>Pilihan Pertama Sebagai Asal</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cari</translation>
    </message>
    <message>
        <source>Adjust the frame to fit the banner area before saving.</source>
        <translation>Laraskan bingkai agar muat pada kawasan sepanduk sebelum menyimpan.</translation>
    </message>
    <message>
        <source>Draw signature here</source>
        <translation>Lukis tandatangan di sini</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Failed to save footer drawing</source>
        <translation>Gagal menyimpan lukisan pengaki</translation>
    </message>
</context>
<context>
    <name>CustomHeaderTexts</name>
    <message>
        <source>Custom Header</source>
        <translation>Pengepala Tersuai</translation>
    </message>
    <message>
        <source>1 header block</source>
        <translation>1 blok pengepala</translation>
    </message>
    <message>
        <source>%1 header blocks</source>
        <extracomment>%1 is a number other than 1.</extracomment>
        <translation>%1 blok pengepala</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Kiri</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Tengah</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Kanan</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imej</translation>
    </message>
    <message>
        <source>Field Type</source>
        <translation>Jenis Medan</translation>
    </message>
    <message>
        <source>This block is hidden from the header layout.</source>
        <translation>Blok ini disembunyikan daripada susun atur pengepala.</translation>
    </message>
    <message>
        <source>Add header text</source>
        <translation>Tambah teks pengepala</translation>
    </message>
    <message>
        <source>Add square image</source>
        <translation>Tambah imej segi empat sama</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Block Label</source>
        <translation>Label Blok</translation>
    </message>
    <message>
        <source>Display Label in Export</source>
        <translation>Papar Label dalam Eksport</translation>
    </message>
    <message>
        <source>Side Text</source>
        <translation>Teks Sisi</translation>
    </message>
    <message>
        <source>Header Title</source>
        <translation>Tajuk Pengepala</translation>
    </message>
    <message>
        <source>Header Subtitle</source>
        <translation>Subtajuk Pengepala</translation>
    </message>
    <message>
        <source>Display Description in Export</source>
        <translation>Papar Keterangan dalam Eksport</translation>
    </message>
    <message>
        <source>Textbox Name</source>
        <translation>Nama Kotak Teks</translation>
    </message>
    <message>
        <source>Internal name for the textbox (optional)</source>
        <translation>Nama dalaman untuk kotak teks (pilihan)</translation>
    </message>
    <message>
        <source>Hint Text</source>
        <translation>Teks Petunjuk</translation>
    </message>
    <message>
        <source>Text shown inside the textbox when it&apos;s focused</source>
        <translation>Teks yang muncul di dalam kotak teks apabila ia difokuskan</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Teks Asal</translation>
    </message>
    <message>
        <source>Value that will be prefilled in an empty text box</source>
        <translation>Teks yang akan dimuatkan dalam kotak kosong</translation>
    </message>
    <message>
        <source>Min Length</source>
        <translation>Panjang Minimum</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>Panjang Maksimum</translation>
    </message>
    <message>
        <source>Enter a whole number above 0; the minimum may not exceed the maximum</source>
        <translation>Masukkan nombor bulat melebihi 0; minimum tidak boleh melebihi maksimum</translation>
    </message>
    <message>
        <source>Regex pattern</source>
        <translation>Corak regex</translation>
    </message>
    <message>
        <source>Enter a regular expression (no delimiters)</source>
        <translation>Masukkan regex (tanpa pemisah)</translation>
    </message>
    <message>
        <source>Required Field</source>
        <translation>Medan Wajib</translation>
    </message>
    <message>
        <source>Alphabets only</source>
        <translation>Huruf sahaja</translation>
    </message>
    <message>
        <source>Allow letters and spaces only</source>
        <translation>Benarkan huruf dan ruang sahaja</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nombor sahaja</translation>
    </message>
    <message>
        <source>Allow digits only (0–9)</source>
        <translation>Benarkan digit sahaja (0–9)</translation>
    </message>
    <message>
        <source>Regex Filter</source>
        <translation>Penapis Regex</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
    <message>
        <source>Allow Use Group</source>
        <translation>Benarkan Guna Kumpulan</translation>
    </message>
    <message>
        <source>Allow Default Edits</source>
        <translation>Benarkan Suntingan Asal</translation>
    </message>
    <message>
        <source>When disabled, seeded default attachments stay locked in the form.</source>
        <translation>Apabila dimatikan, lampiran Asal yang dimasukkan akan kekal terkunci dalam borang.</translation>
    </message>
    <message>
        <source>Allow Camera Capture</source>
        <translation>Benarkan Tangkapan Kamera</translation>
    </message>
    <message>
        <source>Side images are cropped to a square before they are stored.</source>
        <translation>Imej sisi akan dipotong segi empat sama sebelum disimpan.</translation>
    </message>
    <message>
        <source>Pick Image</source>
        <translation>Pilih Imej</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Imej</translation>
    </message>
    <message>
        <source>Crop the image to a square so it fits the side header block.</source>
        <translation>Potong imej kepada bentuk segi empat sama supaya ia muat dalam blok sisi pengepala.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Image file is too large (max 2 MB)</source>
        <translation>Fail imej terlalu besar (maksimum 2 MB)</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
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
    <name>DesktopTexts</name>
    <message>
        <source>Images</source>
        <translation>Imej</translation>
    </message>
</context>
<context>
    <name>DiscardChangesQuestion</name>
    <message>
        <source>Discard changes?</source>
        <translation>Buang perubahan?</translation>
    </message>
    <message>
        <source>You have unsaved edits. Discard them?</source>
        <translation>Anda mempunyai suntingan yang tidak disimpan. Buang semua?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Buang Perubahan</translation>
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
    <name>FieldDropdownInput</name>
    <message>
        <source>No Class</source>
        <translation>Tiada Kelas</translation>
    </message>
</context>
<context>
    <name>FieldInputRules</name>
    <message>
        <source>This field cannot be empty.</source>
        <translation>Ruangan ini wajib diisi.</translation>
    </message>
    <message>
        <source>Value must have a length greater than or equal to %1.</source>
        <translation>Nilai mesti mempunyai panjang lebih besar daripada atau sama dengan %1.</translation>
    </message>
    <message>
        <source>Value must have a length less than or equal to %1.</source>
        <translation>Nilai mesti mempunyai panjang kurang daripada atau sama dengan %1.</translation>
    </message>
    <message>
        <source>Value must be numeric.</source>
        <translation>Nilai wajib dalam bentuk angka.</translation>
    </message>
    <message>
        <source>Value must be greater than or equal to %1.</source>
        <translation>Nilai wajib lebih besar daripada atau sama dengan %1.</translation>
    </message>
    <message>
        <source>Value must be less than or equal to %1.</source>
        <translation>Nilai wajib kurang daripada atau sama dengan %1.</translation>
    </message>
</context>
<context>
    <name>FieldsListTexts</name>
    <message>
        <source>List Label</source>
        <translation>Label Senarai</translation>
    </message>
    <message>
        <source>List Item %1</source>
        <translation>Item Senarai %1</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Tambah baris</translation>
    </message>
    <message>
        <source>Edit row label</source>
        <translation>Edit label baris</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Buang baris</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Row label</source>
        <translation>Label baris</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Tambah nota</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Set &quot;%1&quot; for all list items</source>
        <translation>Tetapkan &quot;%1&quot; untuk semua item senarai</translation>
    </message>
    <message>
        <source>This will update %1 list items at once.</source>
        <translation>Ini akan mengemas kini %1 item senarai sekaligus.</translation>
    </message>
    <message>
        <source>There are list items with answers already</source>
        <translation>Terdapat item senarai yang sudah mempunyai jawapan</translation>
    </message>
    <message>
        <source>Only Apply To Unanswered List Items</source>
        <translation>Hanya Terapkan Kepada Item Senarai Yang Belum Menjawab</translation>
    </message>
    <message>
        <source>Overwrite All List Items&apos; Answers</source>
        <translation>Tulis Ganti Semua Jawapan Item Senarai</translation>
    </message>
</context>
<context>
    <name>FormBuilderTexts</name>
    <message>
        <source>Form Color</source>
        <translation>Warna Borang</translation>
    </message>
    <message>
        <source>Form Name</source>
        <translation>Nama Borang</translation>
    </message>
    <message>
        <source>e.g., Weekly Progress Report</source>
        <translation>cth., Laporan Kemajuan Mingguan</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>e.g., WPR</source>
        <translation>cth., WPR</translation>
    </message>
    <message>
        <source>Author Name</source>
        <translation>Nama Penulis</translation>
    </message>
    <message>
        <source>e.g., Teacher Name or Organization</source>
        <translation>cth., Nama Guru atau Organisasi</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>What is this form template for?</source>
        <translation>Apakah kegunaan templat borang ini?</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Runtuhkan panel</translation>
    </message>
    <message>
        <source>Expand panel</source>
        <translation>Kembangkan panel</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Disemat</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Pengepala</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pengaki</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Nombor Halaman</translation>
    </message>
    <message>
        <source>Include page numbers</source>
        <translation>Sertakan nombor halaman</translation>
    </message>
    <message>
        <source>Show Form Title</source>
        <translation>Papar Tajuk Borang</translation>
    </message>
    <message>
        <source>Toggle whether the form title appears in exported PDFs.</source>
        <translation>Togol sama ada tajuk borang dipaparkan dalam PDF eksport.</translation>
    </message>
    <message>
        <source>One-line PDF Height</source>
        <translation>Tinggi PDF Satu Baris</translation>
    </message>
    <message>
        <source>Controls the row height used by one-line fields and section headers in exported PDFs.</source>
        <translation>Mengawal tinggi baris yang digunakan oleh medan satu baris dan pengepala seksyen dalam PDF eksport.</translation>
    </message>
    <message>
        <source>Please enter a form name</source>
        <translation>Sila masukkan nama borang</translation>
    </message>
    <message>
        <source>Name is too long (max 200 characters)</source>
        <translation>Nama terlalu panjang (maksimum 200 aksara)</translation>
    </message>
    <message>
        <source>Form code must be 3 characters or less</source>
        <translation>Kod borang mestilah 3 aksara atau kurang</translation>
    </message>
    <message>
        <source>Form code must contain only letters, numbers, or dashes</source>
        <translation>Kod borang hanya boleh mengandungi huruf, nombor, atau sengkang</translation>
    </message>
    <message>
        <source>Image file is too large (max 2 MB)</source>
        <translation>Fail imej terlalu besar (maksimum 2 MB)</translation>
    </message>
    <message>
        <source>Please check your input</source>
        <translation>Sila semak input anda</translation>
    </message>
    <message>
        <source>Form not found</source>
        <translation>Borang tidak dijumpai</translation>
    </message>
    <message>
        <source>A form with this name already exists</source>
        <translation>Borang dengan nama ini sudah wujud</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>%1 cannot be saved because Record Type &quot;%2&quot; is not available on this device.</source>
        <extracomment>The field&apos;s name, then the form it compiles records of, in double quotes.</extracomment>
        <translation>%1 tidak boleh disimpan kerana Jenis Rekod &quot;%2&quot; tidak tersedia pada peranti ini.</translation>
    </message>
    <message>
        <source>Records Compiler</source>
        <translation>Pengkompil Rekod</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>Jenis Rekod</translation>
    </message>
    <message>
        <source>Untitled Form</source>
        <translation>Borang Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Form saved successfully!</source>
        <translation>Borang berjaya disimpan!</translation>
    </message>
    <message>
        <source>Please wait until image and file processing finishes.</source>
        <translation>Sila tunggu sehingga pemprosesan imej dan fail selesai.</translation>
    </message>
    <message>
        <source>Attach an image or delete this block before saving.</source>
        <translation>Lampirkan imej atau padam blok ini sebelum menyimpan.</translation>
    </message>
    <message>
        <source>Can&apos;t save Record Type source changes</source>
        <translation>Tidak boleh simpan perubahan sumber Jenis Rekod</translation>
    </message>
    <message>
        <source>Other forms currently use this form as their Record Type source. Saving these changes would break those Records Compiler links. Restore a compatible Class Selector source, or update the dependent forms first.</source>
        <translation>Borang lain sedang menggunakan borang ini sebagai sumber Jenis Rekod. Menyimpan perubahan ini akan merosakkan pautan Records Compiler tersebut. Kembalikan sumber Pemilih Kelas yang serasi, atau kemas kini borang yang bergantung dahulu.</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Perubahan Tidak Disimpan</translation>
    </message>
    <message>
        <source>You have unsaved changes. What would you like to do?</source>
        <translation>Anda mempunyai perubahan yang tidak disimpan. Apa yang ingin anda lakukan?</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Buang Perubahan</translation>
    </message>
    <message>
        <source>Delete Field</source>
        <translation>Padam Medan</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this field?</source>
        <translation>Adakah anda pasti mahu memadamkan medan ini?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Form Info</source>
        <translation>Maklumat borang</translation>
    </message>
    <message>
        <source>Add Field</source>
        <translation>Tambah Medan</translation>
    </message>
    <message>
        <source>No fields added yet</source>
        <translation>Belum ada medan ditambah</translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to start building your form</source>
        <extracomment>The quoted part is the label of the Add Field button.</extracomment>
        <translation>Tekan &quot;%1&quot; untuk mula membina borang anda</translation>
    </message>
    <message>
        <source>Back to Forms</source>
        <translation>Kembali ke Borang</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Cuba Lagi</translation>
    </message>
    <message>
        <source>Create New Form</source>
        <translation>Cipta Borang Baru</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Gaya</translation>
    </message>
</context>
<context>
    <name>FormInfoTexts</name>
    <message>
        <source>Image file is too large (max 2 MB)</source>
        <translation>Fail imej terlalu besar (maksimum 2 MB)</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Imej</translation>
    </message>
    <message>
        <source>Form Info</source>
        <translation>Maklumat borang</translation>
    </message>
    <message>
        <source>Form drafts save automatically while you edit.</source>
        <translation>Draf borang disimpan secara automatik semasa anda mengedit.</translation>
    </message>
    <message>
        <source>Basic Information</source>
        <translation>Maklumat Asas</translation>
    </message>
    <message>
        <source>Form Name</source>
        <translation>Nama Borang</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Author Name</source>
        <translation>Nama Penulis</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Dicipta</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Dikemas kini</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Medan</translation>
    </message>
    <message>
        <source>%1 fields</source>
        <extracomment>The number of fields of the form, the same words for one field as for many.</extracomment>
        <translation>%1 medan</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>Not filled</source>
        <translation>Tidak diisi</translation>
    </message>
</context>
<context>
    <name>FormNoteTexts</name>
    <message>
        <source>Text</source>
        <translation>Teks</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imej</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Garis Pemisah</translation>
    </message>
    <message>
        <source>Spacer</source>
        <translation>Ruang</translation>
    </message>
    <message>
        <source>Form Note image</source>
        <translation>Imej Nota Borang</translation>
    </message>
    <message>
        <source>This Form Note image is missing from local storage.</source>
        <translation>Imej Nota Borang ini tiada dalam storan setempat.</translation>
    </message>
</context>
<context>
    <name>FormOutlineTexts</name>
    <message>
        <source>Form Fields</source>
        <translation>Medan Borang</translation>
    </message>
    <message>
        <source>No fields added yet</source>
        <translation>Belum ada medan ditambah</translation>
    </message>
    <message>
        <source>PDF Preview</source>
        <translation>Pratonton PDF</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Generate a temporary PDF preview before saving this record.</source>
        <translation>Jana pratonton PDF sementara sebelum menyimpan rekod ini.</translation>
    </message>
    <message>
        <source>Untitled Page</source>
        <translation>Halaman Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Untitled Section</source>
        <translation>Seksyen Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Halaman %1 daripada %2</translation>
    </message>
    <message>
        <source>Table Form</source>
        <translation>Borang Jadual</translation>
    </message>
</context>
<context>
    <name>FormsLibraryTexts</name>
    <message>
        <source>Search forms...</source>
        <translation>Cari borang...</translation>
    </message>
    <message>
        <source>Error loading forms</source>
        <translation>Ralat memuatkan borang</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Cuba Lagi</translation>
    </message>
    <message>
        <source>No forms yet</source>
        <translation>Belum ada borang</translation>
    </message>
    <message>
        <source>Create your first form template to start recording data.</source>
        <translation>Cipta templat borang pertama anda untuk mula merekod data.</translation>
    </message>
    <message>
        <source>Create Table Form</source>
        <translation>Cipta Borang Jadual</translation>
    </message>
    <message>
        <source>No forms found</source>
        <translation>Tiada borang dijumpai</translation>
    </message>
    <message>
        <source>Try a different search term.</source>
        <translation>Cuba kata carian yang berbeza.</translation>
    </message>
    <message>
        <source>Missing Record Type dependency</source>
        <translation>Kebergantungan Jenis Rekod hilang</translation>
    </message>
    <message>
        <source>Table Form</source>
        <translation>Borang Jadual</translation>
    </message>
    <message>
        <source>Changes saved</source>
        <translation>Perubahan disimpan</translation>
    </message>
    <message>
        <source> fields</source>
        <translation> medan</translation>
    </message>
</context>
<context>
    <name>GroupTexts</name>
    <message>
        <source>Export Successful</source>
        <translation>Eksport Berjaya</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Kongsi</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Disemat</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Penggunaan</translation>
    </message>
    <message>
        <source>Error loading groups</source>
        <translation>Ralat memuatkan kumpulan</translation>
    </message>
    <message>
        <source>The group may have been deleted or moved.</source>
        <translation>Kumpulan ini mungkin telah dipadam atau dialihkan.</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Semua Kumpulan</translation>
    </message>
    <message>
        <source>No items in this group</source>
        <translation>Tiada item dalam kumpulan ini</translation>
    </message>
    <message>
        <source>Edit the group to add reusable values.</source>
        <translation>Edit kumpulan untuk menambah nilai guna semula.</translation>
    </message>
    <message>
        <source>No form fields linked yet</source>
        <translation>Belum ada medan borang yang dipautkan</translation>
    </message>
    <message>
        <source>Switch a dropdown field to Group source and choose this list to reuse it across forms.</source>
        <translation>Tukar medan dropdown kepada sumber Kumpulan dan pilih senarai ini untuk menggunakannya semula merentas borang.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Lagi</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Diarkibkan</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Copy items as text</source>
        <translation>Salin item sebagai teks</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Unpin group</source>
        <translation>Nyahsemat kumpulan</translation>
    </message>
    <message>
        <source>Pin group</source>
        <translation>Semat kumpulan</translation>
    </message>
    <message>
        <source>Deactivate group</source>
        <translation>Nyahaktifkan kumpulan</translation>
    </message>
    <message>
        <source>Activate group</source>
        <translation>Aktifkan kumpulan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulih</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkibkan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Group items copied</source>
        <translation>Item kumpulan disalin</translation>
    </message>
    <message>
        <source>Changes saved</source>
        <translation>Perubahan disimpan</translation>
    </message>
    <message>
        <source>Archive group</source>
        <translation>Arkibkan kumpulan</translation>
    </message>
    <message>
        <source>Restore group</source>
        <translation>Pulihkan kumpulan</translation>
    </message>
    <message>
        <source>Move this group to Groups Archives? It will remain available for exports, backups, and referenced forms.</source>
        <translation>Alihkan kumpulan ini ke Arkib Kumpulan? Ia akan kekal tersedia untuk eksport, sandaran, dan borang yang merujuknya.</translation>
    </message>
    <message>
        <source>Restore this group to the main Groups list?</source>
        <translation>Pulihkan kumpulan ini ke senarai Kumpulan utama?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Group archived.</source>
        <translation>Kumpulan diarkibkan.</translation>
    </message>
    <message>
        <source>Group restored.</source>
        <translation>Kumpulan dipulihkan.</translation>
    </message>
    <message>
        <source>Delete this group? Existing record snapshots will keep their saved values. Any form field still linked to this group will show REQUIRE GROUP LINK until it is relinked.</source>
        <translation>Padam kumpulan ini? Snapshot rekod sedia ada akan kekal. Mana-mana medan borang yang masih dipautkan kepada kumpulan ini akan memaparkan REQUIRE GROUP LINK sehingga dipautkan semula.</translation>
    </message>
    <message>
        <source>Group deleted</source>
        <translation>Kumpulan dipadam</translation>
    </message>
    <message>
        <source>Group updated successfully</source>
        <translation>Kumpulan berjaya dikemas kini</translation>
    </message>
    <message>
        <source>Group created successfully</source>
        <translation>Kumpulan berjaya dicipta</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Import Fail</translation>
    </message>
    <message>
        <source>Item lists (%1)</source>
        <translation>Senarai item (%1)</translation>
    </message>
    <message>
        <source>Group color</source>
        <translation>Warna kumpulan</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Edit Kumpulan</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Cipta Kumpulan Baharu</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktif</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nama kumpulan</translation>
    </message>
    <message>
        <source>Teachers</source>
        <translation>Guru</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Description (optional)</source>
        <translation>Penerangan (pilihan)</translation>
    </message>
    <message>
        <source>Explain what this list is used for.</source>
        <translation>Terangkan kegunaan senarai ini.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Tambah</translation>
    </message>
    <message>
        <source>Paste Text List</source>
        <translation>Tampal Senarai Teks</translation>
    </message>
    <message>
        <source>Each line becomes a dropdown choice in the exact order shown here.</source>
        <translation>Setiap baris menjadi pilihan dropdown dalam susunan yang tepat seperti di sini.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Cipta Kumpulan</translation>
    </message>
    <message>
        <source>Please enter a group name</source>
        <translation>Sila masukkan nama kumpulan</translation>
    </message>
    <message>
        <source>Group name is too long</source>
        <translation>Nama kumpulan terlalu panjang</translation>
    </message>
    <message>
        <source>Group code is too long</source>
        <translation>Kod kumpulan terlalu panjang</translation>
    </message>
    <message>
        <source>Use 1 to 3 letters, numbers, or dashes</source>
        <translation>Gunakan 1 hingga 3 huruf, nombor, atau sengkang</translation>
    </message>
    <message>
        <source>Description is too long</source>
        <translation>Penerangan terlalu panjang</translation>
    </message>
    <message>
        <source>Add at least one item</source>
        <translation>Tambah sekurang-kurangnya satu item</translation>
    </message>
    <message>
        <source>One or more items are too long</source>
        <translation>Satu atau lebih item terlalu panjang</translation>
    </message>
    <message>
        <source>Duplicate items are not allowed</source>
        <translation>Item pendua tidak dibenarkan</translation>
    </message>
    <message>
        <source>Too many items. Maximum: 500</source>
        <translation>Terlalu banyak item. Maksimum: 500</translation>
    </message>
    <message>
        <source>This group is still linked to one or more form fields. Remove those links before deleting it.</source>
        <translation>Kumpulan ini masih dipautkan kepada satu atau lebih medan borang. Buang pautan tersebut sebelum memadamnya.</translation>
    </message>
    <message>
        <source>Group not found</source>
        <translation>Kumpulan tidak dijumpai</translation>
    </message>
    <message>
        <source>A group with this name already exists</source>
        <translation>Kumpulan dengan nama ini sudah wujud</translation>
    </message>
    <message>
        <source>Could not save the group. Please try again.</source>
        <translation>Tidak dapat menyimpan kumpulan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>No items found in the text</source>
        <translation>Tiada item ditemui dalam teks</translation>
    </message>
    <message>
        <source>No items found in the file</source>
        <translation>Tiada item ditemui dalam fail</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Ralat membaca fail</translation>
    </message>
    <message>
        <source>%1 items extracted</source>
        <translation>%1 item diekstrak</translation>
    </message>
    <message>
        <source>...and %1 more linked fields</source>
        <extracomment>Below the rows of a warning about form fields; %1 counts the fields not shown.</extracomment>
        <translation>...dan %1 lagi medan yang dipautkan</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
    <message>
        <source>Delete linked group?</source>
        <translation>Padam kumpulan yang dipaut?</translation>
    </message>
    <message>
        <source>This group is still linked to form fields. After deletion, those fields will show REQUIRE GROUP LINK until the form is edited and linked to a new group.</source>
        <translation>Kumpulan ini masih dipautkan kepada medan borang. Selepas dipadam, medan tersebut akan memaparkan REQUIRE GROUP LINK sehingga borang diedit dan dipautkan kepada kumpulan baharu.</translation>
    </message>
    <message>
        <source>Search groups...</source>
        <translation>Cari kumpulan...</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Cuba Lagi</translation>
    </message>
    <message>
        <source>No groups yet</source>
        <translation>Belum ada kumpulan</translation>
    </message>
    <message>
        <source>Create a reusable list like Teachers, Subjects, or Rooms and link it to dropdown fields.</source>
        <translation>Cipta senarai guna semula seperti Guru, Subjek, atau Bilik dan pautkannya pada medan dropdown.</translation>
    </message>
    <message>
        <source>No groups found</source>
        <translation>Tiada kumpulan dijumpai</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Padam Dipilih</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 dipilih</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <source>1 record</source>
        <translation>1 rekod</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 rekod</translation>
    </message>
    <message>
        <source>Saved Record</source>
        <translation>Rekod Disimpan</translation>
    </message>
    <message>
        <source>History Timeline</source>
        <translation>Garis Masa Sejarah</translation>
    </message>
    <message>
        <source>Recently Used Forms</source>
        <translation>Borang Digunakan Baru-baru Ini</translation>
    </message>
    <message>
        <source>Recently Saved Records</source>
        <translation>Rekod Disimpan Baru-baru Ini</translation>
    </message>
    <message>
        <source>Recently Created Classes</source>
        <translation>Kelas Dicipta Baru-baru Ini</translation>
    </message>
    <message>
        <source>Recently Created Data Groups</source>
        <translation>Kumpulan Dicipta Baru-baru Ini</translation>
    </message>
    <message>
        <source>Teaching Activity</source>
        <translation>Aktiviti Pengajaran</translation>
    </message>
    <message>
        <source>Teaching Collections</source>
        <translation>Koleksi Pengajaran</translation>
    </message>
    <message>
        <source>No timeline yet</source>
        <translation>Belum ada garis masa</translation>
    </message>
    <message>
        <source>No recently used forms</source>
        <translation>Tiada borang digunakan baru-baru ini</translation>
    </message>
    <message>
        <source>No recently saved records</source>
        <translation>Tiada rekod disimpan baru-baru ini</translation>
    </message>
    <message>
        <source>No recently created classes</source>
        <translation>Tiada kelas dicipta baru-baru ini</translation>
    </message>
    <message>
        <source>No recently created groups</source>
        <translation>Tiada kumpulan dicipta baru-baru ini</translation>
    </message>
    <message>
        <source>Recent classes, forms, groups, and saved records will appear here.</source>
        <translation>Kelas, borang, kumpulan dan rekod terkini akan muncul di sini.</translation>
    </message>
    <message>
        <source>Save a record with a form to surface it here.</source>
        <translation>Simpan rekod menggunakan borang untuk memaparkannya di sini.</translation>
    </message>
    <message>
        <source>Saved records will be listed here once you start recording data.</source>
        <translation>Rekod yang disimpan akan tersenarai di sini apabila anda mula merekod data.</translation>
    </message>
    <message>
        <source>Create a class and it will show up here.</source>
        <translation>Cipta kelas dan ia akan muncul di sini.</translation>
    </message>
    <message>
        <source>Create a data group and it will show up here.</source>
        <translation>Cipta kumpulan dan ia akan muncul di sini.</translation>
    </message>
    <message>
        <source>Create or Get a Form from Shop</source>
        <translation>Cipta atau Dapatkan Borang dari Kedai Templat Borang</translation>
    </message>
    <message>
        <source>Fill &amp; Save a Form</source>
        <translation>Isi &amp; Simpan Borang</translation>
    </message>
    <message>
        <source>View &amp; Export Form</source>
        <translation>Lihat &amp; Eksport Borang</translation>
    </message>
    <message>
        <source>Start here when your forms list is empty. Create your own form or get one from the Form Templates Shop.</source>
        <translation>Mulakan di sini apabila senarai borang anda masih kosong. Cipta borang sendiri atau dapatkan satu dari Kedai Templat Borang.</translation>
    </message>
    <message>
        <source>Open Forms, pick a form, then fill it in and save the record.</source>
        <translation>Buka Borang, pilih satu borang, kemudian isi dan simpan rekod.</translation>
    </message>
    <message>
        <source>Open History to review saved records and export them when needed.</source>
        <translation>Buka Sejarah untuk menyemak rekod yang disimpan dan mengeksportnya apabila perlu.</translation>
    </message>
    <message>
        <source>Record saved</source>
        <translation>Rekod disimpan</translation>
    </message>
    <message>
        <source>Form created</source>
        <translation>Borang dicipta</translation>
    </message>
    <message>
        <source>Class created</source>
        <translation>Kelas dicipta</translation>
    </message>
    <message>
        <source>Group created</source>
        <translation>Kumpulan dicipta</translation>
    </message>
    <message>
        <source>Personal Notes</source>
        <translation>Nota Peribadi</translation>
    </message>
    <message>
        <source>Manage Notes</source>
        <translation>Urus Nota</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>No active timetable image</source>
        <translation>Tiada imej jadual aktif</translation>
    </message>
    <message>
        <source>Upload timetable or schedule images and pick the one you want on the Homepage.</source>
        <translation>Muat naik imej jadual dan pilih satu untuk dipaparkan pada Utama.</translation>
    </message>
    <message>
        <source>No notes</source>
        <translation>Tiada nota</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 nota</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 nota</translation>
    </message>
    <message>
        <source>No pending</source>
        <translation>Tiada tertunda</translation>
    </message>
    <message>
        <source>1 pending</source>
        <translation>1 tertunda</translation>
    </message>
    <message>
        <source>%1 pending</source>
        <translation>%1 tertunda</translation>
    </message>
    <message>
        <source>No notes yet, showing classes</source>
        <translation>Belum ada nota, kelas dipaparkan dahulu</translation>
    </message>
    <message>
        <source>Add a personal note anytime. Until then, your recent classes stay visible here.</source>
        <translation>Tambah nota peribadi bila-bila masa. Sementara itu, kelas terkini anda kekal kelihatan di sini.</translation>
    </message>
    <message>
        <source>No notes yet</source>
        <translation>Belum ada nota</translation>
    </message>
    <message>
        <source>Add a quick reminder so it stays visible from Home.</source>
        <translation>Tambah peringatan ringkas supaya ia sentiasa kelihatan dari Utama.</translation>
    </message>
</context>
<context>
    <name>LegacyFieldInput</name>
    <message>
        <source>Invalid value</source>
        <translation>Nilai tidak sah</translation>
    </message>
</context>
<context>
    <name>MediaProcessingWarning</name>
    <message>
        <source>Please wait until image and file processing finishes.</source>
        <translation>Sila tunggu sehingga pemprosesan imej dan fail selesai.</translation>
    </message>
</context>
<context>
    <name>ModularListBadges</name>
    <message>
        <source>Pinned</source>
        <translation>Disemat</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Dipadam</translation>
    </message>
</context>
<context>
    <name>OnlineSyncBadgeTexts</name>
    <message>
        <source>Online Sync</source>
        <translation>Sinkronisasi Dalam Talian</translation>
    </message>
    <message>
        <source>Automatic sync is waiting for the network to return. Queued teaching-data changes will retry automatically when this device reconnects.</source>
        <translation>Sinkron automatik sedang menunggu rangkaian kembali. Perubahan data pengajaran yang beratur akan cuba semula secara automatik apabila peranti ini bersambung semula.</translation>
    </message>
    <message>
        <source>Automatic sync is paused on this device. Local teaching-data changes will stay queued until you resume it.</source>
        <translation>Sinkron automatik dijeda pada peranti ini. Perubahan data pengajaran tempatan akan kekal beratur sehingga anda menyambung semulanya.</translation>
    </message>
    <message>
        <source>Restore in progress. Local data stays available while cloud sync catches up.</source>
        <translation>Pemulihan sedang berjalan. Data tempatan kekal boleh digunakan sementara sinkron awan mengejar semula.</translation>
    </message>
    <message>
        <source>Automatic sync is checking for cloud changes and local updates.</source>
        <translation>Sinkron automatik sedang menyemak perubahan awan dan kemas kini tempatan.</translation>
    </message>
    <message>
        <source>Loading Online Sync status...</source>
        <translation>Memuatkan status Sinkronisasi Dalam Talian...</translation>
    </message>
    <message>
        <source>Local teaching-data changes are queued for the next cloud sync.</source>
        <translation>Perubahan data pengajaran tempatan sedang beratur untuk sinkron awan seterusnya.</translation>
    </message>
    <message>
        <source>Attachment storage </source>
        <translation>Storan lampiran </translation>
    </message>
</context>
<context>
    <name>OutlinedValueBox</name>
    <message>
        <source>Not filled</source>
        <translation>Tidak diisi</translation>
    </message>
</context>
<context>
    <name>PageArtworkTexts</name>
    <message>
        <source>Header Image</source>
        <translation>Imej Pengepala</translation>
    </message>
    <message>
        <source>Footer Image</source>
        <translation>Imej Pengaki</translation>
    </message>
    <message>
        <source>Custom Header</source>
        <translation>Pengepala Tersuai</translation>
    </message>
    <message>
        <source>Custom Footer</source>
        <translation>Pengaki Tersuai</translation>
    </message>
    <message>
        <source>Switch the header from artwork to custom content blocks.</source>
        <translation>Tukar pengepala daripada imej kepada blok kandungan tersuai.</translation>
    </message>
    <message>
        <source>Switch the footer from artwork to custom content blocks.</source>
        <translation>Tukar pengaki daripada imej kepada blok kandungan tersuai.</translation>
    </message>
    <message>
        <source>Toggle extra padding above the header artwork in exported PDFs, then adjust it from 5 px to 50 px below.</source>
        <translation>Togol ruang tambahan di atas karya pengepala dalam PDF eksport, kemudian laraskannya dari 5 px hingga 50 px di bawah.</translation>
    </message>
    <message>
        <source>Toggle extra padding below the footer artwork in exported PDFs, then adjust it from 5 px to 50 px below.</source>
        <translation>Togol ruang tambahan di bawah karya pengaki dalam PDF eksport, kemudian laraskannya dari 5 px hingga 50 px di bawah.</translation>
    </message>
    <message>
        <source>Tap to add artwork image</source>
        <translation>Ketik untuk tambah imej karya</translation>
    </message>
    <message>
        <source>Pick Image</source>
        <translation>Pilih Imej</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Imej</translation>
    </message>
    <message>
        <source>Allow Pick Image</source>
        <translation>Benarkan Pilih Imej</translation>
    </message>
    <message>
        <source>Allow fill mode to pick a one-off header or footer image for each saved record.</source>
        <translation>Benarkan mod isi borang memilih imej pengepala atau pengaki sekali guna untuk setiap rekod yang disimpan.</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Semua Halaman</translation>
    </message>
    <message>
        <source>Toggle whether this artwork appears on every page or only the first page.</source>
        <translation>Togol sama ada karya ini muncul pada semua halaman atau hanya halaman pertama.</translation>
    </message>
    <message>
        <source>Add Divider</source>
        <translation>Tambah Garis Pemisah</translation>
    </message>
    <message>
        <source>Toggle a divider line between the artwork and the page content, then adjust its length and color below.</source>
        <translation>Togol garis pemisah antara karya dan kandungan halaman, kemudian laraskan panjang dan warnanya di bawah.</translation>
    </message>
    <message>
        <source>Add Padding</source>
        <translation>Tambah Ruang</translation>
    </message>
    <message>
        <source>Divider Length</source>
        <translation>Panjang Pembahagi</translation>
    </message>
    <message>
        <source>Divider Color</source>
        <translation>Warna Pembahagi</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>RecordExportTexts</name>
    <message>
        <source>1 record</source>
        <translation>1 rekod</translation>
    </message>
    <message>
        <source>%1 records</source>
        <extracomment>%1 is a number other than 1.</extracomment>
        <translation>%1 rekod</translation>
    </message>
    <message>
        <source>1 student</source>
        <translation>1 pelajar</translation>
    </message>
    <message>
        <source>%1 students</source>
        <extracomment>%1 is a number other than 1.</extracomment>
        <translation>%1 pelajar</translation>
    </message>
    <message>
        <source>1 template</source>
        <translation>1 templat</translation>
    </message>
    <message>
        <source>%1 templates</source>
        <extracomment>%1 is a number other than 1.</extracomment>
        <translation>%1 templat</translation>
    </message>
    <message>
        <source>Record Archive (.krcd)</source>
        <translation>Arkib Rekod (.krcd)</translation>
    </message>
    <message>
        <source>CSV (.csv)</source>
        <translation>CSV (.csv)</translation>
    </message>
    <message>
        <source>Excel (.xlsx)</source>
        <translation>Excel (.xlsx)</translation>
    </message>
    <message>
        <source>PDF (.pdf)</source>
        <translation>PDF (.pdf)</translation>
    </message>
    <message>
        <source>Re-importable .krcd archive for backup and sharing</source>
        <translation>Arkib .krcd yang boleh diimport semula untuk sandaran dan perkongsian</translation>
    </message>
    <message>
        <source>Spreadsheet format for Excel, Google Sheets</source>
        <translation>Format hamparan untuk Excel, Google Sheets</translation>
    </message>
    <message>
        <source>Excel spreadsheet with formatting and typed data</source>
        <translation>Hamparan Excel dengan format dan data bertaip</translation>
    </message>
    <message>
        <source>Printable document format</source>
        <translation>Format dokumen boleh cetak</translation>
    </message>
    <message>
        <source>Saved to: %1</source>
        <extracomment>%1 is the path of the saved file.</extracomment>
        <translation>Disimpan ke: %1</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
</context>
<context>
    <name>RecordFolderTitleTexts</name>
    <message>
        <source>Saved Records</source>
        <translation>Rekod Tersimpan</translation>
    </message>
    <message>
        <source>Imported Records</source>
        <translation>Rekod Diimport</translation>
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
    <name>RecordsTexts</name>
    <message>
        <source>Recent Saved Records</source>
        <translation>Rekod Disimpan Terkini</translation>
    </message>
    <message>
        <source>Saved Records</source>
        <translation>Rekod Tersimpan</translation>
    </message>
    <message>
        <source>Records saved from form entries</source>
        <translation>Rekod tersimpan daripada kemasukan borang</translation>
    </message>
    <message>
        <source>Imported Records</source>
        <translation>Rekod Diimport</translation>
    </message>
    <message>
        <source>Records imported from .krcd archives</source>
        <translation>Rekod diimport daripada arkib .krcd</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Padam Dipilih</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Changes saved</source>
        <translation>Perubahan disimpan</translation>
    </message>
    <message>
        <source>Search records...</source>
        <translation>Cari rekod...</translation>
    </message>
    <message>
        <source>No saved records</source>
        <translation>Tiada rekod tersimpan</translation>
    </message>
    <message>
        <source>Save a form entry to create your first record.</source>
        <translation>Simpan kemasukan borang untuk mencipta rekod pertama anda.</translation>
    </message>
    <message>
        <source>No imported records</source>
        <translation>Tiada rekod diimport</translation>
    </message>
    <message>
        <source>Import records from CSV or other sources</source>
        <translation>Import rekod daripada CSV atau sumber lain</translation>
    </message>
    <message>
        <source>No records yet</source>
        <translation>Belum ada rekod</translation>
    </message>
    <message>
        <source>Records will appear here when you save form entries.</source>
        <translation>Rekod akan muncul di sini apabila anda menyimpan kemasukan borang.</translation>
    </message>
    <message>
        <source>Create New Form</source>
        <translation>Cipta Borang Baru</translation>
    </message>
    <message>
        <source>Import Records</source>
        <translation>Import Rekod</translation>
    </message>
    <message>
        <source>No matching records</source>
        <translation>Tiada rekod sepadan</translation>
    </message>
    <message>
        <source>Error loading records</source>
        <translation>Ralat memuatkan rekod</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 rekod</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 rekod</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 dipilih</translation>
    </message>
    <message>
        <source>1 record will be deleted</source>
        <translation>1 rekod akan dipadam</translation>
    </message>
    <message>
        <source>%1 records will be deleted</source>
        <translation>%1 rekod akan dipadam</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Sebentar tadi</translation>
    </message>
    <message>
        <source>1 minute ago</source>
        <translation>1 minit yang lalu</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>%1 minit yang lalu</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>1 jam yang lalu</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>%1 jam yang lalu</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Semalam</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>%1 hari yang lalu</translation>
    </message>
    <message>
        <source>1 week ago</source>
        <translation>1 minggu yang lalu</translation>
    </message>
    <message>
        <source>%1 weeks ago</source>
        <translation>%1 minggu yang lalu</translation>
    </message>
    <message>
        <source>1 month ago</source>
        <translation>1 bulan yang lalu</translation>
    </message>
    <message>
        <source>%1 months ago</source>
        <translation>%1 bulan yang lalu</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>Rekod tidak dijumpai</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
    <message>
        <source>Please check your input</source>
        <translation>Sila semak input anda</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekod</translation>
    </message>
    <message>
        <source>1 day ago</source>
        <translation>1 hari yang lalu</translation>
    </message>
</context>
<context>
    <name>SavedRecordDetailTexts</name>
    <message>
        <source>Info</source>
        <translation>Maklumat</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>PDF Preview</source>
        <translation>Pratonton PDF</translation>
    </message>
    <message>
        <source>Generating PDF...</source>
        <translation>Menjana PDF...</translation>
    </message>
    <message>
        <source>PDF preview could not be generated for this record.</source>
        <translation>Pratonton PDF tidak dapat dijana untuk rekod ini.</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>Rekod tidak dijumpai</translation>
    </message>
    <message>
        <source>Error loading record</source>
        <translation>Ralat memuatkan rekod</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Record Details</source>
        <translation>Butiran Rekod</translation>
    </message>
    <message>
        <source>Template snapshot and actions for this saved record.</source>
        <translation>Snapshot templat dan tindakan untuk rekod tersimpan ini.</translation>
    </message>
    <message>
        <source>Basic Information</source>
        <translation>Maklumat Asas</translation>
    </message>
    <message>
        <source>Form Template</source>
        <translation>Templat Borang</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Author Name</source>
        <translation>Nama Penulis</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Dicipta</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Disimpan</translation>
    </message>
    <message>
        <source>Edited from</source>
        <translation>Diedit daripada</translation>
    </message>
    <message>
        <source>Edited copy</source>
        <translation>Salinan diedit</translation>
    </message>
    <message>
        <source>Saved record from </source>
        <translation>Rekod tersimpan pada </translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Medan</translation>
    </message>
    <message>
        <source> fields</source>
        <translation> medan</translation>
    </message>
    <message>
        <source>Not filled</source>
        <translation>Tidak diisi</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Edit Rekod</translation>
    </message>
    <message>
        <source>Reuse Data in Form</source>
        <translation>Guna Semula Data Dalam Borang</translation>
    </message>
    <message>
        <source>Create Form From This Record</source>
        <translation>Cipta Borang Daripada Rekod Ini</translation>
    </message>
    <message>
        <source>Create Class From This Record</source>
        <translation>Cipta Kelas Daripada Rekod Ini</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkibkan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulih</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>Form Notes</source>
        <translation>Nota Borang</translation>
    </message>
    <message>
        <source>No Form Notes saved with this record.</source>
        <translation>Belum ada Nota Borang disimpan bersama rekod ini.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Archive record</source>
        <translation>Arkibkan rekod</translation>
    </message>
    <message>
        <source>Move this saved record to Records Archives? It will still be included in exports and backups.</source>
        <translation>Alihkan rekod simpanan ini ke Arkib Rekod? Ia masih akan disertakan dalam eksport dan sandaran.</translation>
    </message>
    <message>
        <source>Restore record</source>
        <translation>Pulihkan rekod</translation>
    </message>
    <message>
        <source>Restore this saved record to the main Records list?</source>
        <translation>Pulihkan rekod simpanan ini ke senarai Rekod utama?</translation>
    </message>
    <message>
        <source>Record archived.</source>
        <translation>Rekod diarkibkan.</translation>
    </message>
    <message>
        <source>Record restored.</source>
        <translation>Rekod dipulihkan.</translation>
    </message>
    <message>
        <source>Unable to update this record.</source>
        <translation>Tidak dapat mengemas kini rekod ini.</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Padam Rekod</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record? This action cannot be undone.</source>
        <translation>Adakah anda pasti mahu memadam rekod ini? Tindakan ini tidak boleh dibatalkan.</translation>
    </message>
    <message>
        <source>Record deleted</source>
        <translation>Rekod dipadam</translation>
    </message>
    <message>
        <source>Error deleting record</source>
        <translation>Ralat memadam rekod</translation>
    </message>
    <message>
        <source>Create Form From Record</source>
        <translation>Cipta Borang Daripada Rekod</translation>
    </message>
    <message>
        <source>Create a new form from this saved record and open it immediately?</source>
        <translation>Cipta borang baharu daripada rekod ini dan bukanya serta-merta?</translation>
    </message>
    <message>
        <source>A matching form already exists for </source>
        <translation>Sudah ada borang yang sepadan untuk </translation>
    </message>
    <message>
        <source>. Create another copy anyway? The new form will use a Duplicate suffix.</source>
        <translation>. Mahu cipta satu lagi salinan? Borang baharu akan menggunakan akhiran Duplicate.</translation>
    </message>
    <message>
        <source>Create Form</source>
        <translation>Cipta Borang</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Could not create a form from this record.</source>
        <translation>Tidak dapat mencipta borang daripada rekod ini.</translation>
    </message>
    <message>
        <source>Create Class From Record</source>
        <translation>Cipta Kelas Daripada Rekod</translation>
    </message>
    <message>
        <source>Create a new class from this saved record and open it immediately?</source>
        <translation>Cipta kelas baharu daripada rekod ini dan bukanya serta-merta?</translation>
    </message>
    <message>
        <source>A matching class already exists for </source>
        <translation>Sudah ada kelas yang sepadan untuk </translation>
    </message>
    <message>
        <source>. Create another copy anyway? The new class will use a Duplicate suffix.</source>
        <translation>. Mahu cipta satu lagi salinan? Kelas baharu akan menggunakan akhiran Duplicate.</translation>
    </message>
    <message>
        <source>Create Class</source>
        <translation>Cipta Kelas</translation>
    </message>
    <message>
        <source>Could not create a class from this record.</source>
        <translation>Tidak dapat mencipta kelas daripada rekod ini.</translation>
    </message>
</context>
<context>
    <name>SecondaryPanelTexts</name>
    <message>
        <source>Usage</source>
        <translation>Penggunaan</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Pencapaian</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>Home Images</source>
        <translation>Imej Utama</translation>
    </message>
    <message>
        <source>Home Notes</source>
        <translation>Nota Utama</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Umum</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Data Management</source>
        <translation>Pengurusan Data</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sinkronisasi</translation>
    </message>
    <message>
        <source>Problem Report</source>
        <translation>Laporan Masalah</translation>
    </message>
    <message>
        <source>App Info</source>
        <translation>Maklumat Aplikasi</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Akaun</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>All Forms</source>
        <translation>Semua Borang</translation>
    </message>
    <message>
        <source>Create New Table Form</source>
        <translation>Cipta Borang Jadual Baru</translation>
    </message>
    <message>
        <source>Transit Form</source>
        <translation>Borang Transit</translation>
    </message>
    <message>
        <source>Error loading forms</source>
        <translation>Ralat memuatkan borang</translation>
    </message>
    <message>
        <source>Create your first form template to start recording data.</source>
        <translation>Cipta templat borang pertama anda untuk mula merekod data.</translation>
    </message>
    <message>
        <source>Forms Shop</source>
        <translation>Kedai Borang</translation>
    </message>
    <message>
        <source>Pro Shop</source>
        <translation>Kedai Pro</translation>
    </message>
    <message>
        <source>Unable to load templates</source>
        <translation>Tidak dapat memuatkan templat</translation>
    </message>
    <message>
        <source>Unable to load templates right now.</source>
        <translation>Tidak dapat memuatkan templat sekarang.</translation>
    </message>
    <message>
        <source>No starter templates in this pack</source>
        <translation>Tiada templat permulaan dalam pek ini</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>All Classes</source>
        <translation>Semua Kelas</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>Error loading classes</source>
        <translation>Ralat memuatkan kelas</translation>
    </message>
    <message>
        <source>Create your first class to start managing students and records.</source>
        <translation>Cipta kelas pertama anda untuk mula mengurus pelajar dan rekod.</translation>
    </message>
    <message>
        <source>No students</source>
        <translation>Tiada pelajar</translation>
    </message>
    <message>
        <source>1 student</source>
        <translation>1 pelajar</translation>
    </message>
    <message>
        <source>%1 students</source>
        <translation>%1 pelajar</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Semua Kumpulan</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Cipta Kumpulan Baharu</translation>
    </message>
    <message>
        <source>Error loading groups</source>
        <translation>Ralat memuatkan kumpulan</translation>
    </message>
    <message>
        <source>Create a reusable list like Teachers, Subjects, or Rooms and link it to dropdown fields.</source>
        <translation>Cipta senarai guna semula seperti Guru, Subjek, atau Bilik dan pautkannya pada medan dropdown.</translation>
    </message>
    <message>
        <source>No items</source>
        <translation>Tiada item</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 item</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 item</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekod</translation>
    </message>
    <message>
        <source>Saved Records</source>
        <translation>Rekod Tersimpan</translation>
    </message>
    <message>
        <source>Imported Records</source>
        <translation>Rekod Diimport</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 rekod</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 rekod</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Diarkibkan</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Create New Form</source>
        <translation>Cipta Borang Baru</translation>
    </message>
</context>
<context>
    <name>ShellDestinationTexts</name>
    <message>
        <source>Home</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Kedai</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekod</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Akaun</translation>
    </message>
    <message>
        <source>All Forms</source>
        <translation>Semua Borang</translation>
    </message>
    <message>
        <source>All Classes</source>
        <translation>Semua Kelas</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Semua Kumpulan</translation>
    </message>
</context>
<context>
    <name>StandardSortOptions</name>
    <message>
        <source>Name (A-Z)</source>
        <translation>Nama (A-Z)</translation>
    </message>
    <message>
        <source>Name (Z-A)</source>
        <translation>Nama (Z-A)</translation>
    </message>
    <message>
        <source>Newest First</source>
        <translation>Terbaru Dahulu</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <translation>Terlama Dahulu</translation>
    </message>
</context>
<context>
    <name>StarChoiceTexts</name>
    <message>
        <source>(no value)</source>
        <translation>(tiada nilai)</translation>
    </message>
    <message>
        <source>Selected star choice: %1</source>
        <extracomment>%1 is the chosen option&apos;s value.</extracomment>
        <translation>Pilihan bintang dipilih: %1</translation>
    </message>
    <message>
        <source>No star choice selected</source>
        <translation>Tiada pilihan bintang dipilih</translation>
    </message>
    <message>
        <source>No star choice selected. Open star choices.</source>
        <translation>Tiada pilihan bintang dipilih. Buka pilihan bintang.</translation>
    </message>
    <message>
        <source>Open next star choices page. Current page %1 of %2.</source>
        <extracomment>%1 is the current page, %2 the number of pages.</extracomment>
        <translation>Buka halaman pilihan bintang seterusnya. Halaman semasa %1 daripada %2.</translation>
    </message>
    <message>
        <source>Next page. Currently page %1 of %2.</source>
        <extracomment>%1 is the current page, %2 the number of pages.</extracomment>
        <translation>Halaman seterusnya. Kini halaman %1 daripada %2.</translation>
    </message>
</context>
<context>
    <name>StatisticsSettingsTexts</name>
    <message>
        <source>Total</source>
        <translation>Jumlah</translation>
    </message>
    <message>
        <source>Not Filled</source>
        <translation>Belum Diisi</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Purata</translation>
    </message>
    <message>
        <source>Majority</source>
        <translation>Majoriti</translation>
    </message>
    <message>
        <source>Minority</source>
        <translation>Minoriti</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maksimum</translation>
    </message>
    <message>
        <source>Connected Field</source>
        <translation>Medan Disambungkan</translation>
    </message>
    <message>
        <source>Select a Class Selector or Fields List field</source>
        <translation>Pilih medan Pemilih Kelas atau Senarai Medan</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Tidak Disambungkan</translation>
    </message>
    <message>
        <source>Class Selector</source>
        <translation>Pemilih Kelas</translation>
    </message>
    <message>
        <source>Fields List</source>
        <translation>Senarai Medan</translation>
    </message>
    <message>
        <source>Summary metrics</source>
        <translation>Metrik ringkasan</translation>
    </message>
    <message>
        <source>Summary label</source>
        <translation>Label ringkasan</translation>
    </message>
    <message>
        <source>Breakdown items</source>
        <translation>Item pecahan</translation>
    </message>
    <message>
        <source>Breakdown label</source>
        <translation>Label pecahan</translation>
    </message>
    <message>
        <source>Add breakdown item</source>
        <translation>Tambah item pecahan</translation>
    </message>
    <message>
        <source>Visual styles</source>
        <translation>Gaya visual</translation>
    </message>
    <message>
        <source>Charts label</source>
        <translation>Label carta</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Diaktifkan</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Dinyahaktifkan</translation>
    </message>
    <message>
        <source>Legends</source>
        <translation>Petunjuk</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Peratus</translation>
    </message>
    <message>
        <source>Chart Name</source>
        <translation>Nama Carta</translation>
    </message>
    <message>
        <source>Chart item colors</source>
        <translation>Warna item carta</translation>
    </message>
    <message>
        <source>Display label</source>
        <translation>Label paparan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Add Field</source>
        <translation>Tambah Medan</translation>
    </message>
    <message>
        <source>Custom metric label</source>
        <translation>Label metrik tersuai</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Pick color</source>
        <translation>Pilih warna</translation>
    </message>
    <message>
        <source>Pick metric color</source>
        <translation>Pilih warna metrik</translation>
    </message>
    <message>
        <source>Show this breakdown item</source>
        <translation>Tunjukkan item pecahan ini</translation>
    </message>
    <message>
        <source>Pick breakdown color</source>
        <translation>Pilih warna pecahan</translation>
    </message>
    <message>
        <source>Use breakdown color</source>
        <translation>Guna warna pecahan</translation>
    </message>
</context>
<context>
    <name>StudentPhotoPick</name>
    <message>
        <source>Student Avatar</source>
        <translation>Avatar Pelajar</translation>
    </message>
    <message>
        <source>Adjust the frame to center the student photo before saving.</source>
        <translation>Laraskan bingkai untuk memusatkan foto pelajar sebelum menyimpan.</translation>
    </message>
</context>
<context>
    <name>TransitExportTexts</name>
    <message>
        <source>%1 students</source>
        <translation>%1 pelajar</translation>
    </message>
    <message>
        <source>1 student</source>
        <translation>1 pelajar</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
    <message>
        <source>Excel spreadsheet with formatting and typed data</source>
        <translation>Hamparan Excel dengan format dan data bertaip</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Export Summary</source>
        <translation>Ringkasan Eksport</translation>
    </message>
    <message>
        <source>Generating PDF preview</source>
        <translation>Menjana pratonton PDF</translation>
    </message>
    <message>
        <source>PDF Preview</source>
        <translation>Pratonton PDF</translation>
    </message>
    <message>
        <source>PDF export could not be completed.</source>
        <translation>Eksport PDF tidak dapat diselesaikan.</translation>
    </message>
    <message>
        <source>Select Format</source>
        <translation>Pilih Format</translation>
    </message>
    <message>
        <source>Spreadsheet format for Excel, Google Sheets</source>
        <translation>Format hamparan untuk Excel, Google Sheets</translation>
    </message>
</context>
<context>
    <name>TransitInfoTexts</name>
    <message>
        <source>Form Info</source>
        <translation>Maklumat borang</translation>
    </message>
    <message>
        <source>Review this transit table and adjust its export labels.</source>
        <translation>Semak jadual transit ini dan laraskan label eksportnya.</translation>
    </message>
    <message>
        <source>Basic Information</source>
        <translation>Maklumat Asas</translation>
    </message>
    <message>
        <source>Not filled</source>
        <translation>Tidak diisi</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Dicipta</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Dikemas kini</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>PDF Preview</source>
        <translation>Pratonton PDF</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Semat</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Nyahsemat</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkibkan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulih</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Tetapan Eksport</translation>
    </message>
    <message>
        <source>Teacher Name</source>
        <translation>Nama Guru</translation>
    </message>
    <message>
        <source>Table form archived.</source>
        <translation>Borang jadual telah diarkibkan.</translation>
    </message>
    <message>
        <source>Table form deleted.</source>
        <translation>Borang jadual telah dipadam.</translation>
    </message>
    <message>
        <source>Changes saved</source>
        <translation>Perubahan disimpan</translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation>Eksport Berjaya</translation>
    </message>
    <message>
        <source>Delete transit table?</source>
        <translation>Padam jadual transit?</translation>
    </message>
    <message>
        <source>All student data for this table will be permanently deleted.</source>
        <translation>Semua data murid untuk jadual ini akan dipadam secara kekal.</translation>
    </message>
    <message>
        <source>Form code must be 3 characters or less</source>
        <translation>Kod borang mestilah 3 aksara atau kurang</translation>
    </message>
    <message>
        <source>Form code must contain only letters, numbers, or dashes</source>
        <translation>Kod borang hanya boleh mengandungi huruf, nombor, atau sengkang</translation>
    </message>
    <message>
        <source>Can&apos;t delete a Subtopic or TP option that is still used by saved rows or full-form defaults. Rename it instead, or replace those values first.</source>
        <translation>Pilihan Subtopik atau TP yang masih digunakan oleh rekod tersimpan atau tetapan awal borang penuh tidak boleh dipadam. Namakan semula pilihan itu, atau gantikan nilainya dahulu.</translation>
    </message>
    <message>
        <source>Two options cannot use the same symbol.</source>
        <translation>Dua pilihan tidak boleh menggunakan simbol yang sama.</translation>
    </message>
</context>
<context>
    <name>TransitFullFormTexts</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Save Record</source>
        <translation>Simpan Rekod</translation>
    </message>
</context>
<context>
    <name>TransitSubpageTexts</name>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Fill Full Form</source>
        <translation>Isi Borang Penuh</translation>
    </message>
    <message>
        <source>Good Job!</source>
        <translation>Syabas!</translation>
    </message>
    <message>
        <source>Record saved successfully</source>
        <translation>Rekod berjaya disimpan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Show Statistics In Export</source>
        <translation>Papar Statistik Dalam Eksport</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Subtopic label</source>
        <translation>Label subtopik</translation>
    </message>
</context>
<context>
    <name>TransitTexts</name>
    <message>
        <source>Add topic tab</source>
        <translation>Tambah tab topik</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Choose a class</source>
        <translation>Pilih kelas</translation>
    </message>
    <message>
        <source>Choose a language</source>
        <translation>Pilih bahasa</translation>
    </message>
    <message>
        <source>Choose a table type to continue.</source>
        <translation>Pilih jenis jadual untuk teruskan.</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Collapse panel</source>
        <translation>Runtuhkan panel</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>Expand panel</source>
        <translation>Kembangkan panel</translation>
    </message>
    <message>
        <source>Failed to create table. Try again.</source>
        <translation>Gagal mencipta jadual. Cuba lagi.</translation>
    </message>
    <message>
        <source>Failed to create the topic tab.</source>
        <translation>Gagal mencipta tab topik.</translation>
    </message>
    <message>
        <source>Failed to load students.</source>
        <translation>Gagal memuatkan senarai murid.</translation>
    </message>
    <message>
        <source>Failed to load transit table.</source>
        <translation>Gagal memuatkan jadual transit.</translation>
    </message>
    <message>
        <source>Failed to update subject. Try again.</source>
        <translation>Gagal mengemaskini subjek. Cuba lagi.</translation>
    </message>
    <message>
        <source>Form Color</source>
        <translation>Warna Borang</translation>
    </message>
    <message>
        <source>Form Name</source>
        <translation>Nama Borang</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Memuatkan...</translation>
    </message>
    <message>
        <source>No students in this class.</source>
        <translation>Tiada murid dalam kelas ini.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please enter a form name</source>
        <translation>Sila masukkan nama borang</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>Sesuatu telah berlaku. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Subject is required</source>
        <translation>Subjek diperlukan</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Mata Pelajaran</translation>
    </message>
    <message>
        <source>Table type</source>
        <translation>Jenis jadual</translation>
    </message>
    <message>
        <source>Transit Form</source>
        <translation>Borang Transit</translation>
    </message>
    <message>
        <source>Transit table not found.</source>
        <translation>Jadual transit tidak ditemui.</translation>
    </message>
    <message>
        <source>What is this form template for?</source>
        <translation>Apakah kegunaan templat borang ini?</translation>
    </message>
    <message>
        <source>e.g. Mathematics</source>
        <translation>cth. Matematik</translation>
    </message>
    <message>
        <source>e.g., WPR</source>
        <translation>cth., WPR</translation>
    </message>
    <message>
        <source>e.g., Weekly Progress Report</source>
        <translation>cth., Laporan Kemajuan Mingguan</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <source>Edit All</source>
        <translation>Edit Semua</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Tambah</translation>
    </message>
    <message>
        <source>Calculate TP automatically?</source>
        <translation>Kira TP secara automatik?</translation>
    </message>
    <message>
        <source>This will calculate TP for all students based on how many &quot;/&quot; marks they have in their subtopic columns.</source>
        <translation>Ini akan mengira TP untuk semua murid berdasarkan jumlah tanda &quot;/&quot; dalam lajur subtopik mereka.</translation>
    </message>
    <message>
        <source>Maximum of 9 columns reached.</source>
        <translation>Maksimum 9 kolum telah dicapai.</translation>
    </message>
    <message>
        <source>Failed to add subtopic.</source>
        <translation>Gagal menambah subtopik.</translation>
    </message>
    <message>
        <source>Delete subtopic</source>
        <translation>Padam subtopik</translation>
    </message>
    <message>
        <source>Edit subtopic label</source>
        <translation>Edit label subtopik</translation>
    </message>
</context>
<context>
    <name>TransitBulkEditTexts</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Tampal</translation>
    </message>
</context>
<context>
    <name>sk::AccountPendingDeletionDialog</name>
    <message>
        <source>Account Pending Deletion</source>
        <translation>Akaun Menunggu Pemadaman</translation>
    </message>
    <message>
        <source>Your account is scheduled for permanent deletion on %1. Would you like to restore it and continue using the app?</source>
        <translation>Akaun anda dijadualkan untuk dipadam secara kekal pada %1. Adakah anda ingin memulihkannya dan terus menggunakan aplikasi?</translation>
    </message>
    <message>
        <source>Proceed with Deletion</source>
        <translation>Teruskan Pemadaman</translation>
    </message>
    <message>
        <source>Restore Account</source>
        <translation>Pulihkan Akaun</translation>
    </message>
</context>
<context>
    <name>sk::AccountProfilePhotoEditDialog</name>
    <message>
        <source>Profile picture</source>
        <translation>Gambar profil</translation>
    </message>
    <message>
        <source>Choose between your account&apos;s online picture and an app picture saved on this device. Both stay available in your personal profile package.</source>
        <translation>Pilih antara gambar dalam talian akaun anda dan gambar aplikasi yang disimpan pada peranti ini. Kedua-duanya kekal tersedia dalam pakej profil peribadi anda.</translation>
    </message>
    <message>
        <source>This profile picture stays on this device and is included in your personal profile package.</source>
        <translation>Gambar profil ini kekal pada peranti ini dan disertakan dalam pakej profil peribadi anda.</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Remove app picture</source>
        <translation>Buang gambar aplikasi</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Saved picture source</source>
        <translation>Sumber gambar disimpan</translation>
    </message>
    <message>
        <source>No saved picture</source>
        <translation>Tiada gambar disimpan</translation>
    </message>
    <message>
        <source>Keep the account picture empty until you choose one again.</source>
        <translation>Biarkan gambar akaun kosong sehingga anda memilihnya semula.</translation>
    </message>
    <message>
        <source>Use app picture</source>
        <translation>Guna gambar aplikasi</translation>
    </message>
    <message>
        <source>Use online account picture</source>
        <translation>Guna gambar akaun dalam talian</translation>
    </message>
    <message>
        <source>Use the picture attached or captured in this app on this device.</source>
        <translation>Gunakan gambar yang dilampirkan atau ditangkap dalam aplikasi ini pada peranti ini.</translation>
    </message>
    <message>
        <source>Attach or capture an app picture first.</source>
        <translation>Lampirkan atau tangkap gambar aplikasi dahulu.</translation>
    </message>
    <message>
        <source>Save a local snapshot of your current signed-in account picture.</source>
        <translation>Simpan syot setempat gambar akaun log masuk anda sekarang.</translation>
    </message>
    <message>
        <source>No online account picture is currently available.</source>
        <translation>Tiada gambar akaun dalam talian tersedia buat masa ini.</translation>
    </message>
    <message>
        <source>Crop the image into a square profile picture.</source>
        <translation>Potong imej menjadi gambar profil segi empat sama.</translation>
    </message>
</context>
<context>
    <name>sk::AccountSignedInCard</name>
    <message>
        <source>Email confirmed</source>
        <translation>Emel disahkan</translation>
    </message>
    <message>
        <source>Email confirmation pending</source>
        <translation>Pengesahan emel belum selesai</translation>
    </message>
    <message>
        <source>Manage Account</source>
        <translation>Urus Akaun</translation>
    </message>
    <message>
        <source>Open the website to manage account settings.</source>
        <translation>Open the website to manage account settings.</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Log Keluar</translation>
    </message>
</context>
<context>
    <name>sk::AccountSignedOutCard</name>
    <message>
        <source>Show password</source>
        <translation>Tunjuk kata laluan</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Sembunyikan kata laluan</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Belum log masuk</translation>
    </message>
    <message>
        <source>Sign in to unlock additional features</source>
        <translation>Log masuk untuk membuka ciri tambahan</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Emel</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Masukkan emel anda</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kata Laluan</translation>
    </message>
    <message>
        <source>Enter your password</source>
        <translation>Masukkan kata laluan anda</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Log Masuk</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Cipta Akaun</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Lupa kata laluan?</translation>
    </message>
</context>
<context>
    <name>sk::AddSingleStudentDialog</name>
    <message>
        <source>Add 1 Student</source>
        <translation>Tambah 1 Pelajar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Tambah</translation>
    </message>
</context>
<context>
    <name>sk::AppColorPickerDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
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
    <name>sk::AppImageViewerDialog</name>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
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
    <name>sk::ArtworkCropDialog</name>
    <message>
        <source>Crop Image</source>
        <translation>Pangkas Imej</translation>
    </message>
    <message>
        <source>Adjust the frame to fit the banner area before saving.</source>
        <translation>Laraskan bingkai agar muat pada kawasan sepanduk sebelum menyimpan.</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Putar Kiri</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Putar Kanan</translation>
    </message>
    <message>
        <source>Failed to crop image. Please try a different file.</source>
        <translation>Gagal memangkas imej. Sila cuba fail lain.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Use Cropped Image</source>
        <translation>Guna Imej Dipangkas</translation>
    </message>
</context>
<context>
    <name>sk::AttendanceSlotSettings</name>
    <message>
        <source>Stores one checkbox per student. Use Checked Value and Unchecked Value to control the output text.</source>
        <translation>Menyimpan satu kotak semak bagi setiap pelajar. Gunakan Nilai Ditanda dan Nilai Tidak Ditanda untuk mengawal teks output.</translation>
    </message>
    <message>
        <source>Checked Value</source>
        <translation>Nilai Ditanda</translation>
    </message>
    <message>
        <source>Unchecked Value</source>
        <translation>Nilai Tidak Ditanda</translation>
    </message>
</context>
<context>
    <name>sk::BooleanFieldSettings</name>
    <message>
        <source>Default is true</source>
        <translation>Asal ialah benar</translation>
    </message>
    <message>
        <source>Toggle Name</source>
        <translation>Nama Togol</translation>
    </message>
    <message>
        <source>Text that appears left of the switch (optional)</source>
        <translation>Teks yang dipaparkan di sebelah kiri suis (pilihan)</translation>
    </message>
    <message>
        <source>Checkbox Name</source>
        <translation>Nama Kotak Semak</translation>
    </message>
    <message>
        <source>Text that appears beside the box (optional)</source>
        <translation>Teks yang dipaparkan di sebelah kotak (pilihan)</translation>
    </message>
</context>
<context>
    <name>sk::BottomSheetDialog</name>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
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
    <name>sk::ChoiceSlotSettings</name>
    <message>
        <source>Stores one dropdown per student. Edit the options below.</source>
        <translation>Menyimpan satu dropdown bagi setiap pelajar. Edit pilihan di bawah.</translation>
    </message>
    <message>
        <source>Allow Only One</source>
        <translation>Benarkan Satu Sahaja</translation>
    </message>
    <message>
        <source>Tag Style</source>
        <translation>Gaya Tag</translation>
    </message>
</context>
<context>
    <name>sk::ClassSelectorStarChoicesSettings</name>
    <message>
        <source>%1 options, %2 pages</source>
        <extracomment>%1 is the number of options, %2 the number of pages they fill.</extracomment>
        <translation>%1 pilihan, %2 halaman</translation>
    </message>
    <message>
        <source>Use structured choice cards with optional symbols and outline colors. Student values store the choice id while the UI always resolves the full choice object.</source>
        <translation>Gunakan kad pilihan berstruktur dengan simbol dan warna garis pilihan. Nilai pelajar menyimpan id pilihan, tetapi UI sentiasa memaparkan objek pilihan penuh.</translation>
    </message>
    <message>
        <source>Add Option</source>
        <translation>Tambah Pilihan</translation>
    </message>
    <message>
        <source>Max 45 options reached</source>
        <translation>Maksimum 45 pilihan telah dicapai</translation>
    </message>
    <message>
        <source>No options yet. Add up to 45 star choices.</source>
        <translation>Belum ada pilihan. Tambah sehingga 45 pilihan bintang.</translation>
    </message>
    <message>
        <source>Empty Star</source>
        <translation>Bintang Kosong</translation>
    </message>
    <message>
        <source>Optional. Leave clear to use the theme outline color.</source>
        <translation>Pilihan. Biarkan kosong untuk menggunakan warna garis tema.</translation>
    </message>
</context>
<context>
    <name>sk::ClassSelectorV3Settings</name>
    <message>
        <source>Choose a class and fill in data for each student</source>
        <translation>Pilih kelas dan isi data untuk setiap pelajar</translation>
    </message>
    <message>
        <source>Name Label</source>
        <translation>Label Nama</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Notes (Optional)</source>
        <translation>Nota (Pilihan)</translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation>ID Pelajar</translation>
    </message>
    <message>
        <source>Student Note</source>
        <translation>Nota Pelajar</translation>
    </message>
    <message>
        <source>Records Compiler</source>
        <translation>Pengkompil Rekod</translation>
    </message>
    <message>
        <source>Students can attach between 1 and 4 images to each note.</source>
        <translation>Pelajar boleh melampirkan antara 1 hingga 4 imej pada setiap nota.</translation>
    </message>
    <message>
        <source>Max Note Images</source>
        <translation>Maksimum Imej Nota</translation>
    </message>
    <message>
        <source>When enabled, clicking a student&apos;s name opens that student&apos;s note. The Note export column is always included for this field.</source>
        <translation>Apabila diaktifkan, klik nama pelajar untuk membuka nota pelajar itu. Lajur Nota eksport sentiasa disertakan untuk medan ini.</translation>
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
    <name>sk::DateTimeFieldSettingsSection</name>
    <message>
        <source>Date format</source>
        <translation>Format tarikh</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Format masa</translation>
    </message>
    <message>
        <source>Date/time format</source>
        <translation>Format tarikh/masa</translation>
    </message>
    <message>
        <source>e.g. yyyy-MM-dd</source>
        <translation>cth. yyyy-MM-dd</translation>
    </message>
    <message>
        <source>e.g. HH:mm</source>
        <translation>cth. HH:mm</translation>
    </message>
    <message>
        <source>e.g. yyyy-MM-dd HH:mm</source>
        <translation>cth. yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>App&apos;s Language</source>
        <translation>Bahasa Aplikasi</translation>
    </message>
    <message>
        <source>One Line</source>
        <translation>Satu Baris</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
</context>
<context>
    <name>sk::DateTimePickerDialog</name>
    <message>
        <source>Pick a time</source>
        <translation>Pilih masa</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Pilih tarikh</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <message>
        <source>Type "%1" to confirm this action.</source>
        <translation>Taip "%1" untuk mengesahkan tindakan ini.</translation>
    </message>
</context>
<context>
    <name>sk::DividerSettingsSection</name>
    <message>
        <source>Left</source>
        <translation>Kiri</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Tengah</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Kanan</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Divider Length</source>
        <translation>Panjang Pembahagi</translation>
    </message>
    <message>
        <source>Width in pixels</source>
        <translation>Lebar dalam piksel</translation>
    </message>
    <message>
        <source>Divider Thickness</source>
        <translation>Ketebalan Pembahagi</translation>
    </message>
    <message>
        <source>Height in pixels</source>
        <translation>Tinggi dalam piksel</translation>
    </message>
    <message>
        <source>Divider Alignment</source>
        <translation>Penyejajaran Pembahagi</translation>
    </message>
</context>
<context>
    <name>sk::DragReorderHandle</name>
    <message>
        <source>Drag to reorder</source>
        <translation>Seret untuk susun semula</translation>
    </message>
</context>
<context>
    <name>sk::DropdownGroupSourceSettings</name>
    <message>
        <source>No items</source>
        <translation>Tiada item</translation>
    </message>
    <message>
        <source>no items</source>
        <translation>tiada item</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 item</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 item</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
    <message>
        <source>Uses %1 from version %2. Saved records keep a snapshot if this group changes later.</source>
        <translation>Menggunakan %1 daripada versi %2. Rekod yang disimpan mengekalkan snapshot jika kumpulan ini berubah kemudian.</translation>
    </message>
    <message>
        <source>This linked group has no items. Add items to that group or choose another source.</source>
        <translation>Kumpulan yang dipautkan ini tidak mempunyai item. Tambah item pada kumpulan itu atau pilih sumber lain.</translation>
    </message>
    <message>
        <source>This linked group is inactive. Keep it only if older forms still depend on it, or switch to an active group.</source>
        <translation>Kumpulan yang dipautkan ini tidak aktif. Kekalkan hanya jika borang lama masih bergantung padanya, atau tukar kepada kumpulan yang aktif.</translation>
    </message>
    <message>
        <source>Dropdown source</source>
        <translation>Sumber dropdown</translation>
    </message>
    <message>
        <source>Manual list</source>
        <translation>Senarai manual</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Create at least one group before switching this dropdown to a shared source.</source>
        <translation>Cipta sekurang-kurangnya satu kumpulan sebelum menukar dropdown ini kepada sumber kongsi.</translation>
    </message>
    <message>
        <source>Linked group</source>
        <translation>Kumpulan dipautkan</translation>
    </message>
    <message>
        <source>This linked group no longer exists. Switch to another active group or back to manual options.</source>
        <translation>Kumpulan yang dipautkan ini sudah tiada. Tukar kepada kumpulan aktif yang lain atau kembali kepada pilihan manual.</translation>
    </message>
</context>
<context>
    <name>sk::EditPendingStudentDialog</name>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
</context>
<context>
    <name>sk::ExportSettingsDialog</name>
    <message>
        <source>Export Settings</source>
        <translation>Tetapan Eksport</translation>
    </message>
    <message>
        <source>Customize template export options. These defaults come from the template and can be changed permanently by editing the template.</source>
        <translation>Sesuaikan pilihan eksport templat. Tetapan Asal ini datang daripada templat dan boleh diubah secara kekal dengan mengedit templat.</translation>
    </message>
    <message>
        <source>Include header image</source>
        <translation>Sertakan imej pengepala</translation>
    </message>
    <message>
        <source>Include footer image</source>
        <translation>Sertakan imej pengaki</translation>
    </message>
    <message>
        <source>Include page numbers</source>
        <translation>Sertakan nombor halaman</translation>
    </message>
    <message>
        <source>These are the template&apos;s default export settings.</source>
        <translation>Ini ialah tetapan eksport Asal templat.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
</context>
<context>
    <name>sk::FieldBaseSettingsSection</name>
    <message>
        <source>Description</source>
        <translation>Keterangan</translation>
    </message>
</context>
<context>
    <name>sk::FieldTypeSelector</name>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Pilihan</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Tarikh &amp; Masa</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Susun Atur</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombor</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Togol</translation>
    </message>
    <message>
        <source>Checkbox</source>
        <translation>Kotak Tanda</translation>
    </message>
    <message>
        <source>Checkbox Group</source>
        <translation>Kumpulan Kotak Tanda</translation>
    </message>
    <message>
        <source>Radio Group</source>
        <translation>Butang Radio</translation>
    </message>
    <message>
        <source>Dropdown</source>
        <translation>Senarai Jatuh Bawah</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarikh</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Masa</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Penarafan</translation>
    </message>
    <message>
        <source>Slider</source>
        <translation>Gelangsar</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imej</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>File &amp; Images</source>
        <translation>Fail &amp; Imej</translation>
    </message>
    <message>
        <source>Section Header</source>
        <translation>Tajuk Seksyen</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Pemisah</translation>
    </message>
    <message>
        <source>Spacer</source>
        <translation>Ruang</translation>
    </message>
    <message>
        <source>Class Selector</source>
        <translation>Pemilih Kelas</translation>
    </message>
    <message>
        <source>Fields List</source>
        <translation>Senarai Medan</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Seksyen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>Classes Dropdown</source>
        <translation>Dropdown Kelas</translation>
    </message>
    <message>
        <source>Select Field Type</source>
        <translation>Pilih Jenis Medan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Only one Class Selector is allowed per form.</source>
        <translation>Hanya satu Pemilih Kelas dibenarkan bagi setiap borang.</translation>
    </message>
</context>
<context>
    <name>sk::FieldsListSettingsSection</name>
    <message>
        <source>Build a manual list of rows that share the same field type.</source>
        <translation>Bina senarai manual baris yang berkongsi jenis medan yang sama.</translation>
    </message>
    <message>
        <source>List Label</source>
        <translation>Label Senarai</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Allow Row Note</source>
        <translation>Benarkan Nota Baris</translation>
    </message>
</context>
<context>
    <name>sk::ForgotPasswordDialog</name>
    <message>
        <source>Forgot password?</source>
        <translation>Lupa kata laluan?</translation>
    </message>
    <message>
        <source>Enter the email that should receive the password reset link.</source>
        <translation>Enter the email that should receive the password reset link.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Emel</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Masukkan emel anda</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>Send Reset Link</translation>
    </message>
</context>
<context>
    <name>sk::FormFieldMoreInfoButton</name>
    <message>
        <source>Add More Info</source>
        <translation>Tambah Maklumat</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Butiran</translation>
    </message>
    <message>
        <source>Delete More Info?</source>
        <translation>Padam Maklumat Tambahan?</translation>
    </message>
    <message>
        <source>This will remove the extra guidance note for this field.</source>
        <translation>Ini akan membuang nota panduan tambahan untuk medan ini.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
</context>
<context>
    <name>sk::FormFieldNonDataPreview</name>
    <message>
        <source>Untitled Page</source>
        <translation>Halaman Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Untitled Section</source>
        <translation>Seksyen Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Nilai tidak sah</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Seksyen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>Fields below start a new section and a new PDF page.</source>
        <translation>Medan di bawah memulakan seksyen baharu dan halaman PDF baharu.</translation>
    </message>
    <message>
        <source>Fields below start a new page during filling and PDF export.</source>
        <translation>Medan di bawah memulakan halaman baharu semasa mengisi dan eksport PDF.</translation>
    </message>
    <message>
        <source>Spacer: %1 px</source>
        <translation>Ruang: %1 px</translation>
    </message>
    <message>
        <source>PDF only</source>
        <translation>PDF sahaja</translation>
    </message>
</context>
<context>
    <name>sk::FormFieldPreviewCard</name>
    <message>
        <source>This field is required</source>
        <translation>Medan ini diperlukan</translation>
    </message>
</context>
<context>
    <name>sk::FormFieldPreviewHeader</name>
    <message>
        <source>Hide settings</source>
        <translation>Sembunyikan tetapan</translation>
    </message>
    <message>
        <source>Show settings</source>
        <translation>Tunjukkan tetapan</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Lebih pilihan</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
</context>
<context>
    <name>sk::FormFieldRenderer</name>
    <message>
        <source>Re-use last saved value</source>
        <translation>Guna semula nilai rekod terakhir</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteBlockHeader</name>
    <message>
        <source>Move up</source>
        <translation>Alih ke atas</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Alih ke bawah</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Lebih pilihan</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteEditorCard</name>
    <message>
        <source>Form Note</source>
        <translation>Nota Borang</translation>
    </message>
    <message>
        <source>Blocks here stay offline, are stored with the form, and are included in exported .kfrm files.</source>
        <translation>Blok di sini kekal luar talian, disimpan bersama borang, dan dimasukkan dalam fail .kfrm yang dieksport.</translation>
    </message>
    <message>
        <source>No Form Note blocks yet. Add text, images, dividers, or spacers for quick teacher guidance.</source>
        <translation>Belum ada blok Nota Borang. Tambah teks, imej, garis pemisah, atau ruang untuk panduan guru.</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Tambah Teks</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Imej</translation>
    </message>
    <message>
        <source>Add Divider</source>
        <translation>Tambah Garis Pemisah</translation>
    </message>
    <message>
        <source>Add Spacer</source>
        <translation>Tambah Ruang</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteImageBlockEditor</name>
    <message>
        <source>Caption</source>
        <translation>Kapsyen</translation>
    </message>
    <message>
        <source>Alt text</source>
        <translation>Teks alt</translation>
    </message>
    <message>
        <source>Replace Image</source>
        <translation>Gantikan Imej</translation>
    </message>
    <message>
        <source>Attach Image</source>
        <translation>Lampirkan Imej</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteImageStatusCard</name>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Wait for this image to finish processing before saving.</source>
        <translation>Tunggu sehingga imej ini selesai diproses sebelum menyimpan.</translation>
    </message>
    <message>
        <source>No image attached yet.</source>
        <translation>Belum ada imej dilampirkan.</translation>
    </message>
    <message>
        <source>Attach an image or delete this block before saving.</source>
        <translation>Lampirkan imej atau padam blok ini sebelum menyimpan.</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteSpacerBlockEditor</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Spacer Height</source>
        <translation>Tinggi Ruang</translation>
    </message>
</context>
<context>
    <name>sk::FormNoteTextBlockEditor</name>
    <message>
        <source>Write markdown notes, reminders, examples, or rubric guidance here.</source>
        <translation>Tulis nota markdown, peringatan, contoh, atau panduan rubrik di sini.</translation>
    </message>
</context>
<context>
    <name>sk::FormStyleDialog</name>
    <message>
        <source>Form Style</source>
        <translation>Gaya Borang</translation>
    </message>
    <message>
        <source>Primary background color</source>
        <translation>Warna latar belakang utama</translation>
    </message>
    <message>
        <source>Secondary background color</source>
        <translation>Warna latar belakang kedua</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Latar belakang</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradien</translation>
    </message>
    <message>
        <source>Use app default</source>
        <translation>Guna Asal aplikasi</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
</context>
<context>
    <name>sk::FormTitleSplash</name>
    <message>
        <source>Loading...</source>
        <translation>Memuatkan...</translation>
    </message>
    <message>
        <source>Preparing to edit!</source>
        <translation>Sedang bersedia untuk mengedit!</translation>
    </message>
</context>
<context>
    <name>sk::FormatEditorDialog</name>
    <message>
        <source>Use letters below to build your format pattern.</source>
        <translation>Gunakan huruf di bawah untuk bina corak format.</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Tahun</translation>
    </message>
    <message>
        <source>- y = year (2026)</source>
        <translation>- y = tahun (2026)</translation>
    </message>
    <message>
        <source>- yy = 2-digit year (26)</source>
        <translation>- yy = 2 digit tahun (26)</translation>
    </message>
    <message>
        <source>- yyyy = 4-digit year (2026)</source>
        <translation>- yyyy = 4 digit tahun (2026)</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Bulan</translation>
    </message>
    <message>
        <source>- M = month number (1-12)</source>
        <translation>- M = nombor bulan (1-12)</translation>
    </message>
    <message>
        <source>- MM = month with leading zero (01-12)</source>
        <translation>- MM = bulan dengan sifar depan (01-12)</translation>
    </message>
    <message>
        <source>- MMM = short month name (Jan)</source>
        <translation>- MMM = nama bulan ringkas (Jan)</translation>
    </message>
    <message>
        <source>- MMMM = full month name (January)</source>
        <translation>- MMMM = nama bulan penuh (Januari)</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Hari</translation>
    </message>
    <message>
        <source>- d = day number (1-31)</source>
        <translation>- d = nombor hari (1-31)</translation>
    </message>
    <message>
        <source>- dd = day with leading zero (01-31)</source>
        <translation>- dd = hari dengan sifar depan (01-31)</translation>
    </message>
    <message>
        <source>- E = short weekday (Mon)</source>
        <translation>- E = nama hari ringkas (Isn)</translation>
    </message>
    <message>
        <source>- EEEE = full weekday (Monday)</source>
        <translation>- EEEE = nama hari penuh (Isnin)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Masa</translation>
    </message>
    <message>
        <source>- H = hour in 24-hour format (0-23)</source>
        <translation>- H = jam 24-jam (0-23)</translation>
    </message>
    <message>
        <source>- HH = 24-hour with leading zero (00-23)</source>
        <translation>- HH = jam 24-jam dengan sifar depan (00-23)</translation>
    </message>
    <message>
        <source>- h = hour in 12-hour format (1-12)</source>
        <translation>- h = jam 12-jam (1-12)</translation>
    </message>
    <message>
        <source>- hh = 12-hour with leading zero (01-12)</source>
        <translation>- hh = jam 12-jam dengan sifar depan (01-12)</translation>
    </message>
    <message>
        <source>- m = minute (0-59)</source>
        <translation>- m = minit (0-59)</translation>
    </message>
    <message>
        <source>- mm = minute with leading zero (00-59)</source>
        <translation>- mm = minit dengan sifar depan (00-59)</translation>
    </message>
    <message>
        <source>- s = second (0-59)</source>
        <translation>- s = saat (0-59)</translation>
    </message>
    <message>
        <source>- ss = second with leading zero (00-59)</source>
        <translation>- ss = saat dengan sifar depan (00-59)</translation>
    </message>
    <message>
        <source>- a = AM/PM marker</source>
        <translation>- a = penanda AM/PM</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Contoh</translation>
    </message>
    <message>
        <source>Tip: Wrap static words in single quotes, e.g. yyyy-MM-dd &apos;at&apos; HH:mm</source>
        <translation>Petua: Letak perkataan statik dalam petik tunggal, contoh yyyy-MM-dd &apos;pada&apos; HH:mm</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Date/time format</source>
        <translation>Format tarikh/masa</translation>
    </message>
    <message>
        <source>e.g. yyyy-MM-dd HH:mm</source>
        <translation>cth. yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Contoh</translation>
    </message>
    <message>
        <source>Date/time formatting reference</source>
        <translation>Rujukan format tarikh/masa</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Tetapkan Semula</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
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
    <name>sk::GroupImportPreviewDialog</name>
    <message>
        <source>Import Group Items</source>
        <translation>Import Item Kumpulan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Sahkan Import</translation>
    </message>
</context>
<context>
    <name>sk::GroupItemListView</name>
    <message>
        <source>Done</source>
        <translation>Selesai</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
</context>
<context>
    <name>sk::GroupItemPreviewList</name>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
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
    <name>sk::HomeFeaturedCarousel</name>
    <message>
        <source>Previous page</source>
        <translation>Halaman sebelumnya</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Halaman seterusnya</translation>
    </message>
</context>
<context>
    <name>sk::ImageCaptionDialog</name>
    <message>
        <source>Image Caption</source>
        <translation>Keterangan Imej</translation>
    </message>
    <message>
        <source>Add a description or caption for this image...</source>
        <translation>Tambahkan penerangan atau keterangan untuk imej ini...</translation>
    </message>
    <message>
        <source>Add Image Caption</source>
        <translation>Tambah Keterangan Imej</translation>
    </message>
    <message>
        <source>Edit Image Caption</source>
        <translation>Edit Keterangan Imej</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Sahkan</translation>
    </message>
</context>
<context>
    <name>sk::ImportStudentsPreviewDialog</name>
    <message>
        <source>Import Students</source>
        <translation>Import Pelajar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Sahkan Import</translation>
    </message>
</context>
<context>
    <name>sk::LegacyClassSelectorSettings</name>
    <message>
        <source>This template still uses the legacy two-slot class selector settings. Existing templates stay editable without forcing a migration.</source>
        <translation>Templat ini masih menggunakan tetapan pemilih kelas dua-slot lama. Templat sedia ada kekal boleh disunting tanpa memaksa migrasi.</translation>
    </message>
</context>
<context>
    <name>sk::LegacySlotCard</name>
    <message>
        <source>Maximum Stars</source>
        <translation>Bintang Maksimum</translation>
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
    <name>sk::ListEditToolbar</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Edit Mode</source>
        <translation>Mod Sunting</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
</context>
<context>
    <name>sk::ListPasteDialog</name>
    <message>
        <source>Paste</source>
        <translation>Tampal</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Sahkan Import</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Ekstrak</translation>
    </message>
</context>
<context>
    <name>sk::MissingGroupLinkNotice</name>
    <message>
        <source>This field&apos;s linked group could not be found. Edit the form and link a new group to use this field again.</source>
        <translation>Kumpulan terpaut untuk medan ini tidak lagi ditemui. Edit borang dan pautkan kumpulan baharu untuk menggunakan medan ini semula.</translation>
    </message>
</context>
<context>
    <name>sk::MobileBottomBar</name>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>sk::ModularContentList</name>
    <message>
        <source>Undo</source>
        <translation>Buat Semula</translation>
    </message>
    <message>
        <source>Item removed</source>
        <translation>Item dipadam</translation>
    </message>
</context>
<context>
    <name>sk::ModularContentView</name>
    <message>
        <source>Edit List</source>
        <translation>Sunting Senarai</translation>
    </message>
</context>
<context>
    <name>sk::ModularListRowDelegate</name>
    <message>
        <source>Undo</source>
        <translation>Buat Semula</translation>
    </message>
    <message>
        <source>Pinned, inactive or deleted items cannot be reordered</source>
        <translation>Item disemat, tidak aktif atau dipadam tidak boleh disusun semula</translation>
    </message>
</context>
<context>
    <name>sk::ModularSearchSortToolbar</name>
    <message>
        <source>Clear search</source>
        <translation>Kosongkan carian</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Susun</translation>
    </message>
</context>
<context>
    <name>sk::ModularSortSheet</name>
    <message>
        <source>Sort</source>
        <translation>Susun</translation>
    </message>
</context>
<context>
    <name>sk::MoreInfoEditDialog</name>
    <message>
        <source>Add field guidance</source>
        <translation>Tambah panduan medan</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Butiran</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Keterangan</translation>
    </message>
    <message>
        <source>Add optional guidance that appears beside this field while filling or viewing the form.</source>
        <translation>Tambah panduan pilihan yang muncul di sebelah medan ini semasa mengisi atau melihat borang.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
</context>
<context>
    <name>sk::MoreInfoPopoverContent</name>
    <message>
        <source>Details</source>
        <translation>Butiran</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Keterangan</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
</context>
<context>
    <name>sk::MultiChoiceDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
</context>
<context>
    <name>sk::NavigationFallbackPage</name>
    <message>
        <source>Page Unavailable</source>
        <translation>Halaman Tidak Tersedia</translation>
    </message>
    <message>
        <source>The page you&apos;re looking for doesn&apos;t exist or has been removed. Please go back or return home.</source>
        <translation>Halaman yang anda cari tidak wujud atau telah dialihkan. Sila kembali atau pulang ke laman utama.</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Go Home</source>
        <translation>Ke Laman Utama</translation>
    </message>
</context>
<context>
    <name>sk::NumberFieldSettingsSection</name>
    <message>
        <source>Min Value</source>
        <translation>Nilai Minimum</translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation>Nilai Maksimum</translation>
    </message>
    <message>
        <source>No Decimals</source>
        <translation>Tiada Perpuluhan</translation>
    </message>
    <message>
        <source>No Negative</source>
        <translation>Tiada negatif</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
</context>
<context>
    <name>sk::NumberSlotSettings</name>
    <message>
        <source>Allow Decimal Values</source>
        <translation>Benarkan Nilai Perpuluhan</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Awalan</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Akhiran</translation>
    </message>
    <message>
        <source>Minimum Value</source>
        <translation>Nilai Minimum</translation>
    </message>
    <message>
        <source>Maximum Value</source>
        <translation>Nilai Maksimum</translation>
    </message>
    <message>
        <source>Slider Divisions</source>
        <translation>Bahagian Gelangsar</translation>
    </message>
</context>
<context>
    <name>sk::OnboardingAccountPage</name>
    <message>
        <source>Sign In</source>
        <translation>Log Masuk</translation>
    </message>
    <message>
        <source>Signing in is not available yet. You can continue without an account.</source>
        <translation>Log masuk belum tersedia lagi. Anda boleh teruskan tanpa akaun.</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Belum log masuk</translation>
    </message>
</context>
<context>
    <name>sk::OnboardingHeader</name>
    <message>
        <source>Welcome to Quennet</source>
        <translation>Selamat datang ke Quennet</translation>
    </message>
    <message>
        <source>Offline-first</source>
        <translation>Utamakan luar talian</translation>
    </message>
    <message>
        <source>No hidden telemetry</source>
        <translation>Tiada telemetri tersembunyi</translation>
    </message>
</context>
<context>
    <name>sk::OnboardingLanguagePage</name>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Choose your preferred language</source>
        <translation>Pilih bahasa pilihan anda</translation>
    </message>
    <message>
        <source>Use English throughout the app</source>
        <translation>Gunakan English di seluruh aplikasi</translation>
    </message>
    <message>
        <source>Use Bahasa Melayu throughout the app</source>
        <translation>Gunakan Bahasa Melayu di seluruh aplikasi</translation>
    </message>
</context>
<context>
    <name>sk::OnboardingScreen</name>
    <message>
        <source>Step %1 of %2</source>
        <translation>Langkah %1 daripada %2</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seterusnya</translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation>Langkau dahulu</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Selesai</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
</context>
<context>
    <name>sk::OnboardingThemePage</name>
    <message>
        <source>App Theme</source>
        <translation>Tema Aplikasi</translation>
    </message>
    <message>
        <source>Choose the theme mode and color pack you want to start with. You can change this again later in Settings.</source>
        <translation>Pilih mod tema dan pakej warna untuk permulaan. Anda boleh mengubahnya kemudian dalam Tetapan.</translation>
    </message>
    <message>
        <source>Choose one of the light or dark theme variants below. System mode stays available later in Settings.</source>
        <translation>Pilih salah satu varian tema cerah atau gelap di bawah. Mod sistem masih tersedia kemudian dalam Tetapan.</translation>
    </message>
</context>
<context>
    <name>sk::OneLineExportOptionsFields</name>
    <message>
        <source>Fixed Left</source>
        <translation>Kiri Tetap</translation>
    </message>
    <message>
        <source>In Between</source>
        <translation>Di Antara</translation>
    </message>
    <message>
        <source>Text placed before the right-side export value, for example :</source>
        <translation>Teks yang diletakkan sebelum nilai eksport di sebelah kanan, contohnya :</translation>
    </message>
</context>
<context>
    <name>sk::OptionsFieldSettingsSection</name>
    <message>
        <source>Add a Class Selector field to enable this link.</source>
        <translation>Tambah medan Pemilih Kelas untuk mengaktifkan pautan ini.</translation>
    </message>
    <message>
        <source>Uses the class selected in Class Selector and locks this dropdown while filling the form.</source>
        <translation>Menggunakan kelas yang dipilih dalam Pemilih Kelas dan mengunci dropdown ini semasa mengisi borang.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Pilihan</translation>
    </message>
    <message>
        <source>One option per line</source>
        <translation>Satu pilihan setiap baris</translation>
    </message>
    <message>
        <source>Tag Style</source>
        <translation>Gaya Tag</translation>
    </message>
    <message>
        <source>One Column</source>
        <translation>Satu Lajur</translation>
    </message>
    <message>
        <source>Classes Dropdown</source>
        <translation>Dropdown Kelas</translation>
    </message>
    <message>
        <source>Dropdown hint</source>
        <translation>Petunjuk dropdown</translation>
    </message>
    <message>
        <source>Text shown when no value is selected</source>
        <translation>Teks dipaparkan apabila tiada nilai dipilih</translation>
    </message>
    <message>
        <source>First Option As Default</source>
        <translation>Pilihan Pertama Sebagai Asal</translation>
    </message>
    <message>
        <source>One Line</source>
        <translation>Satu Baris</translation>
    </message>
    <message>
        <source>Multi Choice</source>
        <translation>Pelbagai Pilihan</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Pemisah</translation>
    </message>
    <message>
        <source>Text used between selected options</source>
        <translation>Teks yang digunakan antara pilihan yang dipilih</translation>
    </message>
    <message>
        <source>Link To Class Selector</source>
        <translation>Paut Ke Pemilih Kelas</translation>
    </message>
</context>
<context>
    <name>sk::PackageDateTimeInput</name>
    <message>
        <source>Use current date</source>
        <translation>Gunakan tarikh semasa</translation>
    </message>
    <message>
        <source>Use current time</source>
        <translation>Gunakan masa semasa</translation>
    </message>
    <message>
        <source>Use current date and time</source>
        <translation>Gunakan tarikh dan masa semasa</translation>
    </message>
</context>
<context>
    <name>sk::PasteGroupItemsDialog</name>
    <message>
        <source>Paste Item List</source>
        <translation>Tampal Senarai Item</translation>
    </message>
    <message>
        <source>Paste item names separated by new lines, commas, or semicolons.</source>
        <translation>Tampal nama item yang dipisahkan dengan baris baharu, koma, atau koma bertitik.</translation>
    </message>
</context>
<context>
    <name>sk::PasteStudentListDialog</name>
    <message>
        <source>Paste Student List</source>
        <translation>Tampal Senarai Pelajar</translation>
    </message>
    <message>
        <source>Paste a list of student names here.</source>
        <translation>Tampal senarai nama pelajar di sini.</translation>
    </message>
    <message>
        <source>Separate names with new lines, commas, or semicolons.</source>
        <translation>Asingkan nama dengan baris baru, koma, atau koma bertitik.</translation>
    </message>
</context>
<context>
    <name>sk::PendingStudentDelegate</name>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
</context>
<context>
    <name>sk::PendingStudentForm</name>
    <message>
        <source>Student Name</source>
        <translation>Nama Pelajar</translation>
    </message>
    <message>
        <source>Enter full name</source>
        <translation>Masukkan nama penuh</translation>
    </message>
    <message>
        <source>Student name is required</source>
        <translation>Nama pelajar diperlukan</translation>
    </message>
    <message>
        <source>Student Code (Optional)</source>
        <translation>Kod Pelajar (Pilihan)</translation>
    </message>
    <message>
        <source>e.g., STU001</source>
        <translation>cth., STU001</translation>
    </message>
    <message>
        <source>Student Color</source>
        <translation>Warna Pelajar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
    <message>
        <source>Active Student</source>
        <translation>Pelajar Aktif</translation>
    </message>
</context>
<context>
    <name>sk::PendingStudentListView</name>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Remove Student</source>
        <translation>Buang Pelajar</translation>
    </message>
</context>
<context>
    <name>sk::PlaceholderPage</name>
    <message>
        <source>This screen is still to come.</source>
        <translation>Skrin ini akan datang kelak.</translation>
    </message>
</context>
<context>
    <name>sk::PrimaryNavigationRail</name>
    <message>
        <source>Collapse panel</source>
        <translation>Runtuhkan panel</translation>
    </message>
    <message>
        <source>Expand panel</source>
        <translation>Kembangkan panel</translation>
    </message>
</context>
<context>
    <name>sk::RatingFieldSettingsSection</name>
    <message>
        <source>Maximum Stars</source>
        <translation>Bintang Maksimum</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
</context>
<context>
    <name>sk::RecordExportOptionsView</name>
    <message>
        <source>PDF Options</source>
        <translation>Pilihan PDF</translation>
    </message>
    <message>
        <source>Include Summary Page</source>
        <translation>Sertakan Halaman Ringkasan</translation>
    </message>
    <message>
        <source>Add overview page for batch exports</source>
        <translation>Tambah halaman gambaran untuk eksport berkelompok</translation>
    </message>
    <message>
        <source>Organization Name</source>
        <translation>Nama Organisasi</translation>
    </message>
    <message>
        <source>School or organization name (optional)</source>
        <translation>Nama sekolah atau organisasi (pilihan)</translation>
    </message>
    <message>
        <source>Excel Options</source>
        <translation>Pilihan Excel</translation>
    </message>
    <message>
        <source>Include Header Styling</source>
        <translation>Sertakan Gaya Pengepala</translation>
    </message>
    <message>
        <source>Bold headers with colored background</source>
        <translation>Pengepala tebal dengan latar belakang berwarna</translation>
    </message>
    <message>
        <source>Separate Sheet per Template</source>
        <translation>Lembaran Berasingan per Templat</translation>
    </message>
    <message>
        <source>Group records by template on different sheets</source>
        <translation>Kumpulkan rekod mengikut templat pada lembaran berbeza</translation>
    </message>
    <message>
        <source>Include Summary Sheet</source>
        <translation>Sertakan Lembaran Ringkasan</translation>
    </message>
    <message>
        <source>Add overview sheet for batch exports</source>
        <translation>Tambah lembaran gambaran untuk eksport berkelompok</translation>
    </message>
</context>
<context>
    <name>sk::RecordExportSheet</name>
    <message>
        <source>Export Records</source>
        <translation>Eksport Rekod</translation>
    </message>
    <message>
        <source>Export Summary</source>
        <translation>Ringkasan Eksport</translation>
    </message>
    <message>
        <source>Select Format</source>
        <translation>Pilih Format</translation>
    </message>
    <message>
        <source>Save to Device</source>
        <translation>Simpan ke Peranti</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Kongsi</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Cetak</translation>
    </message>
</context>
<context>
    <name>sk::RecordExportSuccessCard</name>
    <message>
        <source>Export Successful</source>
        <translation>Eksport Berjaya</translation>
    </message>
</context>
<context>
    <name>RecordImportTexts</name>
    <message>
        <source>Import Records</source>
        <translation>Import Rekod</translation>
    </message>
    <message>
        <source>Select a Record Archive</source>
        <translation>Pilih Arkib Rekod</translation>
    </message>
    <message>
        <source>Import records from a .krcd archive exported from this app.</source>
        <translation>Import rekod dari arkib .krcd yang dieksport dari aplikasi ini.</translation>
    </message>
    <message>
        <source>Browse Files</source>
        <translation>Semak Imbas Fail</translation>
    </message>
    <message>
        <source>Validating file...</source>
        <translation>Mengesahkan fail...</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Ralat membaca fail</translation>
    </message>
    <message>
        <source>Remove file</source>
        <translation>Buang fail</translation>
    </message>
    <message>
        <source>Record archives (*.krcd)</source>
        <translation>Arkib rekod (*.krcd)</translation>
    </message>
    <message>
        <source>Validation Results</source>
        <translation>Keputusan Pengesahan</translation>
    </message>
    <message>
        <source>%1 records found</source>
        <translation>%1 rekod ditemui</translation>
    </message>
    <message>
        <source>%1 duplicates found</source>
        <translation>%1 duplikat ditemui</translation>
    </message>
    <message>
        <source>%1 errors found</source>
        <translation>%1 ralat ditemui</translation>
    </message>
    <message>
        <source>Validation Errors</source>
        <translation>Ralat Pengesahan</translation>
    </message>
    <message>
        <source>...and %1 more errors</source>
        <translation>...dan %1 lagi ralat</translation>
    </message>
    <message>
        <source>Duplicate Handling</source>
        <translation>Pengendalian Duplikat</translation>
    </message>
    <message>
        <source>Some records already exist locally. How should they be handled?</source>
        <translation>Beberapa rekod sudah wujud secara tempatan. Bagaimana mereka harus dikendalikan?</translation>
    </message>
    <message>
        <source>Skip Duplicates</source>
        <translation>Langkau Duplikat</translation>
    </message>
    <message>
        <source>Replace Duplicates</source>
        <translation>Ganti Duplikat</translation>
    </message>
    <message>
        <source>Create Copies</source>
        <translation>Cipta Salinan</translation>
    </message>
    <message>
        <source>Keep existing records, skip importing duplicates</source>
        <translation>Simpan rekod sedia ada, langkau import duplikat</translation>
    </message>
    <message>
        <source>Replace existing records with imported versions</source>
        <translation>Ganti rekod sedia ada dengan versi yang diimport</translation>
    </message>
    <message>
        <source>Import all records as new items with new IDs</source>
        <translation>Import semua rekod sebagai item baharu dengan ID baharu</translation>
    </message>
    <message>
        <source>Import %1 Records</source>
        <translation>Import %1 Rekod</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Mengimport...</translation>
    </message>
    <message>
        <source>Imported %1 records (%2 skipped)</source>
        <translation>Diimport %1 rekod (%2 dilangkau)</translation>
    </message>
</context>
<context>
    <name>sk::RecordsCompilerSettings</name>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarikh</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Tarikh &amp; Masa</translation>
    </message>
    <message>
        <source>The selected Record Type &quot;%1&quot; is not available on this device. Re-select it or import the required form.</source>
        <translation>Jenis Rekod &quot;%1&quot; yang dipilih tidak tersedia pada peranti ini. Pilih semula atau import borang yang diperlukan.</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>Jenis Rekod</translation>
    </message>
    <message>
        <source>Saved Record Date</source>
        <translation>Tarikh Rekod Disimpan</translation>
    </message>
    <message>
        <source>Compile short Class Selector values from previously saved records for the selected class.</source>
        <translation>Himpunkan nilai Pemilih Kelas yang pendek daripada rekod yang telah disimpan untuk kelas yang dipilih.</translation>
    </message>
    <message>
        <source>Max Records</source>
        <translation>Maksimum Rekod</translation>
    </message>
    <message>
        <source>Record Type Label</source>
        <translation>Label Jenis Rekod</translation>
    </message>
    <message>
        <source>Missing Record Type dependency</source>
        <translation>Kebergantungan Jenis Rekod hilang</translation>
    </message>
    <message>
        <source>Create another form with a Class Selector and Records Compiler turned off to use it as a record type.</source>
        <translation>Cipta borang lain dengan Pemilih Kelas dan matikan Records Compiler untuk menggunakannya sebagai jenis rekod.</translation>
    </message>
    <message>
        <source>Display Date</source>
        <translation>Papar Tarikh</translation>
    </message>
    <message>
        <source>Custom Label</source>
        <translation>Label Tersuai</translation>
    </message>
    <message>
        <source>Connected Date</source>
        <translation>Tarikh Dihubungkan</translation>
    </message>
    <message>
        <source>Date Label</source>
        <translation>Label Tarikh</translation>
    </message>
    <message>
        <source>Connected Label</source>
        <translation>Label Dihubungkan</translation>
    </message>
    <message>
        <source>The selected record type has no labeled text fields to use as connected labels.</source>
        <translation>Jenis rekod yang dipilih tiada medan teks berlabel untuk digunakan sebagai label dihubungkan.</translation>
    </message>
</context>
<context>
    <name>sk::RequiredBadge</name>
    <message>
        <source>Required</source>
        <translation>Wajib</translation>
    </message>
</context>
<context>
    <name>sk::SchoolLogoButton</name>
    <message>
        <source>School Logo</source>
        <translation>Logo Sekolah</translation>
    </message>
</context>
<context>
    <name>sk::SchoolLogoEditDialog</name>
    <message>
        <source>School Logo</source>
        <translation>Logo Sekolah</translation>
    </message>
    <message>
        <source>Crop the logo into a centered square. Rotate it if needed before saving.</source>
        <translation>Pangkas logo kepada bentuk segi empat sama di tengah. Putar jika perlu sebelum menyimpan.</translation>
    </message>
    <message>
        <source>No logo selected</source>
        <translation>Tiada logo dipilih</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Pick a square logo image to show in the main navigation rail.</source>
        <translation>Pilih imej logo segi empat sama untuk dipaparkan pada panel navigasi utama.</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Gambar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
</context>
<context>
    <name>sk::SectionHeaderSettingsSection</name>
    <message>
        <source>One Line</source>
        <translation>Satu Baris</translation>
    </message>
    <message>
        <source>Display Label in Export</source>
        <translation>Papar Label dalam Eksport</translation>
    </message>
    <message>
        <source>Display Description in Export</source>
        <translation>Papar Keterangan dalam Eksport</translation>
    </message>
</context>
<context>
    <name>sk::ShareFileDialog</name>
    <message>
        <source>Share File</source>
        <translation>Kongsi Fail</translation>
    </message>
    <message>
        <source>This file is ready in the share folder. Open the folder to send it, or start an e-mail and attach it from there.</source>
        <translation>Fail ini sedia dalam folder perkongsian. Buka folder untuk menghantarnya, atau mulakan e-mel dan lampirkannya dari situ.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Buka Folder</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
</context>
<context>
    <name>sk::SharedCommonFieldCard</name>
    <message>
        <source>Broken Link</source>
        <translation>Pautan Rosak</translation>
    </message>
</context>
<context>
    <name>sk::SharedFieldToggles</name>
    <message>
        <source>Required</source>
        <translation>Wajib</translation>
    </message>
    <message>
        <source>Not required</source>
        <translation>Tidak wajib</translation>
    </message>
    <message>
        <source>Hide if Empty in Export</source>
        <translation>Sembunyi Jika Kosong Dalam Eksport</translation>
    </message>
    <message>
        <source>Required fields always stay visible in export. Turn off Required to enable this option.</source>
        <translation>Medan wajib sentiasa kekal dipaparkan dalam eksport. Matikan Wajib untuk menghidupkan pilihan ini.</translation>
    </message>
    <message>
        <source>When enabled, this field is omitted from exports only if it is empty in every exported record.</source>
        <translation>Apabila dihidupkan, medan ini dikeluarkan daripada eksport hanya jika ia kosong dalam setiap rekod yang dieksport.</translation>
    </message>
</context>
<context>
    <name>sk::ShellAppBar</name>
    <message>
        <source>Go back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Buka menu navigasi</translation>
    </message>
</context>
<context>
    <name>sk::SignOutOptionsDialog</name>
    <message>
        <source>Sign Out Options</source>
        <translation>Pilihan Log Keluar</translation>
    </message>
    <message>
        <source>Choose what to do with your local teaching data before signing out.</source>
        <translation>Pilih apa yang perlu dilakukan dengan data pengajaran tempatan anda sebelum log keluar.</translation>
    </message>
    <message>
        <source>Wipe Data &amp; Sign Out</source>
        <translation>Padam Data &amp; Log Keluar</translation>
    </message>
    <message>
        <source>Delete all local records from this device before signing out. Your cloud data will be safe and can be restored when you sign in again.</source>
        <translation>Padam semua rekod tempatan daripada peranti ini sebelum log keluar. Data awan anda akan selamat dan boleh dipulihkan apabila anda log masuk semula.</translation>
    </message>
    <message>
        <source>Keep Data &amp; Sign Out</source>
        <translation>Simpan Data &amp; Log Keluar</translation>
    </message>
    <message>
        <source>Keep your local teaching data on this device. You can continue working on it when you sign in again.</source>
        <translation>Simpan data pengajaran tempatan anda pada peranti ini. Anda boleh meneruskan kerja padanya apabila log masuk semula.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
</context>
<context>
    <name>sk::SliderFieldSettingsSection</name>
    <message>
        <source>Min Value</source>
        <translation>Nilai Minimum</translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation>Nilai Maksimum</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Langkah</translation>
    </message>
    <message>
        <source>Step size — how much the slider moves per step (allow decimals)</source>
        <translation>Saiz langkah — berapa banyak gelangsar berubah setiap langkah (boleh mengandungi perpuluhan)</translation>
    </message>
    <message>
        <source>Initial value</source>
        <translation>Nilai awal</translation>
    </message>
    <message>
        <source>Starting value of the slider</source>
        <translation>Nilai permulaan gelangsar</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
</context>
<context>
    <name>sk::SortStudentsDialog</name>
    <message>
        <source>Class order</source>
        <translation>Susunan kelas</translation>
    </message>
    <message>
        <source>Name (A-Z)</source>
        <translation>Nama (A-Z)</translation>
    </message>
    <message>
        <source>Name (Z-A)</source>
        <translation>Nama (Z-A)</translation>
    </message>
    <message>
        <source>Code (Asc)</source>
        <translation>Kod (Menaik)</translation>
    </message>
    <message>
        <source>Code (Desc)</source>
        <translation>Kod (Menurun)</translation>
    </message>
    <message>
        <source>Sort students</source>
        <translation>Susun pelajar</translation>
    </message>
    <message>
        <source>Reorder active students only. Pinned and inactive students stay in place.</source>
        <translation>Susun semula pelajar aktif sahaja. Pelajar dipinkan dan tidak aktif kekal di tempat masing-masing.</translation>
    </message>
    <message>
        <source>Student ID (ascending)</source>
        <translation>ID Pelajar (menaik)</translation>
    </message>
    <message>
        <source>Student ID (descending)</source>
        <translation>ID Pelajar (menurun)</translation>
    </message>
    <message>
        <source>Student ID sorting is only available when every student in this class has an ID.</source>
        <translation>Penyusunan ID pelajar hanya tersedia apabila setiap pelajar dalam kelas ini mempunyai ID.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Susun</translation>
    </message>
    <message>
        <source>Student order updated. Save changes to keep it.</source>
        <translation>Susunan pelajar telah dikemas kini. Simpan perubahan untuk mengekalkannya.</translation>
    </message>
</context>
<context>
    <name>sk::SpacerSettingsSection</name>
    <message>
        <source>Spacer Height</source>
        <translation>Tinggi Ruang</translation>
    </message>
    <message>
        <source>This spacer stays compact in the app and only adds real space in exported or previewed PDFs.</source>
        <translation>Ruang ini kekal padat dalam aplikasi dan hanya menambah ruang sebenar dalam PDF yang dieksport atau dipratonton.</translation>
    </message>
</context>
<context>
    <name>sk::StarChoiceCard</name>
    <message>
        <source>More options</source>
        <translation>Lebih pilihan</translation>
    </message>
    <message>
        <source>Remove Option</source>
        <translation>Buang Pilihan</translation>
    </message>
</context>
<context>
    <name>sk::StarChoiceColorPicker</name>
    <message>
        <source>Choice Color</source>
        <translation>Warna Pilihan</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
</context>
<context>
    <name>sk::StarChoiceOptionDialog</name>
    <message>
        <source>Edit A Star Choice</source>
        <translation>Sunting Pilihan Bintang</translation>
    </message>
    <message>
        <source>Add Option</source>
        <translation>Tambah Pilihan</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Ikon</translation>
    </message>
    <message>
        <source>Choice Symbol</source>
        <translation>Simbol Pilihan</translation>
    </message>
    <message>
        <source>Optional. Up to 3 grapheme clusters. If left blank, the first 3 grapheme clusters of the value are used.</source>
        <translation>Pilihan. Sehingga 3 gugus grafem. Jika dibiarkan kosong, 3 gugus grafem pertama daripada nilai akan digunakan.</translation>
    </message>
    <message>
        <source>Choose an icon</source>
        <translation>Pilih ikon</translation>
    </message>
    <message>
        <source>Choice Value</source>
        <translation>Nilai Pilihan</translation>
    </message>
    <message>
        <source>Choice Color</source>
        <translation>Warna Pilihan</translation>
    </message>
    <message>
        <source>Optional. Leave clear to use the theme outline color.</source>
        <translation>Pilihan. Biarkan kosong untuk menggunakan warna garis tema.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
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
    <name>sk::StudentAvatar</name>
    <message>
        <source>Edit avatar</source>
        <translation>Sunting avatar</translation>
    </message>
</context>
<context>
    <name>sk::StudentAvatarEditDialog</name>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Student Color</source>
        <translation>Warna Pelajar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
</context>
<context>
    <name>sk::StudentListTileDelegate</name>
    <message>
        <source>Inactive</source>
        <translation>Tidak Aktif</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Disemat</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Dipilih</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Sunting avatar</translation>
    </message>
    <message>
        <source>Edit student</source>
        <translation>Sunting pelajar</translation>
    </message>
    <message>
        <source>Select student</source>
        <translation>Pilih pelajar</translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation>Seret untuk susun semula</translation>
    </message>
</context>
<context>
    <name>sk::StudentPhotoButtons</name>
    <message>
        <source>Add Image</source>
        <translation>Tambah Gambar</translation>
    </message>
    <message>
        <source>Capture Image</source>
        <translation>Tangkap Imej</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Gambar</translation>
    </message>
    <message>
        <source>Student Code (Optional)</source>
        <translation>Kod Pelajar (Pilihan)</translation>
    </message>
    <message>
        <source>e.g., STU001</source>
        <translation>cth., STU001</translation>
    </message>
    <message>
        <source>Student Color</source>
        <translation>Warna Pelajar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Asal</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Pilih Warna</translation>
    </message>
</context>
<context>
    <name>sk::StudentProfileDialog</name>
    <message>
        <source>Student Name</source>
        <translation>Nama Pelajar</translation>
    </message>
    <message>
        <source>Enter full name</source>
        <translation>Masukkan nama penuh</translation>
    </message>
    <message>
        <source>Student name is required</source>
        <translation>Nama pelajar diperlukan</translation>
    </message>
    <message>
        <source>Student name is too long</source>
        <translation>Nama pelajar terlalu panjang</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Student Avatar</source>
        <translation>Avatar Pelajar</translation>
    </message>
    <message>
        <source>Student Color</source>
        <translation>Warna Pelajar</translation>
    </message>
    <message>
        <source>Active Student</source>
        <translation>Pelajar Aktif</translation>
    </message>
    <message>
        <source>Pin Student</source>
        <translation>Semat Pelajar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Add a profile photo or keep the initials avatar.</source>
        <translation>Tambah foto profil atau kekalkan avatar berinisial.</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Disemat</translation>
    </message>
</context>
<context>
    <name>sk::TextInputExtraSettings</name>
    <message>
        <source>Textbox Name</source>
        <translation>Nama Kotak Teks</translation>
    </message>
    <message>
        <source>Internal name for the textbox (optional)</source>
        <translation>Nama dalaman untuk kotak teks (pilihan)</translation>
    </message>
    <message>
        <source>Hint Text</source>
        <translation>Teks Petunjuk</translation>
    </message>
    <message>
        <source>Text shown inside the textbox when it&apos;s focused</source>
        <translation>Teks yang muncul di dalam kotak teks apabila ia difokuskan</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Teks Asal</translation>
    </message>
    <message>
        <source>Value that will be prefilled in an empty text box</source>
        <translation>Teks yang akan dimuatkan dalam kotak kosong</translation>
    </message>
</context>
<context>
    <name>sk::TextInputFieldSettingsSection</name>
    <message>
        <source>Min Length</source>
        <translation>Panjang Minimum</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>Panjang Maksimum</translation>
    </message>
    <message>
        <source>Alphabets only</source>
        <translation>Huruf sahaja</translation>
    </message>
    <message>
        <source>Allow letters and spaces only</source>
        <translation>Benarkan huruf dan ruang sahaja</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nombor sahaja</translation>
    </message>
    <message>
        <source>Allow digits only (0–9)</source>
        <translation>Benarkan digit sahaja (0–9)</translation>
    </message>
    <message>
        <source>Regex Filter</source>
        <translation>Penapis Regex</translation>
    </message>
    <message>
        <source>Multi-line</source>
        <translation>Berbilang Baris</translation>
    </message>
    <message>
        <source>One Line</source>
        <translation>Satu Baris</translation>
    </message>
    <message>
        <source>Re-use</source>
        <translation>Guna semula</translation>
    </message>
    <message>
        <source>Allow Use Group</source>
        <translation>Benarkan Guna Kumpulan</translation>
    </message>
    <message>
        <source>No class names are available yet.</source>
        <translation>Belum ada nama kelas tersedia.</translation>
    </message>
    <message>
        <source>The selected group has no items yet.</source>
        <translation>Kumpulan yang dipilih belum mempunyai item.</translation>
    </message>
    <message>
        <source>The selected group no longer exists. Choose a different source.</source>
        <translation>Kumpulan yang dipilih tidak lagi wujud. Pilih sumber lain.</translation>
    </message>
    <message>
        <source>Regex pattern</source>
        <translation>Corak regex</translation>
    </message>
    <message>
        <source>Enter a regular expression (no delimiters)</source>
        <translation>Masukkan regex (tanpa pemisah)</translation>
    </message>
</context>
<context>
    <name>sk::TextInputSuggestionSourceDialog</name>
    <message>
        <source>Choose Suggestion Source</source>
        <translation>Pilih Sumber Cadangan</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cari</translation>
    </message>
    <message>
        <source>Search classes or groups</source>
        <translation>Cari kelas atau kumpulan</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Cipta Kumpulan Baharu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Diarkibkan</translation>
    </message>
</context>
<context>
    <name>sk::TextInputUseGroupAction</name>
    <message>
        <source>Use Group</source>
        <translation>Guna Kumpulan</translation>
    </message>
</context>
<context>
    <name>sk::TextSlotSettings</name>
    <message>
        <source>Hint Text</source>
        <translation>Teks Petunjuk</translation>
    </message>
    <message>
        <source>Text shown inside the textbox when it&apos;s focused</source>
        <translation>Teks yang muncul di dalam kotak teks apabila ia difokuskan</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Teks Asal</translation>
    </message>
    <message>
        <source>Value that will be prefilled in an empty text box</source>
        <translation>Teks yang akan dimuatkan dalam kotak kosong</translation>
    </message>
    <message>
        <source>Textbox Name</source>
        <translation>Nama Kotak Teks</translation>
    </message>
    <message>
        <source>Internal name for the textbox (optional)</source>
        <translation>Nama dalaman untuk kotak teks (pilihan)</translation>
    </message>
    <message>
        <source>Min Length</source>
        <translation>Panjang Minimum</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>Panjang Maksimum</translation>
    </message>
    <message>
        <source>Alphabets only</source>
        <translation>Huruf sahaja</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nombor sahaja</translation>
    </message>
    <message>
        <source>Regex Filter</source>
        <translation>Penapis Regex</translation>
    </message>
    <message>
        <source>Multi-line</source>
        <translation>Berbilang Baris</translation>
    </message>
    <message>
        <source>Regex pattern</source>
        <translation>Corak regex</translation>
    </message>
    <message>
        <source>Enter a regular expression (no delimiters)</source>
        <translation>Masukkan regex (tanpa pemisah)</translation>
    </message>
</context>
<context>
    <name>sk::TextSuggestionList</name>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
</context>
<context>
    <name>sk::TutorialDrawer</name>
    <message>
        <source>Close tutorial drawer</source>
        <translation>Tutup laci tutorial</translation>
    </message>
</context>
<context>
    <name>sk::WhySignInCard</name>
    <message>
        <source>Why sign in?</source>
        <translation>Mengapa log masuk?</translation>
    </message>
    <message>
        <source>Secure email sign-in</source>
        <translation>Log masuk e-mel yang selamat</translation>
    </message>
    <message>
        <source>This beta supports Google sign-in alongside email sign-in with password reset.</source>
        <translation>Beta ini menyokong log masuk Google bersama log masuk e-mel dengan tetapan semula kata laluan.</translation>
    </message>
    <message>
        <source>Use same-account Local Sync</source>
        <translation>Gunakan Local Sync akaun yang sama</translation>
    </message>
    <message>
        <source>Sign in stays optional for offline-only use. Use the same signed-in email on every device when you want account-linked sync and backup tools.</source>
        <translation>Log masuk adalah pilihan untuk penggunaan luar talian sahaja. Gunakan e-mel yang sama yang telah log masuk pada setiap peranti apabila anda mahu alat sync dan sandaran berkait akaun.</translation>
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
<context>
    <name>FormTemplateDetailTexts</name>
    <message>
        <source>Info</source>
        <translation>Maklumat</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sunting</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Semat</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Nyahsemat</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkibkan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulih</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Padam</translation>
    </message>
    <message>
        <source>Form Note</source>
        <translation>Nota Borang</translation>
    </message>
    <message>
        <source>No Form Note added yet.</source>
        <translation>Belum ada Nota Borang ditambah.</translation>
    </message>
    <message>
        <source>Template pinned</source>
        <translation>Templat disemat</translation>
    </message>
    <message>
        <source>Template unpinned</source>
        <translation>Templat dinyahsemat</translation>
    </message>
    <message>
        <source>Template duplicated</source>
        <translation>Templat diduplikasi</translation>
    </message>
    <message>
        <source>Delete Template</source>
        <translation>Padam Templat</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this template? This action cannot be undone.</source>
        <translation>Adakah anda pasti mahu memadam templat ini? Tindakan ini tidak boleh dibatalkan.</translation>
    </message>
    <message>
        <source>Delete linked Record Type form?</source>
        <translation>Padam borang Jenis Rekod yang dipaut?</translation>
    </message>
    <message>
        <source>This form is still selected as the Record Type source by other forms. If you delete it, those forms will show a missing Record Type dependency and Records Compiler actions will be blocked until the source form is restored or replaced.</source>
        <translation>Borang ini masih dipilih sebagai sumber Jenis Rekod oleh borang lain. Jika anda memadamkannya, borang tersebut akan memaparkan kebergantungan Jenis Rekod hilang dan tindakan Records Compiler akan disekat sehingga borang sumber dipulihkan atau diganti.</translation>
    </message>
    <message>
        <source>Template deleted</source>
        <translation>Templat dipadam</translation>
    </message>
    <message>
        <source>Archive form</source>
        <translation>Arkibkan borang</translation>
    </message>
    <message>
        <source>Move this form to the Forms Archives? It stays available for exports and backups.</source>
        <translation>Pindahkan borang ini ke Arkib Borang? Ia kekal tersedia untuk eksport dan sandaran.</translation>
    </message>
    <message>
        <source>Restore form</source>
        <translation>Pulihkan borang</translation>
    </message>
    <message>
        <source>Restore this form to the main Forms list?</source>
        <translation>Pulihkan borang ini ke senarai Borang utama?</translation>
    </message>
    <message>
        <source>Form archived.</source>
        <translation>Borang diarkibkan.</translation>
    </message>
    <message>
        <source>Form restored.</source>
        <translation>Borang dipulihkan.</translation>
    </message>
    <message>
        <source>Unable to export this form right now.</source>
        <translation>Tidak dapat mengeksport borang ini sekarang.</translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation>Eksport Berjaya</translation>
    </message>
    <message>
        <source>Title is required</source>
        <translation>Tajuk diperlukan</translation>
    </message>
    <message>
        <source>Title is too long</source>
        <translation>Tajuk terlalu panjang</translation>
    </message>
    <message>
        <source>Form code must be 3 characters or less</source>
        <translation>Kod borang mestilah 3 aksara atau kurang</translation>
    </message>
    <message>
        <source>Form code must contain only letters, numbers, or dashes</source>
        <translation>Kod borang hanya boleh mengandungi huruf, nombor, atau sengkang</translation>
    </message>
    <message>
        <source>Image file is too large (max 2 MB)</source>
        <translation>Fail imej terlalu besar (maksimum 2 MB)</translation>
    </message>
    <message>
        <source>Validation failed</source>
        <translation>Pengesahan gagal</translation>
    </message>
    <message>
        <source>A form with this name already exists</source>
        <translation>Borang dengan nama ini sudah wujud</translation>
    </message>
    <message>
        <source>Storage error. Please try again.</source>
        <translation>Ralat storan. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Error loading template</source>
        <translation>Ralat memuatkan templat</translation>
    </message>
    <message>
        <source>Form not found</source>
        <translation>Borang tidak dijumpai</translation>
    </message>
    <message>
        <source>Back to Forms</source>
        <translation>Kembali ke Borang</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Save Record</source>
        <translation>Simpan Rekod</translation>
    </message>
    <message>
        <source>Required Only</source>
        <translation>Wajib Sahaja</translation>
    </message>
    <message>
        <source>Close the PDF preview before saving this record.</source>
        <translation>Tutup pratonton PDF sebelum menyimpan rekod ini.</translation>
    </message>
    <message>
        <source>Discard this record?</source>
        <translation>Buang rekod ini?</translation>
    </message>
    <message>
        <source>Your current record draft will be discarded.</source>
        <translation>Draf rekod semasa anda akan dibuang.</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Buang Perubahan</translation>
    </message>
    <message>
        <source>Good Job!</source>
        <translation>Syabas!</translation>
    </message>
    <message>
        <source>Record saved successfully</source>
        <translation>Rekod berjaya disimpan</translation>
    </message>
    <message>
        <source>Edited copy saved successfully</source>
        <translation>Salinan yang diedit berjaya disimpan</translation>
    </message>
</context>
<context>
    <name>InlineFillTexts</name>
    <message>
        <source>Please select a class first</source>
        <translation>Sila pilih kelas dahulu</translation>
    </message>
    <message>
        <source>Please select a record type</source>
        <translation>Sila pilih jenis rekod</translation>
    </message>
    <message>
        <source>Please select at least one record</source>
        <translation>Sila pilih sekurang-kurangnya satu rekod</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Memuatkan...</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Halaman %1 daripada %2</translation>
    </message>
    <message>
        <source>Untitled Page</source>
        <translation>Halaman Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Untitled Section</source>
        <translation>Seksyen Tanpa Tajuk</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seterusnya</translation>
    </message>
    <message>
        <source>Header Image</source>
        <translation>Imej Pengepala</translation>
    </message>
    <message>
        <source>Pick one image to use for this submission&apos;s header. Leave it empty to keep the template artwork.</source>
        <translation>Pilih satu imej untuk digunakan sebagai pengepala bagi penghantaran ini. Biarkan kosong untuk mengekalkan karya templat.</translation>
    </message>
    <message>
        <source>Footer Image</source>
        <translation>Imej Pengaki</translation>
    </message>
    <message>
        <source>Pick one image to use for this submission&apos;s footer. Leave it empty to keep the template artwork.</source>
        <translation>Pilih satu imej untuk digunakan sebagai pengaki bagi penghantaran ini. Biarkan kosong untuk mengekalkan karya templat.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Back to Form</source>
        <translation>Kembali ke Borang</translation>
    </message>
    <message>
        <source>Generating PDF preview</source>
        <translation>Menjana pratonton PDF</translation>
    </message>
    <message>
        <source>Saving is disabled until this preview finishes or you return to the form.</source>
        <translation>Simpan dinyahdayakan sehingga pratonton ini selesai atau anda kembali ke borang.</translation>
    </message>
    <message>
        <source>PDF preview could not be generated.</source>
        <translation>Pratonton PDF tidak dapat dijana.</translation>
    </message>
    <message>
        <source>Retry Preview</source>
        <translation>Jana Semula Pratonton</translation>
    </message>
    <message>
        <source>Preview warnings</source>
        <translation>Amaran pratonton</translation>
    </message>
    <message>
        <source>The selected class could not be found while preparing the PDF preview.</source>
        <translation>Kelas yang dipilih tidak dapat ditemui semasa menyediakan pratonton PDF.</translation>
    </message>
    <message>
        <source>Complete the form until it is ready to save before opening PDF Preview.</source>
        <translation>Lengkapkan borang sehingga sedia untuk disimpan sebelum membuka Pratonton PDF.</translation>
    </message>
    <message>
        <source>Some optional fields are still empty. Continue anyway?</source>
        <translation>Beberapa medan pilihan masih kosong. Teruskan juga?</translation>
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
        <source>Finish the required fields and fix any validation errors before continuing.</source>
        <translation>Lengkapkan medan yang diperlukan dan baiki sebarang ralat pengesahan sebelum meneruskan.</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>Medan ini diperlukan</translation>
    </message>
    <message>
        <source>Invalid format</source>
        <translation>Format tidak sah</translation>
    </message>
    <message>
        <source>Invalid regex pattern</source>
        <translation>Corak regex tidak sah</translation>
    </message>
</context>
<context>
    <name>SavedRecordEditTexts</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Save Record</source>
        <translation>Simpan Rekod</translation>
    </message>
    <message>
        <source>Could not load this record&apos;s attachments for editing.</source>
        <translation>Tidak dapat memuatkan lampiran rekod ini untuk diedit.</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>Medan ini diperlukan</translation>
    </message>
    <message>
        <source>Invalid format</source>
        <translation>Format tidak sah</translation>
    </message>
    <message>
        <source>Invalid regex pattern</source>
        <translation>Corak regex tidak sah</translation>
    </message>
    <message>
        <source>Finish the required fields and fix any validation errors before continuing.</source>
        <translation>Lengkapkan medan yang diperlukan dan baiki sebarang ralat pengesahan sebelum meneruskan.</translation>
    </message>
    <message>
        <source>Error saving record</source>
        <translation>Ralat menyimpan rekod</translation>
    </message>
    <message>
        <source>Record updated, but attachments could not be finalized.</source>
        <translation>Rekod telah dikemas kini, tetapi lampiran tidak dapat dimuktamadkan.</translation>
    </message>
    <message>
        <source>Record updated successfully</source>
        <translation>Rekod berjaya dikemas kini</translation>
    </message>
</context>
<context>
    <name>SavedRecordReuseTexts</name>
    <message>
        <source>Reuse Data in Form</source>
        <translation>Guna Semula Data Dalam Borang</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Could not check the available forms for this record.</source>
        <translation>Tidak dapat menyemak borang yang tersedia untuk rekod ini.</translation>
    </message>
    <message>
        <source>Form Not Found</source>
        <translation>Borang Tidak Ditemui</translation>
    </message>
    <message>
        <source>The original form for this record is not available in the app. Create it first so this record can be reused?</source>
        <translation>Borang asal untuk rekod ini tiada dalam aplikasi. Cipta borang itu dahulu supaya rekod ini boleh diguna semula?</translation>
    </message>
    <message>
        <source>Create Form</source>
        <translation>Cipta Borang</translation>
    </message>
    <message>
        <source>Could not create the form needed for this record.</source>
        <translation>Tidak dapat mencipta borang yang diperlukan untuk rekod ini.</translation>
    </message>
    <message>
        <source>Choose Form</source>
        <translation>Pilih Borang</translation>
    </message>
    <message>
        <source>Multiple matching forms were found. Choose which form should be refilled with this saved record.</source>
        <translation>Terdapat beberapa borang yang sepadan. Pilih borang yang perlu diisi semula dengan rekod ini.</translation>
    </message>
    <message>
        <source>Matches the original form reference</source>
        <translation>Sepadan dengan rujukan borang asal</translation>
    </message>
    <message>
        <source>Could not check the available classes for this record.</source>
        <translation>Tidak dapat menyemak kelas yang tersedia untuk rekod ini.</translation>
    </message>
    <message>
        <source>Class Not Found</source>
        <translation>Kelas Tidak Ditemui</translation>
    </message>
    <message>
        <source>The class used by this record is not available in the app. Create it first, or continue without selecting a class.</source>
        <translation>Kelas yang digunakan oleh rekod ini tiada dalam aplikasi. Cipta kelas itu dahulu, atau teruskan tanpa memilih kelas.</translation>
    </message>
    <message>
        <source>Continue Without Class</source>
        <translation>Teruskan Tanpa Kelas</translation>
    </message>
    <message>
        <source>Create Class</source>
        <translation>Cipta Kelas</translation>
    </message>
    <message>
        <source>Could not create the class needed for this record.</source>
        <translation>Tidak dapat mencipta kelas yang diperlukan untuk rekod ini.</translation>
    </message>
    <message>
        <source>Choose Class</source>
        <translation>Pilih Kelas</translation>
    </message>
    <message>
        <source>Multiple matching classes were found. Choose which class should be selected before the form is refilled.</source>
        <translation>Terdapat beberapa kelas yang sepadan. Pilih kelas yang perlu dipilih sebelum borang diisi semula.</translation>
    </message>
    <message>
        <source>Matches the original class reference</source>
        <translation>Sepadan dengan rujukan kelas asal</translation>
    </message>
    <message>
        <source>Could not check the existing draft for this form.</source>
        <translation>Tidak dapat menyemak draf sedia ada untuk borang ini.</translation>
    </message>
    <message>
        <source>Overwrite Existing Draft</source>
        <translation>Tulis Ganti Draf Sedia Ada</translation>
    </message>
    <message>
        <source>This form already has a saved draft. Reusing this record will replace the current draft and clear its unsaved attachments.</source>
        <translation>Borang ini sudah mempunyai draf tersimpan. Mengguna semula rekod ini akan menggantikan draf semasa dan mengosongkan lampiran yang belum disimpan.</translation>
    </message>
    <message>
        <source>Overwrite Draft</source>
        <translation>Tulis Ganti Draf</translation>
    </message>
    <message>
        <source>Could not prepare this record for reuse.</source>
        <translation>Tidak dapat menyediakan rekod ini untuk diguna semula.</translation>
    </message>
    <message>
        <source>Reuse Record Data</source>
        <translation>Guna Semula Data Rekod</translation>
    </message>
    <message>
        <source>Images and files from the saved record will not be reused. The class selector will stay empty, so class-based student values will be skipped.</source>
        <translation>Imej dan fail daripada rekod ini tidak akan diguna semula. Pemilih kelas akan dibiarkan kosong, jadi nilai pelajar berasaskan kelas akan dilangkau.</translation>
    </message>
    <message>
        <source>Images and files from the saved record will not be reused. Continue and refill the form with the remaining data?</source>
        <translation>Imej dan fail daripada rekod ini tidak akan diguna semula. Teruskan dan isi semula borang dengan data yang selebihnya?</translation>
    </message>
    <message>
        <source>The class selector will stay empty, so class-based student values will be skipped. Continue and refill the form with the remaining data?</source>
        <translation>Pemilih kelas akan dibiarkan kosong, jadi nilai pelajar berasaskan kelas akan dilangkau. Teruskan dan isi semula borang dengan data yang selebihnya?</translation>
    </message>
</context>
<context>
    <name>RecordsCompilerTexts</name>
    <message>
        <source>Selected records: %1/%2</source>
        <translation>Rekod dipilih: %1/%2</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Sembunyi</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Papar</translation>
    </message>
    <message>
        <source>Add Records</source>
        <translation>Tambah Rekod</translation>
    </message>
    <message>
        <source>Only records from the selected class with short Class Selector values can be compiled.</source>
        <translation>Hanya rekod daripada kelas yang dipilih dengan nilai Pemilih Kelas yang pendek boleh dikompilkan.</translation>
    </message>
    <message>
        <source>The selected Record Type &quot;%1&quot; is not available on this device. Re-select it or import the required form.</source>
        <translation>Jenis Rekod &quot;%1&quot; yang dipilih tidak tersedia pada peranti ini. Pilih semula atau import borang yang diperlukan.</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>Jenis Rekod</translation>
    </message>
    <message>
        <source>No compiled records were saved in this record.</source>
        <translation>Tiada rekod yang dikompil disimpan dalam rekod ini.</translation>
    </message>
    <message>
        <source>No source records selected yet.</source>
        <translation>Belum ada rekod sumber dipilih.</translation>
    </message>
    <message>
        <source>Loading students</source>
        <translation>Memuatkan pelajar</translation>
    </message>
    <message>
        <source>Error loading students</source>
        <translation>Ralat memuatkan pelajar</translation>
    </message>
    <message>
        <source>Filter Records By</source>
        <translation>Tapis Rekod Mengikut</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Penapis: %1</translation>
    </message>
    <message>
        <source>Select a field first</source>
        <translation>Pilih medan dahulu</translation>
    </message>
    <message>
        <source>All Values</source>
        <translation>Semua Nilai</translation>
    </message>
    <message>
        <source>Classes Dropdown</source>
        <translation>Dropdown Kelas</translation>
    </message>
    <message>
        <source>Dropdown</source>
        <translation>Senarai Jatuh Bawah</translation>
    </message>
    <message>
        <source>Radio Group</source>
        <translation>Butang Radio</translation>
    </message>
    <message>
        <source>Text Input</source>
        <translation>Input Teks</translation>
    </message>
    <message>
        <source>Select Records To Compile</source>
        <translation>Pilih Rekod Untuk Dikompil</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>Dari Tarikh</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>Hingga Tarikh</translation>
    </message>
    <message>
        <source>Sort By Date</source>
        <translation>Isih Mengikut Tarikh</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Kosongkan tapis</translation>
    </message>
    <message>
        <source>No eligible saved records match the current filters.</source>
        <translation>Tiada rekod tersimpan yang layak sepadan dengan penapis semasa.</translation>
    </message>
    <message>
        <source>Error loading records</source>
        <translation>Ralat memuatkan rekod</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Gunakan</translation>
    </message>
    <message>
        <source>Remove record</source>
        <translation>Buang rekod</translation>
    </message>
    <message>
        <source>Move record (Alt+Left, Alt+Right)</source>
        <translation>Alih rekod (Alt+Kiri, Alt+Kanan)</translation>
    </message>
</context>
<context>
    <name>sk::WallpaperPreview</name>
    <message>
        <source>No wallpaper selected</source>
        <translation>Tiada wallpaper dipilih</translation>
    </message>
</context>
<context>
    <name>sk::WallpaperAssetListModel</name>
    <message>
        <source>Default wallpaper %1</source>
        <translation>Wallpaper lalai %1</translation>
    </message>
</context>
<context>
    <name>sk::SecondaryPanelWallpaperCard</name>
    <message>
        <source>Pick Image</source>
        <translation>Pilih Imej</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imej</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Memilih…</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Buang Gambar</translation>
    </message>
    <message>
        <source>Failed to pick image. Please try again.</source>
        <translation>Gagal memilih imej. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Default wallpapers</source>
        <translation>Wallpaper lalai</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>The setting could not be saved. Please try again.</source>
        <translation>Tetapan tidak dapat disimpan. Sila cuba lagi.</translation>
    </message>
</context>
<context>
    <name>DefaultViewDialog</name>
    <message>
        <source>Home</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekod</translation>
    </message>
</context>
<context>
    <name>sk::DefaultViewDialog</name>
    <message>
        <source>Default View</source>
        <translation>Paparan Asal</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Dipilih</translation>
    </message>
</context>
<context>
    <name>sk::SettingsGeneralScreen</name>
    <message>
        <source>General</source>
        <translation>Umum</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Paparan</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Tingkah Laku</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Pengesahan</translation>
    </message>
    <message>
        <source>Default View</source>
        <translation>Paparan Asal</translation>
    </message>
    <message>
        <source>Choose a wallpaper for the secondary panel. It appears in the lower half with a subtle top fade.</source>
        <translation>Pilih wallpaper untuk panel sekunder. Ia dipaparkan pada bahagian bawah dengan kesan pudar halus di bahagian atas.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Pemberitahuan</translation>
    </message>
    <message>
        <source>Notifications are not enabled in this beta.</source>
        <translation>Pemberitahuan belum diaktifkan dalam beta ini.</translation>
    </message>
    <message>
        <source>Auto-save</source>
        <translation>Simpan Automatik</translation>
    </message>
    <message>
        <source>Form drafts save automatically while you edit.</source>
        <translation>Draf borang disimpan secara automatik semasa anda mengedit.</translation>
    </message>
    <message>
        <source>Auto-backup</source>
        <translation>Sandaran Automatik</translation>
    </message>
    <message>
        <source>Create backups manually from Sync and Data.</source>
        <translation>Cipta sandaran secara manual daripada Sync dan Data.</translation>
    </message>
    <message>
        <source>Confirm before delete</source>
        <translation>Sahkan sebelum padam</translation>
    </message>
    <message>
        <source>Destructive actions confirm in the flow where they happen.</source>
        <translation>Tindakan memusnahkan meminta pengesahan dalam aliran masing-masing.</translation>
    </message>
    <message>
        <source>Confirm on exit</source>
        <translation>Sahkan semasa keluar</translation>
    </message>
    <message>
        <source>Closing the app exits immediately.</source>
        <translation>Menutup aplikasi akan keluar terus.</translation>
    </message>
</context>
<context>
    <name>sk::SettingsLanguageScreen</name>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>The language will change immediately when selected.</source>
        <translation>Bahasa akan berubah serta-merta apabila dipilih.</translation>
    </message>
</context>
<context>
    <name>sk::SettingsThemeScreen</name>
    <message>
        <source>App Theme</source>
        <translation>Tema Aplikasi</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistem</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Cerah</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Gelap</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Utama</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Sekunder</translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation>Tertier</translation>
    </message>
</context>
<context>
    <name>StatisticsMessages</name>
    <message>
        <source>Select a class to view statistics.</source>
        <translation>Pilih kelas untuk melihat statistik.</translation>
    </message>
    <message>
        <source>Add at least one list row to view statistics.</source>
        <translation>Tambah sekurang-kurangnya satu baris senarai untuk melihat statistik.</translation>
    </message>
    <message>
        <source>Statistics supports only the current Fields List or Class Selector format.</source>
        <translation>Statistik hanya menyokong format Senarai Medan atau Pemilih Kelas semasa.</translation>
    </message>
    <message>
        <source>Statistics can only use Checkboxes, Star Choices, Slider, Dropdown, or Multi-Checkbox.</source>
        <translation>Statistik hanya boleh menggunakan Kotak Semak, Pilihan Bintang, Gelangsar, Dropdown atau Berbilang Kotak Semak.</translation>
    </message>
</context>
<context>
    <name>sk::EmptyState</name>
    <message>
        <source>Clear Search</source>
        <translation>Kosongkan Carian</translation>
    </message>
    <message>
        <source>Nothing here matches &quot;%1&quot;.</source>
        <translation>Tiada apa-apa di sini yang sepadan dengan &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>AppScrollView</name>
    <message>
        <source>Page content</source>
        <translation>Kandungan halaman</translation>
    </message>
</context>
<context>
    <name>sk::SecondaryPanelFrame</name>
    <message>
        <source>Quick Links</source>
        <translation>Pautan Pantas</translation>
    </message>
</context>
<context>
    <name>sk::AppUpdateDialog</name>
    <message>
        <source>Update Required</source>
        <translation>Kemas Kini Diperlukan</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Kemas Kini Tersedia</translation>
    </message>
    <message>
        <source>This version is behind the minimum supported release for %1.</source>
        <translation>Versi ini berada di belakang keluaran minimum yang disokong untuk %1.</translation>
    </message>
    <message>
        <source>A newer %1 release is available for %2.</source>
        <translation>Keluaran %1 yang lebih baharu tersedia untuk %2.</translation>
    </message>
    <message>
        <source>Current: %1</source>
        <translation>Semasa: %1</translation>
    </message>
    <message>
        <source>Latest: %1</source>
        <translation>Terbaru: %1</translation>
    </message>
    <message>
        <source>Continue Anyway</source>
        <translation>Teruskan juga</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Kemudian</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Muat Turun Kemas Kini</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
</context>
<context>
    <name>sk::AppUpdatePromptHost</name>
    <message>
        <source>Unable to open the update download link.</source>
        <translation>Tidak dapat membuka pautan muat turun kemas kini.</translation>
    </message>
</context>
<context>
    <name>ArchiveTexts</name>
    <message>
        <source>Record Archive (.krcd)</source>
        <translation>Arkib Rekod (.krcd)</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Dipilih</translation>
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
        <source>Exporting...</source>
        <translation>Sedang mengeksport...</translation>
    </message>
    <message>
        <source>Export Selected</source>
        <translation>Eksport Dipilih</translation>
    </message>
    <message>
        <source>Selection Tools</source>
        <translation>Alat Pemilihan</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Padam pilihan</translation>
    </message>
    <message>
        <source>Export format</source>
        <translation>Format eksport</translation>
    </message>
    <message>
        <source>No forms match this search</source>
        <translation>Tiada borang sepadan dengan carian ini</translation>
    </message>
    <message>
        <source>No forms available for export</source>
        <translation>Tiada borang tersedia untuk dieksport</translation>
    </message>
    <message>
        <source>Create or import forms before exporting them as .kfrm archives.</source>
        <translation>Cipta atau import borang sebelum mengeksportnya sebagai arkib .kfrm.</translation>
    </message>
    <message>
        <source>Export completed.</source>
        <translation>Eksport selesai.</translation>
    </message>
    <message>
        <source>Unable to export this archive right now.</source>
        <translation>Tidak dapat mengeksport arkib ini sekarang.</translation>
    </message>
    <message>
        <source>Search forms...</source>
        <translation>Cari borang...</translation>
    </message>
    <message>
        <source>Search classes...</source>
        <translation>Cari kelas...</translation>
    </message>
    <message>
        <source>Search groups...</source>
        <translation>Cari kumpulan...</translation>
    </message>
    <message>
        <source>Search records...</source>
        <translation>Cari rekod...</translation>
    </message>
    <message>
        <source>No archived forms</source>
        <translation>Tiada borang diarkibkan</translation>
    </message>
    <message>
        <source>No archived classes</source>
        <translation>Tiada kelas diarkibkan</translation>
    </message>
    <message>
        <source>No archived groups</source>
        <translation>Tiada kumpulan diarkibkan</translation>
    </message>
    <message>
        <source>No archived records</source>
        <translation>Tiada rekod diarkibkan</translation>
    </message>
    <message>
        <source>Archived form templates will appear here. You can reopen any archived form from this page.</source>
        <translation>Templat borang yang diarkibkan akan muncul di sini. Anda boleh membuka semula mana-mana borang yang diarkibkan dari halaman ini.</translation>
    </message>
    <message>
        <source>Archived classes stay available here until they are deleted.</source>
        <translation>Kelas yang diarkibkan kekal tersedia di sini sehingga ia dipadam.</translation>
    </message>
    <message>
        <source>Archived groups remain available for exports and backups. Open a group to restore it.</source>
        <translation>Kumpulan yang diarkibkan kekal tersedia untuk eksport dan sandaran. Buka kumpulan untuk memulihkannya.</translation>
    </message>
    <message>
        <source>Archived saved records appear here and remain part of backup and export data.</source>
        <translation>Rekod simpanan yang diarkibkan akan muncul di sini dan kekal sebahagian daripada data sandaran dan eksport.</translation>
    </message>
    <message>
        <source>No archived items match this search</source>
        <translation>Tiada item arkib sepadan dengan carian ini</translation>
    </message>
    <message>
        <source>Try a different search term or clear the current filter.</source>
        <translation>Cuba kata carian lain atau kosongkan penapis semasa.</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ralat tidak dijangka berlaku</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Cuba Lagi</translation>
    </message>
    <message>
        <source>%1 fields</source>
        <translation>%1 medan</translation>
    </message>
    <message>
        <source>Table Form</source>
        <translation>Borang Jadual</translation>
    </message>
</context>
<context>
    <name>sk::UpdateSection</name>
    <message>
        <source>Update required. Version %1 is ready to download and install.</source>
        <translation>Kemas kini diperlukan. Versi %1 sedia untuk dimuat turun dan dipasang.</translation>
    </message>
    <message>
        <source>Update required. Version %1 is available.</source>
        <translation>Kemas kini diperlukan. Versi %1 tersedia.</translation>
    </message>
    <message>
        <source>Update available. Version %1 is ready to download and install.</source>
        <translation>Kemas kini tersedia. Versi %1 sedia untuk dimuat turun dan dipasang.</translation>
    </message>
    <message>
        <source>Update available. Version %1 is ready to download.</source>
        <translation>Kemas kini tersedia. Versi %1 sedia untuk dimuat turun.</translation>
    </message>
    <message>
        <source>You are already on the latest published version.</source>
        <translation>Anda sudah menggunakan versi terbaharu yang diterbitkan.</translation>
    </message>
    <message>
        <source>Update service unavailable right now.</source>
        <translation>Perkhidmatan kemas kini tidak tersedia sekarang.</translation>
    </message>
    <message>
        <source>Unable to check updates: %1</source>
        <translation>Tidak dapat menyemak kemas kini: %1</translation>
    </message>
    <message>
        <source>Unable to prepare the update installer right now.</source>
        <translation>Tidak dapat menyediakan pemasang kemas kini sekarang.</translation>
    </message>
    <message>
        <source>Windows installer opened. The app may close while the update continues.</source>
        <translation>Pemasang Windows dibuka. Apl mungkin ditutup semasa kemas kini diteruskan.</translation>
    </message>
    <message>
        <source>The verified update package is shown in your file manager.</source>
        <translation>Pakej kemas kini yang disahkan dipaparkan dalam pengurus fail anda.</translation>
    </message>
    <message>
        <source>Android installer opened. Follow the system prompts to finish the update.</source>
        <translation>Pemasang Android dibuka. Ikut arahan sistem untuk menyelesaikan kemas kini.</translation>
    </message>
    <message>
        <source>Unable to open the update download link.</source>
        <translation>Tidak dapat membuka pautan muat turun kemas kini.</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Menyemak...</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Semak Sekarang</translation>
    </message>
    <message>
        <source>Unable to check updates right now.</source>
        <translation>Tidak dapat menyemak kemas kini sekarang.</translation>
    </message>
    <message>
        <source>Current: %1</source>
        <translation>Semasa: %1</translation>
    </message>
    <message>
        <source>Update service unavailable</source>
        <translation>Perkhidmatan kemas kini tidak tersedia</translation>
    </message>
    <message>
        <source>Update information is not available right now.</source>
        <translation>Maklumat kemas kini tidak tersedia sekarang.</translation>
    </message>
    <message>
        <source>You are up to date</source>
        <translation>Anda sudah terkini</translation>
    </message>
    <message>
        <source>No newer version is currently published.</source>
        <translation>Tiada versi lebih baharu diterbitkan sekarang.</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Kemas kini tersedia</translation>
    </message>
    <message>
        <source>Version %1 can be downloaded, verified, and handed to the %2 installer from inside the app.</source>
        <translation>Versi %1 boleh dimuat turun, disahkan, dan diserahkan kepada pemasang %2 dari dalam apl.</translation>
    </message>
    <message>
        <source>Version %1 is available for %2.</source>
        <translation>Versi %1 tersedia untuk %2.</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>Kemas kini diperlukan</translation>
    </message>
    <message>
        <source>This version is behind the minimum supported release for %1.</source>
        <translation>Versi ini berada di belakang keluaran minimum yang disokong untuk %1.</translation>
    </message>
    <message>
        <source>Latest published: %1</source>
        <translation>Terbaharu diterbitkan: %1</translation>
    </message>
    <message>
        <source>Package size: %1</source>
        <translation>Saiz pakej: %1</translation>
    </message>
    <message>
        <source>Windows will download an installer EXE, verify it, then open it. The app may close while the installer continues.</source>
        <translation>Windows akan memuat turun pemasang EXE, mengesahkannya, lalu membukanya. Apl mungkin ditutup semasa pemasang meneruskan.</translation>
    </message>
    <message>
        <source>Linux will download the update package, verify it, then show it in your file manager.</source>
        <translation>Linux akan memuat turun pakej kemas kini, mengesahkannya, lalu memaparkannya dalam pengurus fail anda.</translation>
    </message>
    <message>
        <source>Android will download an APK, verify it, then hand it to the system installer. Android still requires a normal install confirmation.</source>
        <translation>Android akan memuat turun APK, mengesahkannya, lalu menyerahkan kepada pemasang sistem. Android masih memerlukan pengesahan pemasangan biasa.</translation>
    </message>
    <message>
        <source>Preparing update installer...</source>
        <translation>Menyediakan pemasang kemas kini...</translation>
    </message>
    <message>
        <source>Download and Install</source>
        <translation>Muat Turun dan Pasang</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Muat Turun Kemas Kini</translation>
    </message>
    <message>
        <source>Open Download Link</source>
        <translation>Buka Pautan Muat Turun</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Kemas Kini</translation>
    </message>
    <message>
        <source>This app checks a hosted manifest for verified Linux update packages, then keeps a browser fallback when the in-app path is unavailable.</source>
        <translation>Apl ini menyemak manifes yang dihoskan untuk pakej kemas kini Linux yang disahkan, kemudian mengekalkan alternatif pelayar apabila laluan dalam-apl tidak tersedia.</translation>
    </message>
</context>
<context>
    <name>sk::AppInfoHeaderCard</name>
    <message>
        <source>App Info</source>
        <translation>Maklumat Aplikasi</translation>
    </message>
    <message>
        <source>Offline-first form recording for teachers</source>
        <translation>Rakaman borang luar talian untuk guru</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versi %1</translation>
    </message>
</context>
<context>
    <name>sk::SettingsAppInfoScreen</name>
    <message>
        <source>Unable to open this link right now.</source>
        <translation>Tidak dapat membuka pautan ini sekarang.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Dasar Privasi</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Terma Perkhidmatan</translation>
    </message>
    <message>
        <source>Open Source Licenses</source>
        <translation>Lesen Sumber Terbuka</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Pusat Bantuan</translation>
    </message>
    <message>
        <source>Telegram support</source>
        <translation>Sokongan Telegram</translation>
    </message>
    <message>
        <source>Join Quennet Telegram group!</source>
        <translation>Sertai kumpulan Telegram Quennet!</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Laporkan Masalah</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Hantar Maklum Balas</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Hubungi Kami</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Sokongan</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Pembangun</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Binaan</translation>
    </message>
    <message>
        <source>Build Number</source>
        <translation>Nombor Binaan</translation>
    </message>
    <message>
        <source>© 2026 Halvo N Rix. All rights reserved.</source>
        <translation>© 2026 Halvo N Rix. Hak cipta terpelihara.</translation>
    </message>
</context>
<context>
    <name>sk::FeedbackDialog</name>
    <message>
        <source>Send Feedback</source>
        <translation>Hantar Maklum Balas</translation>
    </message>
    <message>
        <source>How would you rate your experience?</source>
        <translation>Bagaimana anda menilai pengalaman anda?</translation>
    </message>
    <message>
        <source>%1 stars</source>
        <translation>%1 bintang</translation>
    </message>
    <message>
        <source>Your feedback</source>
        <translation>Maklum balas anda</translation>
    </message>
    <message>
        <source>Tell us what you think...</source>
        <translation>Beritahu kami pendapat anda...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Hantar</translation>
    </message>
</context>
<context>
    <name>sk::BugReportDialog</name>
    <message>
        <source>Report a Bug</source>
        <translation>Laporkan Masalah</translation>
    </message>
    <message>
        <source>Bug Title</source>
        <translation>Tajuk Masalah</translation>
    </message>
    <message>
        <source>Brief description of the issue</source>
        <translation>Huraian ringkas isu</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>Please describe the bug in detail</source>
        <translation>Sila terangkan Masalah secara terperinci</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Hantar</translation>
    </message>
</context>
<context>
    <name>sk::SettingsLicensesScreen</name>
    <message>
        <source>Open Source Licenses</source>
        <translation>Lesen Sumber Terbuka</translation>
    </message>
</context>
<context>
    <name>sk::LegalDocumentScreen</name>
    <message>
        <source>Unable to open this link right now.</source>
        <translation>Tidak dapat membuka pautan ini sekarang.</translation>
    </message>
</context>
<context>
    <name>TemplateShopScreenTexts</name>
    <message>
        <source>Unable to update the shop: </source>
        <translation>Tidak dapat mengemas kini kedai: </translation>
    </message>
    <message>
        <source> installed.</source>
        <translation> telah dipasang.</translation>
    </message>
    <message>
        <source> installed. Warning: </source>
        <translation> telah dipasang. Amaran: </translation>
    </message>
    <message>
        <source>Search starter forms</source>
        <translation>Cari borang permulaan</translation>
    </message>
    <message>
        <source>Name (A-Z)</source>
        <translation>Nama (A-Z)</translation>
    </message>
    <message>
        <source>Name (Z-A)</source>
        <translation>Nama (Z-A)</translation>
    </message>
    <message>
        <source>Newest First</source>
        <translation>Terbaharu Dahulu</translation>
    </message>
    <message>
        <source>Oldest first</source>
        <translation>Terlama dahulu</translation>
    </message>
    <message>
        <source>Refresh template catalog</source>
        <translation>Segarkan katalog templat</translation>
    </message>
    <message>
        <source>Refresh available again in </source>
        <translation>Boleh disegarkan semula dalam </translation>
    </message>
    <message>
        <source>Unable to load the starter catalog right now.</source>
        <translation>Tidak dapat memuatkan katalog permulaan sekarang.</translation>
    </message>
    <message>
        <source>Unable to load your installed forms right now.</source>
        <translation>Tidak dapat memuatkan borang yang telah anda pasang sekarang.</translation>
    </message>
    <message>
        <source>No extended templates cached yet</source>
        <translation>Belum ada templat lanjutan dalam cache</translation>
    </message>
    <message>
        <source>Refresh the template catalog to download the latest .kfrm archives for offline browse and install.</source>
        <translation>Segarkan katalog templat untuk memuat turun arkib .kfrm terkini bagi semakan dan pemasangan luar talian.</translation>
    </message>
    <message>
        <source>No extended templates match your search</source>
        <translation>Tiada templat lanjutan yang sepadan dengan carian anda</translation>
    </message>
    <message>
        <source>Try a different search term or refresh the template cache.</source>
        <translation>Cuba kata carian lain atau segarkan cache templat.</translation>
    </message>
    <message>
        <source>Refresh is temporarily disabled for </source>
        <translation>Fungsi segar semula dinyahaktifkan sementara selama </translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Sebelumnya</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seterusnya</translation>
    </message>
    <message>
        <source>Page </source>
        <translation>Halaman </translation>
    </message>
    <message>
        <source> of </source>
        <translation> daripada </translation>
    </message>
    <message>
        <source>Refresh temporarily disabled</source>
        <translation>Segar semula dinyahaktifkan sementara</translation>
    </message>
    <message>
        <source>Checking template cache</source>
        <translation>Menyemak cache templat</translation>
    </message>
    <message>
        <source>Pro cache status unavailable</source>
        <translation>Status cache Pro tidak tersedia</translation>
    </message>
    <message>
        <source>No offline extended-template cache yet</source>
        <translation>Belum ada cache templat lanjutan luar talian</translation>
    </message>
    <message>
        <source>Cached for offline use</source>
        <translation>Disimpan dalam cache untuk kegunaan luar talian</translation>
    </message>
    <message>
        <source>Refresh will be available again in </source>
        <translation>Segar semula akan tersedia semula dalam </translation>
    </message>
    <message>
        <source>. Repeated 3-refresh bursts escalate the cooldown up to 10 hours.</source>
        <translation>. Tiga letusan segar semula berulang boleh meningkatkan tempoh bertenang sehingga 10 jam.</translation>
    </message>
    <message>
        <source>Loading the last template cache status for this device.</source>
        <translation>Memuatkan status cache templat terakhir untuk peranti ini.</translation>
    </message>
    <message>
        <source>Cached templates can still appear below if they were fetched earlier.</source>
        <translation>Templat dalam cache masih boleh dipaparkan di bawah jika ia telah diambil sebelum ini.</translation>
    </message>
    <message>
        <source>Refresh once while online to cache these templates for offline browse and install.</source>
        <translation>Segarkan sekali semasa dalam talian untuk menyimpan cache templat ini bagi semakan dan pemasangan luar talian.</translation>
    </message>
    <message>
        <source>Pro forms are available from the local cache on this device.</source>
        <translation>Borang Pro tersedia daripada cache tempatan pada peranti ini.</translation>
    </message>
    <message>
        <source>Pro forms are available from the local cache on this device. Last refreshed </source>
        <translation>Borang Pro tersedia daripada cache tempatan pada peranti ini. Kali terakhir disegarkan pada </translation>
    </message>
    <message>
        <source>Bundle</source>
        <translation>Bungkusan</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Telah dipasang</translation>
    </message>
    <message>
        <source> copies installed</source>
        <translation> salinan dipasang</translation>
    </message>
    <message>
        <source>1 field included</source>
        <translation>1 medan disertakan</translation>
    </message>
    <message>
        <source> fields included</source>
        <translation> medan disertakan</translation>
    </message>
    <message>
        <source>1 form bundled</source>
        <translation>1 borang dibungkus</translation>
    </message>
    <message>
        <source> forms bundled</source>
        <translation> borang dibungkus</translation>
    </message>
    <message>
        <source>1 group included</source>
        <translation>1 kumpulan disertakan</translation>
    </message>
    <message>
        <source> groups included</source>
        <translation> kumpulan disertakan</translation>
    </message>
    <message>
        <source>Bundle contents</source>
        <translation>Kandungan bungkusan</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratonton</translation>
    </message>
    <message>
        <source>Install template</source>
        <translation>Pasang templat</translation>
    </message>
    <message>
        <source>Install another copy</source>
        <translation>Pasang satu lagi salinan</translation>
    </message>
    <message>
        <source>View timeline</source>
        <translation>Lihat garis masa</translation>
    </message>
    <message>
        <source>Form Info</source>
        <translation>Maklumat borang</translation>
    </message>
    <message>
        <source>Preview this starter form before installing it to your library.</source>
        <translation>Pratonton borang permulaan ini sebelum memasangnya ke pustaka anda.</translation>
    </message>
    <message>
        <source>Basic Information</source>
        <translation>Maklumat Asas</translation>
    </message>
    <message>
        <source>Form Name</source>
        <translation>Nama Borang</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Penerangan</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Author Name</source>
        <translation>Nama Penulis</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Dicipta</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Dikemas kini</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Medan</translation>
    </message>
    <message>
        <source> fields</source>
        <translation> medan</translation>
    </message>
    <message>
        <source>Bundle forms</source>
        <translation>Borang dalam bungkusan</translation>
    </message>
    <message>
        <source>Bundle groups</source>
        <translation>Kumpulan dalam bungkusan</translation>
    </message>
</context>
<context>
    <name>HomeNotesTexts</name>
    <message>
        <source>Home Notes</source>
        <translation>Nota Utama</translation>
    </message>
    <message>
        <source>Keep lightweight personal tasks and reminders close to the Homepage.</source>
        <translation>Simpan tugasan dan peringatan peribadi ringkas berhampiran Utama.</translation>
    </message>
    <message>
        <source>Write a quick task or reminder...</source>
        <translation>Tulis tugasan atau peringatan ringkas...</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Tambah Nota</translation>
    </message>
    <message>
        <source>No completed</source>
        <translation>Tiada selesai</translation>
    </message>
    <message>
        <source>1 completed</source>
        <translation>1 selesai</translation>
    </message>
    <message>
        <source>%1 completed</source>
        <translation>%1 selesai</translation>
    </message>
    <message>
        <source>Clear Completed</source>
        <translation>Kosongkan Selesai</translation>
    </message>
    <message>
        <source>Edit Note</source>
        <translation>Sunting Nota</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Padam Nota</translation>
    </message>
    <message>
        <source>Unable to add note.</source>
        <translation>Tidak dapat menambah nota.</translation>
    </message>
    <message>
        <source>Unable to update note.</source>
        <translation>Tidak dapat mengemas kini nota.</translation>
    </message>
    <message>
        <source>Unable to delete note.</source>
        <translation>Tidak dapat memadam nota.</translation>
    </message>
    <message>
        <source>Unable to clear completed notes.</source>
        <translation>Tidak dapat mengosongkan nota yang selesai.</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Tindakan lain</translation>
    </message>
</context>
<context>
    <name>UsageTexts</name>
    <message>
        <source>Created form</source>
        <translation>Borang dicipta</translation>
    </message>
    <message>
        <source>Edited form</source>
        <translation>Borang diedit</translation>
    </message>
    <message>
        <source>Duplicated form</source>
        <translation>Borang digandakan</translation>
    </message>
    <message>
        <source>Installed starter form</source>
        <translation>Borang permulaan dipasang</translation>
    </message>
    <message>
        <source>Deleted form</source>
        <translation>Borang dipadam</translation>
    </message>
    <message>
        <source>Archived form</source>
        <translation>Borang diarkibkan</translation>
    </message>
    <message>
        <source>Created note</source>
        <translation>Nota dicipta</translation>
    </message>
    <message>
        <source>Edited note</source>
        <translation>Nota diedit</translation>
    </message>
    <message>
        <source>Deleted note</source>
        <translation>Nota dipadam</translation>
    </message>
    <message>
        <source>Added image</source>
        <translation>Imej ditambah</translation>
    </message>
    <message>
        <source>Activated image</source>
        <translation>Imej diaktifkan</translation>
    </message>
    <message>
        <source>Deleted image</source>
        <translation>Imej dipadam</translation>
    </message>
    <message>
        <source>Created class</source>
        <translation>Kelas dicipta</translation>
    </message>
    <message>
        <source>Edited class</source>
        <translation>Kelas diedit</translation>
    </message>
    <message>
        <source>Deleted class</source>
        <translation>Kelas dipadam</translation>
    </message>
    <message>
        <source>Archived class</source>
        <translation>Kelas diarkibkan</translation>
    </message>
    <message>
        <source>Created group</source>
        <translation>Kumpulan dicipta</translation>
    </message>
    <message>
        <source>Edited group</source>
        <translation>Kumpulan diedit</translation>
    </message>
    <message>
        <source>Deleted group</source>
        <translation>Kumpulan dipadam</translation>
    </message>
    <message>
        <source>Archived group</source>
        <translation>Kumpulan diarkibkan</translation>
    </message>
    <message>
        <source>Saved record</source>
        <translation>Rekod disimpan</translation>
    </message>
    <message>
        <source>Deleted saved record</source>
        <translation>Rekod tersimpan dipadam</translation>
    </message>
    <message>
        <source>Archived saved record</source>
        <translation>Rekod tersimpan diarkibkan</translation>
    </message>
    <message>
        <source>Completed export</source>
        <translation>Eksport selesai</translation>
    </message>
    <message>
        <source>Shared export</source>
        <translation>Eksport dikongsi</translation>
    </message>
    <message>
        <source>Printed PDF</source>
        <translation>PDF dicetak</translation>
    </message>
    <message>
        <source>Exported archive</source>
        <translation>Arkib dieksport</translation>
    </message>
    <message>
        <source>Imported archive</source>
        <translation>Arkib diimport</translation>
    </message>
    <message>
        <source>Home note</source>
        <translation>Nota utama</translation>
    </message>
    <message>
        <source>Home image</source>
        <translation>Imej utama</translation>
    </message>
    <message>
        <source>Form template</source>
        <translation>Templat borang</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkib</translation>
    </message>
    <message>
        <source>Records saved</source>
        <translation>Rekod disimpan</translation>
    </message>
    <message>
        <source>Forms edited</source>
        <translation>Borang diedit</translation>
    </message>
    <message>
        <source>Forms created</source>
        <translation>Borang dicipta</translation>
    </message>
    <message>
        <source>Classes deleted</source>
        <translation>Kelas dipadam</translation>
    </message>
    <message>
        <source>Groups created</source>
        <translation>Kumpulan dicipta</translation>
    </message>
    <message>
        <source>Notes activity</source>
        <translation>Aktiviti nota</translation>
    </message>
    <message>
        <source>Image activity</source>
        <translation>Aktiviti imej</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>No activity yet</source>
        <translation>Tiada aktiviti lagi</translation>
    </message>
    <message>
        <source> on </source>
        <translation> pada </translation>
    </message>
    <message>
        <source>Tracked activity</source>
        <translation>Aktiviti dijejaki</translation>
    </message>
    <message>
        <source>1 tracked action</source>
        <translation>1 tindakan dijejaki</translation>
    </message>
    <message>
        <source> tracked actions</source>
        <translation> tindakan dijejaki</translation>
    </message>
    <message>
        <source>Unable to load recent activity right now.</source>
        <translation>Tidak dapat memuatkan aktiviti terkini sekarang.</translation>
    </message>
    <message>
        <source>Recent Activity</source>
        <translation>Aktiviti Terkini</translation>
    </message>
    <message>
        <source>Full local timeline</source>
        <translation>Garis masa setempat penuh</translation>
    </message>
    <message>
        <source>This timeline stays on this device and only builds visible rows, so large histories remain smooth.</source>
        <translation>Garis masa ini kekal pada peranti ini dan hanya membina baris yang kelihatan, jadi sejarah yang besar kekal lancar.</translation>
    </message>
    <message>
        <source>Local only</source>
        <translation>Setempat sahaja</translation>
    </message>
    <message>
        <source>No Recent Activity</source>
        <translation>Tiada Aktiviti Terkini</translation>
    </message>
    <message>
        <source>Tracked actions on this device will appear here.</source>
        <translation>Tindakan yang dijejaki pada peranti ini akan muncul di sini.</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Penggunaan</translation>
    </message>
    <message>
        <source>Usage on this device</source>
        <translation>Penggunaan pada peranti ini</translation>
    </message>
    <message>
        <source>This page shows activity tracked on this device only. It is stored locally, is not uploaded to your account, and is not included in profile restore or sync.</source>
        <translation>Halaman ini menunjukkan aktiviti yang dijejaki pada peranti ini sahaja. Ia disimpan secara setempat, tidak dimuat naik ke akaun anda, dan tidak disertakan dalam pemulihan profil atau sinkronisasi.</translation>
    </message>
    <message>
        <source>Unable to load usage statistics right now.</source>
        <translation>Tidak dapat memuatkan statistik penggunaan sekarang.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Ringkasan</translation>
    </message>
    <message>
        <source>Recent activity graph</source>
        <translation>Graf aktiviti terkini</translation>
    </message>
    <message>
        <source>Completed actions per day on this device.</source>
        <translation>Tindakan selesai setiap hari pada peranti ini.</translation>
    </message>
    <message>
        <source>No tracked activity yet.</source>
        <translation>Tiada aktiviti dijejaki lagi.</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Sorotan</translation>
    </message>
    <message>
        <source>Last created group</source>
        <translation>Kumpulan terkini dicipta</translation>
    </message>
    <message>
        <source>Last deleted class</source>
        <translation>Kelas terkini dipadam</translation>
    </message>
    <message>
        <source>Last deleted saved record</source>
        <translation>Rekod tersimpan terkini dipadam</translation>
    </message>
    <message>
        <source>Device activity</source>
        <translation>Aktiviti peranti</translation>
    </message>
    <message>
        <source>Device label</source>
        <translation>Label peranti</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Peranti ini</translation>
    </message>
    <message>
        <source>First tracked</source>
        <translation>Pertama dijejaki</translation>
    </message>
    <message>
        <source>Not tracked yet</source>
        <translation>Belum dijejaki lagi</translation>
    </message>
    <message>
        <source>Last activity</source>
        <translation>Aktiviti terakhir</translation>
    </message>
    <message>
        <source>Showing the latest 6 actions tracked on this device.</source>
        <translation>Menunjukkan 6 tindakan terkini yang dijejaki pada peranti ini.</translation>
    </message>
    <message>
        <source>Recent actions tracked on this device.</source>
        <translation>Tindakan terkini yang dijejaki pada peranti ini.</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Lihat Semua</translation>
    </message>
    <message>
        <source>Actions tracked on this device will appear here.</source>
        <translation>Tindakan yang dijejaki pada peranti ini akan muncul di sini.</translation>
    </message>
</context>
<context>
    <name>AchievementTexts</name>
    <message>
        <source>Template Installed</source>
        <translation>Templat Dipasang</translation>
    </message>
    <message>
        <source>Prepare your first starter template for the workflow.</source>
        <translation>Sediakan templat permulaan pertama anda untuk aliran kerja ini.</translation>
    </message>
    <message>
        <source>Install any template or start the guided walkthrough to unlock this milestone.</source>
        <translation>Pasang mana-mana templat atau mulakan panduan berpandu untuk membuka pencapaian ini.</translation>
    </message>
    <message>
        <source>Pro Shop Opened</source>
        <translation>Kedai Pro Dibuka</translation>
    </message>
    <message>
        <source>Open the Pro Shop for the first time on this device.</source>
        <translation>Buka Kedai Pro buat kali pertama pada peranti ini.</translation>
    </message>
    <message>
        <source>Visit the Pro Shop to unlock this milestone.</source>
        <translation>Lawati Kedai Pro untuk membuka pencapaian ini.</translation>
    </message>
    <message>
        <source>Form Filled</source>
        <translation>Borang Diisi</translation>
    </message>
    <message>
        <source>Fill a form until it is ready to save.</source>
        <translation>Isi satu borang sehingga ia sedia untuk disimpan.</translation>
    </message>
    <message>
        <source>Answer the required fields in a form to unlock this milestone.</source>
        <translation>Jawab medan yang diperlukan dalam borang untuk membuka pencapaian ini.</translation>
    </message>
    <message>
        <source>First Record Saved</source>
        <translation>Rekod Pertama Disimpan</translation>
    </message>
    <message>
        <source>Save a filled form as a record.</source>
        <translation>Simpan satu borang yang telah diisi sebagai rekod.</translation>
    </message>
    <message>
        <source>Save a completed form to unlock this milestone.</source>
        <translation>Simpan borang yang lengkap untuk membuka pencapaian ini.</translation>
    </message>
    <message>
        <source>First Export Complete</source>
        <translation>Eksport Pertama Selesai</translation>
    </message>
    <message>
        <source>Export, share, or print a saved record successfully.</source>
        <translation>Eksport, kongsi, atau cetak satu rekod simpanan dengan berjaya.</translation>
    </message>
    <message>
        <source>Complete any successful export, share, or print action to unlock this milestone.</source>
        <translation>Lengkapkan sebarang tindakan eksport, perkongsian, atau cetakan yang berjaya untuk membuka pencapaian ini.</translation>
    </message>
    <message>
        <source> of </source>
        <translation> daripada </translation>
    </message>
    <message>
        <source> achievements unlocked</source>
        <translation> pencapaian telah dibuka</translation>
    </message>
    <message>
        <source>Unlocked </source>
        <translation>Dibuka </translation>
    </message>
    <message>
        <source>Not unlocked yet</source>
        <translation>Belum pernah dibuka</translation>
    </message>
    <message>
        <source>Unlocked 1 time in total</source>
        <translation>Dibuka 1 kali keseluruhan</translation>
    </message>
    <message>
        <source> times in total</source>
        <translation> kali keseluruhan</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Dibuka</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Terkunci</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Pencapaian</translation>
    </message>
    <message>
        <source>Track your first workflow milestones and see which rewards you have already unlocked on this device.</source>
        <translation>Jejaki pencapaian aliran kerja pertama anda dan lihat ganjaran yang telah dibuka pada peranti ini.</translation>
    </message>
    <message>
        <source>Stored on this device</source>
        <translation>Disimpan pada peranti ini</translation>
    </message>
    <message>
        <source>Achievements are kept locally for this device profile. They do not sync between devices in the current beta.</source>
        <translation>Pencapaian disimpan secara tempatan untuk profil peranti ini. Ia tidak diselaraskan antara peranti dalam beta semasa.</translation>
    </message>
    <message>
        <source>No achievements unlocked yet. Start the guided walkthrough or keep using the app to earn your first one.</source>
        <translation>Belum ada pencapaian dibuka. Mulakan panduan berpandu atau terus guna aplikasi untuk memperoleh pencapaian pertama anda.</translation>
    </message>
    <message>
        <source>Still locked</source>
        <translation>Masih terkunci</translation>
    </message>
    <message>
        <source>All available achievements are unlocked on this device.</source>
        <translation>Semua pencapaian yang tersedia telah dibuka pada peranti ini.</translation>
    </message>
    <message>
        <source>Recent unlocks</source>
        <translation>Pembukaan terkini</translation>
    </message>
    <message>
        <source>Your recent unlock history will appear here after you unlock achievements.</source>
        <translation>Sejarah pembukaan terkini anda akan dipaparkan di sini selepas anda membuka pencapaian.</translation>
    </message>
    <message>
        <source>How rewards work</source>
        <translation>Cara ganjaran berfungsi</translation>
    </message>
    <message>
        <source>Each milestone unlocks after a real action is completed, such as installing a template, filling a form, saving a record, or finishing an export. The master reward unlocks after the full first workflow is completed end to end.</source>
        <translation>Setiap pencapaian dibuka selepas tindakan sebenar selesai, seperti memasang templat, mengisi borang, menyimpan rekod, atau melengkapkan eksport. Ganjaran utama dibuka selepas keseluruhan aliran kerja pertama selesai dari awal hingga akhir.</translation>
    </message>
</context>
<context>
    <name>SettingsDataTexts</name>
    <message>
        <source>Delete Forms</source>
        <translation>Padam Borang</translation>
    </message>
    <message>
        <source>Deletes form templates and drafts but keeps saved records readable through snapshots.</source>
        <translation>Memadam templat borang dan draf tetapi mengekalkan kebolehbacaaan rekod simpanan melalui tangkapan ringkas.</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>This permanently deletes all forms and form drafts. Saved records will remain available.</source>
        <translation>Ini memadam semua borang dan draf borang secara kekal. Rekod simpanan akan kekal tersedia.</translation>
    </message>
    <message>
        <source>Delete Classes</source>
        <translation>Padam Kelas</translation>
    </message>
    <message>
        <source>Deletes classes and students but keeps saved records readable through snapshots.</source>
        <translation>Memadam kelas dan murid tetapi mengekalkan kebolehbacaaan rekod simpanan melalui tangkapan ringkas.</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>This permanently deletes all classes and students. Saved records will remain available.</source>
        <translation>Ini memadam semua kelas dan murid secara kekal. Rekod simpanan akan kekal tersedia.</translation>
    </message>
    <message>
        <source>Delete Groups</source>
        <translation>Padam Kumpulan</translation>
    </message>
    <message>
        <source>Deletes all groups even if some are still linked. Any affected fields will show REQUIRE GROUP LINK until they are relinked.</source>
        <translation>Memadam semua kumpulan walaupun ada yang masih dipautkan. Mana-mana medan yang terjejas akan memaparkan REQUIRE GROUP LINK sehingga dipautkan semula.</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>This permanently deletes all groups. Fields that still reference a deleted group will show REQUIRE GROUP LINK until they are edited and linked to a new group.</source>
        <translation>Ini memadam semua kumpulan secara kekal. Medan yang masih merujuk kepada kumpulan yang dipadam akan memaparkan REQUIRE GROUP LINK sehingga diedit dan dipautkan ke kumpulan baharu.</translation>
    </message>
    <message>
        <source>Delete Saved Records</source>
        <translation>Padam Rekod Simpanan</translation>
    </message>
    <message>
        <source>Deletes saved records and removes record-owned blobs from disk while preserving assets still used by your profile.</source>
        <translation>Memadam rekod simpanan dan membuang blob milik rekod dari cakera sambil mengekalkan aset yang masih digunakan oleh profil anda.</translation>
    </message>
    <message>
        <source>Saved Records</source>
        <translation>Rekod Simpanan</translation>
    </message>
    <message>
        <source>This permanently deletes all saved records, record entries, and record attachment metadata. Stored blobs that are still used by your profile will be kept.</source>
        <translation>Ini memadam semua rekod simpanan, entri rekod, dan metadata lampiran rekod secara kekal. Blob tersimpan yang masih digunakan oleh profil anda akan dikekalkan.</translation>
    </message>
    <message>
        <source>Delete Personal Profile</source>
        <translation>Padam Profil Peribadi</translation>
    </message>
    <message>
        <source>Resets theme, language, home personalization, and other personal app preferences without touching academic data.</source>
        <translation>Menetapkan semula tema, bahasa, pemperibadian Utama, dan keutamaan aplikasi peribadi lain tanpa menyentuh data akademik.</translation>
    </message>
    <message>
        <source>Personal Profile</source>
        <translation>Profil Peribadi</translation>
    </message>
    <message>
        <source>This permanently resets your theme, language, home personalization, school logo, and other personal app preferences. Forms, classes, groups, and saved records will not be changed.</source>
        <translation>Ini menetapkan semula tema, bahasa, pemperibadian Utama, logo sekolah, dan keutamaan aplikasi peribadi lain secara kekal. Borang, kelas, kumpulan, dan rekod simpanan tidak akan berubah.</translation>
    </message>
    <message>
        <source>%1 deleted successfully.</source>
        <translation>%1 berjaya dipadam.</translation>
    </message>
    <message>
        <source>%1 deleted. %2</source>
        <translation>%1 dipadam. %2</translation>
    </message>
    <message>
        <source>Unable to complete this data action right now.</source>
        <translation>Tidak dapat melengkapkan tindakan data ini sekarang.</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>Kosongkan Cache</translation>
    </message>
    <message>
        <source>Free up space by clearing cached data</source>
        <translation>Kosongkan ruang dengan mengosongkan data cache</translation>
    </message>
    <message>
        <source>This will clear cached data. Your records will not be affected.</source>
        <translation>Ini akan mengosongkan data cache. Rekod anda tidak akan terjejas.</translation>
    </message>
    <message>
        <source>Cache cleared!</source>
        <translation>Cache telah dikosongkan!</translation>
    </message>
    <message>
        <source>Unable to clear cached data.</source>
        <translation>Tidak dapat mengosongkan data cache.</translation>
    </message>
    <message>
        <source>Delete All Data</source>
        <translation>Padam Semua Data</translation>
    </message>
    <message>
        <source>Permanently delete all local app data on this device</source>
        <translation>Padam semua data aplikasi setempat pada peranti ini secara kekal</translation>
    </message>
    <message>
        <source>Are you absolutely sure you want to delete all local app data on this device? This action cannot be undone, but your Supabase account will remain available.</source>
        <translation>Adakah anda benar-benar pasti mahu memadam semua data aplikasi setempat pada peranti ini? Tindakan ini tidak boleh dibatalkan, tetapi akaun Supabase anda akan kekal tersedia.</translation>
    </message>
    <message>
        <source>This will permanently delete:</source>
        <translation>Ini akan memadam secara kekal:</translation>
    </message>
    <message>
        <source>All classes and students</source>
        <translation>Semua kelas dan pelajar</translation>
    </message>
    <message>
        <source>All saved record entries</source>
        <translation>Semua entri rekod tersimpan</translation>
    </message>
    <message>
        <source>All form templates, drafts, and saved records</source>
        <translation>Semua templat borang, draf, dan rekod tersimpan</translation>
    </message>
    <message>
        <source>All attachments</source>
        <translation>Semua lampiran</translation>
    </message>
    <message>
        <source>This action will permanently delete all your local data on this device. This cannot be undone.</source>
        <translation>Tindakan ini akan memadam semua data setempat anda pada peranti ini secara kekal. Ini tidak boleh dibatalkan.</translation>
    </message>
    <message>
        <source>Final confirmation: all local data on this device will be permanently deleted. Your Supabase account will remain available. Are you absolutely certain?</source>
        <translation>Pengesahan terakhir: semua data setempat pada peranti ini akan dipadam secara kekal. Akaun Supabase anda akan kekal tersedia. Adakah anda benar-benar pasti?</translation>
    </message>
    <message>
        <source>All local data has been deleted from this device</source>
        <translation>Semua data setempat pada peranti ini telah dipadam</translation>
    </message>
    <message>
        <source>Error deleting local data. Please try again.</source>
        <translation>Ralat memadam data setempat. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Delete All &amp; Reset All</source>
        <translation>Padam Semua &amp; Tetapkan Semula Semua</translation>
    </message>
    <message>
        <source>Delete all local data, sign out this device, and return to first-launch setup while keeping your server-side account intact</source>
        <translation>Padam semua data setempat, log keluar peranti ini, dan kembali ke persediaan pelancaran pertama sambil mengekalkan akaun pelayan anda</translation>
    </message>
    <message>
        <source>This will erase all local app data on this device, sign out the current session, reset onboarding, and return the app to its first-launch state. Your Supabase account will stay linked to the signed-in email.</source>
        <translation>Ini akan memadam semua data aplikasi setempat pada peranti ini, log keluar sesi semasa, menetapkan semula onboarding, dan mengembalikan aplikasi kepada keadaan pelancaran pertama. Akaun Supabase akan kekal dipautkan kepada emel yang dilog masuk.</translation>
    </message>
    <message>
        <source>Recommended first: export a full backup if you may need to restore this device later.</source>
        <translation>Disyorkan dahulu: eksport sandaran penuh jika anda mungkin perlu memulihkan peranti ini kemudian.</translation>
    </message>
    <message>
        <source>This will permanently reset:</source>
        <translation>Ini akan menetapkan semula secara kekal:</translation>
    </message>
    <message>
        <source>The current sign-in session on this device</source>
        <translation>Sesi log masuk semasa pada peranti ini</translation>
    </message>
    <message>
        <source>Onboarding completion and app setup state</source>
        <translation>Status selesai onboarding dan persediaan aplikasi</translation>
    </message>
    <message>
        <source>This action will permanently delete all your local data, sign you out of this device, and reset startup state. Your server-side account will remain available.</source>
        <translation>Tindakan ini akan memadam semua data setempat anda secara kekal, log keluar peranti ini, dan menetapkan semula keadaan permulaan. Akaun di bahagian pelayan anda akan kekal tersedia.</translation>
    </message>
    <message>
        <source>Final confirmation: all local data will be deleted, you will be signed out, and the app will return to first-launch setup. Are you absolutely certain?</source>
        <translation>Pengesahan terakhir: semua data setempat akan dipadam, anda akan dilog keluar, dan aplikasi akan kembali ke persediaan pelancaran pertama. Adakah anda benar-benar pasti?</translation>
    </message>
    <message>
        <source>All local data was deleted and the app was reset</source>
        <translation>Semua data setempat telah dipadam dan aplikasi telah ditetapkan semula</translation>
    </message>
    <message>
        <source>Error resetting the app. Please try again.</source>
        <translation>Ralat menetapkan semula aplikasi. Sila cuba lagi.</translation>
    </message>
    <message>
        <source>Local data was deleted, but the reset could not finish cleanly. Restart the app and try Delete All &amp; Reset All again to finish clearing startup state.</source>
        <translation>Data tempatan telah dipadam, tetapi penetapan semula tidak dapat diselesaikan dengan bersih. Mulakan semula aplikasi dan cuba Padam Semua &amp; Tetapkan Semula Semua sekali lagi untuk menyelesaikan pembersihan keadaan permulaan.</translation>
    </message>
    <message>
        <source>Unable to delete all local data and reset this device right now.</source>
        <translation>Tidak dapat memadam semua data tempatan dan menetapkan semula peranti ini sekarang.</translation>
    </message>
    <message>
        <source>Changes on this device that have not reached your account yet will be lost.</source>
        <translation>Perubahan pada peranti ini yang belum sampai ke akaun anda akan hilang.</translation>
    </message>
    <message>
        <source>Full backup exported successfully as %1. Personal profile, forms, classes, groups, and saved records were included.</source>
        <translation>Sandaran penuh berjaya dieksport sebagai %1. Profil peribadi, borang, kelas, kumpulan, dan rekod simpanan telah disertakan.</translation>
    </message>
    <message>
        <source>Unable to export the full backup right now.</source>
        <translation>Tidak dapat mengeksport sandaran penuh sekarang.</translation>
    </message>
    <message>
        <source>the selected location</source>
        <translation>lokasi yang dipilih</translation>
    </message>
</context>
<context>
    <name>sk::SettingsDataScreen</name>
    <message>
        <source>Full Backup</source>
        <translation>Sandaran Penuh</translation>
    </message>
    <message>
        <source>Create a .kall backup that bundles your personal profile, forms, classes, groups, and saved records into a single restore file. You can keep the package locally or upload the same bundle to Online Sync cloud backup.</source>
        <translation>Cipta sandaran .kall yang menggabungkan profil peribadi, borang, kelas, kumpulan, dan rekod simpanan anda ke dalam satu fail pemulihan. Anda boleh menyimpan pakej itu secara tempatan atau memuat naik bungkusan yang sama ke sandaran awan Sinkronisasi Dalam Talian.</translation>
    </message>
    <message>
        <source>Export Full Backup (.kall)</source>
        <translation>Eksport Sandaran Penuh (.kall)</translation>
    </message>
    <message>
        <source>Import Full Backup</source>
        <translation>Import Sandaran Penuh</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Zon Bahaya</translation>
    </message>
</context>
<context>
    <name>sk::StorageCard</name>
    <message>
        <source>Storage</source>
        <translation>Storan</translation>
    </message>
    <message>
        <source>Unable to calculate storage</source>
        <translation>Tidak dapat mengira storan</translation>
    </message>
    <message>
        <source>No data stored yet</source>
        <translation>Tiada data disimpan lagi</translation>
    </message>
</context>
<context>
    <name>StorageCard</name>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Saved Records</source>
        <translation>Rekod Simpanan</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Lain-lain</translation>
    </message>
</context>
<context>
    <name>sk::SettingsCloudBackupsScreen</name>
    <message>
        <source>Cloud Backup</source>
        <translation>Sandaran Awan</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Akan Datang</translation>
    </message>
</context>
<context>
    <name>ArchiveImportTexts</name>
    <message>
        <source>The selected file could not be read.</source>
        <translation>Fail yang dipilih tidak dapat dibaca.</translation>
    </message>
    <message>
        <source>Unable to read the selected archive.</source>
        <translation>Tidak dapat membaca arkib yang dipilih.</translation>
    </message>
    <message>
        <source>Unable to import this archive right now.</source>
        <translation>Tidak dapat mengimport arkib ini sekarang.</translation>
    </message>
    <message>
        <source>Forms</source>
        <translation>Borang</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekod</translation>
    </message>
    <message>
        <source>Personal Profile</source>
        <translation>Profil Peribadi</translation>
    </message>
    <message>
        <source>Full Backup Archive</source>
        <translation>Arkib Sandaran Penuh</translation>
    </message>
    <message>
        <source>Validate and import .kfrm files before restoring form templates and any packaged shared groups.</source>
        <translation>Sahkan dan import fail .kfrm sebelum memulihkan templat borang dan mana-mana kumpulan kongsi yang dibungkus.</translation>
    </message>
    <message>
        <source>Validate and import .kcls files before restoring classes and their students.</source>
        <translation>Sahkan dan import fail .kcls sebelum memulihkan kelas dan muridnya.</translation>
    </message>
    <message>
        <source>Validate and import .kgrp files before restoring reusable shared lists.</source>
        <translation>Sahkan dan import fail .kgrp sebelum memulihkan senarai kongsi yang boleh digunakan semula.</translation>
    </message>
    <message>
        <source>Validate and import .krcd archives before restoring saved records and imported record files.</source>
        <translation>Sahkan dan import arkib .krcd sebelum memulihkan rekod yang disimpan dan fail rekod yang diimport.</translation>
    </message>
    <message>
        <source>Validate and import a .kapp personal profile package before restoring theme settings, language, home personalization, account profile picture, and other personal app preferences.</source>
        <translation>Sahkan dan import pakej profil peribadi .kapp sebelum memulihkan tetapan tema, bahasa, pemperibadian rumah, gambar profil akaun dan keutamaan aplikasi peribadi yang lain.</translation>
    </message>
    <message>
        <source>Validate a .kall full backup before choosing which sections should be restored on this device. Full backups include your personal profile, forms, classes, groups, and saved records; cache and other auxiliary app data are excluded.</source>
        <translation>Sahkan sandaran penuh .kall sebelum memilih seksyen mana yang harus dipulihkan pada peranti ini. Sandaran penuh merangkumi profil peribadi, borang, kelas, kumpulan dan rekod yang disimpan; cache dan data aplikasi tambahan lain dikecualikan.</translation>
    </message>
    <message>
        <source>Archive File</source>
        <translation>Fail Arkib</translation>
    </message>
    <message>
        <source>Choose Archive</source>
        <translation>Pilih Arkib</translation>
    </message>
    <message>
        <source>Choose Different File</source>
        <translation>Pilih Fail Lain</translation>
    </message>
    <message>
        <source>Import Archive</source>
        <translation>Import Arkib</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Mengimport...</translation>
    </message>
    <message>
        <source>Choose an archive to import</source>
        <translation>Pilih arkib untuk diimport</translation>
    </message>
    <message>
        <source>Select a %1 file to validate its contents before anything is restored on this device.</source>
        <translation>Pilih fail %1 untuk mengesahkan kandungannya sebelum apa-apa dipulihkan pada peranti ini.</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>Dieksport %1</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Amaran</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ralat</translation>
    </message>
    <message>
        <source>Existing Items</source>
        <translation>Item Sedia Ada</translation>
    </message>
    <message>
        <source>Choose how matching IDs should be handled during import.</source>
        <translation>Pilih cara ID yang sepadan harus dikendalikan semasa import.</translation>
    </message>
    <message>
        <source>Skip existing</source>
        <translation>Langkau yang sedia ada</translation>
    </message>
    <message>
        <source>Leave local items untouched and import only new ones.</source>
        <translation>Biarkan item tempatan tidak disentuh dan import yang baharu sahaja.</translation>
    </message>
    <message>
        <source>Replace existing</source>
        <translation>Gantikan yang sedia ada</translation>
    </message>
    <message>
        <source>Overwrite matching local items with archive content.</source>
        <translation>Tulis ganti item tempatan yang sepadan dengan kandungan arkib.</translation>
    </message>
    <message>
        <source>Import as copies</source>
        <translation>Import sebagai salinan</translation>
    </message>
    <message>
        <source>Create new IDs for imported items that already exist.</source>
        <translation>Cipta ID baharu untuk item diimport yang sudah wujud.</translation>
    </message>
    <message>
        <source>Restore Sections</source>
        <translation>Pulihkan Seksyen</translation>
    </message>
    <message>
        <source>Choose which sections from the full backup should be restored.</source>
        <translation>Pilih seksyen mana daripada sandaran penuh yang harus dipulihkan.</translation>
    </message>
    <message>
        <source>Create Safety Backup First?</source>
        <translation>Cipta Sandaran Keselamatan Dahulu?</translation>
    </message>
    <message>
        <source>A full backup restore can replace local sections on this device. Create a fresh safety backup now before continuing with the restore.</source>
        <translation>Pemulihan sandaran penuh boleh menggantikan seksyen tempatan pada peranti ini. Cipta sandaran keselamatan baharu sekarang sebelum meneruskan pemulihan.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Continue Without Backup</source>
        <translation>Teruskan Tanpa Sandaran</translation>
    </message>
    <message>
        <source>Create Safety Backup</source>
        <translation>Cipta Sandaran Keselamatan</translation>
    </message>
    <message>
        <source>Safety backup exported as %1.</source>
        <translation>Sandaran keselamatan dieksport sebagai %1.</translation>
    </message>
    <message>
        <source>Safety backup was cancelled. Restore was not started.</source>
        <translation>Sandaran keselamatan dibatalkan. Pemulihan tidak dimulakan.</translation>
    </message>
    <message>
        <source>Unable to create a safety backup right now. Restore was not started.</source>
        <translation>Tidak dapat mencipta sandaran keselamatan sekarang. Pemulihan tidak dimulakan.</translation>
    </message>
    <message>
        <source>%1: %2 imported, %3 skipped, %4 replaced</source>
        <translation>%1: %2 diimport, %3 dilangkau, %4 diganti</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Tiada apa-apa diimport.</translation>
    </message>
    <message>
        <source>%1 more issue(s) occurred during import.</source>
        <translation>%1 lagi isu berlaku semasa import.</translation>
    </message>
</context>
<context>
    <name>AppBarTexts</name>
    <message>
        <source>Restore Personal Profile</source>
        <translation>Pulih Profil Peribadi</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Akaun</translation>
    </message>
    <message>
        <source>Problem Report</source>
        <translation>Laporan Masalah</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Pencapaian</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Penggunaan</translation>
    </message>
    <message>
        <source>Recent Activity</source>
        <translation>Aktiviti Terkini</translation>
    </message>
    <message>
        <source>Home Images</source>
        <translation>Imej Utama</translation>
    </message>
    <message>
        <source>Home Notes</source>
        <translation>Nota Utama</translation>
    </message>
    <message>
        <source>Import Forms Archive</source>
        <translation>Import Arkib Borang</translation>
    </message>
    <message>
        <source>Forms Bulk Export</source>
        <translation>Eksport Pukal Borang</translation>
    </message>
    <message>
        <source>Basic Shop</source>
        <translation>Kedai Asas</translation>
    </message>
    <message>
        <source>Pro Shop</source>
        <translation>Kedai Pro</translation>
    </message>
    <message>
        <source>Import Classes Archive</source>
        <translation>Import Arkib Kelas</translation>
    </message>
    <message>
        <source>Classes Bulk Export</source>
        <translation>Eksport Pukal Kelas</translation>
    </message>
    <message>
        <source>Import Groups Archive</source>
        <translation>Import Arkib Kumpulan</translation>
    </message>
    <message>
        <source>Groups Bulk Export</source>
        <translation>Eksport Pukal Kumpulan</translation>
    </message>
    <message>
        <source>Import Record Archive</source>
        <translation>Import Arkib Rekod</translation>
    </message>
    <message>
        <source>Records Bulk Export</source>
        <translation>Eksport Pukal Rekod</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Dasar Privasi</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Terma Perkhidmatan</translation>
    </message>
    <message>
        <source>Open Source Licenses</source>
        <translation>Lesen Sumber Terbuka</translation>
    </message>
    <message>
        <source>Restore Full Backup</source>
        <translation>Pulih Sandaran Penuh</translation>
    </message>
    <message>
        <source>Cloud Backup Inventory</source>
        <translation>Inventori Sandaran Awan</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Tetapan</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Data Management</source>
        <translation>Pengurusan Data</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sinkronisasi</translation>
    </message>
    <message>
        <source>App Info</source>
        <translation>Maklumat Aplikasi</translation>
    </message>
    <message>
        <source>Archived Forms</source>
        <translation>Borang Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Classes</source>
        <translation>Kelas Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Groups</source>
        <translation>Kumpulan Diarkibkan</translation>
    </message>
    <message>
        <source>Archived Records</source>
        <translation>Rekod Diarkibkan</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Cipta Kumpulan Baharu</translation>
    </message>
    <message>
        <source>Class Attendance Form</source>
        <translation>Borang Kehadiran Kelas</translation>
    </message>
    <message>
        <source>Student Progress Form</source>
        <translation>Borang Kemajuan Pelajar</translation>
    </message>
    <message>
        <source>Class Exam Grades</source>
        <translation>Gred Peperiksaan Kelas</translation>
    </message>
    <message>
        <source>Form Template</source>
        <translation>Templat Borang</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Edit Kumpulan</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Kumpulan</translation>
    </message>
    <message>
        <source>Create New Class</source>
        <translation>Cipta Kelas Baru</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Pelajar</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Kelas</translation>
    </message>
    <message>
        <source>Edit Form</source>
        <translation>Sunting Borang</translation>
    </message>
    <message>
        <source>Create New Form</source>
        <translation>Cipta Borang Baru</translation>
    </message>
    <message>
        <source>Create New Table Form</source>
        <translation>Cipta Borang Jadual Baru</translation>
    </message>
    <message>
        <source>Saved Record</source>
        <translation>Rekod Disimpan</translation>
    </message>
</context>
<context>
    <name>ProblemReportTexts</name>
    <message>
        <source>Problem Reports</source>
        <translation>Laporan Masalah</translation>
    </message>
    <message>
        <source>Report real app problems here so support can review them in a dedicated issue queue without mixing them into general support requests.</source>
        <translation>Laporkan masalah aplikasi sebenar di sini supaya sokongan boleh menyemaknya dalam baris isu khusus tanpa mencampurkannya dengan permintaan sokongan umum.</translation>
    </message>
    <message>
        <source>Each signed-in account can keep up to 2 open problem reports at one time.</source>
        <translation>Setiap akaun yang telah log masuk boleh menyimpan sehingga 2 laporan masalah terbuka pada satu masa.</translation>
    </message>
    <message>
        <source>Attach up to 5 PNG or JPEG screenshots when they help support understand the issue faster.</source>
        <translation>Lampirkan sehingga 5 tangkapan skrin PNG atau JPEG apabila ia membantu sokongan memahami isu dengan lebih cepat.</translation>
    </message>
    <message>
        <source>Problem reports stay open until support closes them from the admin queue.</source>
        <translation>Laporan masalah kekal terbuka sehingga sokongan menutupnya daripada baris pentadbir.</translation>
    </message>
    <message>
        <source>Problem reports are tied to a signed-in account so support can review the right user and close the issue later.</source>
        <translation>Laporan masalah dikaitkan dengan akaun yang telah log masuk supaya sokongan boleh menyemak pengguna yang betul dan menutup isu kemudian.</translation>
    </message>
    <message>
        <source>Open now:</source>
        <translation>Terbuka sekarang:</translation>
    </message>
    <message>
        <source>Account-linked</source>
        <translation>Dipautkan ke akaun</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Hubungi Sokongan</translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-mel: </translation>
    </message>
    <message>
        <source>Join Quennet Telegram group!</source>
        <translation>Sertai kumpulan Telegram Quennet!</translation>
    </message>
    <message>
        <source>Send problem report</source>
        <translation>Hantar laporan masalah</translation>
    </message>
    <message>
        <source>Describe what went wrong, what you expected instead, and add screenshots if they help. Keep one report focused on one problem so support can close it cleanly.</source>
        <translation>Huraikan apa yang berlaku, apa yang anda jangkakan, dan tambah tangkapan skrin jika ia membantu. Pastikan satu laporan hanya fokus pada satu masalah supaya sokongan boleh menutupnya dengan kemas.</translation>
    </message>
    <message>
        <source>Sign in first</source>
        <translation>Log masuk dahulu</translation>
    </message>
    <message>
        <source>Go to sign in</source>
        <translation>Pergi ke log masuk</translation>
    </message>
    <message>
        <source>What problem are you seeing?</source>
        <translation>Apa masalah yang anda lihat?</translation>
    </message>
    <message>
        <source>Explain the bug, the screen involved, what you expected, and what happened instead.</source>
        <translation>Terangkan Masalah, skrin yang terlibat, apa yang anda jangka, dan apa yang berlaku sebenarnya.</translation>
    </message>
    <message>
        <source>Evidence images</source>
        <translation>Imej bukti</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imej</translation>
    </message>
    <message>
        <source>Tap here to add PNG or JPEG screenshots or photos. Evidence images are optional.</source>
        <translation>Ketuk di sini untuk menambah tangkapan skrin atau foto PNG atau JPEG. Imej bukti adalah pilihan.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Sedang diproses...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Tambah</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Open report limit reached</source>
        <translation>Had laporan terbuka dicapai</translation>
    </message>
    <message>
        <source>This account already has two open problem reports. Wait for support to close one before sending another.</source>
        <translation>Akaun ini sudah mempunyai dua laporan masalah terbuka. Tunggu sokongan menutup satu sebelum menghantar yang lain.</translation>
    </message>
    <message>
        <source>Before sending</source>
        <translation>Sebelum dihantar</translation>
    </message>
    <message>
        <source>Send report</source>
        <translation>Hantar laporan</translation>
    </message>
    <message>
        <source>Sending report...</source>
        <translation>Menghantar laporan...</translation>
    </message>
    <message>
        <source>Report history</source>
        <translation>Sejarah laporan</translation>
    </message>
    <message>
        <source>Refresh history</source>
        <translation>Segar semula sejarah</translation>
    </message>
    <message>
        <source>Open reports stay at the top. Closed reports remain below with the latest support note when one is recorded.</source>
        <translation>Laporan terbuka kekal di atas. Laporan tertutup kekal di bawah bersama nota sokongan terkini apabila satu direkodkan.</translation>
    </message>
    <message>
        <source>Unable to load your problem reports right now.</source>
        <translation>Tidak dapat memuatkan sejarah laporan masalah anda sekarang.</translation>
    </message>
    <message>
        <source>No problem reports yet</source>
        <translation>Belum ada laporan masalah</translation>
    </message>
    <message>
        <source>Submitted problem reports will appear here with their open or closed status.</source>
        <translation>Laporan masalah yang dihantar akan muncul di sini dengan status terbuka atau tertutup.</translation>
    </message>
    <message>
        <source>Reported:</source>
        <translation>Dilaporkan:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Terbuka</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Tertutup</translation>
    </message>
    <message>
        <source>Support note</source>
        <translation>Nota sokongan</translation>
    </message>
</context>
<context>
    <name>AccountGateTexts</name>
    <message>
        <source>Restore in progress</source>
        <translation>Pemulihan sedang berjalan</translation>
    </message>
    <message>
        <source>You can keep using local data while we reconnect this account to the latest sync state.</source>
        <translation>Anda boleh terus menggunakan data tempatan sementara kami menyambung semula akaun ini kepada keadaan sinkron terkini.</translation>
    </message>
    <message>
        <source>Unable to complete this account action right now.</source>
        <translation>Tidak dapat melengkapkan tindakan akaun ini sekarang.</translation>
    </message>
    <message>
        <source>Unable to finish account setup right now.</source>
        <translation>Tidak dapat menyelesaikan persediaan akaun sekarang.</translation>
    </message>
</context>
<context>
    <name>LoginDataCollisionTexts</name>
    <message>
        <source>Existing Local Data Detected</source>
        <translation>Data Tempatan Sedia Ada Dikesan</translation>
    </message>
    <message>
        <source>This device has existing teaching records. Choose how to handle your local data before continuing with the signed-in account.</source>
        <translation>Peranti ini mempunyai rekod pengajaran yang sedia ada. Pilih cara untuk mengendalikan data tempatan anda sebelum meneruskan dengan akaun yang dilog masuk.</translation>
    </message>
    <message>
        <source>Save Backup First</source>
        <translation>Simpan Sandaran Dahulu</translation>
    </message>
    <message>
        <source>Sync to Account</source>
        <translation>Segerakkan ke Akaun</translation>
    </message>
    <message>
        <source>Wipe Local Data</source>
        <translation>Padam Data Tempatan</translation>
    </message>
    <message>
        <source>Export a full backup of your local data to a file, then continue. Recommended if you want to keep a copy of what&apos;s currently on this device.</source>
        <translation>Eksport sandaran penuh data tempatan anda ke fail, kemudian teruskan. Disyorkan jika anda ingin menyimpan salinan apa yang ada pada peranti ini.</translation>
    </message>
    <message>
        <source>Upload all existing local records to your account so they become available on other devices. Existing cloud records will be merged automatically.</source>
        <translation>Muat naik semua rekod tempatan sedia ada ke akaun anda supaya ia tersedia pada peranti lain. Rekod awan sedia ada akan digabungkan secara automatik.</translation>
    </message>
    <message>
        <source>Delete all local records from this device before continuing. If your account has Sync enabled, cloud records will be restored on the next sync.</source>
        <translation>Padam semua rekod tempatan daripada peranti ini sebelum meneruskan. Jika akaun anda mempunyai Sinkron yang diaktifkan, rekod awan akan dipulihkan pada sinkron seterusnya.</translation>
    </message>
    <message>
        <source>Wipe all local data?</source>
        <translation>Padam semua data tempatan?</translation>
    </message>
    <message>
        <source>All teaching records on this device will be permanently deleted. This cannot be undone. Continue?</source>
        <translation>Semua rekod pengajaran pada peranti ini akan dipadamkan secara kekal. Ini tidak boleh dibatalkan. Teruskan?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Wipe &amp; Continue</source>
        <translation>Padam &amp; Teruskan</translation>
    </message>
    <message>
        <source>Backup saved. Continuing sign-in...</source>
        <translation>Sandaran disimpan. Meneruskan log masuk...</translation>
    </message>
    <message>
        <source>Backup could not be saved. Choose another option to continue.</source>
        <translation>Sandaran tidak dapat disimpan. Pilih pilihan lain untuk meneruskan.</translation>
    </message>
    <message>
        <source>Local data prepared for sync. Continuing sign-in...</source>
        <translation>Data tempatan disediakan untuk sinkron. Meneruskan log masuk...</translation>
    </message>
    <message>
        <source>Unable to prepare local data for sync. Choose another option to continue.</source>
        <translation>Tidak dapat menyediakan data tempatan untuk sinkron. Pilih pilihan lain untuk meneruskan.</translation>
    </message>
    <message>
        <source>Local data wiped. Continuing sign-in...</source>
        <translation>Data tempatan telah dipadamkan. Meneruskan log masuk...</translation>
    </message>
</context>
<context>
    <name>HomeImagesTexts</name>
    <message>
        <source>Home Images</source>
        <translation>Imej Utama</translation>
    </message>
    <message>
        <source>Upload several timetable or schedule images and keep one active on the Homepage.</source>
        <translation>Muat naik beberapa imej jadual dan pilih satu imej aktif untuk Utama.</translation>
    </message>
    <message>
        <source>No images</source>
        <translation>Tiada imej</translation>
    </message>
    <message>
        <source>1 image</source>
        <translation>1 imej</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 imej</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktif</translation>
    </message>
    <message>
        <source>Upload Images</source>
        <translation>Muat Naik Imej</translation>
    </message>
    <message>
        <source>Active Timetable / Schedule</source>
        <translation>Jadual / Susunan Aktif</translation>
    </message>
    <message>
        <source>No images yet</source>
        <translation>Belum ada imej</translation>
    </message>
    <message>
        <source>Upload timetable or schedule images to keep one active on the Homepage.</source>
        <translation>Muat naik imej jadual atau susunan untuk dipaparkan pada Utama.</translation>
    </message>
    <message>
        <source>Set Active</source>
        <translation>Jadikan Aktif</translation>
    </message>
    <message>
        <source>Delete Image</source>
        <translation>Padam Imej</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Buka Gambar</translation>
    </message>
    <message>
        <source>Uploaded 1 image.</source>
        <translation>1 imej dimuat naik.</translation>
    </message>
    <message>
        <source>Uploaded %1 images.</source>
        <translation>%1 imej dimuat naik.</translation>
    </message>
    <message>
        <source>Unable to upload images.</source>
        <translation>Tidak dapat memuat naik imej.</translation>
    </message>
    <message>
        <source>Unable to update active image.</source>
        <translation>Tidak dapat mengemas kini imej aktif.</translation>
    </message>
    <message>
        <source>Unable to delete image.</source>
        <translation>Tidak dapat memadam imej.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imej</translation>
    </message>
</context>
</TS>
