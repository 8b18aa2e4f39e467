/*
 * Runs the relative grading of a unit's term or of one course: collects the courses, counts their
 * entered marks, stores computed letters, has GPAs recomputed and stamps the run as done.
 * loadUnitCourses or loadSingleCourse builds the course entries, checkCourses gives them a status,
 * and runRelativeGrading decides by it which go to gradeCourse. A course is read, computed and
 * stored in a transaction of its own, so a failing course leaves those already committed as they
 * are. The ogr.TSIFRE row frames the run: checkRunPassword reads it beforehand, closeRun stamps it
 * afterwards, and a stamped row refuses another run and another password.
 */
#include "grading/birnothsp.h"

#include "engine/listform.h"
#include "db/batchupdate.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/marks.h"
#include "interaction.h"
#include "lookups.h"
#include "passwords.h"
#include "procedures.h"
#include "report/pictures.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

const QString tsifreTable = QStringLiteral("ogr.TSIFRE");
const QString noParameters = QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı");

// The login without its trailing blanks, so that it compares equal to plain text such as Q and can
// be joined to the TUSR prefixes.
QString loginName(const Context &c) { return rtrim(c.kul.GIRISADI); }
bool is(const QString &v, const char *a) { return v == QLatin1String(a); }

QString statusText(const db::Status &st) { return QStringLiteral("%1 (%2)").arg(st.text).arg(st.code); }

// Tells the user at once through ui() and keeps the same text for the caller's report. shown may
// be null; the text is then displayed and not kept.
void show(QStringList *shown, const QString &text)
{
    ui().message(text);
    if (shown)
        shown->append(text);
}

// Fills just the three key columns: unit, year and term. The rest of the row is known only after a
// successful get, so callers read the record before they judge or update it.
db::Record tsifreKey(Context &c, int unit, int year, int term)
{
    db::Record r(c.db->table(tsifreTable));
    r.set(QStringLiteral("BK"), unit).set(QStringLiteral("AY"), year).set(QStringLiteral("DN"), term);
    return r;
}

// One filled column is enough to count as closed. closeRun writes both, so a run closed under a
// blank login is still recognised by its time.
bool runIsClosed(const db::Record &r) { return !r.text(QStringLiteral("USR")).isEmpty() || !r.text(QStringLiteral("SAAT")).isEmpty(); }

} // namespace

// ------------------------------------------------------------------ who runs and how

RunMode runMode(const Context &c, RunMode requested)
{
    const QString name = loginName(c);
    // The setting is tested for blank first; otherwise a blank login would equal a blank
    // specialLoginN2 and be forced into single-course mode.
    if (name == QLatin1String("Q") || (!rtrim(c.settings.specialLoginN2).isEmpty() && name == rtrim(c.settings.specialLoginN2)))
        return RunMode::SingleCourse;
    return requested;
}

QString runRefusal(const Context &c)
{
    // A blank answer means that the user may run the grading; a text is the refusal to show.
    if (engine::isReadOnlyStatus(c.kul.STATU))
        return notAllowedNotice();
    return {};
}

bool singleCourseControls(const Context &c, RunMode mode)
{
    // Status, mode and unit must all fit. Status 01 in unit 12 gets the controls in single-course
    // mode, status 01 in unit 9 does not, and in a unit run they are off for everybody.
    return (c.kul.STATU == QLatin1String("00") || c.kul.STATU == QLatin1String("01")) && mode == RunMode::SingleCourse
           && (c.kul.BIRKODU == 11 || c.kul.BIRKODU == 12 || c.kul.BIRKODU == 0);
}

// ------------------------------------------------------------------ run password

bool isPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

PasswordCheck checkRunPassword(Context &c, int unit, int year, int term, const QString &typed)
{
    // The read, the possible rewrite of SIFRE and the closed test share one transaction. The
    // rewrite is made lasting by the commit at the end, which is reached only when the password is
    // accepted.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (!st.ok())
        return {PasswordAnswer::Failed, statusText(st)};
    db::Record r = tsifreKey(c, unit, year, term);
    st = c.db->get(r);
    if (st.code == db::RecordNotFound)
        return {PasswordAnswer::NoRow, QStringLiteral("Şifre Kaydınız Yapılmamıştır...")};
    if (!st.ok())
        return {PasswordAnswer::Failed, statusText(st)};
    const QString stored = r.text(QStringLiteral("SIFRE"));
    // setRunPassword hashes the text without its trailing blanks, so the typed text must be cut
    // the same way or a right password would not verify.
    const QString clipped = rtrim(typed);
    bool match;
    if (isPasswordHash(stored)) {
        match = verifyPassword(stored, clipped);
    } else {
        // A value written in clear by another system: compared once, then kept as its hash.
        match = !stored.isEmpty() && rtrim(stored) == clipped;
        // Both sides lose their trailing blanks, so a stored "abc  " matches a typed "abc". A
        // blank SIFRE matches nothing, not even blank input. Once the hash is committed, the next
        // check of this row takes the isPasswordHash branch.
        if (match) {
            r.set(QStringLiteral("SIFRE"), hashPassword(clipped));
            if (!(st = c.db->update(r)).ok())
                return {PasswordAnswer::Failed, statusText(st)};
        }
    }
    // The password is judged before the closed test, so the answer that the run was already made
    // is given only to someone who typed it correctly.
    if (!match)
        return {PasswordAnswer::Wrong, QStringLiteral("Şifreniz Yanlış Lütfen Kontrol edin...")};
    if (runIsClosed(r))
        return {PasswordAnswer::AlreadyRun, QStringLiteral("Biriminiz İçin Bağıl Değerlendirme Daha Önce Yapılmıştır.")};
    if (!(st = tx.commit()).ok())
        return {PasswordAnswer::Failed, statusText(st)};
    return {PasswordAnswer::Accepted, {}};
}

// Stamps the unit's row with login, date and time, the marks runIsClosed looks for. Callers must
// go by *closed and not by the texts: it turns true only after the commit succeeded, while the
// sentence that the grading has ended is also shown when the row does not exist.
QStringList closeRun(Context &c, int unit, int year, int term, bool *closed)
{
    QStringList shown;
    if (closed)
        *closed = false;
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    db::Record r = tsifreKey(c, unit, year, term);
    if (st.ok())
        st = c.db->get(r);
    if (st.code == db::RecordNotFound) {
        show(&shown, QStringLiteral("Bu Döneme Ait Bağıl Değerlendirme Yapılamaz"));
        show(&shown, QStringLiteral("Bağıl Değerlendirme Sona Ermiştir."));
        return shown;
    }
    // The stamp is written on the row as just read, and the commit is tried only after a
    // successful update. A failure in begin, get, update or commit ends in the one rollback below.
    if (st.ok()) {
        r.set(QStringLiteral("USR"), fitColumn(r, QStringLiteral("USR"), loginName(c)));
        r.set(QStringLiteral("TARIH"), c.clock.today());
        r.set(QStringLiteral("SAAT"), c.clock.time().toString(QStringLiteral("HH:mm")));
        st = c.db->update(r);
        if (st.ok())
            st = tx.commit();
    }
    if (!st.ok()) {
        tx.rollback();
        show(&shown, QString::number(st.code) + QStringLiteral(" Bir Hata Oluştu...(tsifre)"));
        return shown;
    }
    if (closed)
        *closed = true;
    show(&shown, QStringLiteral("Bağıl Değerlendirme Sona Ermiştir."));
    return shown;
}

// Lists the password rows by year, term and unit. After a read failure the rows read so far are
// still answered, so status has to be looked at to know whether the list is complete.
QList<RunPasswordRow> runPasswordRows(Context &c, db::Status *status)
{
    QList<RunPasswordRow> rows;
    const QString sql = QStringLiteral("SELECT * FROM ogr.TSIFRE ORDER BY AY, DN, BK");
    db::Cursor cur = c.db->query(sql);
    db::Record r(c.db->table(tsifreTable));
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        RunPasswordRow row;
        row.unit = int(r.integer(QStringLiteral("BK")));
        row.unitName = rtrim(biradibul(c, row.unit));
        row.year = int(r.integer(QStringLiteral("AY")));
        row.term = int(r.integer(QStringLiteral("DN")));
        row.closed = runIsClosed(r);
        row.by = r.text(QStringLiteral("USR"));
        row.on = r.date(QStringLiteral("TARIH"));
        row.at = r.text(QStringLiteral("SAAT"));
        rows.append(row);
    }
    // The loop always ends with a status that is not ok. NoMoreRows is the normal end and is
    // turned into success; other codes are reported and handed to the caller.
    if (st.code == db::NoMoreRows)
        st = {};
    else
        reportReadFailure(c, tsifreTable, sql, st);
    if (status)
        *status = st;
    return rows;
}

// Sets or replaces the password of a run that has not been made yet. A blank answer means stored,
// otherwise it is the text to show. The input is checked before the transaction begins, so a
// refused entry changes no row.
QString setRunPassword(Context &c, int unit, int year, int term, const QString &password, const QString &again)
{
    if (c.kul.STATU != QLatin1String("00"))
        return notAllowedNotice();
    // Control characters never reach the hash (the entry drops them too).
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    // The order matters: a blank standing before a trailing control character becomes the last
    // character only once that character is removed, and can then be cut.
    const QString pw = rtrim(QString(password).remove(control));
    if (pw.isEmpty())
        return QStringLiteral("Şifre boş olamaz.");
    // Counted after the cleaning, so ten characters followed by blanks still pass.
    if (pw.size() > 10) // what the password window takes
        return QStringLiteral("Şifre en çok 10 karakter olabilir.");
    if (pw != rtrim(QString(again).remove(control)))
        return QStringLiteral("İki şifre aynı değil.");
    if (!isYearAndTerm(year, term))
        return QStringLiteral("Yıl ve dönem eksik.");
    // Four question marks are taken as the answer of biradibul for a unit it has no name for.
    // Without this test a row could be added for a unit that does not exist.
    if (!c.db->table(QStringLiteral("ogr.FAKULTE1")) || rtrim(biradibul(c, unit)) == QLatin1String("????"))
        return QStringLiteral("Birim bulunamadı.");
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    db::Record r = tsifreKey(c, unit, year, term);
    bool add = false;
    if (st.ok()) {
        st = c.db->get(r);
        // A missing row is no failure here. blankRecord replaces the whole record, so the key has
        // to be set again, and the status is reset so that the steps below go on to the insert.
        if (st.code == db::RecordNotFound) {
            add = true;
            r = blankRecord(*c.db, tsifreTable);
            r.set(QStringLiteral("BK"), unit).set(QStringLiteral("AY"), year).set(QStringLiteral("DN"), term);
            st = {};
        }
    }
    // Judged on the row as read inside this transaction. A new row is exempt, as it carries no
    // stamp yet.
    if (st.ok() && !add && runIsClosed(r))
        return QStringLiteral("Bu birimin bu dönemdeki bağıl değerlendirmesi yapılmıştır; şifresi değiştirilemez.");
    if (st.ok()) {
        r.set(QStringLiteral("SIFRE"), hashPassword(pw));
        st = add ? c.db->insert(r) : c.db->update(r);
    }
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        tx.rollback();
        return statusText(st);
    }
    return {};
}

// ------------------------------------------------------------------ the course list

namespace {

struct UnitParameters {
    CourseWeights weights;
};

// Weights travel as text from here on. ASY, FSY and BSY are the ordinary set; the three columns
// beginning with H are the set that courseWeights puts in their place for 8xx courses.
CourseWeights weightsOf(const db::Record &p)
{
    auto w = [&p](const char *col) { return p.decimal(QString::fromLatin1(col)).toString(); };
    CourseWeights cw;
    cw.VPAR = w("ASY");
    cw.FPAR = w("FSY");
    cw.BPAR = w("BSY");
    cw.HVPAR = w("HASY");
    cw.HFPAR = w("HFSY");
    cw.HBPAR = w("HBSY");
    return cw;
}

// The course's weights: the preparatory ones for 8xx outside unit 15.
CourseWeights courseWeights(const CourseWeights &unit, int departmentUnit, const CourseCode &ders)
{
    CourseWeights w = unit;
    // departmentUnit is the unit of the department offering the course, not the unit whose
    // parameter row was read. An 801 course of a unit 9 department takes HVPAR, HFPAR and HBPAR;
    // the same number in unit 15 keeps the ordinary three.
    if (departmentUnit != 15 && ders.isEightHundred()) {
        w.VPAR = unit.HVPAR;
        w.FPAR = unit.HFPAR;
        w.BPAR = unit.HBPAR;
    }
    return w;
}

QString noMethodMessage(const CourseCode &ders)
{
    return ders.text() + QStringLiteral(" kodlu dersin sınav değerlendirme şekli belirtilmemiş") + QLatin1Char('\n')
           + QStringLiteral("derse ait sınav değerlendirme şekli ") + QStringLiteral("programa girildikten sonra ") + QLatin1Char('\n')
           + QStringLiteral("Bağıl Değerlendirmeye devam edebilirisiniz.");
}

// The offer's fields copied into a course entry; false (no method chosen) leaves it out.
bool fromOffer(const db::Record &o, CourseEntry *e)
{
    // Set before the method is looked at, because callers name the course from e->ders in
    // noMethodMessage when the answer is false.
    e->ders = CourseCode::fromRecord(o);
    e->DERSAD = o.text(QStringLiteral("DERSAD")).left(40);
    e->AKTYIL = int(o.integer(QStringLiteral("AKTYIL")));
    e->DONEM = int(o.integer(QStringLiteral("DONEM")));
    e->SOMESTR = o.text(QStringLiteral("SOMESTR"));
    const int method = int(o.integer(QStringLiteral("ST")));
    // Method 1 becomes BG, which gradeCourse sends through the relative path, and 2 becomes 23 for
    // the article 23 path. Any other number, 0 included, leaves DRST blank and the course out of
    // the list.
    e->DRST = method == 1 ? QStringLiteral("BG") : method == 2 ? QStringLiteral("23") : QString();
    return !e->DRST.isEmpty();
}

// Reads the term's parameter rows of all units in one query, keyed by unit, so that
// loadUnitCourses can look up the weights of each department without a query of its own.
db::Status readParameters(Context &c, int year, int term, QHash<int, db::Record> *out)
{
    const QString sql = QStringLiteral("SELECT * FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?");
    db::Cursor cur = c.db->query(sql, {year, term});
    db::Record r(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->insert(int(r.integer(QStringLiteral("BIRKODU"))), r);
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.PARAMETRE1"), sql, st);
        return st;
    }
    return {};
}

} // namespace

// Joins three reads in memory: departments, unit parameters and the term's offers. If one of them
// fails the list comes back empty. A department whose unit has no parameter row still contributes
// its courses, but with weightsRead false, and gradeCourse then refuses them.
CourseList loadUnitCourses(Context &c, int year, int term, const RunProgress &progress)
{
    CourseList list;
    const int unit = c.kul.BIRKODU;
    const QString unitText = report::zeroPadded(unit, 2);

    // The run's own list of every department of every unit.
    struct Department {
        int bir = 0, bol = 0;
        QString name, esd;
    };
    QList<Department> departments;
    // This order becomes the order of the finished list, as courses are appended department by
    // department. A user with a unit gets 0001, 0901, 0002; a user of unit 0 gets 0001, 0002,
    // 0901.
    const QString order = unit > 0 ? QStringLiteral("BOLKOD, BIRKOD") : QStringLiteral("BIRKOD, BOLKOD");
    if (!readAll(c, QStringLiteral("ogr.BOLUM1"), QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI, ESDBLKD FROM ogr.BOLUM1 ORDER BY ") + order, {},
                 [&](const db::Cursor &cur) {
                     departments.append({intOf(cur.value(0)), intOf(cur.value(1)), textOf(cur.value(2)), textOf(cur.value(3))});
                 })
             .ok())
        return list;

    QHash<int, db::Record> parameters;
    if (!readParameters(c, year, term, &parameters).ok())
        return list;
    // Every offer of the term, by department.
    QHash<QPair<int, int>, QList<db::Record>> offers;
    {
        const QString sql = QStringLiteral("SELECT * FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DONEM = ? ORDER BY DBIRKOD, DBOLKOD, DKOD");
        db::Cursor cur = c.db->query(sql, {year, term});
        db::Record r(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            offers[{int(r.integer(QStringLiteral("DBIRKOD"))), int(r.integer(QStringLiteral("DBOLKOD")))}].append(r);
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.DONDERSLER1"), sql, st);
            return list;
        }
    }

    for (const Department &d : departments) {
        // With two digits the text comparison agrees with the numbers: unit 9 becomes "09" and
        // sorts below "49", whereas a bare "9" would sort above it and be skipped.
        const QString u = report::zeroPadded(d.bir, 2);
        if (u == QLatin1String("01") || u == QLatin1String("05") || u > QLatin1String("49"))
            continue;
        // Departments of unit 00 are taken for every user. Others belong to the unit their ESDBLKD
        // begins with, so a department of unit 11 with code 0903 is listed for the user of unit 9
        // and not for unit 11.
        if (u != QLatin1String("00") && d.esd.left(2) != unitText)
            continue;
        // For departments outside unit 00 the test above makes this the user's own unit; a unit 00
        // department brings the unit of its own code. Text that is no number gives 0.
        const int paramUnit = d.esd.left(2).toInt();
        const auto p = parameters.constFind(paramUnit);
        CourseWeights unitWeights;
        if (p == parameters.cend())
            show(&list.messages, noParameters);
        else
            unitWeights = weightsOf(*p);
        const QString bolum = u + report::zeroPadded(d.bol, 2) + QStringLiteral("  ") + d.name.left(40);
        // The offers were read in DKOD order and appended in that order, so the courses of a
        // department stay sorted. A department without offers yields an empty list and adds
        // nothing.
        for (const db::Record &o : offers.value({d.bir, d.bol})) {
            CourseEntry e;
            if (!fromOffer(o, &e)) {
                show(&list.messages, noMethodMessage(e.ders));
                continue;
            }
            e.BOLUM = bolum;
            e.weights = courseWeights(unitWeights, d.bir, e.ders);
            e.weightsRead = p != parameters.cend();
            list.courses.append(e);
            // The total is given as 0 because the number of courses is not known until the loop
            // has ended.
            if (progress)
                progress({QStringLiteral("Bölümünüze ait dersler yükleniyor bekleyiniz..."), int(list.courses.size()), 0});
        }
    }
    return list;
}

// Answers at most one course. An empty list has its reason in messages, except when the offer does
// not exist or could not be read.
CourseList loadSingleCourse(Context &c, const SingleCourseRequest &req)
{
    CourseList list;
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    const QString bir = req.DBR.trimmed(), bol = req.DBL.trimmed(), kod = req.DKD.trimmed();
    const bool allDigits = digits.match(bir).hasMatch() && digits.match(bol).hasMatch() && digits.match(kod).hasMatch();
    // Padding never shortens a part, so a length of seven proves that none was too long: 9, 3 and
    // 158 give 0903158, while a unit of 123 gives at least eight characters.
    const QString code = bir.rightJustified(2, QLatin1Char('0')) + bol.rightJustified(2, QLatin1Char('0')) + kod.rightJustified(3, QLatin1Char('0'));
    if (bir.isEmpty() || bol.isEmpty() || kod.isEmpty() || !allDigits || code.size() != 7) {
        show(&list.messages, QStringLiteral("Lütfen ders kodunu girin..."));
        return list;
    }
    if (!req.evaluate) {
        show(&list.messages, QStringLiteral("Dersi Değerlendiri işaretleyin lütfen..."));
        return list;
    }
    const CourseCode ders = CourseCode::fromTextLenient(code);
    // Login Q may take any course. Everyone else is held to courses of the own unit with course
    // number 158, and this is settled before the database is asked for the offer.
    if (loginName(c) != QLatin1String("Q")) {
        if (ders.DBIRKOD != c.kul.BIRKODU) {
            show(&list.messages, QStringLiteral("Bu derse erişim hakkınız yok..."));
            return list;
        }
        if (ders.DKOD != 158) {
            show(&list.messages, QStringLiteral("Burada sadece staj dersleri değerlendirilir..."));
            return list;
        }
    }
    if (!isYearAndTerm(req.year, req.term)) {
        show(&list.messages, QStringLiteral("Lütfen ders kodunu girin..."));
        return list;
    }
    // The course's unit row gives its weights, as in a unit run.
    QString esd = esdblkdbul(c, ders.DBIRKOD, ders.DBOLKOD);
    // The first two characters of the equivalence code name the unit whose weights apply. A
    // department without such a code falls back to its own unit.
    const int paramUnit = rtrim(esd).isEmpty() ? ders.DBIRKOD : esd.left(2).toInt();
    db::Record p(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    p.set(QStringLiteral("BIRKODU"), paramUnit).set(QStringLiteral("AKTYIL"), req.year).set(QStringLiteral("DONEM"), req.term);
    if (!c.db->get(p).ok()) {
        show(&list.messages, noParameters);
        return list;
    }
    db::Record o(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
    o.set(QStringLiteral("DBIRKOD"), ders.DBIRKOD).set(QStringLiteral("DBOLKOD"), ders.DBOLKOD).set(QStringLiteral("DKOD"), ders.DKOD)
        .set(QStringLiteral("AKTYIL"), req.year).set(QStringLiteral("DONEM"), req.term);
    const db::Status st = c.db->get(o);
    if (!st.ok()) {
        // A missing offer is an ordinary result and answers the empty list without a report; any
        // other status is reported as a read failure.
        if (st.code != db::RecordNotFound)
            reportReadFailure(c, QStringLiteral("ogr.DONDERSLER1"), QStringLiteral("DONDKEY"), st);
        return list;
    }
    CourseEntry e;
    if (!fromOffer(o, &e)) {
        show(&list.messages, noMethodMessage(e.ders));
        // Set in this case alone, so a caller can tell a course without a grading method from the
        // other empty answers.
        list.stop = true;
        return list;
    }
    e.BOLUM = rtrim(boladibul(c, ders.DBIRKOD, ders.DBOLKOD));
    e.weights = courseWeights(weightsOf(p), ders.DBIRKOD, ders);
    e.weightsRead = true;
    list.courses.append(e);
    return list;
}

// ------------------------------------------------------------------ the check

QString courseStatus(const RowCounts &k, CheckCounters *counters)
{
    // Stands in when the caller passes no counters, so that the tests below can count without
    // asking each time.
    CheckCounters dummy;
    CheckCounters &n = counters ? *counters : dummy;
    QString st;
    // The tests run in order and a later hit overwrites the text, so the last one that holds
    // decides. The counters are not taken back: a course with r, s and t all 10 first becomes +
    // and then 23, because 10 is below 16, and raises both plus and art23.
    if (k.r == 0) {
        st = QStringLiteral("O");
        ++n.O;
    }
    if (k.s > 0 && k.t == 0) {
        st = QStringLiteral("X");
        ++n.X;
    }
    if (k.s > 0 && k.t > 0) {
        st = QStringLiteral("+");
        ++n.plus;
    }
    if (k.r > 0 && k.b == k.r) {
        st = QStringLiteral("-");
        ++n.minus;
    }
    // Exactly 1 gives the question mark; 2 or more keep the earlier status. No counter goes with
    // it, and the test below can still replace it.
    if (k.p == 1)
        st = QStringLiteral("?");
    // A count of 0 does not make a small class: 1 to 15 lead to 23, while 0 and 16 or more do not.
    if ((k.n > 0 && k.n < 16) || (k.s > 0 && k.s < 16)) {
        st = QStringLiteral("23");
        ++n.art23;
    }
    return st;
}

namespace {

// The rows a course's grading takes: not of enrolment status A or M, end status M,
// registration status M, nor exempt.
// A blank column may be stored as NULL: it is compared as a blank.
const QString rowFilter = QStringLiteral("COALESCE(d.ILKDUR, '') <> ? AND (COALESCE(d.ILKDUR, '') <> ? AND COALESCE(d.SONDUR, '') <> ? "
                                         "AND COALESCE(d.KAYITDUR, '') <> ?) AND COALESCE(d.SONUC, '') <> ?");
// Given in the order of the five question marks in rowFilter. A statement that embeds the filter
// must bind these at the matching place: checkCourses after year and term, readCourseRows after
// the five course values.
QVariantList rowFilterBinds()
{
    return {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("MUAF")};
}

// The departments (unit × 100 + department) whose equivalence code begins with the user's
// unit: the rows of a common course (unit 00) count for their students only.
db::Status unitDepartments(Context &c, QVariantList *codes)
{
    // The number must be built the same way as in the statements that compare it, BIRKOD * 100 +
    // BOLKOD: unit 9, department 3 gives 903.
    return readAll(c, QStringLiteral("ogr.BOLUM1"), QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 2) = ?"),
                   {report::zeroPadded(c.kul.BIRKODU, 2)}, [&](const db::Cursor &cur) { codes->append(intOf(cur.value(0)) * 100 + intOf(cur.value(1))); });
}

QString placeholders(qsizetype n)
{
    // An empty IN list is not valid SQL, so an empty count answers NULL instead. A comparison with
    // NULL is never true, so no row matches, and there is no question mark left without a value.
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QLatin1Char(','));
}

} // namespace

// Works out the status of the listed courses from grouped counts over ogr.DERSALMA1, with one
// statement per term instead of one per course. Rows of ogr.YANDAL1 are not counted. The courses
// are changed only after all reads succeeded, but the counters are reset right at the start.
db::Status checkCourses(Context &c, QVector<CourseEntry> &courses, CheckCounters *counters, const RunProgress &progress)
{
    CheckCounters dummy;
    CheckCounters &n = counters ? *counters : dummy;
    n = {};
    n.listed = int(courses.size());
    // The courses by term, the units of each term's courses.
    QMap<int, QList<int>> units;
    for (const CourseEntry &e : courses) {
        QList<int> &u = units[termNumber(e.AKTYIL, e.DONEM)];
        if (!u.contains(e.ders.DBIRKOD))
            u.append(e.ders.DBIRKOD);
    }
    QVariantList departments;
    if (const db::Status st = unitDepartments(c, &departments); !st.ok())
        return st;
    QHash<QPair<int, quint32>, RowCounts> counts;
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        // termNumber packs year and term so that division by ten takes them apart again: 20231
        // gives 2023 and 1. The values then follow the question marks from left to right: term,
        // row filter, departments, units.
        QVariantList binds{it.key() / 10, it.key() % 10};
        binds += rowFilterBinds();
        binds += departments;
        for (int u : *it)
            binds << u;
        // Selects by unit, so it may also count courses that are not in the list; the lookup by
        // course code further down takes just those needed. Marks stored as NULL count as 0 in
        // each sum.
        const QString sql =
            QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, COUNT(*), "
                           "SUM(CASE WHEN COALESCE(d.NUMBASNOT, 0) <> 0 THEN 1 ELSE 0 END), "
                           "SUM(CASE WHEN COALESCE(d.TNOT, 0) <> 0 THEN 1 ELSE 0 END), "
                           "SUM(CASE WHEN COALESCE(d.NUMBASNOT, 0) > 4 THEN 1 ELSE 0 END), "
                           "SUM(CASE WHEN COALESCE(d.NUMBASNOT, 0) = 0 AND COALESCE(d.TNOT, 0) = 0 THEN 1 ELSE 0 END), "
                           "SUM(CASE WHEN COALESCE(d.NUMBASNOT, 0) = 0 AND COALESCE(d.TNOT, 0) <> 0 THEN 1 ELSE 0 END) "
                           "FROM ogr.DERSALMA1 d "
                           "WHERE d.AKTYIL = ? AND d.DONEM = ? AND %1 "
                           "AND (d.DBIRKOD <> 0 OR d.BIRKOD * 100 + d.BOLKOD IN (%2)) AND d.DBIRKOD IN (%3) "
                           "GROUP BY d.DBIRKOD, d.DBOLKOD, d.DKOD")
                .arg(rowFilter, placeholders(departments.size()), placeholders(it->size()));
        const db::Status st = readAll(c, QStringLiteral("ogr.DERSALMA1"), sql, binds, [&](const db::Cursor &cur) {
            const CourseCode code{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
            // The six aggregates fill RowCounts by position. The order of the SELECT and the order
            // of its members have to be changed together; a swap would still compile and give
            // wrong statuses.
            counts.insert({it.key(), code.packed()}, {intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6)),
                                                      intOf(cur.value(7)), intOf(cur.value(8))});
        });
        if (!st.ok())
            return st;
    }
    int done = 0;
    for (CourseEntry &e : courses) {
        // A course without matching rows is absent from the hash and gets zero counts, which
        // courseStatus answers with O.
        const RowCounts k = counts.value({termNumber(e.AKTYIL, e.DONEM), e.ders.packed()});
        // A whole percentage, cut downwards: s = 29 and r = 40 give 72. r is tested first because
        // it is the divisor.
        e.YZD = k.r > 0 ? k.s * 100 / k.r : 0;
        e.ST = courseStatus(k, &n);
        e.N50 = k.n;
        e.OS = k.r;
        if (progress)
            progress({QStringLiteral("Derslere ait not girişi kontrolü yapılıyor..."), ++done, int(courses.size())});
    }
    // Has to follow the loop above, which would overwrite it. Courses whose method is article 23
    // show 23 whatever their marks; the counters keep what the rows alone gave.
    for (CourseEntry &e : courses)
        if (e.DRST == QLatin1String("23"))
            e.ST = QStringLiteral("23");
    return {};
}

// ------------------------------------------------------------------ the students of a course

namespace {

// Appends one table's rows to out, so that main and minor rows form a single class. The inner join
// drops rows whose student has no ogr.KIMLIK1 record, and the last condition keeps students with
// OGRSTA K only.
db::Status readCourseRows(Context &c, const CourseEntry &course, CourseRows table, QVector<StudentEntry> *out, QStringList *refused)
{
    const QString t = tableName(table);
    const bool main = table == CourseRows::Main;
    QString sql = QStringLiteral("SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.CHAARANOT, d.CHAYARIYIL, d.NUMBASNOT, d.TNOT, d.NOT4, "
                                 "d.AKTYIL, d.DONEM, d.ILKDUR, d.SONDUR, k.OGRADI, k.OGRSOY, k.KAYSEK "
                                 "FROM %1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD "
                                 "AND k.SIRNUM = d.SIRNUM ")
                      .arg(t);
    // The values must stand in the order of the question marks: course and term, the row filter,
    // OGRSTA, and for a common course the departments, whose condition is added last.
    QVariantList binds{course.ders.DBIRKOD, course.ders.DBOLKOD, course.ders.DKOD, course.AKTYIL, course.DONEM};
    binds += rowFilterBinds();
    binds << QStringLiteral("K");
    const bool common = main && course.ders.DBIRKOD == 0;
    sql += QStringLiteral("WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ? AND %1 AND k.OGRSTA = ? ")
               .arg(rowFilter);
    if (common) {
        // A common course's rows belong to the students of the user's unit.
        QVariantList departments;
        if (const db::Status st = unitDepartments(c, &departments); !st.ok())
            return st;
        sql += QStringLiteral("AND d.BIRKOD * 100 + d.BOLKOD IN (%1) ").arg(placeholders(departments.size()));
        binds += departments;
    }
    sql += QStringLiteral("ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM");
    return readAll(c, t, sql, binds, [&](const db::Cursor &cur) {
        const StudentNumber no{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
        // A row whose marks are no marks is not graded: named, and left out of the class.
        if (QString refusal = markRefusal(GradeKey{no, intOf(cur.value(9)), intOf(cur.value(10)), course.ders},
                                          {{"CHAARANOT", cur.value(4)}, {"CHAYARIYIL", cur.value(5)}, {"NUMBASNOT", cur.value(6)}}, table);
            !refusal.isEmpty()) {
            if (refused)
                refused->append(std::move(refusal));
            return;
        }
        StudentEntry e;
        // Counts on from the rows already in out: after 30 main rows the first minor row gets 31.
        // A refused row has returned before this point and leaves no gap.
        e.NUM = int(out->size()) + 1;
        e.OGR_NUM = no.text();
        e.VIZE = SNVKODGOS(textOf(cur.value(4)));
        // Kept as stored beside the converted FINAL, because storeRelative asks of this raw text
        // whether it is a number.
        e.storedFinal = textOf(cur.value(5));
        e.FINAL = SNVKODGOS(e.storedFinal);
        e.BAS_NOT = decimalOf(cur.value(6), 0);
        // VTNOT and VNOT4 hold what the row contained before this grading. TNOT and NOT4, which
        // the stores read, are not set here, so the computation must run between reading and
        // storing.
        e.VTNOT = decimalOf(cur.value(7), 2);
        e.VNOT4 = decimalOf(cur.value(8), 2).toString(2);
        e.YIL = intOf(cur.value(9));
        e.DONEM = intOf(cur.value(10));
        e.ILKDUR = textOf(cur.value(11));
        e.SONDUR = textOf(cur.value(12));
        e.AD_SOY = (textOf(cur.value(13)) + QLatin1Char(' ') + textOf(cur.value(14))).left(30);
        e.KAYSEK = textOf(cur.value(15));
        e.ders = course.ders;
        // Remembers the table the row came from. The stores read it to send the change back to
        // ogr.DERSALMA1 or ogr.YANDAL1.
        e.FLG = main ? QStringLiteral("0") : QStringLiteral("1");
        out->append(e);
    });
}

} // namespace

db::Status courseStudents(Context &c, const CourseEntry &course, QVector<StudentEntry> *out, QStringList *refused)
{
    // The list is emptied first because readCourseRows only appends. If the second read fails, out
    // still holds the main rows, so the status must be tested before the rows are used.
    out->clear();
    db::Status st = readCourseRows(c, course, CourseRows::Main, out, refused);
    if (st.ok())
        st = readCourseRows(c, course, CourseRows::Minor, out, refused);
    return st;
}

// ------------------------------------------------------------------ the stores

namespace {

// These names, the question marks of rowKeyWhere and the values of rowKey must stay in the same
// order. The batch and the single UPDATE both take the values from rowKey, and a change in one
// place alone would address other rows.
const QStringList rowKeyColumns{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                QStringLiteral("DONEM")};
const QString rowKeyWhere = QStringLiteral(" WHERE ") + StudentNumber::condition()
                            + QStringLiteral(" AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");

QVariantList rowKey(const StudentEntry &e)
{
    const GradeKey k = e.key();
    return {k.ogr.KAYYIL, k.ogr.BIRKOD, k.ogr.BOLKOD, k.ogr.SIRNUM, k.ders.DBIRKOD, k.ders.DBOLKOD, k.ders.DKOD, k.AKTYIL, k.DONEM};
}

QString dbDecimal(const Decimal &v, int places) { return v.toString(places); }

// The change of one course row: the columns it sets with their values.
struct RowWrite {
    // Points into the caller's rows and does not own them. That list must not be resized or
    // destroyed until storeRows has returned.
    const StudentEntry *entry = nullptr;
    bool minor = false; // a minor-programme row (ogr.YANDAL1)
    // columns and values are parallel lists: whoever appends to one must append to the other in
    // the same step.
    QStringList columns;
    QVariantList values;
    QString table() const { return minor ? QStringLiteral("ogr.YANDAL1") : QStringLiteral("ogr.DERSALMA1"); }
};

// Runs one row's UPDATE; RecordNotFound when the row is gone.
db::Status updateRow(Context &c, const RowWrite &w)
{
    QStringList sets;
    for (const QString &column : w.columns)
        sets << column + QStringLiteral(" = ?");
    int affected = -1;
    const db::Status st = c.db->execRepeated(QStringLiteral("UPDATE %1 SET %2").arg(w.table(), sets.join(QStringLiteral(", "))) + rowKeyWhere,
                                             w.values + rowKey(*w.entry), &affected);
    // An UPDATE that meets no row is a success for the database. It is turned into RecordNotFound
    // here so that callers can name the student and go on.
    if (st.ok() && affected == 0)
        return db::Status::error(db::RecordNotFound);
    return st;
}

// Stores a course's rows set-wise. When every row was found and written, that is all;
// otherwise (a row gone, a failed statement) the batch is taken back and the rows are
// written one by one through `one`, which shows a missing row's note and answers a
// failure's message, so that the notes and the failure name the rows as a row-by-row
// store does. Answers the failure, blank when stored.
QString storeRows(Context &c, const QList<RowWrite> &writes, const std::function<QString(const RowWrite &)> &one)
{
    {
        db::BatchUpdate batch(*c.db);
        for (const RowWrite &w : writes)
            batch.add(w.table(), rowKeyColumns, rowKey(*w.entry), w.columns, w.values);
        // Success of the statements is not enough: 30 writes with 29 changed rows mean that a row
        // has gone, and only the row-by-row path can name it.
        if (batch.finish().ok() && batch.changed() == batch.rows())
            return {};
        batch.undo();
    }
    // A missing row answers blank and the loop goes on; the first real failure ends it. Rows
    // written before that failure are left to the caller's rollback.
    for (const RowWrite &w : writes)
        if (const QString failure = one(w); !failure.isEmpty())
            return failure;
    return {};
}

} // namespace

// Turns the computed rows of a BG course into column changes and stores them. It neither begins
// nor commits a transaction, so it relies on the one gradeCourse holds. Missing rows go to notes;
// a failure is answered as text, blank when stored.
QString storeRelative(Context &c, const CourseEntry &course, const QVector<StudentEntry> &rows, QStringList *notes)
{
    const db::Record shape(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const QString login = loginName(c);
    const QString today = c.clock.today().toString(Qt::ISODate);
    const QString log = fitColumn(shape, QStringLiteral("LOG"), logText(c, QStringLiteral("BIRNOTHSP(TNKAYDET)")));
    QList<RowWrite> writes;
    writes.reserve(rows.size());
    // Two passes put the main rows before the minor ones, whatever their order in rows, so the
    // notes and a first failure come in that order too.
    for (const bool minor : {false, true}) {
        for (const StudentEntry &e : rows) {
            if ((e.FLG == QLatin1String("1")) != minor)
                continue;
            QString harf = rtrim(e.letter());
            Decimal not4 = Decimal::fromString(e.NOT4);
            // Applies to rows without a final mark. With SONDUR D or U both letter and NOT4 come
            // from absoluteLetter for a mark of 0. Otherwise a BAS_NOT of 0 changes the letter
            // alone to FF, and any other BAS_NOT keeps the computed letter.
            if (is(e.FINAL, "SG") || e.FINAL.isEmpty()) {
                if (is(e.SONDUR, "D") || is(e.SONDUR, "U")) {
                    const Grade g = Grade::fromAnswer(absoluteLetter(e.entryYear(), Decimal()));
                    harf = g.letter;
                    not4 = g.four;
                } else if (e.BAS_NOT.isZero()) {
                    harf = QStringLiteral("FF");
                }
            }
            QString tusr;   // blank: unchanged
            // 0 is itself a value to store, so a flag apart from tnot is needed to say that the
            // TNOT column is left alone.
            bool setTnot = false;
            Decimal tnot;
            if (!e.TNOT.isZero() && is(course.ST, "X")) {
                tusr = QStringLiteral("T-") + login;
                setTnot = true;
                tnot = e.TNOT;
            }
            // Status X always writes TNOT: a score with the prefix T-, or 0 with T<29-. With
            // status 23 and no score only TUSR is set and the stored TNOT stays. In other cases,
            // such as status ?, neither column is touched unless a rule further down applies.
            if (e.TNOT.isZero()) {
                if (is(course.ST, "X")) {
                    tusr = QStringLiteral("T<29-") + login;
                    setTnot = true;
                    tnot = Decimal();
                } else if (is(course.ST, "23")) {
                    tusr = QStringLiteral("23-") + login;
                }
            }
            // Must come after the status rules, as it replaces their choice: in a common course a
            // T-score of 45.20 is stored as 0.00 and TUSR begins with Y3-.
            if (course.ders.DBIRKOD == 0) {
                setTnot = true;
                tnot = Decimal();
                tusr = QStringLiteral("Y3-") + login;
            }
            // These five columns are written for each row. TNOT, TUSR and YHARFNOT are added below
            // only when needed, so rows of one course can have different column lists.
            RowWrite w{&e, minor,
                       {QStringLiteral("NOT4"), QStringLiteral("HARFNOT"), QStringLiteral("TNOTTARIH"), QStringLiteral("NUMBASNOT"), QStringLiteral("LOG")},
                       {dbDecimal(not4, 2), harf, today, dbDecimal(e.BAS_NOT, 0), log}};
            if (minor && !isNumeric(e.storedFinal)) {
                // A minor-programme row whose final is no number keeps no T-score.
                setTnot = true;
                tnot = Decimal();
            }
            if (setTnot) {
                w.columns << QStringLiteral("TNOT");
                w.values << dbDecimal(tnot, 2);
            }
            if (!tusr.isEmpty()) {
                w.columns << QStringLiteral("TUSR");
                w.values << tusr;
            }
            if (minor) {
                // The final letter of a minor-programme row is its new letter.
                w.columns << QStringLiteral("YHARFNOT");
                w.values << harf;
            }
            writes.append(std::move(w));
        }
    }
    // Reached only after the batch was taken back. A missing row shows its note and answers blank,
    // so the remaining rows are still written; a failed statement answers its text and ends the
    // storing of the course.
    return storeRows(c, writes, [&](const RowWrite &w) -> QString {
        const StudentEntry &e = *w.entry;
        const db::Status st = updateRow(c, w);
        if (st.code == db::RecordNotFound) {
            show(notes, e.OGR_NUM + (w.minor ? QStringLiteral(" nolu öğrencinin yandal ders kaydına ulaşılamadı...")
                                             : QStringLiteral(" nolu öğrencinin kaydına ulaşılamadı...")));
            return {};
        }
        if (!st.ok())
            return w.minor ? e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN T NOTU KAYDEDİLMEDİ...")
                           : e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN T NOTU KAYDEDİLMEDİ...err():") + QString::number(st.code)
                                 + QStringLiteral(" fileerr():") + st.text;
        return {};
    });
}

// Stores the results of madde23ders. TNOT is not among the columns, so a T-score already in the
// row stays as it is. Like storeRelative it works inside the transaction of gradeCourse.
QString storeArticle23(Context &c, const CourseEntry &course, const QVector<StudentEntry> &rows, QStringList *notes)
{
    Q_UNUSED(course);
    const db::Record shape(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const QString tusr = QStringLiteral("23-") + loginName(c);
    const QString today = c.clock.today().toString(Qt::ISODate);
    const QString log = fitColumn(shape, QStringLiteral("LOG"), logText(c, QStringLiteral("BIRNOTHSP(basnotla)")));
    QList<RowWrite> writes;
    writes.reserve(rows.size());
    for (const StudentEntry &e : rows) {
        // YIL is the year of the course row. Rows below the bound keep their stored values and
        // leave no note.
        if (e.YIL < relgrade::entryYearBound)
            continue;
        const bool minor = e.FLG == QLatin1String("1");
        const QString harf = rtrim(e.letter());
        RowWrite w{&e, minor,
                   {QStringLiteral("NUMBASNOT"), QStringLiteral("HARFNOT"), QStringLiteral("NOT4"), QStringLiteral("TUSR"), QStringLiteral("TNOTTARIH"),
                    QStringLiteral("LOG")},
                   {dbDecimal(e.BAS_NOT, 0), harf, dbDecimal(Decimal::fromString(e.NOT4), 2), tusr, today, log}};
        if (minor) {
            // Minor-programme rows are stored in their own table, their final letter with them.
            w.columns << QStringLiteral("YHARFNOT");
            w.values << harf;
        }
        writes.append(std::move(w));
    }
    return storeRows(c, writes, [&](const RowWrite &w) -> QString {
        const db::Status st = updateRow(c, w);
        if (st.code == db::RecordNotFound) {
            show(notes, w.entry->OGR_NUM + QStringLiteral(" nolu öğrencinin kaydına ulaşılamadı...(basnotla)"));
            return {};
        }
        if (!st.ok())
            return w.entry->OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN BAŞARI NOTU KAYDEDİLMEDİ...(basnotla)");
        return {};
    });
}

// Writes the class average and deviation to the course's offer. If the offer is not found, a note
// is shown and the answer is blank, so the students' letters are still stored; a failed statement
// answers a text, and gradeCourse then rolls the course back.
QString storeFigures(Context &c, const CourseEntry &course, const CourseFigures &f, QStringList *notes)
{
    const CourseCode &k = course.ders;
    // Joined without padding, for the messages only: unit 9, department 3, course 158 reads 93158
    // here, not 0903158.
    const QString plain = QString::number(k.DBIRKOD) + QString::number(k.DBOLKOD) + QString::number(k.DKOD);
    const db::Record shape(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
    int affected = -1;
    const db::Status st = c.db->execRepeated(
        QStringLiteral("UPDATE ogr.DONDERSLER1 SET SNFORT = ?, DOGRSAY = ?, STDX = ?, LOG = ? "
                       "WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"),
        {f.average.toDouble(), f.N, f.deviation.toDouble(), fitColumn(shape, QStringLiteral("LOG"), logText(c, QStringLiteral("birnothsp(ortkaydet)"))),
         k.DBIRKOD, k.DBOLKOD, k.DKOD, course.AKTYIL, course.DONEM},
        &affected);
    if (st.ok() && affected == 0) {
        show(notes, plain + QStringLiteral(" kodlu derse erişilemedi Öğr.İşl.D.Başkanlığına ders kodunu bildirin lütfen...err code:")
                        + QString::number(db::RecordNotFound) + QStringLiteral("aktyil:") + QString::number(course.AKTYIL)
                        + QStringLiteral(" donem:") + QString::number(course.DONEM));
        return {};
    }
    if (!st.ok())
        return plain + QStringLiteral(" kodlu derse ortalama kaydı yapılamadı...")
               + QStringLiteral("Öğr.İşl.D.Başkanlığına ders kodunu ve hatayı bildirin lütfen...err code: ") + QString::number(st.code)
               + QStringLiteral("aktyil:") + QString::number(course.AKTYIL) + QStringLiteral(" donem:") + QString::number(course.DONEM)
               + QStringLiteral(" stdx:") + f.deviation.toString() + QStringLiteral(" fileerr ") + st.text;
    return {};
}

QString releasedLock(const QString &kilit, int term)
{
    // Padding makes sure both positions exist before one is overwritten. "11" becomes "01" for
    // term 1 and "10" for term 2; an empty value becomes "0 " or " 0". The other term's position
    // is never changed.
    QString k = kilit.leftJustified(2, QLatin1Char(' '));
    k[term == 2 ? 1 : 0] = QLatin1Char('0');
    return k;
}

// Reads and rewrites KILIT of the user's unit in a transaction of its own. A blank answer means
// released. A text has already been shown to the user, so the caller only records it.
QString releaseLock(Context &c, int year, int term)
{
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    db::Record r(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    r.set(QStringLiteral("BIRKODU"), c.kul.BIRKODU).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    if (st.ok())
        st = c.db->get(r);
    if (st.code == db::RecordNotFound) {
        ui().message(noParameters);
        return noParameters;
    }
    if (st.ok()) {
        r.set(QStringLiteral("KILIT"), releasedLock(r.text(QStringLiteral("KILIT")), term));
        r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"), logText(c, QStringLiteral("birnothsp(kilitac)"))));
        st = c.db->update(r);
        if (st.ok())
            st = tx.commit();
    }
    if (st.ok())
        return {};
    tx.rollback();
    const QString message = QStringLiteral("Paramete Kaydında Hata Oluştu... Hata Kodu:") + QString::number(st.code);
    ui().message(message);
    return message;
}

// ------------------------------------------------------------------ grading a course

CourseOutcome gradeCourse(Context &c, const CourseEntry &course, const LetterTable &table, const RunProgress &progress)
{
    CourseOutcome out;
    const QString code = course.ders.text();
    // Refused before a transaction is opened. The failure is answered only through out.failure and
    // is not displayed here.
    if (!course.weightsRead) {
        out.failure = code + QStringLiteral(" : ") + noParameters;
        return out;
    }
    if (progress)
        progress({code + QStringLiteral(" Kodlu ders değerlendiriliyor... "), 0, 0});
    const bool relative = course.DRST == QLatin1String("BG");
    // Reading, computing and storing share this transaction, so a course is stored completely or
    // not at all, and its result does not depend on the courses before it having succeeded.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    QString failure;
    if (st.ok())
        st = courseStudents(c, course, &out.rows, &out.refused);
    out.rowCount = int(out.rows.size());
    if (st.ok()) {
        if (relative) {
            out.figures = TNOTHESAP(out.rows, course.weights, table);
            // The member of the same name only says whether there are figures to write; the
            // function called below does the writing. It runs before the students' rows, so a
            // failure here spares that work.
            if (out.figures.storeFigures())
                failure = storeFigures(c, course, out.figures, &out.messages);
            if (failure.isEmpty())
                failure = storeRelative(c, course, out.rows, &out.messages);
        } else {
            madde23ders(out.rows, course.ders, course.weights);
            failure = storeArticle23(c, course, out.rows, &out.messages);
        }
        // Commits only when no store answered a failure. A failed commit is left in st and turned
        // into a text just below.
        if (failure.isEmpty())
            st = tx.commit();
    }
    // A store's own message goes first. Only when there is none does a bad status from begin, the
    // reading or the commit supply the text.
    if (failure.isEmpty() && !st.ok())
        failure = statusText(st);
    if (!failure.isEmpty()) {
        tx.rollback();
        out.failure = code + QStringLiteral(" : ") + failure;
        show(&out.messages, failure);
        return out;
    }
    // Reached only after a successful commit; on the earlier returns graded keeps its initial
    // value, and the run then ignores the rows.
    out.graded = true;
    return out;
}

// ------------------------------------------------------------------ the run

namespace {

// The students of the user's unit: registered ones get GPA rows and letters, frozen ones letters.
db::Status unitStudents(Context &c, QList<RecomputeStudent> *out)
{
    const QString unit = report::zeroPadded(c.kul.BIRKODU, 2);
    return readAll(c, QStringLiteral("ogr.KIMLIK1"),
                   QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRSTA, k.KAYSEK, k.OGRADI, k.OGRSOY "
                                  "FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                  "WHERE (k.OGRSTA = ? OR k.OGRSTA = ?) AND k.BIRKOD <> 1 AND k.BIRKOD <= 49 AND SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                  "ORDER BY k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
                   {QStringLiteral("K"), QStringLiteral("D"), unit}, [&](const db::Cursor &cur) {
                       RecomputeStudent s;
                       s.ogr = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                       // Status K gets GPA rows, while D, the other status the query lets through,
                       // does not.
                       s.gpaRows = textOf(cur.value(4)) == QLatin1String("K");
                       s.KAYSEK = textOf(cur.value(5));
                       s.AD_SOY = (textOf(cur.value(6)) + QLatin1Char(' ') + textOf(cur.value(7))).left(30);
                       out->append(s);
                   });
}

} // namespace

RunReport runRelativeGrading(Context &c, const QVector<CourseEntry> &courses, const RunRequest &req, const RunProgress &progress,
                             const RecomputeLists &lists)
{
    RunReport report;
    const auto say = [&](const QString &text, int done = 0, int total = 0) {
        if (progress)
            progress({text, done, total});
    };
    say(QStringLiteral("Bağıl Değerlendirme Başlamıştır......"));
    db::Status st;
    // Loaded once and shared by all courses of the run. A failure ends the run here, before
    // anything is written and with the lock still in place.
    const LetterTable table = LetterTable::load(*c.db, &st);
    if (!st.ok()) {
        reportReadFailure(c, QStringLiteral("ogr.bdhn"), QStringLiteral("bdhn"), st);
        report.failures << statusText(st);
        return report;
    }

    // Only the last graded course keeps its rows.
    qsizetype last = -1;
    int done = 0;
    report.courses.reserve(courses.size());
    for (const CourseEntry &e : courses) {
        const bool relative = e.DRST == QLatin1String("BG");
        // Article 23 courses are always graded. Relative ones are skipped when their status is
        // blank, -, + or O, which leaves X, ? and 23 of those courseStatus gives, so checkCourses
        // must have run before.
        const bool grade = !relative || !(e.ST.isEmpty() || is(e.ST, "-") || is(e.ST, "+") || is(e.ST, "O"));
        CourseOutcome out;
        if (grade) {
            out = gradeCourse(c, e, table, progress);
            if (!out.failure.isEmpty())
                report.failures << out.failure;
        } else {
            out.skipped = true;
        }
        report.messages += out.messages;
        // Refusals count only for a graded course; one that failed is already named in failures.
        if (out.graded)
            report.refused += out.refused;
        if (grade && out.graded) {
            if (last >= 0)
                report.courses[last].rows = {};
            // The index this outcome is about to get from the append below. The rows of the
            // previous holder were dropped just before, which keeps one class in memory at a time.
            last = report.courses.size();
        } else {
            out.rows = {};
        }
        report.courses.append(std::move(out));
        say(QStringLiteral("Bağıl Değerlendirme Başlamıştır......"), ++done, int(courses.size()));
    }

    const bool unitRun = req.mode == RunMode::Unit;
    if (unitRun) {
        // Done whatever the courses' outcome. A failure here joins failures and thereby also keeps
        // the run from being closed.
        const QString lock = releaseLock(c, req.year, req.term);
        report.lockReleased = lock.isEmpty();
        if (!lock.isEmpty()) {
            report.failures << lock;
            report.messages << lock;
        }
    }

    QList<RecomputeStudent> students;
    // A unit run recomputes the students of the whole unit, not just those of the graded courses.
    // For unit 0 a unit run releases the lock but has neither this stage nor the closing.
    if (unitRun && c.kul.BIRKODU != 0) {
        report.gpaStage = true;
        if (!(st = unitStudents(c, &students)).ok())
            report.failures << statusText(st);
    } else if (!unitRun && req.evaluateCourse && last >= 0) {
        report.gpaStage = true;
        QSet<QString> seen;
        for (const StudentEntry &e : report.courses.at(last).rows) {
            const StudentNumber s = StudentNumber::fromTextLenient(e.OGR_NUM);
            // A student can stand in the class twice, with a main and a minor row; the GPA is to
            // be recomputed once.
            if (seen.contains(e.OGR_NUM))
                continue;
            seen.insert(e.OGR_NUM);
            RecomputeStudent r;
            r.ogr = s;
            r.AD_SOY = e.AD_SOY;
            r.KAYSEK = e.KAYSEK;
            r.letters = s.BIRKOD <= 49;
            students.append(r);
        }
    }
    if (report.gpaStage && !students.isEmpty()) {
        RecomputeRule rule;
        rule.runYear = req.year;
        rule.runTerm = req.term;
        // A windowYear of 0 or less means none was given, and the run's own year is then the last
        // one.
        rule.gpaLastYear = req.windowYear > 0 ? req.windowYear : req.year;
        rule.letterLastYear = c.scr.AKTYIL;
        rule.workingYear = c.scr.AKTYIL;
        rule.workingTerm = c.scr.DONEM;
        // Copied so that the function stored in rule owns its values. For a run of 2023 term 1,
        // 2023 term 2 answers false while 2022 term 2 and 2023 term 1 answer true; a run of term 2
        // leaves nothing out.
        const int runYear = req.year, runTerm = req.term;
        // The spring after an autumn run is never touched.
        rule.counts = [runYear, runTerm](int y, int t) { return !(runTerm == 1 && y == runYear && t == 2); };
        rule.gpaUser = loginName(c);
        rule.gpaPath = QStringLiteral("birnothsp(GANOKAYDET)");
        rule.letterPath = QStringLiteral("BIRNOTHSP(HNKAYDET)");
        report.gpa = recomputeStudents(c, students, rule, progress, lists);
        // The status covers the stage as a whole and failures the single students; both are added,
        // and either one keeps a unit run open.
        if (!report.gpa.status.ok())
            report.failures << statusText(report.gpa.status);
        report.failures += report.gpa.failures;
        // A row the course stage refused is refused again by its letter: named once.
        for (const QString &line : std::as_const(report.gpa.refused))
            if (!report.refused.contains(line))
                report.refused << line;
    }
    // The bar stands full before the closing messages.
    say(QStringLiteral("Bağıl Değerlendirme İşlemi Sona Erdi..."), int(courses.size()), int(courses.size()));

    // A row refused for its marks was not graded: the run stays open until they are
    // corrected, as it does for a row that could not be stored.
    if (unitRun && c.kul.BIRKODU != 0) {
        if (report.failures.isEmpty() && report.refused.isEmpty()) {
            bool closed = false;
            // A failure inside closeRun does not join failures: it shows in messages and in closed
            // staying false.
            report.messages += closeRun(c, c.kul.BIRKODU, req.year, req.term, &closed);
            report.closed = closed;
        } else {
            const QString text = QStringLiteral("Bağıl değerlendirme tamamlanamadı; kaydedilemeyenler:\n")
                                 + (report.failures + report.refused).join(QLatin1Char('\n'))
                                 + QStringLiteral("\n\nDeğerlendirme açık kaldı; hatalar giderildikten sonra yeniden çalıştırılabilir.");
            show(&report.messages, text);
        }
    }
    if (!unitRun) {
        // Refused rows are shown on their own here and do not hold back the closing text, unlike
        // in a unit run, where they keep the run open.
        showMarkRefusals(report.refused, relativeGradingTitle);
        // A course or student that could not be stored is named; the run is not called done.
        if (report.failures.isEmpty())
            show(&report.messages, QStringLiteral("işlem tamamlandı."));
        else
            show(&report.messages, QStringLiteral("Bağıl değerlendirme tamamlanamadı; kaydedilemeyenler:\n")
                                       + report.failures.join(QLatin1Char('\n')));
    }
    return report;
}

} // namespace ogris::grading
