/*
 * Moves web pre-registration rows into ogr.KIMLIK1 and records the document check in
 * ogr.KAYITKONTROL. transferWebRows first reads the department types, the confirmed numbers and
 * the existing identities, then collects the web rows and judges them all with webRowFault before
 * the first question is asked. After that it takes the rows one at a time: it asks, copies with
 * copyWebRow and commits. An unusable number, a failed read or a department out of reach stops the
 * run before anything is written, while a failure on one student is noted and the next one
 * follows. webStudent is a separate look at a single row, for display.
 */
#include "students/kayit1.h"

#include "db/faults.h"
#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/update.h"
#include "intake.h"
#include "interaction.h"
#include "students/kayitislem.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace ogris::students {

// Every placement other than 2 means the first placement table. webStudent and transferWebRows
// both take the name from here, so the student displayed and the student transferred come from the
// same table.
QString webTable(int placement) { return placement == 2 ? QStringLiteral("ogr.WEBKIM1") : QStringLiteral("ogr.WEBKIM"); }

namespace {

WebStudent shown(const db::Record &web)
{
    // The names are cut to the 14 and 16 characters that the window's entries accept. This affects
    // the display only: the transfer copies the names from the web row itself.
    return {web.text(QStringLiteral("OGRNUM")), web.text(QStringLiteral("TCKIMLIKNO")), web.text(QStringLiteral("OGRADI")).left(14),
            web.text(QStringLiteral("OGRSOY")).left(16)};
}

// The columns taken as they stand.
const QStringList &copiedColumns()
{
    // webRowFault checks and copyWebRow copies from this one list, so a column added here gets
    // both. Its name must exist in the web tables and in ogr.KIMLIK1 alike. DOGTAR, KARSAY, EKODUR
    // and HAZIRLIK are absent because copyWebRow derives them.
    static const QStringList c = {
        QStringLiteral("KAYYIL"),   QStringLiteral("BIRKOD"),   QStringLiteral("BOLKOD"),   QStringLiteral("SIRNUM"),
        QStringLiteral("OGRSTA"),   QStringLiteral("OGRCINS"),  QStringLiteral("OGRUYR"),   QStringLiteral("OGRSNF"),
        QStringLiteral("YARIYIL"),  QStringLiteral("YABDIL1"),  QStringLiteral("KAYSEK"),   QStringLiteral("KAYTAR"),
        QStringLiteral("SERINO"),   QStringLiteral("CUZNO"),    QStringLiteral("DOGYER"),   QStringLiteral("MEDHALI"),
        QStringLiteral("KAYYER"),   QStringLiteral("KANGRB"),   QStringLiteral("VERYER"),   QStringLiteral("VERTAR"),
        QStringLiteral("ASKSUB"),   QStringLiteral("ASKDUR"),   QStringLiteral("SOSGUV"),   QStringLiteral("MEMPKOD"),
        QStringLiteral("MEMKODU"),  QStringLiteral("MEMTLF"),   QStringLiteral("HARCKRE"),  QStringLiteral("OGRKRE"),
        QStringLiteral("OKULKODU"), QStringLiteral("OKULTURU"), QStringLiteral("OKULKOLU"), QStringLiteral("MEZYIL"),
        QStringLiteral("OKULDUR"),  QStringLiteral("MEZGOS"),   QStringLiteral("LISEYDIL"), QStringLiteral("OSSSOZ"),
        QStringLiteral("OSSSAY"),   QStringLiteral("OSSEA"),    QStringLiteral("OSSDIL"),   QStringLiteral("BOLTER"),
        QStringLiteral("GIRBOLKOD"), QStringLiteral("KONTTUR"), QStringLiteral("YPUANI"),   QStringLiteral("YTURU"),
        QStringLiteral("OGRADI"),   QStringLiteral("OGRSOY"),   QStringLiteral("MEZOKUL"),  QStringLiteral("BABAADI"),
        QStringLiteral("DOGYERAD"), QStringLiteral("KAYYERAD"), QStringLiteral("MAHKOY"),   QStringLiteral("CILTNO"),
        QStringLiteral("AILENO"),   QStringLiteral("SIRANO"),   QStringLiteral("VERYERAD"), QStringLiteral("VERNED"),
        QStringLiteral("KAYNO"),    QStringLiteral("ASKSUBAD"), QStringLiteral("MEMADR1"),  QStringLiteral("MEMADR2"),
        QStringLiteral("MEMSEMT"),  QStringLiteral("MEMADI"),   QStringLiteral("ANAADI"),   QStringLiteral("TCKIMLIKNO")};
    return c;
}

// Day in characters 1-2, month in 4-5, year in 7-10, whatever stands between them.
QDate birthDate(const QString &text)
{
    // "05.09.2001" gives day 5, month 9 and year 2001. "5.9.2001" has only 8 characters and is
    // turned away here, since the fixed positions would cut it in the wrong places.
    if (text.size() < 10)
        return {};
    bool d = false, m = false, y = false;
    const int day = text.mid(0, 2).toInt(&d), month = text.mid(3, 2).toInt(&m), year = text.mid(6, 4).toInt(&y);
    if (!d || !m || !y)
        return {};
    // "31.02.2001" passes the digit tests but makes an invalid QDate, so the caller has to test
    // isValid() and not only look for an empty result.
    return QDate(year, month, day);
}

// The departments with their score type ("5" special talent).
db::Status departmentTypes(Context &c, QHash<int, QString> *types)
{
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, PUANTUR FROM ogr.BOLUM1"));
    db::Status st;
    // Unit 12 and department 34 become key 1234; keys stay distinct as long as BOLKOD is below
    // 100. transferWebRows builds the same key for its lookup, so the two expressions must change
    // together.
    while ((st = cur.next()).ok())
        types->insert(cur.value(0).toInt() * 100 + cur.value(1).toInt(), cur.value(2).toString().trimmed());
    // NoMoreRows is the normal end of the loop and is turned into success; any other status is a
    // real read error and goes to the caller.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// With one column the query delivers the finished number; otherwise it must select KAYYIL, BIRKOD,
// BOLKOD and SIRNUM in this order. The four parts are joined by StudentNumber::text(), the form in
// which transferWebRows looks numbers up in the set.
db::Status readSet(Context &c, const QString &sql, const QVariantList &binds, int columns, QSet<QString> *out)
{
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        if (columns == 1) {
            out->insert(cur.value(0).toString().trimmed());
        } else {
            out->insert(StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text());
        }
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

QString who(const db::Record &web)
{
    return StudentNumber::fromRecord(web).text() + QLatin1Char(' ') + web.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + web.text(QStringLiteral("OGRSOY"));
}

// Why a web row cannot be transferred as it stands, named by its number: a number that is
// not 11 digits or not the one its four parts make, or a value that is no value of the
// identity or control column it goes to. Empty when every value fits.
QString webRowFault(const db::Record &web, const db::TableDef &identity, const db::TableDef &control)
{
    // The checks go from the number to the single columns, and the first fault found is returned.
    // The number comes first because every refusal names the row by it.
    const QString number = web.text(QStringLiteral("OGRNUM"));
    const QString where = QStringLiteral("%1 numaralı web kaydı").arg(intake::shown(number));
    const StudentNumber parts = StudentNumber::fromRecord(web);
    if (studentNumberFault(number) != StudentNumberFault::None)
        return intake::refusal(where, QStringLiteral("OGRNUM"), number, QStringLiteral("11 rakam olmalı"));
    if (parts.text() != number)
        return intake::refusal(where, QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM"), parts.text(), QStringLiteral("numaranın parçaları değil"));
    for (const QString &col : copiedColumns()) {
        const QString why = intake::columnFault(identity, col, web.value(col));
        if (!why.isEmpty())
            return intake::refusal(where, col, web.value(col), why);
    }
    // The texts read for the identity row: the siblings' count is the first character of
    // KARDES, the income goes into EKODUR whole.
    for (const char *name : {"KARDES", "DOGTAR", "HAZIRLIK"}) {
        const QString col = QString::fromLatin1(name);
        const QString why = intake::textFault(web.text(col));
        if (!why.isEmpty())
            return intake::refusal(where, col, web.value(col), why);
    }
    if (const QString why = intake::columnFault(identity, QStringLiteral("EKODUR"), web.value(QStringLiteral("GELIR"))); !why.isEmpty())
        return intake::refusal(where, QStringLiteral("GELIR"), web.value(QStringLiteral("GELIR")), why);
    // The names go into two tables, so passing the identity check above is not enough: the control
    // row's columns may have other limits.
    for (const char *name : {"OGRADI", "OGRSOY"}) {
        const QString col = QString::fromLatin1(name);
        const QString why = intake::columnFault(control, col, web.value(col));
        if (!why.isEmpty())
            return intake::refusal(where, col, web.value(col), why + QStringLiteral(" (evrak kontrol kaydı)"));
    }
    return {};
}

} // namespace

std::optional<WebStudent> webStudent(Context &c, int placement, const QString &number)
{
    const std::optional<StudentNumber> n = StudentNumber::parse(number);
    if (!n)
        return std::nullopt;
    db::Record web(c.db->table(webTable(placement)));
    n->into(web);
    // Only its texts are shown; its values are checked when it is transferred.
    db::ValuesAsStored asStored;
    // A missing row and a failed read give the same empty result, and the window then shows blank
    // entries. The as-stored mode set above lasts until the return, so it also covers the reading
    // in shown().
    if (!c.db->get(web, web.table()->key(QStringLiteral("WEBKIMLKEY"))).ok())
        return std::nullopt;
    return shown(web);
}

void copyWebRow(const db::Record &web, db::Record &row, bool *dateRead)
{
    // This copy has to run first: for a preparatory student the HAZIRLIK branch below replaces the
    // OGRSNF and YARIYIL just copied here.
    for (const QString &col : copiedColumns())
        row.set(col, web.value(col));
    const QDate born = birthDate(web.text(QStringLiteral("DOGTAR")));
    if (born.isValid())
        row.set(QStringLiteral("DOGTAR"), born);
    if (dateRead)
        *dateRead = born.isValid();
    row.set(QStringLiteral("KARSAY"), web.text(QStringLiteral("KARDES")).left(1));
    row.set(QStringLiteral("EKODUR"), web.text(QStringLiteral("GELIR")));
    // The web row's "E" is stored as "H", and class and semester are replaced by a default
    // Decimal. Any other text, blank included, stores an empty HAZIRLIK and leaves the copied
    // class and semester alone.
    if (web.text(QStringLiteral("HAZIRLIK")) == u"E") {
        row.set(QStringLiteral("HAZIRLIK"), QStringLiteral("H"));
        row.set(QStringLiteral("OGRSNF"), QVariant::fromValue(Decimal()));
        row.set(QStringLiteral("YARIYIL"), QVariant::fromValue(Decimal()));
    } else {
        row.set(QStringLiteral("HAZIRLIK"), QString());
    }
}

WebTransferOutcome transferWebRows(Context &c, const WebTransfer &in, const std::function<void(const WebStudent &)> &showing)
{
    WebTransferOutcome out;
    // Anything but 2 counts as a transfer by number, so an unexpected value of `by` cannot start a
    // run over a whole unit.
    const bool byNumber = in.by != 2;
    const QString table = webTable(in.placement);
    const QString path = in.placement == 2 ? QStringLiteral("KAYIT1(AKTAR1)") : QStringLiteral("KAYIT1(AKTAR)");
    std::optional<StudentNumber> number;
    if (byNumber) {
        number = StudentNumber::parse(in.number);
        if (!number) {
            out.refused = true;
            ui().message(studentNumberMessage());
            return out;
        }
    }

    // What the run needs besides the web rows, read once.
    QHash<int, QString> types;
    QSet<QString> confirmed, identities;
    db::Status st = departmentTypes(c, &types);
    if (st.ok()) {
        // By number, the sets can hold just the one student. By unit, characters 5 and 6 of the
        // number are the unit code, so unit 7 is padded to "07" before it is compared; KIMLIK1
        // keeps the unit as a number and takes the plain 7.
        if (byNumber) {
            st = readSet(c, QStringLiteral("SELECT OGRNO FROM ogr.KAYITKONTROL WHERE OGRNO = ?"), {number->text()}, 1, &confirmed);
            if (st.ok())
                st = readSet(c, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE ") + StudentNumber::condition(), number->binds(), 4, &identities);
        } else {
            st = readSet(c, QStringLiteral("SELECT OGRNO FROM ogr.KAYITKONTROL WHERE substr(OGRNO, 5, 2) = ?"),
                         {QStringLiteral("%1").arg(c.kul.BIRKODU, 2, 10, QLatin1Char('0'))}, 1, &confirmed);
            if (st.ok())
                st = readSet(c, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ?"), {c.kul.BIRKODU}, 4, &identities);
        }
    }
    QList<db::Record> rows;
    // The web rows' values as stored: each row is checked (webRowFault) and refused by its
    // number and column before any of its values is used.
    std::optional<db::ValuesAsStored> asStored(std::in_place);
    if (st.ok()) {
        // All rows are collected before the loop below, so no web row is still being fetched while
        // the user is asked or a transaction is open.
        db::Cursor cur = byNumber ? c.db->query(QStringLiteral("SELECT * FROM %1 WHERE OGRNUM = ?").arg(table), {number->text()})
                                  : c.db->query(QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? ORDER BY KAYYIL, BOLKOD, SIRNUM").arg(table), {c.kul.BIRKODU});
        db::Record web(c.db->table(table));
        while ((st = cur.next(web)).ok())
            rows.append(web);
        if (st.code == db::NoMoreRows)
            st = {};
    }
    if (!st.ok()) {
        out.refused = true;
        showFailure(QStringLiteral("Web kayıtları okunamadı."), st);
        return out;
    }
    if (byNumber) {
        // A single row outside the user's reach refuses the whole run by number, before anything
        // is written. The run by unit needs no such test because its query is already bound to the
        // user's own BIRKODU.
        for (const db::Record &web : rows)
            if (!mayReachDepartment(c, int(web.integer(QStringLiteral("BIRKOD"))), int(web.integer(QStringLiteral("BOLKOD"))))) {
                out.refused = true;
                ui().message(studentRefusal(c));
                return out;
            }
    }

    const db::TableDef *control = c.db->table(QStringLiteral("ogr.KAYITKONTROL"));
    const db::TableDef *identityTable = c.db->table(QStringLiteral("ogr.KIMLIK1"));
    QList<QString> faults;
    // One entry is added for each row, empty when the row fits, so faults[i] belongs to rows[i].
    // Neither list may be filtered or sorted on its own afterwards.
    for (const db::Record &web : rows)
        faults << webRowFault(web, *identityTable, *control);
    // The checks are done, so the as-stored mode ends here; the identity reads and the writes in
    // the loop run without it.
    asStored.reset();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const db::Record &web = rows[i];
        // Each row counted as read must end in exactly one of refuse, passOver or written, or the
        // closing counts no longer add up. A new `continue` in this loop needs one of them.
        out.account.read();
        const QString &fault = faults[i];
        if (!fault.isEmpty()) {
            out.account.refuse(fault);
            out.notTransferred << fault;
            continue;
        }
        const StudentNumber n = StudentNumber::fromRecord(web);
        // The marker tells an absent department from one whose PUANTUR is blank: the latter gives
        // an empty string and is transferred.
        const QString type = types.value(n.BIRKOD * 100 + n.BOLKOD, QStringLiteral("?missing"));
        if (type == u"?missing") {
            out.notTransferred << who(web) + QStringLiteral(": bölümü yok");
            out.account.passOver();
            continue;
        }
        if (type == u"5") {
            out.notTransferred << who(web) + QStringLiteral(": özel yetenek öğrencisi, aktarılmaz");
            out.account.passOver();
            continue;
        }
        // The student is put into the context and shown before the first question, so the user can
        // see whom it is about.
        c.scr.OGRNO = web.text(QStringLiteral("OGRNUM"));
        if (showing)
            showing(shown(web));
        // Only students without a control row are asked. A yes leads to the insert of that row
        // below; a no passes the student over and writes nothing.
        const bool wasConfirmed = confirmed.contains(n.text());
        if (!wasConfirmed && !ui().question(QStringLiteral("ÖĞRENCİNİN EVRAKLARI TAMAMMI? TAMAM İSE EVET'E BASINIZ."), QStringLiteral("Dikkat"))) {
            out.notTransferred << who(web) + QStringLiteral(": evrakları tamamlanmadı");
            out.account.passOver();
            continue;
        }
        const bool exists = identities.contains(n.text());
        if (exists
            && !ui().questionNoDefault(QStringLiteral("%1 numaralı öğrencinin kimlik kaydı var. Web bilgileri bu kayda yazılsın mı? "
                                                      "Webden gelmeyen bilgiler olduğu gibi kalır.").arg(n.text()),
                                       QStringLiteral("Dikkat"))) {
            out.notTransferred << who(web) + QStringLiteral(": kimlik kaydı var, değiştirilmedi");
            out.account.passOver();
            continue;
        }

        // Opened only after both questions are answered, so no transaction stays open while a
        // dialog waits. Each step below runs only if the one before succeeded; the first failure
        // therefore skips the rest and ends in the rollback.
        db::Transaction tx(*c.db);
        st = tx.begin();
        db::Record check(control);
        check.set(QStringLiteral("OGRNO"), n.text()).set(QStringLiteral("USRNAME"), c.kul.USERNAME.trimmed())
            .set(QStringLiteral("OGRADI"), web.text(QStringLiteral("OGRADI"))).set(QStringLiteral("OGRSOY"), web.text(QStringLiteral("OGRSOY")));
        if (st.ok())
            st = wasConfirmed ? c.db->update(check) : c.db->insert(check);
        db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
        // The stored row is read first so that the copy is laid over it; this is how columns that
        // do not come from the web keep their values in the update.
        if (st.ok() && exists)
            st = readStudent(c, n, &row);
        bool dateRead = true;
        if (st.ok()) {
            copyWebRow(web, row, &dateRead);
            engine::stamp(row, c, exists ? QChar(u'D') : QChar(u'E'), path, QStringLiteral("&"), false, true);
            st = exists ? c.db->update(row) : c.db->insert(row);
        }
        if (st.ok())
            st = tx.commit();
        if (!st.ok()) {
            tx.rollback();
            out.notTransferred << who(web) + QStringLiteral(": kaydedilemedi (") + st.text.simplified() + QLatin1Char(')');
            out.account.refuse(out.notTransferred.last());
            continue;
        }
        // If the same number comes up again in this run, the student now counts as confirmed and
        // existing, so the user gets the overwrite question and no second insert is tried.
        confirmed.insert(n.text());
        identities.insert(n.text());
        ++out.transferred;
        out.account.written();
        // Such a student is written and counted as transferred, yet also appears in the list of
        // names, which is why the closing message speaks of incomplete transfers too.
        if (!dateRead) {
            // A day the calendar does not have is told so, in the words an entry uses.
            const QString born = web.text(QStringLiteral("DOGTAR"));
            if (engine::dateFault(born) == engine::DateFault::NoSuchDay)
                out.notTransferred << who(web) + QStringLiteral(": ") + engine::dateMessage(QStringLiteral("Doğum Tarihi"), born)
                                          + QStringLiteral(" Tarihsiz aktarıldı.");
            else
                out.notTransferred << who(web) + QStringLiteral(": doğum tarihi okunamadı (\"") + born + QStringLiteral("\"), tarihsiz aktarıldı");
        }
    }
    ui().message(QStringLiteral("AKTARMA BİTTİ"));
    if (!out.notTransferred.isEmpty())
        ui().message(QStringLiteral("Aktarılmayan ya da eksik aktarılan öğrenciler:\n\n") + out.notTransferred.join(QLatin1Char('\n'))
                     + QStringLiteral("\n\n") + out.account.counts());
    return out;
}

} // namespace ogris::students
