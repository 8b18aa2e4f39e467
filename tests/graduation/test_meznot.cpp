// The graduates' course list (results of other tables by year and graduation date), the
// course-row form's checks and update routine, and the elective names.

#include "db/database.h"
#include "graduation/graduation.h"
#include "graduation/meznot.h"
#include "grading/gradetypes.h"
#include "mezfixture.h"
#include "procedures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;
using namespace mezfixture;
using enrolment::CourseLine;
using enrolment::CourseListModel;

namespace {
// The digits read as 2005, 05, 01 and 001, the values linesWithGpaNamesOrderAndUnit writes into
// KAYYIL, BIRKOD, BOLKOD and SIRNUM, so changing this number also means changing that GPA row.
const QString kartal = QStringLiteral("20050501001"); // graduated 01/07/2005
}

// Each test gets a new Harness from init() and writes its own rows through add() and courseRow().
// It then reads them back through the search (lines), through the form routines (openDnotForm,
// checkMeznotForm, MNOTUPD) or by driving the windows with handlers in h->ui. Nothing written by
// one test is expected by another.
class TestMeznot : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Builds the key shared by the course row and the make-up, single-course and summer rows, so
    // one GradeKey passed to several add() calls joins them.
    grading::GradeKey key(int year, int term, const char *course, const QString &ogrno = kartal)
    {
        return {StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(QString::fromLatin1(course))};
    }
    // A failed QVERIFY2 returns from this helper only. The calling test runs on with the failure
    // already recorded.
    void add(const char *table, const grading::GradeKey &k, const QVariantMap &values)
    {
        db::Record r = grading::blankRecord(*h->db, QString::fromLatin1(table));
        // The key columns go in before the values, so a value naming a key column would overwrite
        // the key.
        k.setInto(r);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // A graduate's course row with its own grades.
    void courseRow(const grading::GradeKey &k)
    {
        // The values differ between columns so that a compared cell shows which column it came
        // from: the row's own letter is DC, its letter after averaging CC, its result word GEÇTİ.
        // CHAYARIYIL holds the stored code U, which the list and the form show as BC.
        add("ogr.MEZUNNOT1", k, {{QStringLiteral("NUMBASNOT"), 55}, {QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(u"1.5"))},
                                 {QStringLiteral("HARFNOT"), QStringLiteral("DC")}, {QStringLiteral("YHARFNOT"), QStringLiteral("CC")},
                                 {QStringLiteral("SONUC"), QStringLiteral("GEÇTİ")}, {QStringLiteral("CHAARANOT"), QStringLiteral("40")},
                                 {QStringLiteral("CHAYARIYIL"), QStringLiteral("U")}, {QStringLiteral("CHAYILSONU"), QStringLiteral("70")},
                                 {QStringLiteral("ILKDUR"), QStringLiteral("I")}, {QStringLiteral("KAYITDUR"), QStringLiteral("A")}});
    }
    // The default graduation day lies before 13/09/2005, so tests that omit it get the result word
    // and not the averaged letter.
    QVector<CourseLine> lines(const QString &ogrno = kartal, const QDate &graduated = QDate(2005, 7, 1))
    {
        QVector<CourseLine> out;
        const graduation::MeznotSearch s = graduation::graduateCourseLines(h->ctx, ogrno, graduated, &out);
        // A refused or failed search doesn't stop the test here. Its text is logged so that the
        // cause stands beside the size check that then fails.
        if (!s.status.ok() || !s.message.isEmpty())
            qWarning() << s.message << s.status.text;
        return out;
    }
    // The column is found by its heading, so reordering the columns doesn't disturb the tests. A
    // heading missing from headings() gives index -1, so the names passed in must match exactly.
    static QString cell(const CourseLine &l, const char *heading)
    {
        return CourseListModel::cellText(l, int(CourseListModel::headings().indexOf(QString::fromLatin1(heading))));
    }

private Q_SLOTS:
    // The login comes last, once the graduates are there. This user, "00" with unit 0, sees and
    // saves rows of unit 5; tests about units log in again with "01" and a unit number.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        graduates(*h);
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
    }
    // The window handlers capture locals of the test by reference, so the harness that holds them
    // has to go before the next test starts.
    void cleanup() { h.reset(); }

    // Make-up and single-course results count only for rows from 2005 on; summer school
    // wins over both; the make-up column keeps the row's own mark.
    void resultPrecedence_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("makeUp");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<QStringList>("shown"); // BN, HN, TD, BUT
        // Both extra rows are inserted, yet BN and HN stay the course row's 55 and DC and TD stays
        // blank, because the year is before 2005.
        QTest::newRow("2004: make-up and single not consulted") << 2004 << true << true << false << QStringList{"55", "DC", "", "70"};
        // Summer school replaces only the letter: HN becomes AA, while BN keeps 55 and not the
        // summer row's BASNOT of 84.
        QTest::newRow("2004: summer school") << 2004 << false << false << true << QStringList{"55", "AA", "", "70"};
        // BN 72 and HN BB come from the make-up row. BUT still shows the course row's CHAYILSONU,
        // 70, and not the 75 in BUTNOT.
        QTest::newRow("2005: make-up") << 2005 << true << false << false << QStringList{"72", "BB", "", "70"};
        QTest::newRow("2005: single over make-up") << 2005 << true << true << false << QStringList{"81", "BA", "80", "70"};
        // The sources mix in one line: the letter AA is the summer row's, while BN 81 and TD 80
        // stay with the single-course row.
        QTest::newRow("2005: summer over single") << 2005 << false << true << true << QStringList{"81", "AA", "80", "70"};
    }
    void resultPrecedence()
    {
        QFETCH(int, year);
        QFETCH(bool, makeUp);
        QFETCH(bool, single);
        QFETCH(bool, summer);
        QFETCH(QStringList, shown);
        const grading::GradeKey k = key(year, 1, "0501101");
        courseRow(k);
        if (makeUp)
            add("ogr.butnot", k, {{QStringLiteral("BUTNOT"), 75}, {QStringLiteral("NUMBASNOT"), 72},
                                  {QStringLiteral("ENOT4"), QVariant::fromValue(Decimal::fromString(u"3"))}, {QStringLiteral("EHARFNOT"), QStringLiteral("BB")}});
        if (single)
            add("ogr.teknot", k, {{QStringLiteral("TEKNOT"), 80}, {QStringLiteral("NUMBASNOT"), 81},
                                  {QStringLiteral("ENOT4"), QVariant::fromValue(Decimal::fromString(u"3.5"))}, {QStringLiteral("EHARFNOT"), QStringLiteral("BA")}});
        if (summer)
            add("ogr.YAZ", k, {{QStringLiteral("VIZE"), 60}, {QStringLiteral("FINALL"), 90}, {QStringLiteral("BASNOT"), 84},
                               {QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(u"4"))}, {QStringLiteral("HARFNOT"), QStringLiteral("AA")}});
        const QVector<CourseLine> ls = lines();
        // QCOMPARE leaves the test on a mismatch, so ls[0] below is read only when there is a
        // line.
        QCOMPARE(ls.size(), 1);
        QCOMPARE((QStringList{cell(ls[0], "BN"), cell(ls[0], "HN"), cell(ls[0], "TD"), cell(ls[0], "BUT")}), shown);
        // The stored U appears as its display code BC, whichever extra rows exist.
        QCOMPARE(cell(ls[0], "FN"), QStringLiteral("BC"));
        // YAZ2 takes the summer row's FINALL, 90, and is blank without a summer row.
        QCOMPARE(cell(ls[0], "YAZ2"), summer ? QStringLiteral("90") : QString());
    }

    // The result column: the row's result word for a graduation before 13/09/2005, its
    // letter after averaging from that day.
    void resultWordByGraduationDate_data()
    {
        QTest::addColumn<QDate>("graduated");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12/09/2005") << QDate(2005, 9, 12) << "GEÇTİ";
        // The first day of the new rule gives CC, from YHARFNOT, and not the unaveraged DC in
        // HARFNOT.
        QTest::newRow("13/09/2005") << QDate(2005, 9, 13) << "CC";
    }
    void resultWordByGraduationDate()
    {
        QFETCH(QDate, graduated);
        QFETCH(QString, shown);
        courseRow(key(2004, 2, "0501101"));
        const QVector<CourseLine> ls = lines(kartal, graduated);
        QCOMPARE(ls.size(), 1);
        QCOMPARE(ls[0].SONUC, shown);
    }

    // The term GPA row, the course name of the term offer (blank without one), rows by
    // course then term, and the user's unit.
    void linesWithGpaNamesOrderAndUnit()
    {
        // The rows go in opposite to the expected order, so the order seen below can't come from
        // insertion.
        courseRow(key(2005, 1, "0501102"));
        courseRow(key(2004, 2, "0501102"));
        courseRow(key(2004, 1, "0501101"));
        // This GPA row covers 2005 term 1 only, so DG and AG stay blank on the two 2004 lines. 2.5
        // is shown with two decimals as 2.50.
        db::Record gano = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        gano.set(QStringLiteral("AKTYIL"), 2005).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("KAYYIL"), 2005).set(QStringLiteral("BIRKOD"), 5)
            .set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 1).set(QStringLiteral("DGANO"), QVariant::fromValue(Decimal::fromString(u"2.5")))
            .set(QStringLiteral("AGANO"), QVariant::fromValue(Decimal::fromString(u"2.75")));
        QVERIFY(h->db->insert(gano).ok());
        // DBIRKOD 5, DBOLKOD 1 and DKOD 102 together match course 0501102. The offer is for 2005
        // term 1, so the same course in 2004 term 2 gets no name.
        db::Record offer = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        offer.set(QStringLiteral("AKTYIL"), 2005).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1)
            .set(QStringLiteral("DKOD"), 102).set(QStringLiteral("DERSAD"), QStringLiteral("ANALİZ II"));
        QVERIFY(h->db->insert(offer).ok());
        QVector<CourseLine> ls = lines();
        QStringList seen;
        // Blank fields still leave their separators, hence the three trailing blanks in the first
        // two expected strings.
        for (const CourseLine &l : ls)
            seen << QStringLiteral("%1/%2 %3 %4 %5 %6").arg(l.AKTYIL).arg(l.DONEM).arg(l.course().text(), l.BILGI, cell(l, "DG"), cell(l, "AG"));
        QCOMPARE(seen, (QStringList{"2004/1 0501101   ", "2004/2 0501102   ", "2005/1 0501102 ANALİZ II 2.50 2.75"}));

        // The graduate and the courses belong to unit 5, so a user of unit 12 gets no lines and a
        // user of unit 5 gets all three.
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 12);
        QVERIFY(lines().isEmpty());
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 5);
        QCOMPARE(lines().size(), 3);

        QVector<CourseLine> none;
        QCOMPARE(graduation::graduateCourseLines(h->ctx, QStringLiteral("00000000000"), {}, &none).message,
                 QStringLiteral("Öğrenci Numarasını Boş Geçmeyiniz..."));
    }

    // The enrolment status must be I, Y or D for rows from 2006 on.
    void enrolmentStatusCheck_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("ilkdur");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("2006 T") << 2006 << "T" << false;
        QTest::newRow("2006 I") << 2006 << "I" << true;
        QTest::newRow("2007 D") << 2007 << "D" << true;
        // T is refused in 2006 but passes here, which fixes the first checked year at 2006.
        QTest::newRow("2005 T") << 2005 << "T" << true;
    }
    void enrolmentStatusCheck()
    {
        QFETCH(int, year);
        QFETCH(QString, ilkdur);
        QFETCH(bool, accepted);
        // The row is built in memory and never inserted; the form and its check work from the
        // record passed in.
        db::Record row = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNNOT1"));
        key(year, 1, "0501101").setInto(row);
        enrolment::DnotForm f = enrolment::openDnotForm(h->ctx, engine::Mode::Change, row, grading::CourseRows::Graduate);
        f.ILKDUR = ilkdur;
        const enrolment::DnotCheck check = graduation::checkMeznotForm(h->ctx, f);
        QCOMPARE(check.ok(), accepted);
        // A refusal also names the field that should receive the focus.
        if (!accepted)
            QCOMPARE(check.focus, QStringLiteral("ILKDUR"));
    }

    // The end status: the first of make-up, final and midterm that reads D or BC; SD (stored
    // as M) when the graduate is not responsible for the course.
    void endStatus_data()
    {
        QTest::addColumn<QStringList>("marks"); // midterm, final, make-up (display codes)
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("make-up first") << QStringList{"", "BC", "D"} << false << "D" << "D";
        // A numeric make-up of 55 doesn't count, so the search moves on to the final. BC is shown
        // but its code U is stored.
        QTest::newRow("then the final") << QStringList{"D", "BC", "55"} << false << "BC" << "U";
        QTest::newRow("then the midterm") << QStringList{"D", "45", "50"} << false << "D" << "D";
        QTest::newRow("none") << QStringList{"50", "60", "70"} << false << "" << "";
        // The tick overrides the marks: without it the same three marks give D, as in the first
        // row.
        QTest::newRow("not responsible") << QStringList{"", "BC", "D"} << true << "SD" << "M";
    }
    void endStatus()
    {
        QFETCH(QStringList, marks);
        QFETCH(bool, ticked);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        db::Record row = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNNOT1"));
        key(2007, 1, "0501101").setInto(row);
        enrolment::DnotForm f = enrolment::openDnotForm(h->ctx, engine::Mode::Add, row, grading::CourseRows::Graduate);
        // The key is set on the form's own row as well, because MNOTUPD saves from the form and
        // the row is later fetched by this key.
        key(2007, 1, "0501101").setInto(f.row);
        f.row.set(QStringLiteral("CHAARANOT"), marks[0]).set(QStringLiteral("CHAYARIYIL"), marks[1]).set(QStringLiteral("CHAYILSONU"), marks[2]);
        // The year is 2007, so a status outside I, Y and D would make the check below fail for a
        // reason unrelated to the end status.
        f.ILKDUR = QStringLiteral("I");
        f.notResponsible = ticked;
        // The check also works out SONDUR from the marks and the tick, so it has to run before
        // SONDUR is compared or saved.
        QVERIFY(graduation::checkMeznotForm(h->ctx, f).ok());
        QCOMPARE(f.SONDUR, shown);
        QVERIFY(graduation::MNOTUPD(h->ctx, engine::Mode::Add, f, row).saved());
        // A new record is fetched by key, so the comparisons below see what the table holds and
        // not what the form holds.
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNNOT1"));
        key(2007, 1, "0501101").setInto(r);
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("SONDUR")), stored);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // LOG joins user, day and routine with "&". The day is a literal, so the harness clock
        // must stay fixed.
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("ALI&07/03/2011&meznot(MNOTUPD)"));
    }

    // Through the windows: the list from SCR:OGRNO, a change and a deletion with its log row;
    // a user of another unit is refused.
    void changeAndDeleteThroughTheList()
    {
        courseRow(key(2005, 1, "0501101"));
        h->ctx.scr.OGRNO = kartal;
        // Tells the form handler which opening it serves: 0 for the change, 1 for the deletion.
        int step = 0;
        QString finalShown;
        h->ui.handlers[QStringLiteral("MEZNOTEKRAN")] = [&](QDialog *d) {
            if (step == 0) {
                finalShown = find<QLineEdit>(d, QStringLiteral("SCR:CHAYARIYIL"))->text();
                retype(d, QStringLiteral("SCR:CHAYILSONU"), QStringLiteral("D"));
            }
            // The same button confirms both the change and the deletion.
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList seen;
        h->ui.handlers[QStringLiteral("MEZNOTIZLE")] = [&](QDialog *d) {
            auto *view = find<QTableView>(d, QStringLiteral("DERSALMALISTE"));
            // The search has to run before the row count and the name are read.
            click(d, QStringLiteral("SKABUL"));
            seen << QString::number(view->model()->rowCount()) << find<QLineEdit>(d, QStringLiteral("SCR:BILGI"))->text();
            // DUZELT and SIL are clicked with this row selected.
            view->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            // Read straight after the form closes, so D in place of 70 shows that the list has
            // taken up the change.
            seen << view->model()->index(0, int(CourseListModel::headings().indexOf(QStringLiteral("BUT")))).data().toString();
            // Set before the click, because the deletion form opens and is handled within it.
            step = 1;
            click(d, QStringLiteral("SIL"));
            seen << QString::number(view->model()->rowCount());
            return QDialog::Accepted;
        };
        graduation::MEZNOT(h->ctx);
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(seen, (QStringList{"1", "AYŞE KARTAL", "D", "0"}));
        QCOMPARE(finalShown, QStringLiteral("BC"));
        QCOMPARE(count(*h, QStringLiteral("ogr.MEZUNNOT1")), 0);
        // ACIKLAMA is year and term, student number and course, joined by hyphens: 2005 and 1 give
        // 20051.
        QCOMPARE(count(*h, QStringLiteral("ogr.SILFILE1"), QStringLiteral("DOSYAADI = ? AND ACIKLAMA = ?"),
                       {QStringLiteral("MNOTFILE"), QStringLiteral("20051-20050501001-0501101")}),
                 1);
    }

    void anotherUnitCannotSave()
    {
        // The student is of unit 02 but the course of unit 05. The user logged in below has unit
        // 5, so the refusal shows that a matching course unit isn't enough.
        courseRow(key(2005, 1, "0501101", QStringLiteral("20050201001")));
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 5);
        db::Record row = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNNOT1"));
        key(2005, 1, "0501101", QStringLiteral("20050201001")).setInto(row);
        QVERIFY(h->db->get(row).ok());
        enrolment::DnotForm f = enrolment::openDnotForm(h->ctx, engine::Mode::Change, row, grading::CourseRows::Graduate);
        QCOMPARE(graduation::checkMeznotForm(h->ctx, f).message, QStringLiteral("Birim Koduna Dikkat Ediniz"));
    }

    // An elective name added, replaced and deleted; the checks before it.
    void electiveNames()
    {
        const StudentNumber ogr = StudentNumber::fromTextLenient(kartal);
        const CourseCode ders = CourseCode::fromTextLenient(u"0501301");
        // The log text checked below begins with this lower-case name, so the save takes GIRISADI
        // as it stands.
        h->ctx.kul.GIRISADI = QStringLiteral("ali");
        // Blanks alone count as an empty name.
        QCOMPARE(graduation::saveElectiveName(h->ctx, ogr, ders, QStringLiteral("  ")).message, QStringLiteral("SEÇMELİ DERS ADI BOŞ OLAMAZ"));
        QCOMPARE(graduation::saveElectiveName(h->ctx, ogr, ders, QStringLiteral("SANAT TARİHİ")).outcome, graduation::ElectiveSave::Saved);
        QCOMPARE(graduation::saveElectiveName(h->ctx, ogr, ders, QStringLiteral("MÜZİK")).outcome, graduation::ElectiveSave::Saved);
        QCOMPARE(graduation::electiveName(h->ctx, ogr, ders), QStringLiteral("MÜZİK"));
        // Two saves for the same student and course leave one row with this log text, so the
        // second replaced the first.
        QCOMPARE(count(*h, QStringLiteral("ogr.SECADI1"), QStringLiteral("LOG = ?"), {QStringLiteral("ali&07/03/2011&MEZNOT(KAYIT)")}), 1);
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 12);
        QCOMPARE(graduation::saveElectiveName(h->ctx, ogr, ders, QStringLiteral("RESİM")).outcome, graduation::ElectiveSave::Refused);
        // The refused save left the earlier name in place.
        QCOMPARE(graduation::electiveName(h->ctx, ogr, ders), QStringLiteral("MÜZİK"));

        // "DERS SİL" through the window.
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
        QString shown;
        h->ui.handlers[QStringLiteral("SECMELIEKRAN")] = [&](QDialog *d) {
            shown = find<QLineEdit>(d, QStringLiteral("SCR:DERSADI"))->text();
            click(d, QStringLiteral("DERSSIL"));
            return d->result();
        };
        graduation::SECADIISLEM(h->ctx, ogr, ders);
        QCOMPARE(shown, QStringLiteral("MÜZİK"));
        // This is the only message shown in the whole test: the saveElectiveName calls above
        // return theirs to the caller.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("DERS SİLİNDİ")});
        QCOMPARE(count(*h, QStringLiteral("ogr.SECADI1")), 0);
    }

    void registered()
    {
        graduation::registerModules();
        QVERIFY(procedures().isAvailable(QStringLiteral("MEZNOT")));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMeznot)
#include "test_meznot.moc"
