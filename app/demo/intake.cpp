/*
 * Fills the intake side of the demo: placement rows for students already registered, newcomers who
 * have placement and web rows but no identity row, and a placement file with photos for students
 * not yet in the database. writeDemoIntake() writes the rows and needs the departments and
 * students to exist. writeDemoIntakeFiles() should follow it, because it also makes photos for
 * placed students who lack an identity row. One student number or identity number links a person's
 * rows, file record and photo, so each is computed once or by the same function everywhere.
 */
#include "demo/intake.h"

#include "db/privatefiles.h"
#include "demo/demobuild.h"
#include "demo/demodata.h"
#include "demo/photos.h"
#include "identitynumber.h"
#include "students/exchange/osym06.h"
#include "textfile.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace ogris::demo {

namespace {

using namespace detail;

// The newcomers, their sequences and the photo query all use this year; the placement rows of
// entrants cover it and the year before, 2011 and 2012.
constexpr int WorkingYear = 2012;

// The widths 4, 2, 2 and 3 make eleven digits: year 2012, unit 3, department 1 and sequence 7 give
// 20120301007.
QString number(int year, int unit, int dept, int seq) { return digits(year, 4) + digits(unit, 2) + digits(dept, 2) + digits(seq, 3); }

// A placement row with every score column 0, as the import leaves those it does not fill.
db::Record placementRow(db::Database &db, const char *table)
{
    db::Record r(db.table(QString::fromLatin1(table)));
    // Going by the declared column type covers score columns the callers never name. The callers
    // set the scores they know afterwards, so this has to come first.
    for (int i = 0; i < r.table()->columns.size(); ++i)
        if (r.table()->columns[i].type == db::ColumnType::Decimal)
            r.set(i, QVariant::fromValue(Decimal()));
    return r;
}

// The placement rows of the students of the two latest entry years: every twelfth came
// with the extra quota.
db::Status placementsOfEntrants(db::Database &db)
{
    // The loop inserts rows while this result is still being read, so it is asked for buffered.
    // Departments without an OSKODU are left out, since that code is what fills KGBKD.
    db::Cursor cur = db.query(QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.TCKIMLIKNO, k.OGRADI, k.OGRSOY, k.BABAADI, k.ANAADI, k.OGRCINS, k.OGRUYR,"
        " k.DOGTAR, k.DOGYERAD, k.KAYYER, k.OKULKODU, k.MEZYIL, k.OSSSOZ, k.OSSSAY, k.OSSEA, k.YPUANI, k.MEMADR1, k.MEMADR2,"
        " k.MEMPKOD, k.MEMKODU, b.OSKODU"
        " FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD"
        " WHERE k.KAYYIL >= ? AND k.KAYYIL <= ? AND b.OSKODU IS NOT NULL AND b.OSKODU <> ''"
        " ORDER BY k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
        {WorkingYear - 1, WorkingYear}, db::Database::Read::Buffered);
    // Both records are reused for all students. Every column filled in the loop must therefore be
    // set for each student, even when there is no value, or the previous student's value would be
    // inserted again.
    db::Record first = placementRow(db, "ogr.ORCLOSYM"), second = placementRow(db, "ogr.ORCLOSYM1");
    db::Status st;
    int n = 0;
    while ((st = cur.next()).ok()) {
        // The counter is raised before the test, so students 12, 24 and so on go to the second
        // table: of 30 students it gets two and the first table 28.
        db::Record &r = ++n % 12 == 0 ? second : first;
        const int year = cur.value(0).toInt();
        const QDate born = cur.value(11).toDate();
        const auto text = [&](int i) { return cur.value(i).toString().trimmed(); };
        // The score goes through its text into a Decimal, matching the type placementRow() puts
        // into the score columns.
        const auto score = [&](int i) { return QVariant::fromValue(Decimal::fromString(cur.value(i).toString())); };
        // The birth date is split into two-digit texts, so 9 January 1994 becomes 09, 01 and 94;
        // an invalid date clears all three parts. KILILCE and KAYIL are both cut from the same
        // registry code: 0601 gives 0601 and 06. The other cuts keep each text within a fixed
        // length.
        r.set(QStringLiteral("KAYYIL"), year).set(QStringLiteral("BIRKOD"), cur.value(1)).set(QStringLiteral("BOLKOD"), cur.value(2))
            .set(QStringLiteral("SIRNUM"), cur.value(3)).set(QStringLiteral("TCKIMLIKNO"), text(4))
            .set(QStringLiteral("KADI"), text(5).left(30)).set(QStringLiteral("KSOY"), text(6).left(30))
            .set(QStringLiteral("KBABAADI"), text(7).left(30)).set(QStringLiteral("ANAADI"), text(8).left(30))
            .set(QStringLiteral("KCNS"), text(9)).set(QStringLiteral("KUYR"), text(10))
            .set(QStringLiteral("KDGG"), born.isValid() ? digits(born.day(), 2) : QString())
            .set(QStringLiteral("KDAA"), born.isValid() ? digits(born.month(), 2) : QString())
            .set(QStringLiteral("KDYY"), born.isValid() ? digits(born.year() % 100, 2) : QString())
            .set(QStringLiteral("KDOGYER"), text(12).left(30)).set(QStringLiteral("KILILCE"), text(13).left(4))
            .set(QStringLiteral("KAYIL"), text(13).left(2)).set(QStringLiteral("KOKOD"), text(14).left(6))
            .set(QStringLiteral("KBYIL"), text(15).left(4)).set(QStringLiteral("KSOZ"), score(16)).set(QStringLiteral("KSAY"), score(17))
            .set(QStringLiteral("KEA"), score(18)).set(QStringLiteral("KYPUANI"), score(19)).set(QStringLiteral("KADR1"), text(20).left(50))
            .set(QStringLiteral("KADR2"), text(21).left(50)).set(QStringLiteral("KPOSTA"), text(22).left(5)).set(QStringLiteral("KOIL"), text(23).left(2))
            .set(QStringLiteral("KGBKD"), text(24)).set(QStringLiteral("OGRNUM"), number(year, cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()));
        const db::Status w = db.insert(r);
        if (!w.ok())
            return db::Status::error(w.code, r.table()->qualifiedName() + QStringLiteral(": ") + w.text, w.nativeCode);
    }
    // The loop ends only on a status that is not ok. The end of the rows is the expected one and
    // becomes a success; a read error is passed on.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// The highest sequence of the working year in a department over every table a number
// stands in.
int highestSequence(db::Database &db, int unit, int dept)
{
    int highest = 0;
    // A sequence counts as taken when it stands in one of these tables, so main and extra
    // placements share one run of numbers. A department without rows gives a null maximum, which
    // reads as 0, and its first newcomer gets 1.
    for (const char *t : {"ogr.KIMLIK1", "ogr.ORCLOSYM", "ogr.ORCLOSYM1", "ogr.MEZUNKIM1"}) {
        QVariant v;
        if (db.scalar(QStringLiteral("SELECT MAX(SIRNUM) FROM %1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ?").arg(QLatin1String(t)),
                      {WorkingYear, unit, dept}, &v).ok())
            highest = std::max(highest, v.toInt());
    }
    return highest;
}

// One invented entrant. The names are UTF-8 in mixed case and are converted to Turkish capitals
// when the rows are written. The birth date must keep the form dd.mm.yyyy, because it is cut by
// position.
struct Newcomer {
    int unit, dept;
    const char *first, *last, *father, *mother;
    char sex;
    const char *born;     // the web's text birth date
    const char *score;    // placement score
    bool confirmed;       // documents confirmed already
    bool preparatory;     // asks for the preparatory class
    bool extra;           // extra quota (second placement)
};

// Placed in the working year, web pre-registration filled in, not transferred yet.
const QList<Newcomer> &newcomers()
{
    // The order matters: sequences and identity numbers are handed out down the list, so an entry
    // added in the middle changes the identity numbers of all those after it.
    static const QList<Newcomer> n = {
        {ScienceUnit, 1, "Elif", "Yılmaz", "Mehmet", "Ayşe", 'K', "14.03.1994", "301.455", true, false, false},
        {ScienceUnit, 1, "Oğuz", "Kaplan", "Hasan", "Fatma", 'E', "02.11.1993", "297.120", false, false, false},
        {EngineeringUnit, 1, "Çağrı", "Aydın", "İsmail", "Hülya", 'E', "23.07.1994", "412.880", true, false, false},
        {EngineeringUnit, 1, "Şule", "Güneş", "Kemal", "Serap", 'K', "09.01.1994", "405.310", false, false, false},
        {EconomicsUnit, 1, "İrem", "Öztürk", "Yusuf", "Gülay", 'K', "30.05.1993", "322.640", true, false, false},
        {EducationUnit, 3, "Gökhan", "Erdem", "Ahmet", "Nuray", 'E', "11.09.1994", "421.905", true, true, false},
        {EducationUnit, 3, "Ezgi", "Çınar", "Murat", "Sevgi", 'K', "17.12.1993", "418.250", false, true, false},
        {EngineeringUnit, 2, "Barış", "Koç", "Osman", "Emine", 'E', "05.04.1993", "352.470", true, false, true},
        {EngineeringUnit, 2, "Deniz", "Şahin", "Hüseyin", "Zeynep", 'K', "26.06.1994", "351.095", false, false, true},
    };
    return n;
}

// The special-talent department and its entrant, entered by hand by the office.
constexpr int TalentUnit = EducationUnit, TalentDept = 6;

// Adds one department, then the rows of each newcomer, then the entrant of that department. The
// single additions are not checked; rows.status() answers for all of them at the end.
db::Status writeNewcomers(db::Database &db)
{
    Rows rows(db);
    // A department that takes its students by its own aptitude exam, not through the centre.
    db::Record d = rows.make("ogr.BOLUM1");
    // ESDBLKD is the unit and department as two digits each. No OSKODU is set here, and the
    // department's entrant below gets a web row but no placement row.
    d.set(QStringLiteral("BIRKOD"), TalentUnit).set(QStringLiteral("BOLKOD"), TalentDept)
        .set(QStringLiteral("BOLADI"), QStringLiteral("Müzik Öğretmenliği")).set(QStringLiteral("INGDERSAD"), QStringLiteral("Music Teaching"))
        .set(QStringLiteral("ESDBLKD"), digits(TalentUnit, 2) + digits(TalentDept, 2)).set(QStringLiteral("PUANTUR"), QStringLiteral("5"))
        .set(QStringLiteral("OSYMKODU"), QStringLiteral("1"));
    rows.add(d);

    const QDateTime stamp(QDate(WorkingYear, 9, 3), QTime(9, 30));
    // Holds the last sequence given out in each department, under the key unit * 100 + department;
    // unit 3 and department 1 give 301. The key is unique as long as departments stay below 100.
    QHash<int, int> next;
    long long id = 512340100;
    for (const Newcomer &c : newcomers()) {
        const int key = c.unit * 100 + c.dept;
        // The database is asked only for the first newcomer of a department. Later ones count on
        // in memory: after a highest sequence of 40 they get 41 and 42, whether or not the rows
        // just added can be read back yet.
        if (!next.contains(key))
            next.insert(key, highestSequence(db, c.unit, c.dept));
        const int seq = ++next[key];
        const QString no = number(WorkingYear, c.unit, c.dept, seq);
        // Raised before use, so the nine newcomers take the bases 512340101 to 512340109 and the
        // special-talent entrant the next one. The students of the placement file start at
        // 612450201, well clear of this range.
        const QString tc = identityNumberOf(++id);
        const QString first = turkishUpper(QString::fromUtf8(c.first)), last = turkishUpper(QString::fromUtf8(c.last));
        const QString born = QString::fromLatin1(c.born);
        // The result may be null and is tested where it is used: such a department gets the score
        // type MF, as does every one whose type is not 4.
        const DeptDef *dd = department(c.unit, c.dept);

        // The extra flag chooses this table and the web table further down. Both choices must
        // agree, or the placement and the pre-registration of one student would stand in tables
        // that do not belong together.
        db::Record p = placementRow(db, c.extra ? "ogr.ORCLOSYM1" : "ogr.ORCLOSYM");
        QVariant code;
        db.scalar(QStringLiteral("SELECT OSKODU FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"), {c.unit, c.dept}, &code);
        // The birth date is cut by position: 14.03.1994 gives 14, 03 and the two-digit year 94.
        // Sequence, student number and identity number are the same values the web row gets below.
        p.set(QStringLiteral("KAYYIL"), WorkingYear).set(QStringLiteral("BIRKOD"), c.unit).set(QStringLiteral("BOLKOD"), c.dept)
            .set(QStringLiteral("SIRNUM"), seq).set(QStringLiteral("TCKIMLIKNO"), tc).set(QStringLiteral("KADI"), first)
            .set(QStringLiteral("KSOY"), last).set(QStringLiteral("KBABAADI"), turkishUpper(QString::fromUtf8(c.father)))
            .set(QStringLiteral("ANAADI"), turkishUpper(QString::fromUtf8(c.mother))).set(QStringLiteral("KCNS"), QString(QLatin1Char(c.sex)))
            .set(QStringLiteral("KUYR"), QStringLiteral("1")).set(QStringLiteral("KDGG"), born.mid(0, 2)).set(QStringLiteral("KDAA"), born.mid(3, 2))
            .set(QStringLiteral("KDYY"), born.mid(8, 2)).set(QStringLiteral("KYPUANI"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.score))))
            .set(QStringLiteral("KGBKD"), code.toString().trimmed()).set(QStringLiteral("OGRNUM"), no);
        rows.add(p);

        db::Record w = rows.make(c.extra ? "ogr.WEBKIM1" : "ogr.WEBKIM", stamp);
        // Here the birth date stays the text of the list, unlike the date value read from
        // ogr.KIMLIK1 above. The preparatory wish is E or a null text, never a written no.
        w.set(QStringLiteral("KAYYIL"), WorkingYear).set(QStringLiteral("BIRKOD"), c.unit).set(QStringLiteral("BOLKOD"), c.dept)
            .set(QStringLiteral("SIRNUM"), seq).set(QStringLiteral("OGRNUM"), no).set(QStringLiteral("TCKIMLIKNO"), tc)
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRCINS"), QString(QLatin1Char(c.sex)))
            .set(QStringLiteral("OGRUYR"), QStringLiteral("1")).set(QStringLiteral("OGRSNF"), 1).set(QStringLiteral("YARIYIL"), 1)
            .set(QStringLiteral("YABDIL1"), QStringLiteral("3")).set(QStringLiteral("KAYSEK"), QStringLiteral("1"))
            .set(QStringLiteral("KAYTAR"), QDate(WorkingYear, 9, 10)).set(QStringLiteral("DOGTAR"), born)
            .set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last)
            .set(QStringLiteral("BABAADI"), turkishUpper(QString::fromUtf8(c.father))).set(QStringLiteral("ANAADI"), turkishUpper(QString::fromUtf8(c.mother)))
            .set(QStringLiteral("DOGYERAD"), QStringLiteral("MERKEZ")).set(QStringLiteral("MEMADR1"), QStringLiteral("Lale Sok. No 4")).set(QStringLiteral("MEMADR2"), QStringLiteral("Cumhuriyet Mah."))
            .set(QStringLiteral("MEMSEMT"), QStringLiteral("MERKEZ")).set(QStringLiteral("MEMTLF"), QStringLiteral("0312 444 12 34"))
            .set(QStringLiteral("YPUANI"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.score))))
            .set(QStringLiteral("YTURU"), dd && dd->scoreType == '4' ? QStringLiteral("DL") : QStringLiteral("MF"))
            .set(QStringLiteral("MEZYIL"), WorkingYear).set(QStringLiteral("HAZIRLIK"), c.preparatory ? QStringLiteral("E") : QString())
            .set(QStringLiteral("KARDES"), QStringLiteral("2")).set(QStringLiteral("GELIR"), QStringLiteral("3"));
        rows.add(w);
        if (c.confirmed) {
            // The existence of this row is the confirmation; an unconfirmed newcomer simply has
            // none. Five of the nine get one. The columns are called OGRNO and USRNAME here, not
            // OGRNUM and USERNAME as in other tables.
            db::Record k(db.table(QStringLiteral("ogr.KAYITKONTROL")));
            k.set(QStringLiteral("OGRNO"), no).set(QStringLiteral("USRNAME"), QString::fromLatin1(OperatorName))
                .set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last);
            rows.add(k);
        }
    }

    // The special-talent entrant: his web row is written by the office itself.
    db::Record t = rows.make("ogr.WEBKIM", stamp);
    // Sequence 1 can be fixed because the department itself is only created at the top of this
    // function. The names are already in capitals, so they are not converted.
    t.set(QStringLiteral("KAYYIL"), WorkingYear).set(QStringLiteral("BIRKOD"), TalentUnit).set(QStringLiteral("BOLKOD"), TalentDept)
        .set(QStringLiteral("SIRNUM"), 1).set(QStringLiteral("OGRNUM"), number(WorkingYear, TalentUnit, TalentDept, 1))
        .set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(++id)).set(QStringLiteral("OGRADI"), QStringLiteral("MELİS"))
        .set(QStringLiteral("OGRSOY"), QStringLiteral("ARSLAN")).set(QStringLiteral("OGRCINS"), QStringLiteral("K"))
        .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("DOGTAR"), QStringLiteral("21.02.1994"));
    rows.add(t);
    return rows.status();
}

// The students of the demo placement file: programme of the department, names, score.
struct FileStudent {
    // Unit 0 marks a programme outside this university, for which no department is looked up. All
    // other pairs must exist in ogr.BOLUM1, as their OSKODU goes into the file.
    int unit, dept;
    const char *first, *last;
    char sex;
    const char *score; // as the file writes it: with its point or with the decimals implied
};

const QList<FileStudent> &fileStudents()
{
    // Both ways of writing a score appear on purpose-built pairs: 431.560 and 0431560 are the same
    // score for two students of one department. A score without a point needs four digits before
    // the three decimals.
    static const QList<FileStudent> f = {
        {ScienceUnit, 1, "Ahmet Can", "Özkan", 'E', "318.204"},  {ScienceUnit, 1, "Büşra", "Yıldız", 'K', "0325112"},
        {ScienceUnit, 2, "Cemre", "Doğan", 'K', "266.750"},      {ScienceUnit, 2, "Emre", "Kılıç", 'E', "0281009"},
        {EngineeringUnit, 1, "Furkan", "Aksoy", 'E', "431.560"},     {EngineeringUnit, 1, "Gizem", "Uçar", 'K', "0431560"},
        {EconomicsUnit, 1, "Hakan", "Işık", 'E', "340.118"},       {EconomicsUnit, 2, "İlayda", "Ünal", 'K', "0333470"},
        {EducationUnit, 3, "Kübra", "Çetin", 'K', "440.902"},      {VocationalUnit, 1, "Mert", "Şen", 'E', "0240667"},
        {VocationalUnit, 1, "Nazlı", "Güler", 'K', "251.338"},     {0, 0, "Onur", "Tekin", 'E', "300.000"}, // a programme of another university
    };
    return f;
}

// Called for the record and again for the photo name, so it must depend on nothing but the index.
QString fileIdentity(int i) { return identityNumberOf(612450201 + i); }

} // namespace

// Covers the registered entrants first and adds the newcomers only if that worked, so the first
// error is the one reported.
db::Status writeDemoIntake(db::Database &db)
{
    db::Status st = placementsOfEntrants(db);
    if (st.ok())
        st = writeNewcomers(db);
    return st;
}

// Writes the placement file into one folder and a photo for each of its students, and for the
// waiting placed students, into the other. The result counts the photos only; whether the file was
// written shows in *ok alone.
int writeDemoIntakeFiles(db::Database &db, const QString &placementFileFolder, const QString &placementPhotoFolder, bool *ok)
{
    // Starts as true and is only ever lowered by failed(). A failed placement file does not stop
    // the photos, so a count above 0 can come with false.
    if (ok)
        *ok = true;
    auto failed = [&] {
        if (ok)
            *ok = false;
    };
    // The file: one record per student, CR LF.
    QByteArray bytes;
    QList<QPair<QString, QString>> photos; // identity number, initials
    const QList<FileStudent> &students = fileStudents();
    for (int i = 0; i < students.size(); ++i) {
        const FileStudent &s = students[i];
        QVariant code;
        if (s.unit > 0)
            db.scalar(QStringLiteral("SELECT OSKODU FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"), {s.unit, s.dept}, &code);
        const QString programme = s.unit > 0 ? code.toString().trimmed() : QStringLiteral("2990110");
        // The remainder lets the provinces repeat if there are more students than provinces.
        const Province &home = provinces()[i % provinces().size()];
        const QString first = turkishUpper(QString::fromUtf8(s.first)), last = turkishUpper(QString::fromUtf8(s.last));
        const QString score = QString::fromLatin1(s.score);
        // The other scores lie 12.5 below the main one. A score without a point first gets one
        // after its fourth digit: 0325112 becomes 0325.112 and gives 312.612, while 318.204 gives
        // 305.704. The file itself receives the main score exactly as listed.
        const QString other = QString::number(Decimal::fromString(score.contains(u'.') ? score : score.left(4) + QLatin1Char('.') + score.mid(4)).toDouble() - 12.5, 'f', 3);
        // The values are derived from the index, so each run gives the same file. The birth days
        // are 1, 3, 5 up to 23 for the twelve students, in months 1 to 12; a sixteenth student
        // would get 31 April, so a longer list needs another formula. The steps 7 and 5 keep the
        // parents' names from simply following the name lists.
        const QHash<QString, QString> v = {
            {QStringLiteral("TCKIMLIKNO"), fileIdentity(i)},      {QStringLiteral("KADI"), first},
            {QStringLiteral("KSOY"), last},                        {QStringLiteral("KBABAADI"), turkishUpper(maleNames()[(i * 7) % maleNames().size()])},
            {QStringLiteral("ANAADI"), turkishUpper(femaleNames()[(i * 5) % femaleNames().size()])},
            {QStringLiteral("KDGG"), digits(1 + i * 2, 2)},       {QStringLiteral("KDAA"), digits(1 + i % 12, 2)},
            {QStringLiteral("KDYY"), QStringLiteral("94")},        {QStringLiteral("KCNS"), QString(QLatin1Char(s.sex))},
            {QStringLiteral("KUYR"), QStringLiteral("1")},         {QStringLiteral("KDOGYER"), turkishUpper(QString::fromUtf8(home.name))},
            {QStringLiteral("KAYIL"), QString::fromLatin1(home.code)}, {QStringLiteral("KKAYYER"), QString::fromLatin1(home.code) + QStringLiteral("01")},
            {QStringLiteral("KOKOD"), QString::fromLatin1(home.code) + QStringLiteral("0101")}, {QStringLiteral("KOTUR"), QStringLiteral("ANL")},
            {QStringLiteral("KOKOL"), QStringLiteral("SAY")},      {QStringLiteral("KODUR"), QStringLiteral("1")},
            {QStringLiteral("KBYIL"), QStringLiteral("2012")},     {QStringLiteral("MSGBP"), QStringLiteral("82.450")},
            {QStringLiteral("KYDIL"), QStringLiteral("3")},        {QStringLiteral("KATKREDUR"), i % 3 == 0 ? QStringLiteral("E") : QStringLiteral("H")},
            {QStringLiteral("OGRKREDUR"), i % 4 == 0 ? QStringLiteral("E") : QStringLiteral("H")},
            {QStringLiteral("KADR1"), QStringLiteral("Atatürk Mah. Çınar Sok. No %1").arg(3 + i)},
            {QStringLiteral("KADR3"), turkishUpper(QString::fromUtf8(home.name))},
            {QStringLiteral("KPOSTA"), QString::fromLatin1(home.code) + QStringLiteral("100")}, {QStringLiteral("KOIL"), QString::fromLatin1(home.code)},
            {QStringLiteral("TELKOD"), QStringLiteral("312")},     {QStringLiteral("TELNO"), QStringLiteral("44412%1").arg(digits(i, 2))},
            {QStringLiteral("KSOZ"), other},                       {QStringLiteral("KSAY"), score},
            {QStringLiteral("KEA"), other},                        {QStringLiteral("KYPUANI"), score},
            {QStringLiteral("BKYPUANI"), QString::number(1200 + i * 37)}, {QStringLiteral("PKYPUANI"), QString::number(15 + i)},
            {QStringLiteral("KGBKD"), programme},                  {QStringLiteral("KGBTS"), QStringLiteral("01")},
            {QStringLiteral("KYTURU"), QStringLiteral("8")},
        };
        // The code page 1254 uses one byte for each character, Turkish letters included, so fields
        // keep their byte positions in the record. UTF-8 would shift everything after the first
        // such letter.
        bytes += textfile::encodeCp1254(students::osym06::record(v)) + "\r\n";
        photos.append({fileIdentity(i), first.left(1) + last.left(1)});
    }
    // The file is not attempted when its folder cannot be made. Either failure is only noted, and
    // the work goes on with the photos.
    if (!db::makePrivateFolder(placementFileFolder) || !textfile::writeWhole(placementFileFolder, QString::fromLatin1(DemoPlacementFile), bytes).ok)
        failed();

    // The placed students of the working year who have no identity row yet.
    db::Cursor cur = db.query(QStringLiteral("SELECT o.TCKIMLIKNO, o.KADI, o.KSOY FROM ogr.ORCLOSYM o WHERE o.KAYYIL = ? AND NOT EXISTS"
                                             " (SELECT 1 FROM ogr.KIMLIK1 k WHERE k.KAYYIL = o.KAYYIL AND k.BIRKOD = o.BIRKOD"
                                             " AND k.BOLKOD = o.BOLKOD AND k.SIRNUM = o.SIRNUM)"),
                              {WorkingYear});
    // Only the main placement table is read, so newcomers with the extra quota get no photo here,
    // nor does the special-talent entrant, who has no placement row.
    while (cur.next().ok()) {
        const QString tc = cur.value(0).toString().trimmed();
        // The identity number becomes the file name, so a row without a full eleven-character
        // number is passed over.
        if (tc.size() == 11)
            photos.append({tc, cur.value(1).toString().trimmed().left(1) + cur.value(2).toString().trimmed().left(1)});
    }
    int written = 0;
    if (!db::makePrivateFolder(placementPhotoFolder)) {
        failed();
        return 0;
    }
    const QDir dir(placementPhotoFolder);
    for (const auto &[tc, initials] : photos) {
        // The last six digits of the identity number go into the picture, so the same person gets
        // the same arguments on every run. The first photo that cannot be saved ends the loop;
        // those saved before it stay in the folder and remain counted.
        if (!demoPhoto(initials, unsigned(tc.right(6).toUInt())).save(dir.filePath(tc + QStringLiteral(".JPG")), "JPG")) {
            failed();
            break;
        }
        ++written;
    }
    return written;
}

} // namespace ogris::demo
