/*
 * Holds the program's menus, items and buttons as one constant table, with the rules that enable,
 * show or hide them for a login. Small builders fill the rows, and a row's parent name places it
 * in its menu. The table gives the starting state; openingRules() changes it by login, privilege,
 * status and unit, and hotKeyRules() opens a few items on a key combination. Both address rows by
 * name, so a renamed row must be renamed in the rules too. Later rules override earlier ones, so
 * their order counts.
 */
#include "menutable.h"

namespace ogris {

namespace {

// Both names stand for true, so the position of the argument decides what is meant, not the word.
// menu() and button() take disabled before hidden, which is why AKTARMA passes false, Hidden while
// KELVO passes just Disabled. item() has no hidden parameter: Hidden given there would disable the
// row instead.
constexpr bool Disabled = true;
constexpr bool Hidden = true;

// A top-level menu has an empty parent; its submenus, items and separators refer back to it by its
// name.
constexpr FrameItem menu(const char *name, const char *text, bool disabled = false, bool hidden = false)
{
    // The values are positional: kind, name, parent, text, action, procedure, argument, disabled,
    // hidden. Several neighbours are plain strings, so two swapped ones would still compile; a new
    // field in FrameItem means checking every builder here.
    return {ItemKind::Menu, name, "", text, ItemAction::None, "", -1, disabled, hidden};
}
// A submenu starts enabled and visible; just a rule can take it away, as openingRules() does with
// GUVENLIK, DIP and TMEZUN.
constexpr FrameItem sub(const char *name, const char *parent, const char *text)
{
    return {ItemKind::Submenu, name, parent, text, ItemAction::None, "", -1, false, false};
}
// The name identifies the row for the rules, the procedure is what it calls, and the two need not
// match. One procedure may serve several rows: ABD1 and ABD both call "ABD", KAYIT22 and KAYIT2
// both call "KAYIT1". A procedure named here also needs a registration; registerFrameProcedures()
// adds a pending entry for the frame's procedures, under the caption of an item that calls them.
constexpr FrameItem item(const char *name, const char *parent, const char *text, const char *procedure,
                         bool disabled = false)
{
    return {ItemKind::Item, name, parent, text, ItemAction::Procedure, procedure, -1, disabled, false};
}
// For rows with a built-in action such as Close, Help or Calculator instead of a registered
// procedure. ItemAction::None is accepted too, as DERSAKT2 shows: the row then has a text but no
// action.
constexpr FrameItem command(const char *name, const char *parent, const char *text, ItemAction action)
{
    return {ItemKind::Item, name, parent, text, action, "", -1, false, false};
}
// Separators have no name, so the rules cannot address them one by one; they keep the state given
// here.
constexpr FrameItem sep(const char *parent)
{
    return {ItemKind::Separator, "", parent, "", ItemAction::None, "", -1, false, false};
}
// Buttons lie outside the menu tree, so the parent is empty. The argument lets two buttons share a
// procedure: BBAGDEG calls tnottum with 0 and BSTJDEG calls it with 1, while the other buttons
// keep the default -1.
constexpr FrameItem button(const char *name, const char *text, const char *procedure, int argument = -1,
                           bool disabled = false, bool hidden = false)
{
    // An empty procedure text turns the action into None, so T7 with "" becomes a button without
    // an action, while T8 with "SORGU" becomes a Procedure button. The test reads the first
    // character, so procedure must not be a null pointer.
    return {ItemKind::Button, name, "", text, *procedure ? ItemAction::Procedure : ItemAction::None, procedure,
            argument, disabled, hidden};
}
// The text is left empty, so a caption for such a button cannot come from this table.
constexpr FrameItem buttonCommand(const char *name, ItemAction action)
{
    return {ItemKind::Button, name, "", "", action, "", -1, false, false};
}

// Each submenu stands below its parent and above its own children, and rows of one parent follow
// each other in the order written, with separators between the groups. Keep a new row under a
// parent that is already declared. An ampersand in a text marks the letter after it as the
// keyboard shortcut. The flags are the state before any rule runs: SINAV starts disabled and needs
// a rule to open it, AKTARMA starts hidden.
constexpr FrameItem items[] = {
    menu("SISTEM", "&Sistem"),
    sub("YDOSYA", "SISTEM", "&Yardımcı Dosyalar"),
    item("BIRIM", "YDOSYA", "&Fakülte/Yüksekokullar", "birimler"),
    item("ESDBOL", "YDOSYA", "&Bölümler", "ESDBOL", Disabled),
    item("ABD1", "YDOSYA", "&Anabilim Dalları", "ABD"),
    sep("YDOSYA"),
    item("IL", "YDOSYA", "&İller", "iller"),
    item("ILCE", "YDOSYA", "İlç&eler", "ilceler"),
    sep("YDOSYA"),
    item("LISE", "YDOSYA", "&Liseler", "LISE"),
    item("ISLEM", "YDOSYA", "İşle&mler", "ISLEMLER"),
    item("DONEM", "YDOSYA", "Dö&nemler", "DONEMLER"),
    sep("YDOSYA"),
    item("DERSOGR", "YDOSYA", "&Öğretim Personeli-Dersler", "DERSOGR"),
    item("DERSOGRT", "YDOSYA", "&Tıp Öğretim Personeli-Dersler", "DERSOGRT"),
    sep("YDOSYA"),
    item("KATALOG", "YDOSYA", "Ders &Kataloğu", "dersler"),
    item("DONDERS", "YDOSYA", "&Dönemlik Dersler", "ddersler"),
    item("KREDUR", "YDOSYA", "&Dönemlik Kredi", "KREDUR"),
    sep("YDOSYA"),
    item("MHDPROG", "YDOSYA", "&Haftalık Ders Programı", "HDPROG"),
    item("YENI", "YDOSYA", "&Derslikler", "YENI"),
    sep("YDOSYA"),
    item("ESDDERS", "YDOSYA", "&Eşdeğer Dersler", "esdders"),
    item("ONSARTDERS", "YDOSYA", "&Önkoşullu Dersler", "ONSARTDERS"),
    item("ALTERDERS", "YDOSYA", "&Alternatif Dersler", "alterders"),
    item("SECDERS", "YDOSYA", "&Seçmeli Dersler", "SECDERS"),
    sep("YDOSYA"),
    item("SECD", "YDOSYA", "&Haftalık Seçmeli Ders Programı", "SECD"),
    sep("YDOSYA"),
    item("FORMVER", "YDOSYA", "Ders &Alma Formu Verenler", "DAFVER"),
    item("UNVAN", "YDOSYA", "&Ünvanlar", "UNVAN"),
    item("KARALISTE", "YDOSYA", "Kara &Liste", "KARALST"),
    item("DISIPLIN", "YDOSYA", "Disiplin &Cezaları", "DISIPLIN"),
    item("KATKI", "YDOSYA", "Katkı &Payları", "KATKI"),
    sep("YDOSYA"),
    item("TIPDERS", "YDOSYA", "&Tıp Dersleri", "TIPDERS"),
    item("KOMDERS", "YDOSYA", "&Komite Dersleri", "KOMDERS"),
    item("KOMITE", "YDOSYA", "&Komite İçerikleri", "KOMITE"),
    item("CHANOT", "YDOSYA", "&Alfabetik Notlar", "CHANOT"),
    sep("YDOSYA"),
    item("RESIM", "YDOSYA", "&ÖSYM' Gelen Resimler", "CFOTKAY"),
    item("ASCII", "YDOSYA", "ascii", "asciigoster"),
    sep("SISTEM"),
    sub("GUVENLIK", "SISTEM", "&Güvenlik Programları"),
    item("KULLANICI", "GUVENLIK", "&Kullanıcı Tanıtma", "sifre"),
    item("OGRKULLANICI", "GUVENLIK", "&Öğrenci Kullanıcı Tanıtma", "OGRSIFRE"),
    sep("SISTEM"),
    item("SIFREDEG", "SISTEM", "&Şifre Değiştirme", "sifredegistir"),
    sep("SISTEM"),
    sub("SSISTEM", "SISTEM", "&Sistem Programları"),
    // Declared disabled: the term parameters steer locks and grading, so only the rule
    // of the privileged names (Ctrl+Alt+S) opens them, not every status that sees the menu.
    item("PPARAM", "SSISTEM", "&Program Parametreleri", "SYSPAR", Disabled),
    item("AYRNOT", "SSISTEM", "Ayrıntılı Not Çizelgesi", "AYRNOT", Disabled),
    sep("SISTEM"),
    command("CIKIS", "SISTEM", "&Çıkış", ItemAction::Close),

    menu("UYGULAMA", "&Uygulama"),
    sep("UYGULAMA"),
    item("TIPISLEMLER", "UYGULAMA", "&Tıp Fakültesi Öğrenci İşlemleri", "TOISLEM"),
    sep("UYGULAMA"),
    item("KAYITLAR", "UYGULAMA", "&Kayıtlar", "kislem"),
    item("OGRENCI", "UYGULAMA", "&Öğrenciler", "KIMLIKANA"),
    sep("UYGULAMA"),
    item("KAYSIL", "UYGULAMA", "&Kaydı Silinecek Öğrencilerin Listelenmesi (Devamsızlık)", "KAYSILDOK"),
    item("KAYSIL1", "UYGULAMA", "&Kaydı Silinecek Öğrencilerin Listelenmesi (Kayıt Yenilememe)", "KAYSIL1DOK"),
    item("MEZDERS", "UYGULAMA", "&Mezun Durumunda Olan Öğrencilerin Alacakları Dersler", "MEZDERS"),
    item("RESIMBUL", "UYGULAMA", "&Resimleri Bulunmayan Öğrenciler", "RESIMBUL"),
    sep("UYGULAMA"),
    item("WEBDERS", "UYGULAMA", "&Internetten Alınan Ders İşlemleri", "WEBDERS"),
    item("SINAV", "UYGULAMA", "&Sınav Sonuçları Girişi", "WSINAV", Disabled),
    item("YDSINAV", "UYGULAMA", "&Yabancı Dil Sınav Sonuçları Girişi", "YDSINAVGIR", Disabled),
    sep("UYGULAMA"),
    item("SLISTE", "UYGULAMA", "Sınıf &Listeleri Girişi", "SLISTE"),
    item("STAJ", "UYGULAMA", "&Staj Grupları Girişi", "STAJ"),
    item("KOMNOT", "UYGULAMA", "K&omite Ders İşlemleri", "KOMNOT"),
    item("KOMDNOT", "UYGULAMA", "Ko&mite Dışı Ders İşlemleri", "KOMDNOT"),
    item("TNOTAKT", "UYGULAMA", "&Sınav Sonuçları Aktarma", "TNOTAKT"),
    item("KOMSIN", "UYGULAMA", "&Komite Sınav Sonuçları Girişi", "KOMSIN"),
    item("KOMDSIN", "UYGULAMA", "&Komite Dışı Sınav Sonuçları Girişi", "KOMDSIN"),

    menu("RAPOR", "&Rapor"),
    sub("BELGE", "RAPOR", "&Belge Dökümleri"),
    item("OGRBEL", "BELGE", "&Öğrenim Belgesi", "OGRBELGE"),
    item("SEVK", "BELGE", "&Öğrenci Sevk Belgesi", "SEVK"),
    item("ASKBEL", "BELGE", "&Askerlik Belgesi", "ASKERFRM"),
    item("USTYAZI", "BELGE", "&Askerlik Üst Yazısı", "USTYAZI"),
    item("MBELGE", "BELGE", "&Geçici Mezuniyet Belgesi...", "MEZBELGE"),
    item("TMEZBEL", "BELGE", "&Tıp Fakültesi Geçici Mezuniyet Belgesi", "TMEZBEL"),
    item("D3KARNE", "BELGE", "&Tıp Fakültesi Öğrenci Pratik Karnesi", "D3KARNE"),
    item("DISBEL", "BELGE", "&Disiplin Cezaları Belgesi", "DISBELGE"),
    item("DIPBEL", "BELGE", "&Lise Diploma Bilgileri Belgesi", "DIPBELGE"),
    item("KIMKART", "BELGE", "&Kimlik Kartı İçin Başvuru Formu", "KIMKART"),
    sep("BELGE"),
    item("TRANS", "BELGE", "&Dikey Transkript Dökümü", "TRANS", Disabled),
    item("TRANS2", "BELGE", "&Yatay Transkript Dökümü", "ITRANS2Y", Disabled),
    item("KARNE", "BELGE", "&Karne Dökümü", "KARNE", Disabled),
    item("INGTRANS", "BELGE", "&İngilizce Yatay Transkript Dökümü", "INGTRANS", Disabled),
    item("INGKARNE", "BELGE", "&İngilizce Karne Dökümü", "INGKARNE", Disabled),
    sep("BELGE"),
    item("TTRANS", "BELGE", "&Mezuniyet Transkript Dökümü(Tıp)", "TTRANS"),
    item("YTTRANS", "BELGE", "&Diğer Transkript Dökümleri (Tıp)", "YTTRANS"),
    item("YTTRANS05", "BELGE", "&Diğer Transkript Dökümleri (Tıp08)", "YTTRANS05"),
    item("YTMEZ", "BELGE", "&Mezuniyet Transkript Dökümü(Tıp08)", "YTMEZ"),
    item("TIPTDOK", "BELGE", "&Transkript Dökümleri (Tıp) (DİKEY)", "TIPTDOK"),
    item("INTTRANS", "BELGE", "&İngilizce Transkript Dökümleri (Tıp)", "INTTRANS"),
    item("TBASLST", "BELGE", "&Onur Listesi (Tıp)", "TBASLST"),
    sep("RAPOR"),
    item("SINIF", "RAPOR", "&Sınıf Listesi", "SNFLST"),
    item("GSNF", "RAPOR", "&Ganolu Sınıf Listesi", "GSNFLST"),
    item("EKLESIL", "RAPOR", "&Ekle Sil Listesi", "EKLESIL"),
    item("DERSALDK", "RAPOR", "&Dersalma Formu Dökümü", "DERSALDK"),
    item("KRETOP", "RAPOR", "&Toplam Kredi Listesi", "KRETOP"),
    sep("RAPOR"),
    item("TSNFLST", "RAPOR", "&Tıp Sınıf Listesi", "TSNFLST"),
    item("STAJLST", "RAPOR", "Tıp &Staj Listesi", "STAJLST"),
    sep("RAPOR"),
    item("HARC", "RAPOR", "&Katkı Listesi", "HARCLST"),
    sep("RAPOR"),
    item("DFORM", "RAPOR", "Dersalma &Formu Verenler Listesi", "DAFLST"),
    item("HATA", "RAPOR", "&Dersalma Hata Listesi", "HATALST"),
    item("TESLIM", "RAPOR", "Sınav Evrakı Teslim Tutanağı", "DERSTES"),
    item("DERSVER", "RAPOR", "Dersler/Öğretim Elemanı/Öğr.Say.", "DERSVER"),
    item("DERSLST", "RAPOR", "Ders İçerikleri Listesi", "DERSLST"),
    item("DERSYUK1", "RAPOR", "&Fakülte/Y.Okullara Göre Haftalık Ders Yükü", "DERSYUK1"),
    sep("RAPOR"),
    item("KISLLST", "RAPOR", "&Kayıt İşlemleri Listesi", "KISLLST"),
    sep("RAPOR"),
    item("BASARI", "RAPOR", "&Başarı Oranları", "BASARI"),
    item("BASLST", "RAPOR", "Onur &Listesi", "BASLST"),
    item("BELGEDOK1", "RAPOR", "Onur/Yüksek Onur/Başarı Belgesi", "BELGEDOK"),
    item("SNFBAS", "RAPOR", "&Sınıflara Göre Başarı Listesi", "SNFBAS"),
    item("BOLBAS", "RAPOR", "&Bölüme  Göre Başarı Listesi", "BOLBAS"),
    sep("RAPOR"),
    sub("KIMLST", "RAPOR", "&Kimlik Listeleri"),
    item("KDOK3", "KIMLST", "&Kimlik Kartı Dökümü", "KIMDOK"),
    item("KDOK", "KIMLST", "&Fotoğraflı Kimlik Listesi", "KIMLST"),
    item("KTES", "KIMLST", "Kimlik &Teslim Listesi", "TESLST"),
    item("KDOK1", "KIMLST", "&Foxpro Kimlik Dökümleri", "KIMLST1"),
    item("SORGU", "RAPOR", "&Sorgulamalar", "SORGU"),
    item("SOYAD", "RAPOR", "&Soyad Listesi", "SOYLST"),
    item("MEZLISE", "RAPOR", "&Öğrencilerin Mezun Olduğu Liseler", "MEZLISE"),
    item("SOSGUV", "RAPOR", "&Sosyal Güvence Durumları", "SOSGUV"),
    item("ADRDOK", "RAPOR", "&Adres Dökümü", "ADRDOK"),
    item("OGRSAY", "RAPOR", "&Öğrenci Sayıları", "OGRSAY"),
    sep("RAPOR"),
    sub("ISTA", "RAPOR", "&İstatistikler"),
    item("YAS", "ISTA", "&Yaş Gruplarına Göre", "ISTYAS"),
    item("CINS", "ISTA", "&Cinsiyete Göre", "ISTCINS"),
    item("YABANCI", "ISTA", "&Yabancı Uyruklulara Göre", "ISTYAB"),

    menu("MEZUNLAR", "Mezunlar/Ayrılanlar"),
    item("MEZIS", "MEZUNLAR", "Mezuniyet/Ayrılma İşlemleri", "MEZISL"),
    item("ILSKESME", "MEZUNLAR", "&İlişik Kesme Belgesi (Mezuniyet)", "ILSKESME"),
    item("MBELGE1", "MEZUNLAR", "&Geçici Mezuniyet Belgesi", "MEZBELG1"),
    item("TMEZBEL1", "MEZUNLAR", "&Tıp Fakültesi Geçici Mezuniyet Belgesi", "TMEZBEL1"),
    sep("MEZUNLAR"),
    item("MEZKIM", "MEZUNLAR", "Öğrenciler", "MEZKIM"),
    item("MEZNOT", "MEZUNLAR", "Ders İşlemleri", "MEZNOT"),
    item("MEZUN", "MEZUNLAR", "Mezun Bilgileri", "MEZUN"),
    sub("TMEZUN", "MEZUNLAR", "Ders İşlemleri(Tıp)"),
    item("MKOMNOT", "TMEZUN", "K&omite Ders İşlemleri", "MKOMNOT"),
    item("MKOMDNOT", "TMEZUN", "Ko&mite Dışı Ders İşlemleri", "MKOMDNOT"),
    sep("MEZUNLAR"),
    item("MEZDAG", "MEZUNLAR", "&Mezuniyet Dağılımı", "MEZDAG"),
    item("MLST", "MEZUNLAR", "&Mezun Öğrenci Listeleri", "MEZLST"),
    sub("DIP", "MEZUNLAR", "Diploma Dökümü"),
    item("DBOLUM", "DIP", "&Diploma Dökümü için Bölümler", "DBOLUM"),
    item("ABD", "DIP", "&Anabilim Dalları", "ABD"),
    item("DIPLOMA", "DIP", "Diploma Sıra No Girişi", "DIPLOMA"),
    item("ODIPDOK", "DIP", "Öğrenci Numarasına Göre Döküm", "ODIPDOK", Disabled),
    item("DIPDOK", "DIP", "Genel Döküm", "DIPDOK"),
    item("IDIPDOK", "DIP", "İkinci Kez Diploma Döküm", "IDIPDOK"),
    item("BELGEDOK", "DIP", "Onur/Yüksek Onur/Başarı Belgesi", "BELGEDOK"),
    item("DIPEKI", "MEZUNLAR", "&Diploma Eki", "DIPEKI"),
    item("BASDUR", "MEZUNLAR", "&Başarı Durumuna Göre Mezunlar", "MEZBAS"),
    sep("MEZUNLAR"),
    item("MEZTRANS", "MEZUNLAR", "&Dikey Transkript", "MEZTRANS"),
    item("MEZTRAN1", "MEZUNLAR", "&Yatay Transkript", "MEZTRAN1"),
    item("MTTRANS", "MEZUNLAR", "&Mezuniyet Transkript Dökümü (Tıp)", "MTTRANS"),
    item("TIPTDOK1", "MEZUNLAR", "&Mezuniyet Transkript Dökümü (Tıp) (DİKEY)", "TIPTDOK1"),
    item("DERSLST1", "MEZUNLAR", "Ders İçerikleri Listesi", "DERSLST1"),
    item("MINGTRAN", "MEZUNLAR", "&İngilizce Yatay Transkript Dökümü", "MINGTRAN", Disabled),
    item("MINTTRA", "MEZUNLAR", "&Mezun İngilizce Transkript Dökümleri (Tıp)", "MINTTRA"),

    menu("YK", "&Kayıt İşlemleri"),
    item("YKAYITLST", "YK", "&Öğrenci Listesi", "OLIST"),
    item("YKAYITLST1", "YK", "Öğrencilerin &Puanlı Listesi", "OLIST1"),
    item("KAYIT22", "YK", "&Yeni Kayitli Öğrencileri Aktarma İşlemleri", "KAYIT1"),
    item("YAKTAR", "YK", "&Yeni Kayıtlı Öğrencilere Otomatik Ders Aktarma", "yaktar"),
    item("ETIKET", "YK", "Öğrenci &Etiket Dökümleri", "ETIKET"),
    item("ETIKET1", "YK", "Öğrenci &Adres Etiket Dökümleri", "ETIKET1"),
    sep("YK"),
    item("KATKREDUR", "YK", "&Yeni Kayıtlı Öğrenci Katkı Kredisi Durumu", "KATKREDURDOK"),
    sep("YK"),
    item("YKATGIR", "YK", "&KAYIT PARASI YATIRANLARIN GİRİLMESİ", "YKATGIR"),
    sep("YK"),
    item("OZELYET", "YK", "&ÖZEL YETENEK SINAVI İLE KAYIT YAPTIRANLARIN GİRİLMESİ", "OZELYET"),
    sep("YK"),
    item("KAYPARA", "YK", "&Kayıt Parası Yatıranların Dökümleri", "KAYPARA"),
    item("KAYYAP", "YK", "Internetten Yeni Kayıt &Yaptıranların Dökümü", "KAYYAP"),
    item("KAYKONT", "YK", "&Kayıt Kontrol Listesi Dökümü", "KAYKONT"),
    item("KAYKONT1", "YK", "&Kayıt Toplamı Listesi Dökümü", "KAYKONT1"),
    sep("YK"),
    item("KAYPLST", "YK", "&Kayıt Parası Yatıracakların Listesini Gönderme", "KAYPLST"),
    item("KATKILST", "YK", "&Katkı Kredisi Yatıracakların Listesini  Gönderme", "KATKILST"),
    item("KIMGON", "YK", "&Kimlik Bilgilerini  Gönderme", "KIMGON"),
    item("KIMGON1", "YK", "&Kimlik Bilgilerini  Gönderme(1)", "KIMGON1"),
    sep("YK"),

    menu("AKTARMA", "&Aktarmalar", false, Hidden),
    item("YKAY", "AKTARMA", "&Yeni Kayıt İşlemleri", "OGRKAY"),
    item("KAYIT2", "AKTARMA", "&Yeni Kayitli Öğrencileri Aktarma İşlemleri", "KAYIT1"),
    item("HARCAKT", "AKTARMA", "&Katkı Kredisini Yatıranları Aktarma", "harcakt"),
    command("DERSAKT2", "AKTARMA", "&Internetten Ders &Alma Bilgileri Aktarma", ItemAction::None),

    menu("YARDIM", "&Yardım"),
    command("MESAJ", "YARDIM", "&Yardım Mesajları", ItemAction::Help),
    sep("YARDIM"),
    command("HMAK", "YARDIM", "&Hesap Makinesi", ItemAction::Calculator),

    menu("KELVO", "KELVO", Disabled),
    item("VER", "KELVO", "Program Versiyon", "VER"),

    buttonCommand("YAZ", ItemAction::Printer),
    button("IBNC3", "Bitirme Not Çizelgesi(Dikey)", "IBNC3"),
    button("T5", "Öğrenci Belgesi", "OGRBELGE"),
    button("DERSNOT", "Ders ve Not İşlemleri", "DERSNOT"),
    button("T2", "Kayıtlar", "kislem"),
    button("T1", "Dönemlik Dersler", "ddersler"),
    buttonCommand("T9", ItemAction::Close),
    button("T8", "Sorgulamalar", "SORGU"),
    button("T7", "Sınav Sonuç Listesi", ""),
    button("BBAGDEG", "Bağıl Değerlendir", "tnottum", 0, Disabled),
    button("FAK23", "23. Madde", "", -1, Disabled, Hidden),
    button("TD", "Not Çizelgesi", "ITRANS2YDIKEY"),
    button("BKARNE4", "YeniKarne", "KARNE4"),
    button("BYMEZUN", "Mezun (Yeni)", "", -1, false, Hidden),
    button("T6", "Not Çizelgesi", "ITRANS2Y", -1, false, Hidden),
    button("YAZOKDIS", "YZKDIŞ", "yzkdis", -1, Disabled),
    button("BSTJDEG", "Staj Değerlendir", "tnottum", 1, false, Hidden),
    button("BNC2", "Bitirme Not Çizelgesi", "IBNC2"),
    button("BYH", "YH", "", -1, Disabled, Hidden),
    button("YZK", "YZK", "YAZOKULU", -1, Disabled),
    button("T3", "Öğrenciler", "KIMLIKANA"),
};

// The items of the faculty of medicine, shown only to its units and to the whole university.
constexpr const char *medicalItems[] = {
    "TSNFLST", "STAJLST", "TIPDERS", "KOMITE", "CHANOT", "MEZDERS", "KOMDERS", "STAJ", "TIPISLEMLER", "SLISTE",
    "KOMNOT", "KOMDNOT", "MKOMNOT", "MKOMDNOT", "KOMSIN", "KOMDSIN", "TTRANS", "TIPTDOK", "TIPTDOK1", "MTTRANS",
    "TBASLST", "INTTRANS", "YTTRANS", "TNOTAKT", "DERSOGRT", "TMEZBEL", "TMEZBEL1", "D3KARNE", "TMEZUN", "MINTTRA",
    "YTTRANS05", "YTMEZ",
};

// The opening rules, in their order.
void openingRules(MenuRights &r)
{
    const QString &st = r.login().status;
    // Exact match against a list of codes, for groups that do not form a range, such as 44, 45,
    // 99, 77, 78 and 33 below.
    const auto statusIn = [&](std::initializer_list<const char *> codes) {
        for (const char *c : codes)
            if (st == QLatin1String(c))
                return true;
        return false;
    };
    // Compares texts, not numbers, which gives the numeric order as long as the codes have two
    // digits: "45" is above "02" because '4' sorts after '0', and "02" is not above "02". The code
    // named is itself outside the rule.
    const auto above = [&](const char *code) { return st > QLatin1String(code); };
    const int unit = r.login().unit;

    // Lifts the starting state of the table, where KELVO is disabled and AKTARMA hidden. The user
    // name test further down can still hide AKTARMA again, so the menu stays visible when both
    // tests accept the login.
    if (r.isLogin(QStringLiteral("Q"))) {
        r.enable("KELVO");
        r.show("AKTARMA");
    }
    // Privilege is asked apart from the status, so these grants can meet the status rules below.
    // DERSNOT is the case to watch: it is shown here, but a privileged login with status 44 loses
    // it again a few lines later. FAK23 and BYH are declared hidden as well as disabled, and no
    // rule here calls show for them.
    if (r.privileged()) {
        r.enable("FAK23");
        r.enable("BYH");
        r.enable("YZK");
        r.enable("YAZOKDIS");
        r.show("DERSNOT");
        r.enable("BBAGDEG");
        r.enable("ESDBOL");
    }
    // Much the same grants as for a privileged login, but without BYH and BBAGDEG. BBAGDEG
    // therefore stays disabled for an unprivileged status 01 until a hot key enables it.
    if (st == u"01") {
        r.enable("FAK23");
        r.show("DERSNOT");
        r.enable("YZK");
        r.enable("YAZOKDIS");
        r.enable("KULLANICI");
        r.enable("ESDBOL");
    }
    // Must come after the two blocks that show DERSNOT, since it has the last word at opening:
    // whoever asked for the button, a status outside these five hides it.
    if (!statusIn({"00", "01", "55", "77", "99"}))
        r.hide("DERSNOT");
    // BSTJDEG is declared hidden and this is its one way onto the screen, so both conditions must
    // hold: status 01 in unit 10 does not get it, status 01 in unit 11 does.
    if (st == u"01" && (unit == 11 || unit == 12))
        r.show("BSTJDEG");
    // Trailing blanks of the stored name are cut first, so "Q" padded with spaces still counts as
    // Q. The comparison is case-sensitive.
    if (rtrim(r.login().userName) != u"Q")
        r.hide("AKTARMA");
    // Among the two-digit codes this leaves the rows to status 00 alone. They come from several
    // menus, so a menu can stay visible with fewer rows: status 01 keeps DIP, but without DIPLOMA,
    // DBOLUM and ODIPDOK.
    if (above("00"))
        for (const char *i : {"RESIM", "ETIKET", "ETIKET1", "KAYKONT1", "KAYPLST", "KATKILST", "KIMGON", "KIMGON1",
                              "SECD", "YKATGIR", "MEZUN", "DIPLOMA", "DBOLUM", "ODIPDOK"})
            r.hide(i);
    // The identity exports carry every student's identity data: the office's operators only.
    if (above("00"))
        r.hide("KDOK1");
    // Status 00, 01 and 02 keep both rows. Hiding GUVENLIK takes the whole submenu away, so its
    // two items need no calls of their own here.
    if (above("02")) {
        r.hide("GUVENLIK");
        r.hide("DERSYUK1");
    }
    // Has to follow the rule above, because "55" is above "02" and GUVENLIK has just been hidden.
    // The submenu comes back with OGRKULLANICI in it and KULLANICI hidden; in the other order
    // status 55 would end without the submenu.
    if (st == u"55") {
        r.show("GUVENLIK");
        r.show("OGRKULLANICI");
        r.hide("KULLANICI");
    }
    // Status 00 and 01 keep the diploma submenu. BELGEDOK is the row inside DIP; BELGEDOK1 in the
    // RAPOR menu calls the same procedure but is another row, so it is not touched here.
    if (above("01")) {
        r.hide("DIP");
        r.hide("BELGEDOK");
    }
    // Units 1 and 42 keep the medical rows, and so does 0, which stands for the whole university;
    // unit 11, for example, loses them all. The rule looks at the unit alone, whatever the status.
    // A new medical row has to be added to medicalItems, or it stays visible to every unit.
    if (unit != 1 && unit != 42 && unit != 0)
        for (const char *i : medicalItems)
            r.hide(i);
    // Takes away the whole YK menu. Status 55 is not in the list and keeps the menu, though
    // without the rows the rule for statuses above 00 has already hidden, such as ETIKET and
    // KAYPLST.
    if (statusIn({"44", "45", "99", "77", "78", "33"}))
        r.hide("YK");
    // T1 and T6 in this list are buttons, the rest are menu items; the rules treat both alike
    // because each is found by its name. T6 is hidden in the table already, so the call confirms
    // that state.
    if (st == u"78")
        for (const char *i : {"TRANS", "T1", "TRANS2", "T6", "KARNE", "INGTRANS", "INGKARNE", "MEZTRANS", "MEZTRAN1",
                              "MINGTRAN", "WEBDERS"})
            r.hide(i);
    // Runs last, so for status 00 it settles these rows whatever the rules before it did, the unit
    // rule included. Each entry pairs a row name with a procedure, and just the name is used here.
    if (st == u"00")
        for (const auto &[name, procedure] : officeOnlyItems)
            r.set(name, true, true);
}

// Works on the same rights as the opening rules, so a key can reverse what they decided. Each key
// brings its own condition, and a key whose condition fails leaves the rights as they were. The
// switch has no default, so a compiler can warn when a new HotKey value lacks a case.
void hotKeyRules(MenuRights &r, HotKey key)
{
    switch (key) {
    case HotKey::CtrlAltT:
        r.enable("BBAGDEG");
        break;
    case HotKey::CtrlAltS:
        // AYRNOT, SINAV and PPARAM are declared disabled and no opening rule in this function's
        // neighbour enables them by name, so this key is their way in. For a login that is not
        // privileged the key changes nothing.
        if (r.privileged())
            for (const char *i : {"AYRNOT", "SINAV", "KULLANICI", "PPARAM"})
                r.enable(i);
        break;
    case HotKey::CtrlAltD:
        // The condition covers just the show call: DERSNOT returns for Q even where the status
        // rule hid it at opening. BBAGDEG on the next line is enabled for any login that presses
        // the key, as with Ctrl+Alt+T.
        if (r.isLogin(QStringLiteral("Q")))
            r.show("DERSNOT");
        r.enable("BBAGDEG");
        break;
    }
}

} // namespace

// The table and both rule functions go in together, in the order the menu table expects.
// registerFrameProcedures() calls this first, before it asks for the frame's procedures and the
// items calling them. The rows are constants with static lifetime, so they remain valid for the
// whole run.
void installProgramMenu() { installMenuTable({items, openingRules, hotKeyRules}); }

} // namespace ogris
