// Instructors of courses ogr.DERSOGRETIM1: the general window DERSOGR and the medical
// faculty's DERSOGRT, one module whose differences are data (department list, term field,
// search, course table, read-only statuses, ONAY, check-box text).

#include "catalogue/courserel.h"
#include "catalogue/dersler.h"

#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

namespace ogris::catalogue {

QString staffTitle(const QString &unvAdi, double gorUnv)
{
    const QString title = gorUnv < 104 ? rtrim(unvAdi) + QStringLiteral(".Dr.") : unvAdi;
    return title.left(19);
}

namespace {

const QString table = QStringLiteral("ogr.DERSOGRETIM1");
const QStringList courseColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};
const QString notOffered = QStringLiteral("Ders Katalogda Bulunamamıştır");

// The course's name in the term offer (general) or the medical courses (medical window).
std::optional<QString> assignedCourseName(Context &c, bool medical, long long u, long long d, long long k, long long year, long long term)
{
    if (!medical)
        return termCourseName(c, u, d, k, year, term);
    db::Record r(c.db->table(QStringLiteral("ogr.TIPDERS1")));
    r.set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d).set(QStringLiteral("DKOD"), k)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD"));
}

// The staff list: "surname(25) first name(25) registry number(10)", by surname; choosing
// one sets the registry number, the names and the title.
QList<engine::Choice> staffChoices(Context &c)
{
    QList<engine::Choice> out;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT SIC_NUM, PER_ADI, SOY_ADI, UNV_ADI, GOR_UNV FROM personel.pkimlik ORDER BY SOY_ADI, PER_ADI"));
    while (cur.next().ok()) {
        const QString sicil = QString::number(cur.value(0).toDouble(), 'f', 0);
        const QString ad = rtrim(cur.value(1).toString()), soyad = rtrim(cur.value(2).toString());
        out << engine::Choice{soyad.leftJustified(25, QLatin1Char(' '), true) + ad.leftJustified(25, QLatin1Char(' '), true) + sicil.rightJustified(10),
                              {sicil, ad.left(14), soyad.left(16), staffTitle(cur.value(3).toString(), cur.value(4).toDouble())}};
    }
    return out;
}

QList<engine::Choice> unitChoices(Context &c)
{
    QList<engine::Choice> out;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKODU, BIRADI FROM ogr.FAKULTE1 ORDER BY BIRKODU"));
    while (cur.next().ok()) {
        const QString code = report::zeroPadded(cur.value(0).toLongLong(), 2);
        out << engine::Choice{code + QLatin1Char(' ') + rtrim(cur.value(1).toString()).left(40), {code}};
    }
    return out;
}

QStringList departmentTexts(Context &c, bool medical)
{
    if (!medical) {
        bolsecqByUnitWithCommon(c);
        return bolsecqTexts(c);
    }
    if (c.kul.BIRKODU > 0) {
        bolsecqByEquivalenceUnit(c);
        return bolsecqTexts(c);
    }
    // The medical faculty's own departments.
    QStringList out;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1 WHERE BIRKOD = 1 ORDER BY BIRKOD, BOLKOD"));
    while (cur.next().ok())
        out << report::zeroPadded(cur.value(0).toLongLong(), 2) + report::zeroPadded(cur.value(1).toLongLong(), 2) + QLatin1Char(' ')
                   + rtrim(cur.value(2).toString()).left(40);
    return out;
}

engine::ListFormSpec makeDecl(bool medical)
{
    engine::ListFormSpec s;
    s.procedure = medical ? QStringLiteral("DERSOGRT") : QStringLiteral("DERSOGR");
    s.formProcedure = s.procedure + QStringLiteral("ISLEM");
    s.table = table;
    s.list.window = QStringLiteral("DERSOGRIZLE");
    s.list.caption = QStringLiteral("  AKADEMİK PERSONEL VE DERS İŞLEMLERİ (DERSOGR)");
    s.list.control = QStringLiteral("DERSOGRLISTE");
    s.list.columns = {{QStringLiteral("SICILNO"), 10, 0, QStringLiteral("Sicil No")},
                 {QStringLiteral("UNVAN"), 15, 0, QStringLiteral("Unvan")},
                 {QStringLiteral("AD"), 14, 0, QStringLiteral("Adı")},
                 {QStringLiteral("SOYAD"), 16, 0, QStringLiteral("Soyadı")},
                 {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Yıl")},
                 {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                 {QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                 {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                 {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                 {QStringLiteral("SUBE"), 0, 3, QStringLiteral("Şube")},
                 {QStringLiteral("DERSADI"), 40, 0, QStringLiteral("Ders Adı")}};
    s.list.tabs = {{QStringLiteral("Sicil No"), {QStringLiteral("SICILNO")}},
              {QStringLiteral("Unvan"), {QStringLiteral("UNVAN")}},
              {QStringLiteral("Adı"), {QStringLiteral("AD")}},
              {QStringLiteral("Soyadı"), {QStringLiteral("SOYAD")}},
              {QStringLiteral("Yıl"), {QStringLiteral("AKTYIL")}},
              {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
              {QStringLiteral("Ders Kodu"), courseColumns},
              {QStringLiteral("Şube "), courseColumns + QStringList{QStringLiteral("SUBE")}},
              {QStringLiteral("Adı"), {QStringLiteral("DERSADI")}}};
    engine::SearchWindow search;
    search.buttonCaption = QStringLiteral("ARA");
    search.buttonName = QStringLiteral("SKABUL");
    search.fields = {{engine::SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                      [medical](Context &c) { return departmentTexts(c, medical); }},
                     {engine::SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                     {engine::SearchField::Term, medical ? QStringLiteral("Dönem") : QStringLiteral("Yarıyıl"), QStringLiteral("SCR:DONEM")}};
    search.query = [medical](const Context &, const engine::SearchValues &v) {
        engine::SearchAnswer a;
        if (v.bolumUnit() < 0 || v.AKTYIL == 0 || v.DONEM == 0) {
            a.message = QStringLiteral("Bölüm kodunu, Aktif Yılı ve Dönemi Boş Geçmeyiniz...");
            a.focus = QStringLiteral("SCR:BOLUM");
            return a;
        }
        if (medical)
            a.query = engine::SearchQuery{QStringLiteral("SELECT * FROM ogr.DERSOGRETIM1 WHERE AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                                         "ORDER BY SICILNO, DKOD"),
                                          {v.AKTYIL, v.DONEM, v.bolumUnit(), v.bolumDept()}};
        else
            // Every department whose equivalence code is the chosen one, department by department.
            a.query = engine::SearchQuery{QStringLiteral("SELECT T.* FROM ogr.DERSOGRETIM1 T JOIN ogr.BOLUM1 B ON B.BIRKOD = T.DBIRKOD AND B.BOLKOD = T.DBOLKOD "
                                                         "WHERE T.AKTYIL = ? AND T.DONEM = ? AND SUBSTR(B.ESDBLKD, 1, 4) = ? "
                                                         "ORDER BY B.BIRKOD, B.BOLKOD, T.DKOD"),
                                          {v.AKTYIL, v.DONEM, v.BOLUM.left(4)}};
        return a;
    };
    s.list.searches = {search};

    s.form.window = QStringLiteral("DERSOGREKRAN");
    s.form.caption = QStringLiteral("AKADEMİK PERSONEL VE DERSLER");
    engine::FormField staff = entryField(QStringLiteral("Öğretim Personeli"),
                                         {QStringLiteral("SICILNO"), QStringLiteral("AD"), QStringLiteral("SOYAD"), QStringLiteral("UNVAN")});
    staff.kind = engine::FormField::DropList;
    staff.choices = staffChoices;
    auto shown = [](const QString &prompt, const QString &column) {
        engine::FormField f = entryField(prompt, {column});
        f.readOnly = true;
        return f;
    };
    engine::FormField statu = entryField(QStringLiteral("Statüsü"), {QStringLiteral("STATU")});
    statu.kind = engine::FormField::DropList;
    statu.choices = [](Context &) {
        return QList<engine::Choice>{{QStringLiteral("Kadrolu"), {QStringLiteral("Kadrolu")}}, {QStringLiteral("Sözleşmeli"), {QStringLiteral("Sözleşmeli")}}};
    };
    engine::FormField term = medical ? entryField(QStringLiteral("Dönem"), {QStringLiteral("DONEM")}, 0, 1, QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."))
                                     : optionField(QStringLiteral("Yarıyıl"), QStringLiteral("DONEM"),
                                                   {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR"), QStringLiteral("3:YAZ")});
    if (!medical)
        term.help = QStringLiteral("Yarıyılı Boş Geçmeyiniz...");
    engine::FormField code = codeField(QStringLiteral("Ders Kodu"), courseColumns, QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
    code.onAccepted = [medical](Context &c, engine::FormAccess &f, const QString &col) {
        if (col != u"DKOD")
            return;
        auto n = [&](const char *name) { return wholeNumber(f.value(QString::fromLatin1(name))); };
        const auto name = assignedCourseName(c, medical, n("DBIRKOD"), n("DBOLKOD"), n("DKOD"), n("AKTYIL"), n("DONEM"));
        if (!name) {
            ui().message(notOffered);
            f.select(QStringLiteral("DBIRKOD"));
            return;
        }
        f.setValue(QStringLiteral("DERSADI"), name->left(40));
    };
    engine::FormField section = entryField(QStringLiteral("Şube"), {QStringLiteral("SUBE")}, 0, 3);
    engine::FormField payUnit = entryField(QStringLiteral("Ekdersin Alındığı Birim"), {QStringLiteral("GUN1")});
    payUnit.kind = engine::FormField::DropList;
    payUnit.choices = unitChoices;
    engine::FormField noPay = entryField(medical ? QStringLiteral("Ders bazında Ekders Ücreti Almıyorsa işaretleyiniz")
                                                 : QStringLiteral(" Ekders Ücreti Almıyorsa işaretleyiniz"),
                                         {QStringLiteral("GUN2")});
    noPay.kind = engine::FormField::Check;
    noPay.options = {QStringLiteral("1"), QStringLiteral("0")};
    s.form.fields = {staff,
                shown(QStringLiteral("Sicil no"), QStringLiteral("SICILNO")),
                shown(QStringLiteral("Adı"), QStringLiteral("AD")),
                shown(QStringLiteral("Soyadı"), QStringLiteral("SOYAD")),
                shown(QStringLiteral("Ünvan"), QStringLiteral("UNVAN")),
                statu,
                entryField(QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4, QStringLiteral("Aktif Yılı Boş Geçmeyiniz...")),
                term,
                code,
                entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSADI")}, 40),
                section,
                entryField(QStringLiteral("Dersi Alan Öğrenci Sayısı"), {QStringLiteral("SAYI")}, 9),
                payUnit,
                noPay};
    s.form.prepareNew = [](const Context &, db::Record &row) { row.set(QStringLiteral("DONEM"), 1); };
    // "Kayıt" repeats the course check: an assignment needs its course in that year and term.
    s.form.hooks.validate = [medical](Context &c, const db::Record &row, engine::Mode mode) {
        if (mode == engine::Mode::Delete)
            return QString();
        auto n = [&](const char *name) { return row.integer(QString::fromLatin1(name)); };
        return assignedCourseName(c, medical, n("DBIRKOD"), n("DBOLKOD"), n("DKOD"), n("AKTYIL"), n("DONEM")) ? QString() : notOffered;
    };
    // The assignment lets its instructor enter marks: a user with a unit saves only the
    // courses of his unit's departments (by equivalence code) and the unit-00 courses.
    s.form.unitCheck.unitOf = [](Context &c, const db::Record &row) {
        return row.integer(QStringLiteral("DBIRKOD")) == 0 ? (long long)c.kul.BIRKODU : courseUnit(c, row);
    };
    if (medical) {
        // The medical window refuses only these statuses.
        s.form.readOnlyStatusesCannotSave = false;
        s.form.hooks.viewOnly = [](const Context &c, engine::Mode, const db::Record &) {
            return QStringList{QStringLiteral("99"), QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("88")}.contains(c.kul.STATU);
        };
    }
    s.update.table = table;
    s.update.auditPath = QStringLiteral("DERSOGR(DOGRUPD)");
    s.update.silentFailedStampPut = true;
    if (!medical)
        s.update.complete = [](Context &, engine::Mode, db::Record &row) { row.set(QStringLiteral("ONAY"), QStringLiteral("---")); };
    return s;
}

} // namespace

const engine::ListFormSpec &dersogrSpec(bool medical)
{
    static const engine::ListFormSpec general = makeDecl(false);
    static const engine::ListFormSpec faculty = makeDecl(true);
    return medical ? faculty : general;
}

} // namespace ogris::catalogue
