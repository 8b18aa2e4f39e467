#include "menurights.h"

#include "procedures.h"

#include <optional>

namespace ogris {

namespace {

constexpr bool Disabled = true;
constexpr bool Hidden = true;

constexpr FrameItem menu(const char *name, const char *text, bool disabled = false, bool hidden = false)
{
    return {ItemKind::Menu, name, "", text, ItemAction::None, "", -1, disabled, hidden};
}
constexpr FrameItem sub(const char *name, const char *parent, const char *text)
{
    return {ItemKind::Submenu, name, parent, text, ItemAction::None, "", -1, false, false};
}
constexpr FrameItem item(const char *name, const char *parent, const char *text, const char *procedure,
                         bool disabled = false)
{
    return {ItemKind::Item, name, parent, text, ItemAction::Procedure, procedure, -1, disabled, false};
}
constexpr FrameItem command(const char *name, const char *parent, const char *text, ItemAction action)
{
    return {ItemKind::Item, name, parent, text, action, "", -1, false, false};
}
constexpr FrameItem sep(const char *parent)
{
    return {ItemKind::Separator, "", parent, "", ItemAction::None, "", -1, false, false};
}
constexpr FrameItem button(const char *name, const char *text, const char *procedure, int argument = -1,
                           bool disabled = false, bool hidden = false)
{
    return {ItemKind::Button, name, "", text, *procedure ? ItemAction::Procedure : ItemAction::None, procedure,
            argument, disabled, hidden};
}
constexpr FrameItem buttonCommand(const char *name, ItemAction action)
{
    return {ItemKind::Button, name, "", "", action, "", -1, false, false};
}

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

const QHash<QString, const FrameItem *> &itemIndex()
{
    static const QHash<QString, const FrameItem *> index = [] {
        QHash<QString, const FrameItem *> h;
        for (const FrameItem &i : items)
            if (*i.name)
                h.insert(i.objectName(), &i);
        return h;
    }();
    return index;
}

const QStringList medicalItems = {
    QStringLiteral("TSNFLST"), QStringLiteral("STAJLST"), QStringLiteral("TIPDERS"), QStringLiteral("KOMITE"),
    QStringLiteral("CHANOT"), QStringLiteral("MEZDERS"), QStringLiteral("KOMDERS"), QStringLiteral("STAJ"),
    QStringLiteral("TIPISLEMLER"), QStringLiteral("SLISTE"), QStringLiteral("KOMNOT"), QStringLiteral("KOMDNOT"),
    QStringLiteral("MKOMNOT"), QStringLiteral("MKOMDNOT"), QStringLiteral("KOMSIN"), QStringLiteral("KOMDSIN"),
    QStringLiteral("TTRANS"), QStringLiteral("TIPTDOK"), QStringLiteral("TIPTDOK1"), QStringLiteral("MTTRANS"),
    QStringLiteral("TBASLST"), QStringLiteral("INTTRANS"), QStringLiteral("YTTRANS"), QStringLiteral("TNOTAKT"),
    QStringLiteral("DERSOGRT"), QStringLiteral("TMEZBEL"), QStringLiteral("TMEZBEL1"), QStringLiteral("D3KARNE"),
    QStringLiteral("TMEZUN"), QStringLiteral("MINTTRA"), QStringLiteral("YTTRANS05"), QStringLiteral("YTMEZ"),
};

QHash<QString, QStringList> &callerTable()
{
    static QHash<QString, QStringList> callers;
    return callers;
}

std::optional<MenuRights> &sessionRights()
{
    static std::optional<MenuRights> rights;
    return rights;
}

} // namespace

// ------------------------------------------------------------------ items

QString FrameItem::caption() const
{
    QString t = QString::fromUtf8(text);
    t.remove(QLatin1Char('&'));
    return t;
}

QVariantList FrameItem::arguments() const
{
    return argument >= 0 ? QVariantList{argument} : QVariantList{};
}

std::span<const FrameItem> frameItems() { return items; }

const FrameItem *frameItem(const QString &name) { return itemIndex().value(name); }

QStringList itemsCalling(const QString &procedure)
{
    QStringList out;
    for (const FrameItem &i : items)
        if (i.action == ItemAction::Procedure && QLatin1String(i.procedure) == procedure)
            out << i.objectName();
    return out;
}

QStringList frameProcedures()
{
    QStringList out;
    for (const FrameItem &i : items) {
        const QString p = QString::fromLatin1(i.procedure);
        if (i.action == ItemAction::Procedure && !out.contains(p))
            out << p;
    }
    return out;
}

// ------------------------------------------------------------------ rights

FrameLogin FrameLogin::of(const Context &c)
{
    return {c.kul.GIRISADI, c.kul.USERNAME, c.kul.STATU, c.kul.BIRKODU, c.settings.specialLoginN1,
            c.settings.specialLoginN2};
}

void MenuRights::set(const char *item, int visible, int enabled)
{
    State &s = m_state[QString::fromLatin1(item)];
    if (visible >= 0)
        s.visible = visible;
    if (enabled >= 0)
        s.enabled = enabled;
}

bool MenuRights::isLogin(const QString &name) const
{
    const QString n = rtrim(name);
    return !n.isEmpty() && rtrim(m_login.loginName) == n;
}

bool MenuRights::privileged() const
{
    return isLogin(QStringLiteral("Q")) || isLogin(m_login.n1) || isLogin(m_login.n2);
}

bool MenuRights::closesAtOnce() const { return m_login.status == u"33"; }

MenuRights::MenuRights(const FrameLogin &login) : m_login(login)
{
    for (const FrameItem &i : items)
        if (*i.name)
            m_state.insert(i.objectName(), State{!i.hidden, !i.disabled});

    const QString &st = m_login.status;
    const auto statusIn = [&](std::initializer_list<const char *> codes) {
        for (const char *c : codes)
            if (st == QLatin1String(c))
                return true;
        return false;
    };
    const auto above = [&](const char *code) { return st > QLatin1String(code); };
    const int unit = m_login.unit;

    if (isLogin(QStringLiteral("Q"))) {
        enable("KELVO");
        show("AKTARMA");
    }
    if (privileged()) {
        enable("FAK23");
        enable("BYH");
        enable("YZK");
        enable("YAZOKDIS");
        show("DERSNOT");
        enable("BBAGDEG");
        enable("ESDBOL");
    }
    if (st == u"01") {
        enable("FAK23");
        show("DERSNOT");
        enable("YZK");
        enable("YAZOKDIS");
        enable("KULLANICI");
        enable("ESDBOL");
    }
    if (!statusIn({"00", "01", "55", "77", "99"}))
        hide("DERSNOT");
    if (st == u"01" && (unit == 11 || unit == 12))
        show("BSTJDEG");
    if (rtrim(m_login.userName) != u"Q")
        hide("AKTARMA");
    if (above("00"))
        for (const char *i : {"RESIM", "ETIKET", "ETIKET1", "KAYKONT1", "KAYPLST", "KATKILST", "KIMGON", "KIMGON1",
                              "SECD", "YKATGIR", "MEZUN", "DIPLOMA", "DBOLUM", "ODIPDOK"})
            hide(i);
    // The identity exports carry every student's identity data: the office's operators only.
    if (above("00"))
        hide("KDOK1");
    if (above("02")) {
        hide("GUVENLIK");
        hide("DERSYUK1");
    }
    if (st == u"55") {
        show("GUVENLIK");
        show("OGRKULLANICI");
        hide("KULLANICI");
    }
    if (above("01")) {
        hide("DIP");
        hide("BELGEDOK");
    }
    if (unit != 1 && unit != 42 && unit != 0)
        for (const QString &i : medicalItems)
            m_state[i].visible = false;
    if (statusIn({"44", "45", "99", "77", "78", "33"}))
        hide("YK");
    if (st == u"78")
        for (const char *i : {"TRANS", "T1", "TRANS2", "T6", "KARNE", "INGTRANS", "INGKARNE", "MEZTRANS", "MEZTRAN1",
                              "MINGTRAN", "WEBDERS"})
            hide(i);
    if (st == u"00")
        for (const auto &[name, procedure] : officeOnlyItems)
            set(name, true, true);
}

bool MenuRights::visible(const QString &item) const { return m_state.value(item).visible; }

bool MenuRights::enabled(const QString &item) const { return m_state.value(item).enabled; }

bool MenuRights::reachable(const QString &item) const
{
    if (closesAtOnce())
        return false;
    for (const FrameItem *i = frameItem(item); i; i = *i->parent ? frameItem(QLatin1String(i->parent)) : nullptr) {
        const State s = m_state.value(i->objectName());
        if (!s.visible || !s.enabled)
            return false;
        if (!*i->parent)
            return true;
    }
    return false;
}

QStringList MenuRights::reachableItems() const
{
    QStringList out;
    for (const FrameItem &i : items)
        if (*i.name && reachable(i.objectName()))
            out << i.objectName();
    return out;
}

void MenuRights::hotKey(HotKey key)
{
    switch (key) {
    case HotKey::CtrlAltT:
        enable("BBAGDEG");
        break;
    case HotKey::CtrlAltS:
        if (privileged())
            for (const char *i : {"AYRNOT", "SINAV", "KULLANICI", "PPARAM"})
                enable(i);
        break;
    case HotKey::CtrlAltD:
        if (isLogin(QStringLiteral("Q")))
            show("DERSNOT");
        enable("BBAGDEG");
        break;
    }
}

bool MenuRights::allows(const QString &procedure) const { return allows(procedure, 0); }

bool MenuRights::allows(const QString &procedure, int depth) const
{
    // Without login values nothing is allowed.
    if (m_login.status.isEmpty() || closesAtOnce() || depth > 8)
        return false;
    // A procedure that no item reaches and no window is declared to open is refused:
    // rights that nobody declared are no rights.
    const QStringList reaching = itemsCalling(procedure);
    const QStringList callers = callerTable().value(procedure);
    for (const QString &i : reaching)
        if (reachable(i))
            return true;
    for (const QString &c : callers)
        if (allows(c, depth + 1))
            return true;
    return false;
}

void MenuRights::addCaller(const QString &procedure, const QString &caller)
{
    QStringList &list = callerTable()[procedure];
    if (!list.contains(caller))
        list << caller;
}

QStringList MenuRights::callersOf(const QString &procedure) { return callerTable().value(procedure); }

MenuRights &MenuRights::session(const Context &c)
{
    std::optional<MenuRights> &s = sessionRights();
    if (!s || !(s->login() == FrameLogin::of(c)))
        s.emplace(FrameLogin::of(c));
    return *s;
}

MenuRights &MenuRights::resetSession(const Context &c)
{
    sessionRights().emplace(FrameLogin::of(c));
    return *sessionRights();
}

void installRightsCheck()
{
    procedures().setRightsCheck([](const Context &c, const QString &procedure) {
        return MenuRights::session(c).allows(procedure);
    });
}

} // namespace ogris
