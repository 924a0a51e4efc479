/*
 * Turns a route path into the help guides for that page, with every title and step held in both
 * English and Malay. The lookup walks a constant table that pairs each path with a builder
 * function, and runs only the builder whose path matches. That builder assembles its guides
 * through two small helpers, one for a pair of texts and one for a title with its steps. No
 * language is chosen while building: whoever shows a text asks it for one language, so a result
 * already in hand can serve both. Nothing is cached or shared between lookups, so each match
 * builds fresh strings.
 */
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <array>
#include <initializer_list>

namespace sk {
namespace {

// The help guides of the sections, word for word as the teacher reads them, each text in English
// and in Malay.

TutorialDrawerText guideText(const char* english, const char* malay) {
    // The braces fill the text's fields by position, English first and Malay second. Both
    // parameters have the same type, so swapped arguments would still compile and show each
    // language in place of the other. The bytes are decoded as UTF-8, so accented letters or
    // typographic quotes may be added to a literal as long as the source file is saved in UTF-8.
    // Both strings are converted here, before anyone knows which one will be read.
    return {QString::fromUtf8(english), QString::fromUtf8(malay)};
}

// Joins one title with its steps in the order they are written. The steps carry no number of their
// own: the card numbers them as it shows them, so moving a step renumbers the guide, and a wording
// such as "First" or "Finally" has to move with its place. The initializer list lets a builder
// write the steps inline, and a guide may have as few as one. An empty list would be accepted as
// well and give a title with no steps.
TutorialDrawerItem guideItem(TutorialDrawerText title, std::initializer_list<TutorialDrawerText> points) {
    // The title is a by-value parameter, so it can be moved into the item without another copy.
    // The steps can't be moved: the elements of an initializer list are const, so the vector
    // copies them. That copy is needed, because the list's backing array is gone once the
    // builder's statement ends, while the item is handed on. Copying a QString only raises a
    // reference count, so the long texts themselves aren't duplicated.
    return {std::move(title), std::vector<TutorialDrawerText>(points)};
}

// Builds three guides, with 5, 3 and 4 steps. As in the other sections, the guide that says what
// the page is comes first and the "how to" guides follow. Names in quotes, such as 'Upload Images'
// or 'Add Note', are part of the literal and aren't looked up from the app's own labels, so a
// renamed button has to be changed here by hand, in both languages. Adjacent literals join in C++,
// so a comma lost between the English and the Malay text leaves guideText with one argument, and
// the build stops.
TutorialDrawerConfig homeGuides() {
    return {{
        guideItem(guideText("What is Homepage?",
                   "Apakah itu Utama?"),
              {
                  guideText("This is image. You can actually add your own image here. For example, the timetable or schedule for your class.",
                       "Ini ialah bahagian imej. Anda boleh tambah imej anda sendiri di sini, contohnya jadual waktu atau jadual kelas anda."),
                  guideText("This is Personal Notes. You can actually add your own notes here.",
                       "Ini ialah Nota Peribadi. Anda boleh tambah nota anda sendiri di sini."),
                  guideText("Here is a clear step-by-step on how a teacher would use the app.",
                       "Di sini ada langkah demi langkah yang jelas tentang cara seorang guru menggunakan aplikasi ini."),
                  guideText("The 'Teaching Activity' shows the list of actions that you did on the app. For example, creating new class or used a form. You can change what you want to see here by clicking the settings icon.",
                       "Bahagian 'Teaching Activity' menunjukkan senarai tindakan yang anda lakukan dalam aplikasi. Contohnya, mencipta kelas baru atau menggunakan borang. Anda boleh ubah apa yang anda mahu lihat di sini dengan menekan ikon tetapan."),
                  guideText("The 'Teaching Collections' shows the list of classes that you have. You can change what you want to see here by clicking the settings icon.",
                       "Bahagian 'Teaching Collections' menunjukkan senarai kelas yang anda ada. Anda boleh ubah apa yang anda mahu lihat di sini dengan menekan ikon tetapan."),
              }),
        guideItem(guideText("How to add Image into homepage?",
                   "Bagaimanakah cara untuk tambah imej ke homepage?"),
              {
                  guideText("This is where you can add images to be viewed in the Homepage.",
                       "Di sinilah tempat anda boleh tambah imej untuk dipaparkan di Utama."),
                  guideText("You can add image with the 'Upload Images'. You can add images like your class schedule or class timetable.",
                       "Anda boleh tambah imej menggunakan butang 'Muat Naik Imej'. Anda boleh tambah imej seperti jadual kelas atau jadual waktu anda."),
                  guideText("Only one image can be active at a time. Active image just means that the image will be displayed in the Homepage.",
                       "Hanya satu imej boleh aktif pada satu masa. Imej aktif bermaksud imej itu akan dipaparkan di Utama."),
              }),
        guideItem(guideText("How to add notes into Home?",
                   "Bagaimanakah cara untuk tambah nota ke Utama?"),
              {
                  guideText("This is where you can write your own notes that can be viewed in the Homepage.",
                       "Di sinilah tempat anda boleh tulis nota anda sendiri yang boleh dilihat di Utama."),
                  guideText("Just write anything here and click on 'Add Note'.",
                       "Tulis sahaja apa-apa di sini dan tekan 'Tambah Nota'."),
                  guideText("If that note is done, you can click on its checkbox, you can mark it as done and delete it later.",
                       "Jika nota itu sudah selesai, anda boleh tekan kotak tandanya, tandakan sebagai selesai dan padamkannya kemudian."),
                  guideText("You also have the option of editing the notes here.",
                       "Anda juga mempunyai pilihan untuk menyunting nota di sini."),
              }),
    }};
}

// Builds five guides, with 5, 8, 7, 7 and 4 steps. The guides for creating a 'Borang Transit' and
// for creating a table form open with nearly the same four steps, but each has its own literals,
// so a change to one doesn't reach the other. In the first of them the table type is step 5, ahead
// of the class in step 6 and the language in step 7. Limits such as "up to 9 subtopic columns" and
// "3 options" are plain text too: if the form's behaviour changes, both languages need the new
// number.
TutorialDrawerConfig formsGuides() {
    return {{
        guideItem(guideText("What is All Forms?",
                   "Apakah itu Semua Borang?"),
              {
                  guideText("'All Forms' is where all the forms that you can use here.",
                       "'Semua Borang' ialah tempat semua borang yang anda boleh gunakan berada di sini."),
                  guideText("You can create new forms. Either a normal form or a table form.",
                       "Anda boleh cipta borang baru, sama ada borang biasa atau borang jadual."),
                  guideText("You can reorder the forms. Pinned forms will be at the top.",
                       "Anda boleh susun semula borang. Borang yang dipin akan berada di bahagian atas."),
                  guideText("You can long press an item to select one or multiple forms to delete them.",
                       "Anda boleh tekan lama sesuatu item untuk pilih satu atau beberapa borang untuk dipadam."),
                  guideText("You can import or export the forms here by clicking on the 'Import'/'Export'",
                       "Anda boleh import atau eksport borang di sini dengan menekan 'Import'/'Eksport'."),
              }),
        guideItem(guideText("How to create 'Borang Transit'?",
                   "Bagaimanakah cara untuk cipta 'Borang Transit'?"),
              {
                  guideText("First, click on 'Create Table Form'.",
                       "Mula-mula, tekan 'Cipta Borang Jadual'."),
                  guideText("You can rename the Table Form's name by changing the 'Form Name'.",
                       "Anda boleh menukar nama borang jadual dengan mengubah 'Nama Borang'."),
                  guideText("The 'Code' and 'Form Color' is just how the form will look like in the 'All Forms' menu.",
                       "'Kod' dan 'Warna Borang' hanyalah rupa borang itu dalam menu 'Semua Borang'."),
                  guideText("You can also add the description to the table form.",
                       "Anda juga boleh tambah penerangan pada borang jadual itu."),
                  guideText("Now, to begin, in the table type, choose 'Transit Form' or 'Borang Transit'.",
                       "Untuk mula, dalam jenis jadual pilih 'Transit Form' atau 'Borang Transit'."),
                  guideText("Then, choose a class or create a new class first before choosing. This chosen class will be used for recording the progress of the students in that class.",
                       "Kemudian, pilih satu kelas atau cipta kelas baru dahulu sebelum memilih. Kelas yang dipilih itu akan digunakan untuk merekod kemajuan murid dalam kelas tersebut."),
                  guideText("Finally, choose a language. Then fill in the subject's name.",
                       "Akhir sekali, pilih bahasa. Kemudian isi nama mata pelajaran."),
                  guideText("Once everything is done, click on 'OK' button at the bottom. Now you have created your own 'Borang Transit' or 'Transit Form'",
                       "Selepas semuanya siap, tekan butang 'OK' di bahagian bawah. Kini anda telah mencipta 'Borang Transit' atau 'Transit Form' anda sendiri."),
              }),
        guideItem(guideText("How to use 'Borang Transit'?",
                   "Bagaimanakah cara untuk guna 'Borang Transit'?"),
              {
                  guideText("When you open the 'Borang Transit' for the first time, you can see the table that shows the list of the students in the chosen class and the TP column for each students.",
                       "Apabila anda buka 'Borang Transit' buat kali pertama, anda akan nampak jadual yang menunjukkan senarai murid dalam kelas yang dipilih dan lajur TP untuk setiap murid."),
                  guideText("You can change any of the headers in the table here, by double clicking the header.",
                       "Anda boleh ubah mana-mana tajuk dalam jadual ini dengan dwiklik pada tajuk tersebut."),
                  guideText("Clicking the green 'Add' button will add a new 'subtopic' column. You can add up to 9 subtopic columns.",
                       "Menekan butang hijau 'Add' akan menambah lajur 'subtopic' baru. Anda boleh tambah sehingga 9 lajur subtopik."),
                  guideText("For each subtopic columns, you can change the subtopic name and subtopic dates by clicking the respective subtopic name cell or date cell.",
                       "Bagi setiap lajur subtopik, anda boleh ubah nama subtopik dan tarikh subtopik dengan menekan sel nama subtopik atau sel tarikh masing-masing."),
                  guideText("By default, there are 3 options to choose for each students for each subtopics. You can click on the gear icon to add or remove any star options. You can also choose the default value for when a new subtopic/TP column is created.",
                       "Secara lalai, ada 3 pilihan untuk setiap murid bagi setiap subtopik. Anda boleh tekan ikon gear untuk menambah atau membuang pilihan bintang. Anda juga boleh pilih nilai lalai apabila lajur subtopik atau TP baru dicipta."),
                  guideText("You can export the whole table by clicking the 'Export' purple cell. To export the respective subtopic column, you can click the 'RPM' purple cell.",
                       "Anda boleh eksport keseluruhan jadual dengan menekan sel ungu 'Export'. Untuk eksport lajur subtopik tertentu, anda boleh tekan sel ungu 'RPM'."),
                  guideText("In the 'RPM' and 'Export' purple cell subpages, you can add notes to each students respectively. This includes attaching/capturing images.",
                       "Dalam subhalaman sel ungu 'RPM' dan 'Export', anda boleh tambah nota untuk setiap murid masing-masing. Ini termasuk melampirkan atau menangkap imej."),
              }),
        guideItem(guideText("How to create new table form?",
                   "Bagaimanakah cara untuk cipta borang jadual baru?"),
              {
                  guideText("First, click on 'Create Table Form'.",
                       "Mula-mula, tekan 'Cipta Borang Jadual'."),
                  guideText("You can rename the Table Form's name by changing the 'Form Name'.",
                       "Anda boleh menukar nama borang jadual dengan mengubah 'Nama Borang'."),
                  guideText("The 'Code' and 'Form Color' are just how the form will look like in the 'All Forms' menu.",
                       "'Kod' dan 'Warna Borang' hanyalah rupa borang itu dalam menu 'Semua Borang'."),
                  guideText("You can also add the description to the table form.",
                       "Anda juga boleh tambah penerangan pada table form itu."),
                  guideText("Now, to begin, you choose the table type first.",
                       "Untuk mula, anda pilih jenis jadual dahulu."),
                  guideText("Then, you can proceed with the rest of the fields in the chosen table type.",
                       "Kemudian, anda boleh teruskan dengan baki medan dalam jenis jadual yang dipilih."),
                  guideText("Once you are done with creating the form with the fields that you want, you can click on 'Save' at the top right.",
                       "Selepas anda siap mencipta borang dengan medan yang anda mahu, anda boleh tekan 'Simpan' di bahagian atas kanan."),
              }),
        guideItem(guideText("What is Shop? / How to get forms from Shop?",
                   "Apakah itu Kedai? / Bagaimanakah cara untuk dapatkan borang dari Kedai?"),
              {
                  guideText("You can open the 'Shop' from the side bar menu or the tab here in 'All Forms'.",
                       "Anda boleh buka 'Kedai' dari menu sisi atau tab di sini dalam 'Semua Borang'."),
                  guideText("You can view what kind of forms are in the shop before you install them.",
                       "Anda boleh lihat jenis borang yang ada dalam Kedai sebelum memasangnya."),
                  guideText("Click on 'Install' a form and it will be available to use in 'All Forms'. You can also install duplicates of the same form multiple times.",
                       "Tekan 'Pasang' pada sesuatu borang dan ia akan tersedia untuk digunakan dalam 'Semua Borang'. Anda juga boleh pasang salinan borang yang sama beberapa kali."),
                  guideText("After installing the form from the shop, you can do anything with the form. You can edit it, export it, rename it, and just use it in general.",
                       "Selepas memasang borang dari Kedai, anda boleh buat apa sahaja dengan borang itu. Anda boleh sunting, eksport, tukar nama, dan gunakannya seperti biasa."),
              }),
    }};
}

// Builds three guides, with 5, 8 and 7 steps. In the guide for creating a class, steps 5 to 7 are
// three alternative ways to add students (one at a time, from a file, from pasted text) and not a
// sequence, although they are numbered like the rest. The file types are spelled out in the text,
// and the groups section repeats the same list, so a change of supported types touches four
// literals: two sections in two languages. The backticks around them are ordinary characters of
// the string, and nothing here strips or interprets them.
TutorialDrawerConfig classesGuides() {
    return {{
        guideItem(guideText("What is 'All Classes'?",
                   "Apakah itu 'Semua Kelas'?"),
              {
                  guideText("The 'All Classes' display the list of all the classes that you have in the app. Each class holds a list of students.",
                       "'Semua Kelas' memaparkan senarai semua kelas yang anda ada dalam aplikasi. Setiap kelas menyimpan senarai murid."),
                  guideText("You can create new class by clicking 'Create New Class' button.",
                       "Anda boleh cipta kelas baru dengan menekan butang 'Cipta Kelas Baru'."),
                  guideText("You can reorder the classes. Pinned classes will be at the top.",
                       "Anda boleh susun semula kelas. Kelas yang dipin akan berada di bahagian atas."),
                  guideText("You can long press a class item to select one or multiple classes to delete them.",
                       "Anda boleh tekan lama item kelas untuk pilih satu atau beberapa kelas untuk dipadam."),
                  guideText("You can import or export the classes here by clicking on the 'Import'/'Export'",
                       "Anda boleh import atau eksport kelas di sini dengan menekan 'Import'/'Eksport'."),
              }),
        guideItem(guideText("How to create new class?",
                   "Bagaimanakah cara untuk cipta kelas baru?"),
              {
                  guideText("First, click on 'Create New Class' button.",
                       "Mula-mula, tekan butang 'Cipta Kelas Baru'."),
                  guideText("You can rename the class's name by changing the 'Class Name'.",
                       "Anda boleh menukar nama kelas dengan mengubah 'Nama Kelas'."),
                  guideText("The 'Code' and 'Class Color' are just how the class will look like in the 'All Classes' menu.",
                       "'Kod' dan 'Warna Kelas' hanyalah rupa kelas itu dalam menu 'Semua Kelas'."),
                  guideText("You can also add the Description to the class.",
                       "Anda juga boleh tambah Description pada kelas itu."),
                  guideText("Use 'Add 1 Student' when you want to add one student immediately by filling in the student's details.",
                       "Gunakan 'Tambah 1 Pelajar' apabila anda mahu tambah seorang murid terus dengan mengisi butiran murid itu."),
                  guideText("Use 'Import File' when you already have a `.txt`, `.csv`, `.xlsx`, or `.xls` file with student names.",
                       "Gunakan 'Import Fail' apabila anda sudah mempunyai fail `.txt`, `.csv`, `.xlsx`, atau `.xls` yang mengandungi nama murid."),
                  guideText("Use 'Paste Text List' when you copied the student list from somewhere else, then extract and confirm the import.",
                       "Gunakan 'Paste Text List' apabila anda telah menyalin senarai murid dari tempat lain, kemudian ekstrak dan sahkan import itu."),
                  guideText("Once you are done with creating the class with the students that you want, you can click on 'Create Class' at the top right.",
                       "Selepas anda siap mencipta kelas dengan murid yang anda mahu, anda boleh tekan 'Cipta Kelas' di bahagian atas kanan."),
              }),
        guideItem(guideText("How to use class?",
                   "Bagaimanakah cara untuk guna kelas?"),
              {
                  guideText("There are two tabs in a class, which are 'Students' and 'History'.",
                       "Terdapat dua tab dalam sesuatu kelas, iaitu 'Pelajar' dan 'Sejarah'."),
                  guideText("The 'Students' tab will show the full list of students in the class. Clicking any student will open the student's respective profile data.",
                       "Tab 'Pelajar' akan menunjukkan senarai penuh murid dalam kelas itu. Menekan mana-mana murid akan membuka data profil murid tersebut."),
                  guideText("Inside the student's profile data, you can see 'Recent Activity', which will show the list of 'Saved Records' that the student is involved in.",
                       "Dalam data profil murid, anda boleh lihat 'Recent Activity' yang akan menunjukkan senarai 'Saved Records' yang melibatkan murid tersebut."),
                  guideText("The 'History' tab will show the full list of the class's history. For example, when the class is created, when the class is involved in a 'saved Record', and etc.",
                       "Tab 'Sejarah' akan menunjukkan senarai penuh sejarah kelas itu. Contohnya bila kelas dicipta, bila kelas terlibat dalam sesuatu 'saved Record', dan sebagainya."),
                  guideText("You can edit a student item by clicking on a student's profile picture or enter 'Edit mode' by clicking the 'three dots' at the top right corner.",
                       "Anda boleh sunting item murid dengan menekan gambar profil murid atau masuk ke 'Edit mode' dengan menekan ikon 'three dots' di bahagian atas kanan."),
                  guideText("You could even attach image or capture image for any student's profile picture in the app.",
                       "Anda juga boleh melampirkan imej atau menangkap imej untuk gambar profil mana-mana murid dalam aplikasi."),
                  guideText("You can also export the class to be shared to others or archive the class so you won't see it in 'All Classes', but still exists in the app for you to view.",
                       "Anda juga boleh eksport kelas untuk dikongsi dengan orang lain atau arkibkan kelas itu supaya anda tidak lagi melihatnya dalam 'Semua Kelas', tetapi ia masih wujud dalam aplikasi untuk anda lihat."),
              }),
    }};
}

// Builds three guides, with 7, 8 and 3 steps. Much of the wording runs parallel to the classes
// section (pinning, long press, import and export, pasting a list), so a change in how those lists
// work is likely to concern both builders. The Malay texts translate some labels and keep others
// in English: 'Import File' becomes 'Import Fail', while 'Paste Text List' and 'Add' stay as they
// are. The last guide describes an icon by its three colours, so that step depends on the artwork
// and not only on a label.
TutorialDrawerConfig groupsGuides() {
    return {{
        guideItem(guideText("What is 'All Groups'?",
                   "Apakah itu 'Semua Kumpulan'?"),
              {
                  guideText("The 'All Groups' display the list of all the groups that you have in the app. Each groups holds a list of text items. This is quite advanced and most likely unnecessary for most users. You can still use the app normally without any groups.",
                       "'Semua Kumpulan' memaparkan senarai semua kumpulan yang anda ada dalam aplikasi. Setiap kumpulan menyimpan senarai item teks. Ciri ini agak lanjut dan kemungkinan besar tidak diperlukan oleh kebanyakan pengguna. Anda masih boleh gunakan aplikasi seperti biasa tanpa sebarang kumpulan."),
                  guideText("A 'group' just basically mean a group of text items.",
                       "Sesuatu 'group' pada asasnya bermaksud satu kumpulan item teks."),
                  guideText("A 'group' is only used in text fields in a form. For example a 'group' for Subject names or a 'group' for teacher names in the school.",
                       "Sesuatu 'group' hanya digunakan dalam medan teks dalam borang. Contohnya satu 'group' untuk nama subjek atau satu 'group' untuk nama guru di sekolah."),
                  guideText("You can create new group by clicking 'Create New Group' button.",
                       "Anda boleh cipta kumpulan baru dengan menekan butang 'Cipta Kumpulan Baru'."),
                  guideText("You can reorder the groups. Pinned groups will be at the top.",
                       "Anda boleh susun semula kumpulan. Kumpulan yang dipin akan berada di bahagian atas."),
                  guideText("You can long press a group item to select one or multiple groups to delete them.",
                       "Anda boleh tekan lama item kumpulan untuk pilih satu atau beberapa kumpulan untuk dipadam."),
                  guideText("You can import or export the groups here by clicking on the 'Import'/'Export'",
                       "Anda boleh import atau eksport kumpulan di sini dengan menekan 'Import'/'Eksport'."),
              }),
        guideItem(guideText("How to create new 'group'?",
                   "Bagaimanakah cara untuk cipta kumpulan baru?"),
              {
                  guideText("First, click on the 'Create New Group' button.",
                       "Mula-mula, tekan butang 'Cipta Kumpulan Baru'."),
                  guideText("You can rename the group's name by changing the 'Group Name'.",
                       "Anda boleh menukar nama kumpulan dengan mengubah 'Nama kumpulan'."),
                  guideText("The 'Code' and 'Group Color' are just how the group will look like in the 'All Groups' menu.",
                       "'Kod' dan 'Warna Kumpulan' hanyalah rupa kumpulan itu dalam menu 'Semua Kumpulan'."),
                  guideText("You can also add the Description to the group.",
                       "Anda juga boleh tambah Description pada kumpulan itu."),
                  guideText("Use 'Add' when you want to add one group text item immediately, then edit it afterwards if needed.",
                       "Gunakan 'Add' apabila anda mahu tambah satu item teks kumpulan terus, kemudian suntingnya selepas itu jika perlu."),
                  guideText("Use 'Import File' when you already have a `.txt`, `.csv`, `.xlsx`, or `.xls` file with the list of items/texts.",
                       "Gunakan 'Import Fail' apabila anda sudah mempunyai fail `.txt`, `.csv`, `.xlsx`, atau `.xls` yang mengandungi senarai item atau teks."),
                  guideText("Use 'Paste Text List' when you copied the items/texts from somewhere else, then extract and confirm the import.",
                       "Gunakan 'Paste Text List' apabila anda telah menyalin item atau teks dari tempat lain, kemudian ekstrak dan sahkan import itu."),
                  guideText("Once you are done with creating the group with the text items that you want, you can click on 'Create Group' at the top right.",
                       "Selepas anda siap mencipta kumpulan dengan item teks yang anda mahu, anda boleh tekan 'Cipta Kumpulan' di bahagian atas kanan."),
              }),
        guideItem(guideText("How to use 'group'?",
                   "Bagaimanakah cara untuk guna kumpulan?"),
              {
                  guideText("You can use the group when filling a form or creating a form.",
                       "Anda boleh gunakan kumpulan semasa mengisi borang atau mencipta borang."),
                  guideText("While filling a form that have a text field with 'Group' icon (the 3 green, yellow, and blue books icon) in the text field, you can click on the icon and choose a group to be used for the autofill in that text field.",
                       "Semasa mengisi borang yang mempunyai medan teks dengan ikon 'Group' (ikon 3 buku hijau, kuning, dan biru), anda boleh tekan ikon itu dan pilih satu kumpulan untuk digunakan sebagai autofill dalam medan teks tersebut."),
                  guideText("While creating a form, you can choose a group for the default autofill of a text field or the options of a dropdown field.",
                       "Semasa mencipta borang, anda boleh pilih satu kumpulan untuk autofill lalai sesuatu medan teks atau pilihan bagi medan dropdown."),
              }),
    }};
}

// Builds two guides of 4 steps each. In the first, step 2 announces two types of records and steps
// 3 and 4 explain one each, so another type needs a new step and a new count in step 2. In the
// second, step 3 lists the CSV, EXCEL and PDF exports, and the `.krcd` file has step 4 to itself
// because it is meant for importing into this app again and not for reading elsewhere. Keep that
// distinction when adding a format.
TutorialDrawerConfig recordsGuides() {
    return {{
        guideItem(guideText("What is 'Records'?",
                   "Apakah itu 'Rekod'?"),
              {
                  guideText("'Records' are basically the forms that you've filled and saved into the app. Any filled and saved forms are called as 'saved records' and those records can be viewed in 'Records'.",
                       "'Rekod' pada asasnya ialah borang yang telah anda isi dan simpan ke dalam aplikasi. Sebarang borang yang telah diisi dan disimpan dipanggil 'saved records' dan rekod itu boleh dilihat dalam 'Rekod'."),
                  guideText("There are two types of 'Records', which are 'Saved Records' and 'Imported Records'.",
                       "Terdapat dua jenis 'Rekod', iaitu 'Saved Records' dan 'Imported Records'."),
                  guideText("'Saved Records' are records that you've filled and saved in this app.",
                       "'Saved Records' ialah rekod yang telah anda isi dan simpan dalam aplikasi ini."),
                  guideText("'Imported Records' are records that you've imported from somewhere else outside of the app. For example, you've imported a list of saved records that someone shared to you via Telegram.",
                       "'Imported Records' ialah rekod yang telah anda import dari tempat lain di luar aplikasi. Contohnya, anda mengimport senarai saved records yang seseorang kongsikan kepada anda melalui Telegram."),
              }),
        guideItem(guideText("How to export a 'Record' into PDF or EXCEL file?",
                   "Bagaimanakah cara untuk eksport sesuatu 'Record' ke fail PDF atau EXCEL?"),
              {
                  guideText("First, find and click on a record that you want to export.",
                       "Mula-mula, cari dan tekan rekod yang anda mahu eksport."),
                  guideText("You can click on the 'PDF Preview' if you want to see how it looks like when it is exported into PDF file.",
                       "Anda boleh tekan 'PDF Preview' jika anda mahu lihat bagaimana rupanya apabila dieksport ke fail PDF."),
                  guideText("Finally, you can click on the 'Export' button. Then, you can choose whether you want to export the record into CSV file, EXCEL file, or PDF file.",
                       "Akhir sekali, anda boleh tekan butang 'Export'. Kemudian, anda boleh pilih sama ada mahu eksport rekod itu ke fail CSV, EXCEL, atau PDF."),
                  guideText("The `.krcd` file is only if you want to share this record for other users to import it, but only if they use this app.",
                       "Fail `.krcd` hanya digunakan jika anda mahu kongsi rekod ini supaya pengguna lain boleh mengimportnya, tetapi hanya jika mereka menggunakan aplikasi ini."),
              }),
    }};
}

// Builds two guides, with 8 steps and 1 step. The single step still sits in its own braces, which
// make an initializer list of one element, so the guide is built like the longer ones. The step on
// 'Language' says that only English and Bahasa Melayu exist, the same two that each text here can
// hold. A third language would therefore need this sentence changed as well as a new field, a new
// argument to guideText and a new case in the choice of language.
TutorialDrawerConfig settingsGeneralGuides() {
    return {{
        guideItem(guideText("What is 'Settings'?",
                   "Apakah itu 'Tetapan'?"),
              {
                  guideText("In the settings, you can choose the default view of what page do you see when you open the app.",
                       "Dalam Tetapan, anda boleh pilih paparan lalai halaman yang anda mahu lihat apabila membuka aplikasi."),
                  guideText("You can choose a wallpaper for the app, which will be displayed in the left menu. You can even import your own image for the wallpaper.",
                       "Anda boleh pilih wallpaper untuk aplikasi yang akan dipaparkan dalam menu sebelah kiri. Anda juga boleh import imej anda sendiri untuk dijadikan wallpaper."),
                  guideText("In 'Theme', you can change the app theme (dark or light) and the theme color of the app.",
                       "Dalam 'Tema', anda boleh ubah tema aplikasi (gelap atau cerah) dan warna tema aplikasi."),
                  guideText("In 'Language', you can change the language of the app. For now, there is only 'English' and 'Bahasa Melayu'.",
                       "Dalam 'Bahasa', anda boleh ubah bahasa aplikasi. Buat masa ini, hanya ada 'English' dan 'Bahasa Melayu'."),
                  guideText("In 'Data Management', you can view the app's data storage, import/export the app's personal profile settings, import/export the full backup for the whole app, or delete anything in the app.",
                       "Dalam 'Pengurusan Data', anda boleh lihat storan data aplikasi, import atau eksport tetapan profil peribadi aplikasi, import atau eksport full backup untuk seluruh aplikasi, atau padam apa-apa dalam aplikasi."),
                  guideText("In 'Sync', you can view the sync settings of the app.",
                       "Dalam 'Sinkronisasi', anda boleh lihat tetapan sinkronisasi aplikasi."),
                  guideText("You can report any problems with the app in 'Problem Report'.",
                       "Anda boleh laporkan sebarang masalah dengan aplikasi dalam 'Laporan Masalah'."),
                  guideText("In 'App Info', you can view more information about the app.",
                       "Dalam 'Maklumat Aplikasi', anda boleh lihat lebih banyak maklumat tentang aplikasi."),
              }),
        guideItem(guideText("How to check my online real-time sync storage?",
                   "Bagaimanakah cara untuk semak storan sinkron masa nyata dalam talian saya?"),
              {
                  guideText("Open 'Settings', then open 'Sync'.",
                       "Buka 'Tetapan', kemudian buka 'Sinkronisasi'."),
              }),
    }};
}

// Builds one guide with 2 steps, written with the same nested braces as the longer sections so
// that more guides can be added after it. The second step names the 'Manage Account' button and
// gives no web address, so a change of address needs no edit here. The two languages aren't
// literal copies of each other: where the English speaks of Google Sign In, the Malay quotes the
// label 'Teruskan dengan Google'. Check both when the sign-in page changes.
TutorialDrawerConfig accountGeneralGuides() {
    return {{
        guideItem(guideText("What is 'Account'?",
                   "Apakah itu 'Akaun'?"),
              {
                  guideText("You can Sign In or Create Account into the app in the 'Account' page. You can also sign in or create account using Google Sign In.",
                       "Anda boleh 'Log Masuk' atau 'Cipta Akaun' dalam aplikasi pada halaman 'Akaun'. Anda juga boleh log masuk atau cipta akaun menggunakan 'Teruskan dengan Google'."),
                  guideText("Any account management like updating passwords or emails can be done by clicking the 'Manage Account' button. It will lead you to the website for you to manage and update your account.",
                       "Sebarang pengurusan akaun seperti mengemas kini kata laluan atau emel boleh dibuat dengan menekan butang 'Urus Akaun'. Ia akan membawa anda ke laman web untuk mengurus dan mengemas kini akaun anda."),
              }),
    }};
}

// Pairs a path with the function that builds its guides, and not with the guides themselves. Two
// plain pointers let the table be constexpr, which the QStrings in a built config would prevent,
// and no text is created until a path matches. The path must point to storage that lasts as long
// as the program, as a literal does. The table's size is written out: an extra entry fails to
// compile until it is raised, while a size larger than the number of entries leaves null pointers
// at the end, and an empty route would match there and call a null function.
struct RouteGuides {
    const char* path;
    TutorialDrawerConfig (*guides)();
};

// The routes with guides, in the order they are looked up.
constexpr std::array<RouteGuides, 7> kRouteGuides{{
    {"/home", homeGuides},
    {"/forms", formsGuides},
    {"/classes", classesGuides},
    {"/groups", groupsGuides},
    {"/records", recordsGuides},
    {"/settings/general", settingsGeneralGuides},
    {"/account/general", accountGeneralGuides},
}};

}  // namespace

// Returns a reference to the text's own string, so nothing is copied, but the reference holds only
// while this text exists and isn't changed. Calling it on a temporary, for example on an item of a
// config that is dropped in the same statement, and keeping the reference would leave it dangling;
// copy the QString in that case. Since both strings are always present, a change of language needs
// only another call with the new value and no new lookup of the route.
const QString& TutorialDrawerText::in(TutorialDrawerLanguage language) const {
    // Only bahasaMelayu selects the Malay string, and any other value gives the English one, so a
    // language added to the enum would show English until it gets a case here. For the title of
    // the records section, bahasaMelayu gives "Apakah itu 'Rekod'?" and any other value gives
    // "What is 'Records'?". The choice doesn't look at the contents: an empty Malay string would
    // be returned empty, with no fall back to English.
    return language == TutorialDrawerLanguage::bahasaMelayu ? malay : english;
}

// Gives the guides for one exact route, or no value when the route has none, so the caller must
// test the result before reading it. The config is returned by value and belongs to the caller,
// who may keep or change it without affecting a later lookup. Each successful call builds all of
// the section's texts again, so it suits a change of page better than code that runs on every
// repaint. To give a page guides, write a builder above the table and add its path there.
std::optional<TutorialDrawerConfig> tutorialDrawerConfigForRoute(const QString& routePath) {
    // Compares whole strings, with case, and stops at the first match, so "/records" is found at
    // the fifth comparison and only recordsGuides runs. "/Home", "/home/" and "/records?x=1" match
    // nothing: a caller has to pass the bare path, without a trailing slash or a query. There is
    // no prefix rule either, so "/settings/general" doesn't cover other pages under "/settings".
    // If a path were listed twice, the later entry would never be reached. QLatin1String wraps the
    // table's literal without allocating, which is enough as long as the paths stay plain ASCII.
    for (const RouteGuides& route : kRouteGuides)
        if (routePath == QLatin1String(route.path)) return route.guides();
    // Reached after all seven comparisons fail, for example for "/settings" or for an empty path.
    // An empty optional says that the page has no guides at all, which a caller can tell apart
    // from a config whose list happens to be empty. An unknown route is thus an ordinary result
    // and not an error: nothing is logged or thrown, so a misspelled path in the table shows up
    // only as a page without guides.
    return std::nullopt;
}

}  // namespace sk
