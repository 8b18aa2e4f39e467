// Typed input through whole forms on the run's engine: through engine forms (blacklist,
// course catalogue, terms) and through the hand-built registration-operation form. Dates
// typed in any form, letters in numbers, empty keys, the full width of a column, an
// over-long multi-line text and a pasted NUL: what the entry shows, the message, where the
// cursor is, and what is written. Delete mode shows the row read-only; forms open with the
// cursor in their first entry and scroll their fields when taller than the screen.

#include "catalogue/dersler.h"
#include "engine/listform.h"
#include "reference/refcodes.h"
#include "students/karaliste.h"
#include "students/kislem.h"
#include "../students/test_kayit_fixture.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;

namespace {

// The values a form is filled with before the field under test is typed.
QList<QPair<QString, QString>> baseValues(const QString &form)
{
    if (form == u"karaliste")
        return {{"SCR:OGRADI", "Işıl"}, {"SCR:OGRSOY", "Güneş"}, {"SCR:DOGTAR", "07/08/1993"}, {"SCR:DOGYERAD", "İzmir"}};
    if (form == u"dersler")
        return {{"SCR:DBIRKOD", "05"}, {"SCR:DBOLKOD", "03"}, {"SCR:DKOD", "110"}, {"SCR:DERSAD", "Ağ Programlama"}};
    return {{"SCR:AKTYIL", "2012"}, {"SCR:DONEMADI", "2012 GÜZ"}};
}

// Has to pair the same names with the same forms as baseValues, or a form would be filled with
// entry names it does not have.
const ListFormSpec &specOf(const QString &form)
{
    if (form == u"karaliste")
        return students::karalstSpec();
    if (form == u"dersler")
        return catalogue::derslerSpec();
    return donemSpec();
}

// Gives one text form for decimals, dates and the rest, so the rows can state what is stored as
// strings. An empty date becomes an empty string, which is what the row without a date expects.
QString textOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return v.toString();
}

// Types or pastes into an entry (after clearing it).
void enter(QWidget *root, const QString &name, const QString &text, bool paste)
{
    auto *e = find<QLineEdit>(root, name);
    QVERIFY2(e, qPrintable(name));
    // The base values are already in the entries, and without this the new text would be added to
    // them. For a row with an empty text, the clearing is the whole action.
    e->clear();
    if (paste)
        e->insert(text);
    else
        type(e, text);
}

} // namespace

// Each row gets a harness of its own. A test puts a handler under the name of a window, then calls
// the program's function for that form. While the dialog is up the handler types, clicks and
// copies what it sees into locals, and the checks are made on those after the call has returned,
// together with the messages and the rows in the database.
class TestFormInput : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A table name cannot be a bound parameter, so it is joined to the statement. It comes from a
    // form's declaration or a literal in the tests.
    int rows(const QString &table)
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, &n);
        return n.toInt();
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so what one row saves or deletes is
    // not counted in the next.
    void init()
    {
        h = std::make_unique<Harness>();
        // Has to stand before the first use of the database, which is on the next line.
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(kayittest::build(*h->db));
        h->ctx.kul.USERNAME = QStringLiteral("OPER1");
        h->ctx.kul.GIRISADI = QStringLiteral("OPER1");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.kul.BIRKODU = 0;
        // A fixed clock keeps anything the forms take from today's date the same on every run.
        h->ctx.clock.setNow(QDateTime(QDate(2012, 10, 1), QTime(14, 0)));
    }
    // Runs after a failed row as well, so the harness is dropped even when a check has left the
    // test early.
    void cleanup() { h.reset(); }

    void throughEngineForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");   // what the entry holds after typing
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("column");  // the column written, and its value
        QTest::addColumn<QString>("stored");
        // A refused date names its field.
        const QString dateMsg = QStringLiteral("Doğum Tarihi Alanına Tarihi gg/aa/yyyy olarak giriniz...");
        // Ş takes two bytes in UTF-8, so 49 of them show that the width is counted in characters:
        // 49 fit although they are 98 bytes.
        const QString name49 = QString(49, QChar(u'Ş'));
        QTest::newRow("date without separators") << "karaliste" << "SCR:DOGTAR" << "15022013" << false << "15/02/2013" << "" << "DOGTAR" << "15/02/2013";
        QTest::newRow("impossible date") << "karaliste" << "SCR:DOGTAR" << "31/02/2011" << false << "31/02/2011"
                                         << "Doğum Tarihi Alanına Girilen 31/02/2011 Diye Bir Gün Yok..." << "" << "";
        QTest::newRow("a word for a date") << "karaliste" << "SCR:DOGTAR" << "yarın" << false << "yarın" << dateMsg << "" << "";
        QTest::newRow("no date in a key") << "karaliste" << "SCR:DOGTAR" << "" << false << "" << "Doğum Tarihi Boş Geçmeyiniz..." << "" << "";
        // Both rules for text are met at once: the NUL is dropped and the rest is put in capitals,
        // and that is also what the database must give back.
        QTest::newRow("NUL pasted into a surname") << "karaliste" << "SCR:OGRSOY" << QStringLiteral("kö") + QChar(0) + "se" << true << "KÖSE" << ""
                                                   << "OGRSOY" << "KÖSE";
        QTest::newRow("name in capitals") << "karaliste" << "SCR:OGRADI" << "ırmak" << false << "IRMAK" << "" << "OGRADI" << "IRMAK";
        QTest::newRow("letter O in a year") << "donem" << "SCR:AKTYIL" << "2O12" << false << "212" << "" << "AKTYIL" << "212";
        // The paste is refused as a whole and leaves the year empty, so the save answers as for an
        // empty key. Typed key by key, the same text leaves 212 and saves.
        QTest::newRow("letters pasted into a year") << "donem" << "SCR:AKTYIL" << "2O12" << true << "" << "Aktif Yılı Boş Geçmeyiniz..." << "" << "";
        QTest::newRow("empty key") << "donem" << "SCR:AKTYIL" << "" << false << "" << "Aktif Yılı Boş Geçmeyiniz..." << "" << "";
        QTest::newRow("course code with letters") << "dersler" << "SCR:DKOD" << "1O1" << false << "11" << "" << "DKOD" << "11";
        // This field has a full message of its own, so the text is not built from a label as it is
        // for the year above.
        QTest::newRow("empty course code") << "dersler" << "SCR:DBOLKOD" << "" << false << "" << "Ders Kodunu Boş Geçmeyiniz..." << "" << "";
        // Only an empty entry counts as missing; a zero that was typed must pass the check for
        // empty keys.
        QTest::newRow("typed 0 is a value") << "dersler" << "SCR:DKOD" << "0" << false << "0" << "" << "DKOD" << "0";
        QTest::newRow("full-width name saves") << "dersler" << "SCR:DERSAD" << name49 << false << name49 << "" << "DERSAD" << name49;
        // The last key does not get into the entry, and what is left fits the column, so the form
        // saves without a box.
        QTest::newRow("one more than the column") << "dersler" << "SCR:DERSAD" << name49 + "X" << false << name49 << "" << "DERSAD" << name49;
    }
    void throughEngineForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        const ListFormSpec &decl = specOf(form);
        // The fixture may have put rows in the table already, so the test looks at the change and
        // not at the total.
        const int before = rows(decl.table);
        QString inEntry, focused;
        bool stillOpen = false;
        // The handler runs inside the runForm call below and writes to these locals by reference;
        // they live until that call has returned.
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            for (const auto &[name, value] : baseValues(form))
                enter(d, name, value, false);
            // Comes after the base values so that it replaces the one for the field under test.
            enter(d, field, typed, paste);
            // Read before the save is clicked, since a form that saves may close and a refused one
            // may react to the click.
            inEntry = find<QLineEdit>(d, field)->text();
            click(d, QStringLiteral("BKABUL"));
            // The result of a dialog is 0 until it is accepted, so 0 right after the click means
            // the save was refused. It has to be read before the cancel below, which also leaves
            // 0.
            stillOpen = d->result() == 0;
            // Asks the dialog for its own focus child, which works even when the window is not the
            // active one.
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            // A refused form would stay up and runForm would not return, so it is cancelled here.
            if (stillOpen)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record written;
        const bool saved = runForm(h->ctx, decl, Mode::Add, db::Record(h->db->table(decl.table)), nullptr, -1, &written);
        QCOMPARE(inEntry, shown);
        // The whole list is compared: a refusal shows one message and no second one, and a save
        // shows none.
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(rows(decl.table), before + (saved ? 1 : 0));
        if (saved) {
            QCOMPARE(textOf(written.value(column)), stored);
            // What was written is what the database gives back.
            db::Record back(h->db->table(decl.table));
            back.assignFrom(written);
            QVERIFY(h->db->get(back).ok());
            QCOMPARE(textOf(back.value(column)), stored);
        } else {
            QVERIFY(stillOpen);
            // The cursor has to be in the field that was refused, not merely somewhere in the
            // form.
            QCOMPARE(focused, field);
        }
    }

    void overLongMultiLineText()
    {
        // 51 characters more than the 1249 that the last check expects to be stored.
        const QString pasted = QString(1300, QLatin1Char('a'));
        QString left;
        h->ui.handlers[QStringLiteral("DERSLEREKRAN")] = [&](QDialog *d) {
            // The required fields have to be filled, or the save would be refused for a reason
            // that has nothing to do with the long text.
            for (const auto &[name, value] : baseValues(QStringLiteral("dersler")))
                enter(d, name, value, false);
            find<QPlainTextEdit>(d, QStringLiteral("SCR:ICERIK"))->insertPlainText(pasted);
            // Read while the dialog is up, because the label goes with it.
            left = find<QLabel>(d, QStringLiteral("SCR:ICERIK:KALAN"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record written;
        QVERIFY(runForm(h->ctx, catalogue::derslerSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.DERSLER1"))), nullptr, -1,
                        &written));
        QCOMPARE(left, QStringLiteral("Kalan: 0"));
        db::Record back(h->db->table(QStringLiteral("ogr.DERSLER1")));
        back.assignFrom(written);
        QVERIFY(h->db->get(back).ok());
        // The start of the text is kept and the end is cut. The cut happens as the text goes in,
        // so the save itself has nothing to refuse.
        QCOMPARE(back.text(QStringLiteral("ICERIK")), pasted.left(1249));
    }

    // The registration-operation form, built by hand.
    void throughTheRegistrationForm_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        const QString dateMsg = QStringLiteral("İşlem Tarihi Alanına Tarihi gg/aa/yyyy olarak giriniz...");
        QTest::newRow("date without separators") << "SCR:ISLTAR" << "15022013" << false << "15/02/2013" << "" << "ISLTAR" << "15/02/2013";
        QTest::newRow("date with separators") << "SCR:ISLTAR" << "17/09/2012" << false << "17/09/2012" << "" << "ISLTAR" << "17/09/2012";
        QTest::newRow("impossible date") << "SCR:ISLTAR" << "31/02/2011" << false << "31/02/2011"
                                         << "İşlem Tarihi Alanına Girilen 31/02/2011 Diye Bir Gün Yok..." << "" << "";
        // The separator is filled in after the day, but there is no year. With one slash the text
        // is not a full date, so the message is about the form and not about a missing day.
        QTest::newRow("unfinished date") << "SCR:ISLTAR" << "1502" << false << "15/02" << dateMsg << "" << "";
        QTest::newRow("a word for a date") << "SCR:ISLTAR" << "yarın" << false << "yarın" << dateMsg << "" << "";
        // Here the date may be left out, unlike the birth date in the blacklist form, and it comes
        // back empty.
        QTest::newRow("no date") << "SCR:ISLTAR" << "" << false << "" << "" << "ISLTAR" << "";
        // The label of this field is just Tarihi, so the message starts with that word alone.
        QTest::newRow("impossible payment date") << "SCR:DEKTAR" << "30022012" << false << "30/02/2012"
                                                 << "Tarihi Alanına Girilen 30/02/2012 Diye Bir Gün Yok..." << "" << "";
        // The entry still shows the short day and month because it is read before it is left; the
        // stored date is 5 March in full form.
        QTest::newRow("date with points") << "SCR:ISLTAR" << "5.3.2012" << false << "5/3/2012" << "" << "ISLTAR" << "05/03/2012";
        QTest::newRow("letter O in the year") << "SCR:AKTYIL" << "2O12" << false << "212" << "" << "AKTYIL" << "212";
        QTest::newRow("empty year") << "SCR:AKTYIL" << "" << false << "" << "Aktif Yılı Boş Geçmeyiniz..." << "" << "";
        QTest::newRow("empty number part") << "SCR:SIRNUM" << "" << false << "" << "Yılı Boş Geçmeyiniz..." << "" << "";
        // All four letters are refused, which leaves the amount empty. Unlike the year, an empty
        // amount is no error and is stored as 0.
        QTest::newRow("a word for an amount") << "SCR:MIKTAR" << "dört" << false << "" << "" << "MIKTAR" << "0";
        QTest::newRow("amount with a comma") << "SCR:MIKTAR" << "12,5" << false << "12,5" << "" << "MIKTAR" << "12.5";
        QTest::newRow("a third decimal") << "SCR:MIKTAR" << "1.234" << false << "1.23" << "" << "MIKTAR" << "1.23";
    }
    void throughTheRegistrationForm()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QString inEntry, focused;
        bool stillOpen = false;
        h->ui.handlers[QStringLiteral("KISLEMEKRAN")] = [&](QDialog *d) {
            find<QComboBox>(d, QStringLiteral("SCR:ISLTIP"))->setCurrentText(QStringLiteral("YENİLEME"));
            auto *desc = find<QComboBox>(d, QStringLiteral("SCR:ACIKLAMA"));
            desc->setCurrentIndex(0);
            // Setting the index from code does not emit activated, which Qt keeps for a user's
            // choice, so the signal is sent by hand for the form to react to it.
            Q_EMIT desc->activated(0);
            enter(d, QStringLiteral("SCR:ISLTAR"), QStringLiteral("17/09/2012"), false);
            enter(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"), false);
            enter(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2010"), false);
            enter(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("05"), false);
            enter(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("01"), false);
            enter(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("001"), false);
            // Has to come before the field under test is typed: the lookup needs the whole number,
            // and one row empties a part of it.
            QTest::keyClick(find(d, QStringLiteral("SCR:SIRNUM")), Qt::Key_Return); // looks the student up
            enter(d, field, typed, paste);
            inEntry = find<QLineEdit>(d, field)->text();
            click(d, QStringLiteral("BKABUL"));
            stillOpen = d->result() == 0;
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            if (stillOpen)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record written;
        const bool saved = students::kiislem(h->ctx, Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.KAYITISLEM1"))), &written);
        QCOMPARE(inEntry, shown);
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(saved, message.isEmpty());
        // No count is taken beforehand, so this also relies on the fixture leaving the table
        // empty.
        QCOMPARE(rows(QStringLiteral("ogr.KAYITISLEM1")), saved ? 1 : 0);
        if (saved) {
            db::Record back(h->db->table(QStringLiteral("ogr.KAYITISLEM1")));
            back.assignFrom(written);
            QVERIFY(h->db->get(back).ok());
            QCOMPARE(textOf(back.value(column)), stored);
        } else {
            QVERIFY(stillOpen);
            QCOMPARE(focused, field);
        }
    }

    // Delete mode: nothing can be typed, and the caption says the row will be deleted.
    void deleteModeIsReadOnly_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("engine form") << "donem";
        QTest::newRow("registration form") << "kislem";
    }
    void deleteModeIsReadOnly()
    {
        QFETCH(QString, form);
        db::Record row;
        QString window;
        if (form == u"donem") {
            row = db::Record(h->db->table(QStringLiteral("ogr.DONEM1")));
            row.set(QStringLiteral("AKTYIL"), kayittest::dec(QStringLiteral("2012")))
                .set(QStringLiteral("DONEM"), kayittest::dec(QStringLiteral("1")))
                .set(QStringLiteral("DONEMADI"), QStringLiteral("2012 GÜZ"));
            QVERIFY(h->db->insert(row).ok());
            window = donemSpec().form.window;
        } else {
            QVERIFY(kayittest::addOperation(*h->db, kayittest::ali, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"),
                                            QDate(2012, 9, 3))
                        .ok());
            row = db::Record(h->db->table(QStringLiteral("ogr.KAYITISLEM1")));
            const auto no = StudentNumber::parse(kayittest::ali);
            // Writes the parts of the student number into the record. With the year, term and
            // operation set below they are enough for get() to load the rest of the row.
            no->into(row);
            row.set(QStringLiteral("AKTYIL"), kayittest::dec(QStringLiteral("2012")))
                .set(QStringLiteral("DONEM"), kayittest::dec(QStringLiteral("1")))
                .set(QStringLiteral("ISLNED"), QStringLiteral("Y01"));
            QVERIFY(h->db->get(row).ok());
            window = QStringLiteral("KISLEMEKRAN");
        }
        QString caption;
        QStringList typeable;
        h->ui.handlers[window] = [&](QDialog *d) {
            caption = d->windowTitle();
            // Gathers the names of the widgets that would still take input, so a failure shows
            // which ones were missed and not just that some were.
            for (QLineEdit *e : d->findChildren<QLineEdit *>())
                if (!e->isReadOnly() && e->isEnabled())
                    typeable << e->objectName();
            for (QPlainTextEdit *e : d->findChildren<QPlainTextEdit *>())
                if (!e->isReadOnly())
                    typeable << e->objectName();
            // A combo box that is not editable has no read-only state, so being enabled is what
            // counts for it.
            for (QComboBox *e : d->findChildren<QComboBox *>())
                if (e->isEnabled())
                    typeable << e->objectName();
            // Only checkable buttons count as input. The buttons that confirm or cancel must stay
            // enabled, or the row could not be deleted.
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if (b->isCheckable() && b->isEnabled())
                    typeable << b->objectName();
            // What is typed anyway changes nothing.
            if (auto *e = d->findChildren<QLineEdit *>().value(0))
                type(e, QStringLiteral("9"));
            // In this mode the button that saves elsewhere confirms the deletion.
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        const bool deleted = form == u"donem" ? runForm(h->ctx, donemSpec(), Mode::Delete, row)
                                              : students::kiislem(h->ctx, Mode::Delete, row);
        QVERIFY(caption.endsWith(QStringLiteral(" - BU KAYIT SİLİNECEK")));
        QCOMPARE(typeable, QStringList{});
        QVERIFY(deleted);
        // The proof that the row is gone: reading it again by its key no longer succeeds.
        QVERIFY(!h->db->get(row).ok());
    }

    void windowsOpenWithTheCursorInTheirFirstEntry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::newRow("high schools") << "LISEIZLE" << "SCR:ILKODU";
        QTest::newRow("terms form") << "DONEMEKRAN" << "SCR:AKTYIL";
        QTest::newRow("course form") << "DERSLEREKRAN" << "SCR:DBIRKOD";
        QTest::newRow("registration form") << "KISLEMEKRAN" << "SCR:ISLTIP";
    }
    // The handler returns 0 without clicking anything, so each window closes as if cancelled and
    // nothing is written.
    void windowsOpenWithTheCursorInTheirFirstEntry()
    {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QString focused;
        h->ui.handlers[window] = [&](QDialog *d) {
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            return 0;
        };
        if (window == u"LISEIZLE")
            runList(h->ctx, liseSpec());
        else if (window == u"DONEMEKRAN")
            runForm(h->ctx, donemSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.DONEM1"))));
        else if (window == u"DERSLEREKRAN")
            runForm(h->ctx, catalogue::derslerSpec(), Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.DERSLER1"))));
        else
            students::kiislem(h->ctx, Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.KAYITISLEM1"))));
        QCOMPARE(focused, entry);
    }

    // A form with more fields than the screen holds scrolls them; its buttons stay visible.
    void tallFormScrollsItsFields()
    {
        ListFormSpec decl;
        decl.table = QStringLiteral("ogr.KIMLIK1");
        decl.form.window = QStringLiteral("UZUNEKRAN");
        decl.form.caption = QStringLiteral("UZUN");
        // Every text column but LOG becomes a field, which makes a form much taller than a real
        // one without a declaration kept just for this test.
        for (const db::Column &col : h->db->table(decl.table)->columns)
            if (col.isText() && col.name != u"LOG")
                decl.form.fields << FormField{col.name, {col.name}};
        // Guards the test itself: with fewer fields the form might fit and the checks on scrolling
        // would mean nothing.
        QVERIFY(decl.form.fields.size() > 40);
        int height = 0, fieldsHeight = 0;
        bool buttonOutside = false;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            // Brings the dialog to its preferred size first, so the height measured is the one the
            // form asks for.
            d->adjustSize();
            height = d->height();
            auto *area = find<QScrollArea>(d, QStringLiteral("FIELDS"));
            // If the scroll area is missing this stays 0, and the check after the call fails
            // instead of the handler crashing.
            fieldsHeight = area ? area->widget()->sizeHint().height() : 0;
            buttonOutside = area && !area->isAncestorOf(find(d, QStringLiteral("BKABUL")));
            return 0;
        };
        runForm(h->ctx, decl, Mode::Add, db::Record(h->db->table(decl.table)));
        QVERIFY2(height <= 800, qPrintable(QString::number(height)));
        // The fields want more room than the whole window has, so they can only be reached by
        // scrolling.
        QVERIFY(fieldsHeight > height);
        // A button inside the area would scroll away with the fields.
        QVERIFY(buttonOutside);
    }
};

QTEST_MAIN(TestFormInput)
#include "test_forminput.moc"
