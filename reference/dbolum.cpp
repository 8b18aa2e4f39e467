// The diploma texts of the departments (ogr.DBOLUM1): the list DBOLUM with its form and
// update routine BOLUPD, and "Bölüm Aktar", which adds the departments missing here from
// the department table.

#include "users.h"

#include "engine/listform.h"
#include "interaction.h"
#include "procedures.h"

#include <QSet>

namespace ogris::reference {

namespace {

// Decodes a narrow literal as UTF-8, which needs this source to be stored in that encoding.
QString u8(const char *s) { return QString::fromUtf8(s); }

// "Bölüm Aktar": read once, added in one transaction.
void aktar(Context &c, const engine::ListQueue &, int)
{
    // A read-only status copies nothing.
    if (engine::isReadOnlyStatus(c.kul.STATU)) {
        // Returns before any table is read.
        ui().message(notAllowedNotice());
        return;
    }
    // A failed copy has been rolled back by the time it returns, so the error branch has nothing
    // to undo and shows no count.
    const AktarResult r = copyDepartments(c);
    if (!r.status.ok()) {
        showFailure(u8("Hatalı İşlem Yaptınız !!!"), r.status);
        return;
    }
    ui().message(u8("Aktarılan bölüm sayısı: %1").arg(r.added));
}

} // namespace

// Works in three steps: collect the codes already in DBOLUM1, build a record for each BOLUM1 row
// whose code is not among them, then insert these in one transaction. Existing diploma rows are
// never changed, so texts edited there survive a second run. The user's status is not tested here;
// aktar does that before calling.
AktarResult copyDepartments(Context &c)
{
    AktarResult result;
    // The same condition and values serve both reads. If the first alone were limited to the unit,
    // departments of other units would look missing and be added again.
    QString where;
    QVariantList binds;
    // A user of a unit copies only his unit's departments.
    if (c.kul.BIRKODU > 0) {
        where = QStringLiteral(" WHERE BIRKOD = ?");
        // With a unit code of 0 or below both stay empty, and the departments of all units are
        // compared.
        binds << c.kul.BIRKODU;
    }
    // The key is the pair of unit and department code, as a department code alone can repeat: {1,
    // 3} and {2, 3} are two departments.
    QSet<QPair<long long, long long>> present;
    {
        // The block ends the cursor's life before the next query starts on the same connection.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.DBOLUM1") + where, binds);
        db::Record row(c.db->table(QStringLiteral("ogr.DBOLUM1")));
        db::Status st;
        while ((st = cur.next(row)).ok())
            present.insert({row.integer(QStringLiteral("BIRKOD")), row.integer(QStringLiteral("BOLKOD"))});
        // The loop stops on any status that is not ok, and NoMoreRows is the normal end. After a
        // real read error the set is incomplete, and going on would take present departments for
        // missing ones.
        if (st.code != db::NoMoreRows) {
            result.status = st;
            return result;
        }
    }
    // The new records are gathered first and written after the cursor is gone, so no insert runs
    // in the middle of the read.
    QList<db::Record> missing;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.BOLUM1") + where + QStringLiteral(" ORDER BY BIRKOD,BOLKOD"), binds);
        db::Record dept(c.db->table(QStringLiteral("ogr.BOLUM1")));
        db::Status st;
        while ((st = cur.next(dept)).ok()) {
            if (present.contains({dept.integer(QStringLiteral("BIRKOD")), dept.integer(QStringLiteral("BOLKOD"))}))
                continue;
            // A new record for each department, with the layout of the target table and not of the
            // source.
            db::Record copy(c.db->table(QStringLiteral("ogr.DBOLUM1")));
            // Columns are copied by name, so each one must exist in both tables. Columns not
            // listed are not carried over: KBOLADI, which the form edits, is one of them.
            for (const char *col : {"BIRKOD", "BOLKOD", "OSYMKODU", "BOLADI", "INGDERSAD", "OGRDER", "INGOGRDER", "BOLSURE",
                                    "INGBOLSURE", "KAYSEK", "INGKAYSEK", "PROGTURU", "INGPROGTURU", "BOLAMAC", "INGBOLAMAC",
                                    "BOLBSK", "ESDBLKD"})
                copy.set(QString::fromLatin1(col), dept.value(QString::fromLatin1(col)));
            // The copy is the copying user's write, not the department row's.
            engine::stamp(copy, c, QLatin1Char('E'), QStringLiteral("DBOLUM(AKTAR)"));
            missing << copy;
        }
        // As above, a broken read ends the run before anything is written.
        if (st.code != db::NoMoreRows) {
            result.status = st;
            return result;
        }
    }
    // With nothing to add, no transaction is opened.
    if (missing.isEmpty())
        return result;
    // The transaction is on the same connection as the inserts below, which is what makes them
    // part of it.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    // The status is tested before each insert, so a failed begin inserts nothing, and if the third
    // of five records fails the last two are not tried.
    for (const db::Record &r : std::as_const(missing)) {
        if (!st.ok())
            break;
        st = c.db->insert(r);
    }
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        // Reached after a failed begin, insert or commit alike. The departments are added all
        // together or not at all.
        tx.rollback();
        result.status = st;
        return result;
    }
    // Set after the commit has succeeded, so the count never includes rows that were rolled back.
    result.added = int(missing.size());
    return result;
}

const engine::ListFormSpec &dbolumSpec()
{
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("DBOLUM");
        s.table = QStringLiteral("ogr.DBOLUM1");
        s.list.window = QStringLiteral("BOLUMIZLE");
        s.list.caption = u8("DİPLOMA BÖLÜM/PROGRAM İŞLEMLERİ");
        s.list.control = QStringLiteral("BOLUMLISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, u8("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, u8("Bölüm")},
                     {QStringLiteral("BOLADI"), 40, 0, u8("Bölüm/Program Adı")}};
        s.list.orderBy = QStringLiteral("BIRKOD,BOLKOD");
        s.list.unitFilterColumn = QStringLiteral("BIRKOD");
        s.list.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}},
                  {u8("Adı"), {QStringLiteral("BOLADI")}}};
        // The button runs aktar directly; the empty string holds the place where a procedure name
        // could stand.
        s.list.buttons = {{u8("Bölüm Aktar"), QStringLiteral("AKTAR"), QString(), aktar, true}};

        s.form.window = QStringLiteral("BOLUMEKRAN");
        s.form.caption = u8("DİPLOMA BÖLÜM/PROGRAM KODLARI");
        const QString nameHelp = u8("Bölüm Adını Boş Geçmeyiniz...");
        FormField code{u8("Bölüm Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}, 0, 2};
        code.help = u8("Bölüm Kodunu Boş Geçmeyiniz...");
        FormField name{u8("Bölüm/Program  Adı"), {QStringLiteral("BOLADI")}, 50};
        name.help = nameHelp;
        // Carries the same prompt as the field before it but edits another column, KBOLADI instead
        // of BOLADI.
        FormField name2{u8("Bölüm/Program  Adı"), {QStringLiteral("KBOLADI")}, 50};
        name2.help = nameHelp;
        FormField english{u8("İng. Bölüm Adı"), {QStringLiteral("INGDERSAD")}, 60};
        // Shortens the fields that sit on a named page. The column name is converted from Latin-1,
        // so it has to be plain ASCII; the help stays empty unless given.
        const auto onPage = [](const QString &prompt, const char *column, int width, const QString &page, const QString &help = {}) {
            FormField f{prompt, {QString::fromLatin1(column)}, width};
            f.page = page;
            f.help = help;
            return f;
        };
        const QString p1 = QStringLiteral("Bilgi1"), p2 = QStringLiteral("Bilgi2");
        const QString inWords = QStringLiteral("Harfle olarak yazınız");
        FormField kind{u8("Eğitim Öğretim Türü"), {QStringLiteral("OSYMKODU")}};
        kind.kind = FormField::Options;
        // Texts and optionValues are matched by position, so an option added to one list needs its
        // value in the other.
        kind.options = {u8("1:Örgün Eğitim Öğretim"), u8("2:İkinci Eğitim Öğretim"), u8("3:Lisansüstü Eğitim Öğretim ")};
        // The options store "1", "2", "3"; another stored value checks none and is kept.
        kind.optionValues = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        kind.page = p1;
        FormField aims = onPage(u8("Bölümün Amacı"), "BOLAMAC", 0, p2);
        aims.kind = FormField::MultiLine;
        FormField aimsEn = onPage(u8("Bölümün Amacı (İngilizce)"), "INGBOLAMAC", 0, p2);
        aimsEn.kind = FormField::MultiLine;
        // The fields are copied into the list here, so code, name, kind, aims and the others must
        // be complete by now.
        s.form.fields = {code,
                    name,
                    name2,
                    english,
                    onPage(u8("Öğrenim Derecesi"), "OGRDER", 40, p1),
                    onPage(u8("İng. Öğrenim Derecesi"), "INGOGRDER", 40, p1),
                    onPage(u8("Bölüm/Prog. Normal  Süresi"), "BOLSURE", 30, p1, inWords),
                    onPage(u8("İng. Bölüm/Prog. Normal  Süresi"), "INGBOLSURE", 30, p1, inWords),
                    onPage(u8("Bölüm/Prog. Kayıt Şekli"), "KAYSEK", 50, p1),
                    onPage(u8("İng. Bölüm/Prog. Kayıt Şekli"), "INGKAYSEK", 50, p1),
                    onPage(u8("Program Türü"), "PROGTURU", 20, p1, u8("Zaman Olarak (Tam Zamanlı vb.)")),
                    onPage(u8("İng.Program Türü"), "INGPROGTURU", 20, p1),
                    onPage(u8("Bölüm Başkanı"), "BOLBSK", 40, p1),
                    kind,
                    aims,
                    aimsEn};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");

        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("dbolum(BOLUPD)");
        s.update.deletionLabel = QStringLiteral("dblmFILE");
        // Both codes are padded with zeros to two digits: BIRKOD 3, BOLKOD 12 and BOLADI "Fizik"
        // give "0312-Fizik".
        s.update.deletionText = [](const db::Record &r) {
            return QStringLiteral("%1%2-").arg(r.integer(QStringLiteral("BIRKOD")), 2, 10, QLatin1Char('0'))
                       .arg(r.integer(QStringLiteral("BOLKOD")), 2, 10, QLatin1Char('0'))
                   + r.text(QStringLiteral("BOLADI"));
        };
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerDbolum()
{
    // The description differs from the window caption set in dbolumSpec(); changing one leaves the
    // other as it is.
    procedures().add(QStringLiteral("DBOLUM"), u8("Diploma Dökümü için Bölümler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, dbolumSpec()); });
}

} // namespace ogris::reference
