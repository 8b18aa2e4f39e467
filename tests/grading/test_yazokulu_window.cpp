// The summer-school window driven by its controls: the reserved login's controls, the file
// button shown by its key, the list built and coloured, the filter of entries without a
// course row, and a refused student.

#include "../grading/summerfixture.h"
#include "grading/grading.h"
#include "grading/yazokdis.h"
#include "grading/yazokulu_window.h"
#include "textfile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace summertest;

class TestYazokuluWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { grading::registerModules(); }

    void listOfTheReservedLogin()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        f.row(A, QStringLiteral("0502102"), 2010, 2, "2.00", QStringLiteral("CC"));
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        web(f, A, QStringLiteral("0502102"), 2011, 80, 80);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        bool ran = false;
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            ran = true;
            [&] {
                QVERIFY(!find(d, QStringLiteral("DUNV"))->isHidden());
                QVERIFY(!find(d, QStringLiteral("BFARK"))->isHidden());
                QVERIFY(find(d, QStringLiteral("BHARD"))->isHidden());
                d->show();
                QApplication::setActiveWindow(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
                QVERIFY(!find(d, QStringLiteral("BHARD"))->isHidden());

                QVERIFY(click(d, QStringLiteral("BLISTE")));
                const QAbstractItemModel *m = find<QTableView>(d, QStringLiteral("LIST3"))->model();
                QCOMPARE(m->rowCount(), 2);
                QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("+"));
                QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
                QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("X"));
                QVERIFY(find<QLabel>(d, QStringLiteral("UYARI"))->text().startsWith(QStringLiteral("Yanında (+) işareti")));
                QVERIFY(click(d, QStringLiteral("BFARK")));
                QCOMPARE(m->rowCount(), 1);
            }();
            return int(QDialog::Rejected);
        };
        grading::YAZOKULU(h.ctx);
        QVERIFY(ran);
    }

    void savesAndWritesTheFile()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        QTemporaryDir dir;
        h.ctx.settings.exportFolder = dir.path();
        Fixture f(*h.db);
        university(f);
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        web(f, A, QStringLiteral("0701107"), 2011, 60, 60); // no course as target
        f.operation(A, 2011, 1, QStringLiteral("Y01"), QDate(2011, 2, 10));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            [&] {
                QVERIFY(click(d, QStringLiteral("BLISTE")));
                QVERIFY(click(d, QStringLiteral("BKYDT")));
                QVERIFY(click(d, QStringLiteral("BHARD"))); // hidden, still the same button
            }();
            return int(QDialog::Rejected);
        };
        grading::YAZOKULU(h.ctx);
        QVariant n;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL = 2011 AND DONEM = 1"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1);
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.YAZ"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1);
        const QStringList texts = h.ui.texts();
        QVERIFY2(texts.size() == 4 && texts.at(1).contains(A + QStringLiteral(" - y")), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(texts.at(0), QStringLiteral("işlem tamamlandı."));
        QCOMPARE(texts.at(2), textfile::writtenMessage(dir.filePath(QStringLiteral("derslist")), 2));
        QCOMPARE(texts.at(3), QStringLiteral("İşlem Tamamlandı"));
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%*yazokulu'"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1); // the follow-up decided the letter of the new row
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("derslist"))).size(), 2 * 252);
    }

    // A save whose follow-up stops (the registration operations cannot be read when the
    // GPAs are computed): the summer row is stored, the run's one message says where it
    // stopped, and the window never says "işlem tamamlandı.".
    void saveWhoseFollowUpStopsIsNotDone()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        f.operation(A, 2011, 1, QStringLiteral("Y01"), QDate(2011, 2, 10));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        ExpectedFaults columnGone; // the failure this test provokes
        QString status;
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            [&] {
                QVERIFY(click(d, QStringLiteral("BLISTE")));
                QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.KAYITISLEM1 RENAME COLUMN ISLNED TO ISLNEX")).ok());
                QVERIFY(click(d, QStringLiteral("BKYDT")));
                status = find<QLabel>(d, QStringLiteral("DURUM"))->text();
            }();
            return int(QDialog::Rejected);
        };
        grading::YAZOKULU(h.ctx);
        QVariant n;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.YAZ"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1);
        const QStringList texts = h.ui.texts();
        QVERIFY2(!texts.contains(QStringLiteral("işlem tamamlandı.")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.size() == 1 && texts.first().startsWith(QStringLiteral("İşlem 1. öğrencide (") + A + QStringLiteral(")")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(status, QStringLiteral("İşlem yarıda kaldı."));
    }

    // A summer grade from another university: the student, the course row created, the
    // grade computed and saved with its follow-up.
    void outsideGradeThroughTheWindow()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("MEMUR"), 5);
        Fixture f(*h.db);
        university(f);
        f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = 40, FSY = 60 WHERE BIRKODU = 5"));
        f.operation(A, 2011, 2, QStringLiteral("Y01"), QDate(2011, 2, 10));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        QString result, basnot;
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            [&] {
                retype(d, QStringLiteral("OGRNUM"), A);
                QTest::keyClick(find(d, QStringLiteral("OGRNUM")), Qt::Key_Return);
                QVERIFY(find<QPushButton>(d, QStringLiteral("BHSP"))->isEnabled());
                retype(d, QStringLiteral("DRKD"), QStringLiteral("0502101"));
                QTest::keyClick(find(d, QStringLiteral("DRKD")), Qt::Key_Return);
                QVERIFY(find<QPushButton>(d, QStringLiteral("BDKY"))->isEnabled());
                QVERIFY(!find<QPushButton>(d, QStringLiteral("BHSP"))->isEnabled());
                QVERIFY(click(d, QStringLiteral("BDKY")));
                QVERIFY(find<QPushButton>(d, QStringLiteral("BHSP"))->isEnabled());
                find<QComboBox>(d, QStringLiteral("VIZE"))->setCurrentText(QStringLiteral("55"));
                find<QComboBox>(d, QStringLiteral("FINAL"))->setCurrentText(QStringLiteral("62"));
                QVERIFY(click(d, QStringLiteral("BHSP")));
                basnot = find<QLineEdit>(d, QStringLiteral("BASNOT"))->text();
                QVERIFY(find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled());
                QVERIFY(click(d, QStringLiteral("BKABUL")));
                result = find<QLineEdit>(d, QStringLiteral("YHARFNOT"))->text();
            }();
            return int(QDialog::Rejected);
        };
        grading::yzkdis(h.ctx);
        QCOMPARE(basnot, QStringLiteral("59"));
        QVERIFY(!result.isEmpty());
        const QStringList texts = h.ui.texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Ders Kaydı Bulunamadı")));
        QCOMPARE(texts.at(1), QStringLiteral("İşlem Tamamlandı!!!"));
        QCOMPARE(texts.at(2), QStringLiteral("işlem tamamlandı."));
        QVariant n;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.YAZ WHERE AKTYIL = 2011 AND DONEM = 2 AND BASNOT = 59"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1);
    }

    // "Dersi Kaydet" refused by the store (a colleague added the course row after the code
    // was accepted): its error is told, never "İşlem Tamamlandı!!!".
    void outsideCourseRowRefusedIsNotToldDone()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("MEMUR"), 5);
        Fixture f(*h.db);
        university(f);
        f.operation(A, 2011, 2, QStringLiteral("Y01"), QDate(2011, 2, 10));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            [&] {
                retype(d, QStringLiteral("OGRNUM"), A);
                QTest::keyClick(find(d, QStringLiteral("OGRNUM")), Qt::Key_Return);
                retype(d, QStringLiteral("DRKD"), QStringLiteral("0502101"));
                QTest::keyClick(find(d, QStringLiteral("DRKD")), Qt::Key_Return);
                QVERIFY(find<QPushButton>(d, QStringLiteral("BDKY"))->isEnabled());
                QCOMPARE(grading::createOutsideCourseRow(h.ctx, A, QStringLiteral("0502101"), 2011, 2), QString());
                QVERIFY(click(d, QStringLiteral("BDKY")));
            }();
            return int(QDialog::Rejected);
        };
        grading::yzkdis(h.ctx);
        const QStringList texts = h.ui.texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Ders Kaydı Bulunamadı")));
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("1Hata Kodu: 90 - ") + A + QStringLiteral(" - 0502101")), qPrintable(texts.at(1)));
    }

    void otherUnitsStudentIsRefused()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("MEMUR"), 7);
        Fixture f(*h.db);
        university(f);
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        h.ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            [&] {
                QVERIFY(find(d, QStringLiteral("DUNV"))->isHidden());
                QVERIFY(find(d, QStringLiteral("BFARK"))->isHidden());
                retype(d, QStringLiteral("OGRNUM"), A);
                QVERIFY(click(d, QStringLiteral("BLISTE")));
                QCOMPARE(find<QTableView>(d, QStringLiteral("LIST3"))->model()->rowCount(), 0);
            }();
            return int(QDialog::Rejected);
        };
        grading::YAZOKULU(h.ctx);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Bu öğrenciye erişemezsiniz...")});
    }
};

QTEST_MAIN(TestYazokuluWindow)
#include "test_yazokulu_window.moc"
