// The windows of the relative grading run driven by their controls: the password window
// (wrong, closed, accepted), the run window of a unit (its list, counters, question and
// run), a single-course run of the reserved login, and the office's password window.

#include "grading/birnothsp_window.h"
#include "engine/progress.h"
#include "grading/grading.h"
#include "grading/gradetypes.h"
#include "passwords.h"
#include "testkit.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;

namespace {

constexpr int Y = 2011;

// Fills the database for one test and gathers insert failures in errors instead of stopping. A
// method here cannot end the test function that called it, so SETUP checks the list once the rows
// are in and prints it whole.
class Setup {
public:
    explicit Setup(db::Database &db) : m_db(db) {}
    QStringList errors;

    void add(const QString &table, const QVariantMap &values)
    {
        db::Record r = blankRecord(m_db, table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = m_db.insert(r);
        if (!st.ok())
            errors << table + QStringLiteral(": ") + st.text;
    }

    // Unit 3 with its department, parameters, letter table, run password and a course of
    // 20 students with marks.
    void unit()
    {
        add(QStringLiteral("ogr.FAKULTE1"), {{"BIRKODU", 3}, {"BIRADI", QStringLiteral("Birim 3")}});
        add(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 1}, {"ESDBLKD", QStringLiteral("0301")}, {"BOLADI", QStringLiteral("Bölüm 31")}});
        add(QStringLiteral("ogr.PARAMETRE1"),
            {{"BIRKODU", 3}, {"AKTYIL", Y}, {"DONEM", 1}, {"KILIT", QStringLiteral("11")}, {"ASY", 40}, {"FSY", 60}, {"BSY", 60}});
        // Two letter rows with the same ALT and UST that differ in NOT1 to NOT2: the first stops
        // at 49.99 and the second starts at 50, so a value with two decimals between 0 and 200
        // falls into exactly one of them.
        add(QStringLiteral("ogr.bdhn"), {{"ALT", 0.0}, {"UST", 100.0}, {"NOT1", 0.0}, {"NOT2", 49.99}, {"HNOT", QStringLiteral("DD")}, {"NNOT", 1.0}});
        add(QStringLiteral("ogr.bdhn"), {{"ALT", 0.0}, {"UST", 100.0}, {"NOT1", 50.0}, {"NOT2", 200.0}, {"HNOT", QStringLiteral("BB")}, {"NNOT", 3.0}});
        add(QStringLiteral("ogr.TSIFRE"), {{"BK", 3}, {"AY", Y}, {"DN", 1}, {"SIFRE", hashPassword(QStringLiteral("Gizli123"))}});
        add(QStringLiteral("ogr.DONDERSLER1"), {{"DBIRKOD", 3}, {"DBOLKOD", 1}, {"DKOD", 101}, {"AKTYIL", Y}, {"DONEM", 1}, {"ST", 1},
                                                {"DERSKRE", 3}, {"DERSAD", QStringLiteral("Programlama")}});
        // Each student gets an identity row and a course row under the same KAYYIL, BIRKOD, BOLKOD
        // and SIRNUM. NUMBASNOT rises by 3 each time, from 33 for the first (30 + 3 * 1) to 90 for
        // the last, so no two are equal.
        for (int i = 1; i <= 20; ++i) {
            add(QStringLiteral("ogr.KIMLIK1"), {{"KAYYIL", 2010}, {"BIRKOD", 3}, {"BOLKOD", 1}, {"SIRNUM", i}, {"OGRSTA", QStringLiteral("K")},
                                                {"KAYSEK", QStringLiteral("1")}, {"OGRADI", QStringLiteral("Ayşe")}, {"OGRSOY", QStringLiteral("Yılmaz")}});
            add(QStringLiteral("ogr.DERSALMA1"), {{"KAYYIL", 2010}, {"BIRKOD", 3}, {"BOLKOD", 1}, {"SIRNUM", i}, {"DBIRKOD", 3}, {"DBOLKOD", 1},
                                                  {"DKOD", 101}, {"AKTYIL", Y}, {"DONEM", 1}, {"ILKDUR", QStringLiteral("I")},
                                                  {"CHAARANOT", QStringLiteral("50")}, {"CHAYARIYIL", QStringLiteral("60")}, {"NUMBASNOT", 30 + 3 * i}});
        }
    }

private:
    db::Database &m_db;
};

void login(Harness &h, const QString &name, int unit, const QString &statu)
{
    h.ctx.kul.USERNAME = h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = statu;
    h.ctx.scr.AKTYIL = Y;
    h.ctx.scr.DONEM = 1;
}

// Types a password into the password window and accepts it; the window's result.
int typePassword(QDialog *d, const QString &password)
{
    retype(d, QStringLiteral("SIFRE"), password);
    click(d, QStringLiteral("BK"));
    return d->result();
}

// Reads USR from the password row of unit 3, which the tests take as the sign of a finished run:
// empty text while it is open, the login name once it is done. A row that cannot be read gives
// "?", so a lost row is not taken for an open run.
QString runUser(Harness &h)
{
    db::Record r(h.db->table(QStringLiteral("ogr.TSIFRE")));
    r.set(QStringLiteral("BK"), 3).set(QStringLiteral("AY"), Y).set(QStringLiteral("DN"), 1);
    return h.db->get(r).ok() ? r.text(QStringLiteral("USR")) : QStringLiteral("?");
}

// A macro and not a function because a failing QVERIFY2 returns from the function it stands in,
// and that has to be the test itself. It also declares h and s in the test's scope; s refers to
// h's database, so h comes first. The last line has no semicolon, the caller writes it.
#define SETUP(h)                                                                                                        \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("AHMET"), 3, QStringLiteral("03"));                                                         \
    Setup s(*h.db);                                                                                                     \
    s.unit();                                                                                                           \
    QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(QLatin1Char('\n'))))

} // namespace

class TestBirnothspWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setHashCost(HashCost::Minimal);
        grading::registerModules();
    }

    void closingThePasswordWindowEndsTheRun()
    {
        SETUP(h);
        bool opened = false;
        h.ui.handlers[QStringLiteral("TSGR")] = [](QDialog *) { return int(QDialog::Rejected); };
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *) {
            opened = true;
            return int(QDialog::Rejected);
        };
        grading::tnottum(h.ctx, 0);
        QVERIFY(!opened);
        QCOMPARE(runUser(h), QString());
    }

    void unitRunFromPasswordToClosing()
    {
        SETUP(h);
        int rows = -1, graded = -1, students = -1;
        bool findHidden = false;
        QString counter, message;
        h.ui.handlers[QStringLiteral("TSGR")] = [&](QDialog *d) {
            const bool masked = find<QLineEdit>(d, QStringLiteral("SIFRE"))->echoMode() == QLineEdit::Password;
            // The same letters in another case must be refused. If they are accepted, or the field
            // shows its text, the handler gives up with Rejected, the run window stays shut and
            // rows keeps its -1.
            if (!masked || typePassword(d, QStringLiteral("gizli123")) == QDialog::Accepted)
                return int(QDialog::Rejected);
            return typePassword(d, QStringLiteral("Gizli123 "));
        };
        h.ui.answers = {true};
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            rows = find<QTableView>(d, QStringLiteral("DONDERSLISTE"))->model()->rowCount();
            counter = find<QLabel>(d, QStringLiteral("DR1"))->text().trimmed();
            // isVisibleTo() asks whether the button would show once its window does, so the answer
            // does not depend on the window being on screen at this moment.
            findHidden = !find<QWidget>(d, QStringLiteral("BDBUL"))->isVisibleTo(d);
            click(d, QStringLiteral("BBAG"));
            message = find<QLabel>(d, QStringLiteral("MESAJ"))->text();
            graded = find<QTableView>(d, QStringLiteral("LIST3"))->model()->rowCount();
            students = find<QTableView>(d, QStringLiteral("OGRLST"))->model()->rowCount();
            return int(QDialog::Rejected);
        };
        grading::tnottum(h.ctx, 0);
        QCOMPARE(rows, 1);
        QCOMPARE(counter, QStringLiteral("1"));
        QVERIFY(findHidden);
        QCOMPARE(graded, 20);
        QCOMPARE(students, 20);
        QVERIFY(h.ui.texts().contains(QStringLiteral("Şifreniz Yanlış Lütfen Kontrol edin...")));
        QVERIFY(h.ui.texts().contains(QStringLiteral("Bağıl Değerlendirme Sona Ermiştir.")));
        QCOMPARE(runUser(h), QStringLiteral("AHMET"));

        // The run is done: the password window refuses the unit and the run ends.
        h.ui.clear();
        // The messages were cleared first because they are compared as a whole list at the end:
        // the refusal has to be the only one. The password typed is the right one, so it is the
        // finished first run that stops this one.
        bool opened = false;
        h.ui.handlers[QStringLiteral("TSGR")] = [&](QDialog *d) { return typePassword(d, QStringLiteral("Gizli123")); };
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *) {
            opened = true;
            return int(QDialog::Rejected);
        };
        grading::tnottum(h.ctx, 0);
        QVERIFY(!opened);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Biriminiz İçin Bağıl Değerlendirme Daha Önce Yapılmıştır.")});
    }

    void answeringNoClosesTheWindowUngraded()
    {
        SETUP(h);
        h.ui.handlers[QStringLiteral("TSGR")] = [&](QDialog *d) { return typePassword(d, QStringLiteral("Gizli123")); };
        h.ui.answers = {false};
        bool visible = true;
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BBAG"));
            // Both parts are needed: a QDialog's result is Rejected from the start, so only the
            // hidden window shows that the answer closed it, and only the result shows that it was
            // not accepted.
            visible = d->result() != QDialog::Rejected || d->isVisible();
            return d->result();
        };
        grading::tnottum(h.ctx, 0);
        QVERIFY(!visible);
        QCOMPARE(runUser(h), QString());
    }

    void singleCourseOfTheReservedLogin()
    {
        SETUP(h);
        login(h, QStringLiteral("Q"), 0, QStringLiteral("00"));
        // A clock that never moves: only what is drawn at once shows on the bar. When the
        // closing message comes, the run's bar stands full.
        engine::setProgressClock([] { return qint64(0); });
        // Records the bar at the moment of the closing message, as the checks run only after the
        // window is done. value stays -1 if the message never comes or no bar was found, is 0 if
        // the bar was short of its maximum and 1 if it was full.
        struct BarAtClose : Recorder {
            QProgressBar *bar = nullptr;
            int value = -1;
            void message(const QString &text, const QString &caption) override
            {
                if (bar && text == QStringLiteral("işlem tamamlandı."))
                    value = bar->value() == bar->maximum() ? 1 : 0;
                Recorder::message(text, caption);
            }
        } ui;
        // From here messages go to this recorder and no longer to h.ui, so the handlers set on
        // h.ui below are copied to it before the run starts.
        Interaction::install(&ui);
        int listed = -1;
        QStringList first;
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("DBR"), QStringLiteral("03"));
            retype(d, QStringLiteral("DBL"), QStringLiteral("01"));
            retype(d, QStringLiteral("DKD"), QStringLiteral("101"));
            click(d, QStringLiteral("BDBUL"));
            // Copied now, while the only messages are those of the first click: without the DYAP
            // tick the search must ask for it, and with the tick it lists the course.
            first = ui.texts();
            find<QCheckBox>(d, QStringLiteral("DYAP"))->setChecked(true);
            click(d, QStringLiteral("BDBUL"));
            listed = find<QTableView>(d, QStringLiteral("DONDERSLISTE"))->model()->rowCount();
            ui.bar = d->findChild<QProgressBar *>(QStringLiteral("PBDERS"));
            click(d, QStringLiteral("BBAG"));
            return int(QDialog::Rejected);
        };
        ui.handlers = h.ui.handlers;
        grading::tnottum(h.ctx, 1); // no password for a single course
        // Both global settings are put back before the first check, because a failing QCOMPARE
        // leaves the function at once and ui, a local object, would still be installed.
        Interaction::install(&h.ui);
        engine::setProgressClock({});
        QCOMPARE(first, QStringList{QStringLiteral("Dersi Değerlendiri işaretleyin lütfen...")});
        QCOMPARE(listed, 1);
        QCOMPARE(ui.texts().last(), QStringLiteral("işlem tamamlandı."));
        QCOMPARE(ui.value, 1);
        QCOMPARE(runUser(h), QString()); // a single course never closes the unit's run
    }

    void officeSetsAPasswordFromThePasswordWindow()
    {
        SETUP(h);
        login(h, QStringLiteral("OFIS"), 3, QStringLiteral("00"));
        h.ui.handlers[QStringLiteral("TSGR")] = [&](QDialog *d) {
            // The click opens the office's window from inside the password window, so the
            // TSIFREIZLE handler below runs before this one returns.
            click(d, QStringLiteral("BSIFREISL"));
            return int(QDialog::Rejected);
        };
        int listed = -1;
        h.ui.handlers[QStringLiteral("TSIFREIZLE")] = [&](QDialog *d) {
            listed = find<QTableView>(d, QStringLiteral("TSIFRELISTE"))->model()->rowCount();
            // "03" is the unit whose password row SETUP already made, the one line counted in
            // listed, so saving has to replace the password of that row.
            retype(d, QStringLiteral("BK"), QStringLiteral("03"));
            retype(d, QStringLiteral("SIFRE"), QStringLiteral("Yeni5"));
            retype(d, QStringLiteral("SIFRE2"), QStringLiteral("Yeni5"));
            click(d, QStringLiteral("BKAYDET"));
            return int(QDialog::Rejected);
        };
        grading::tnottum(h.ctx, 0);
        QCOMPARE(listed, 1);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Şifre kaydedildi.")});
        db::Record r(h.db->table(QStringLiteral("ogr.TSIFRE")));
        r.set(QStringLiteral("BK"), 3).set(QStringLiteral("AY"), Y).set(QStringLiteral("DN"), 1);
        QVERIFY(h.db->get(r).ok());
        QVERIFY(verifyPassword(r.text(QStringLiteral("SIFRE")), QStringLiteral("Yeni5")));
    }
};

QTEST_MAIN(TestBirnothspWindow)
#include "test_birnothsp_window.moc"
