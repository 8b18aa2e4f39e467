// The entry pieces of the engine without a database: what an entry takes from its column's
// declaration, what typing and pasting leave in it, how a typed text is read for its column,
// and that an entry is wide enough for its longest value.

#include "db/schema.h"
#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/workingvalues.h"
#include "interaction.h"
#include "testkit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::engine;

namespace {

// Wraps the declaration in a one-column table and runs it through the schema parser, so the rules
// under test come from the same kind of column the engine reads. The column is returned by value
// because the parsed schema is local to this function.
db::Column column(const QString &decl)
{
    // "CSTRING(35)", "PDECIMAL(17,2)", "SHORT", "DATE" ...
    const QStringList files = {QStringLiteral("table ogr.T prefix=T\n  C %1\nend\n").arg(decl)};
    QStringList errors;
    const auto schema = db::Schema::parse({{QStringLiteral("t.tables"), files.first()}}, &errors);
    // A mistyped declaration in a data row stops here in a build with assertions on, rather than
    // at the dereference of the lookup below.
    Q_ASSERT(errors.isEmpty());
    return *schema->table(QStringLiteral("ogr.T"))->column(QStringLiteral("C"));
}

// The notes entries show beside themselves, and the boxes (none expected) while it lives.
struct Notes {
    // Kept in the order the notices came, which lets a test check both how many there were and
    // which came first.
    QStringList texts;
    testkit::Recorder boxes;
    // Both hooks are global. The sink holds the address of this object, so it must stay where it
    // was built for as long as the sink is set.
    Notes()
    {
        Interaction::install(&boxes);
        setNoticeSink([this](QWidget *, const QString &t) { texts << t; });
    }
    // Puts both hooks back to nothing, so a later notice cannot reach the list or the recorder
    // after they are gone. This also runs when a failed check leaves a test early.
    ~Notes()
    {
        setNoticeSink({});
        Interaction::install(nullptr);
    }
};

} // namespace

// Qt Test runs the private slots in turn. A slot with a twin ending in _data runs once for each
// row of that twin, and each QFETCH must name a column and type that the twin added. The tests
// build their own entries and share no state except the global hooks that Notes sets and clears,
// so a row can be added or run alone.
class TestEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An entry and a drop list on a working value: they start on it, and it follows what
    // is typed or chosen (an emptied list keeps it).
    void workingValues()
    {
        // The entry writes to this string through its address. Declared first, the string is
        // destroyed last and so outlives the entry.
        QString ogrno = QStringLiteral("20110502001");
        QLineEdit e;
        sharesWorkingValue(&e, &ogrno);
        QCOMPARE(e.text(), ogrno);
        e.clear();
        // The blank typed at the end must not reach the working value: a student number with a
        // trailing blank would no longer equal the stored one.
        testkit::type(&e, QStringLiteral("20120301004 "));
        QCOMPARE(ogrno, QStringLiteral("20120301004"));
        QString empty;
        QLineEdit blank(QStringLiteral("x"));
        // An empty working value does not wipe what the entry already shows, so "x" stays.
        sharesWorkingValue(&blank, &empty);
        QCOMPARE(blank.text(), QStringLiteral("x"));

        QString bolum = QStringLiteral("0502 Matematik");
        QComboBox b;
        b.addItems({QStringLiteral("0301 Bilgisayar"), QStringLiteral("0502 Matematik"), QStringLiteral("1001 Elektronik")});
        // The list is put on its third item first, so the check below can only pass if sharing the
        // value moves it to the second.
        b.setCurrentIndex(2);
        sharesWorkingValue(&b, &bolum);
        QCOMPARE(b.currentText(), bolum);
        // A choice made by the program counts as well: changing the index is enough for the value
        // to follow, without a user's activation.
        b.setCurrentIndex(0);
        QCOMPARE(bolum, QStringLiteral("0301 Bilgisayar"));
        // Clearing takes the index to -1 and the current text to empty. The value must keep the
        // last real choice, or refilling a list would lose it.
        b.clear();
        QCOMPARE(bolum, QStringLiteral("0301 Bilgisayar"));
    }

    // Zero for digits or width means that none is given, and the length then comes from the
    // declaration alone. The kind travels as an int, so the rows need no meta type for the enum.
    void lengthComesFromTheDeclaration_data()
    {
        QTest::addColumn<QString>("decl");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");
        // 35 bytes less the one for the end leave 34 characters.
        QTest::newRow("CSTRING keeps a byte for its end") << "CSTRING(35)" << 0 << 0 << int(EntryRule::Text) << 34;
        // The smaller of the two limits wins: the field asks for 50, the column holds 50 - 1 = 49.
        // In the next row the field's 40 is below the column's 50, so 40 stays.
        QTest::newRow("a wider field is cut to the column") << "CSTRING(50)" << 0 << 50 << int(EntryRule::Text) << 49;
        QTest::newRow("a narrower field stays narrower") << "CSTRING(51)" << 0 << 40 << int(EntryRule::Text) << 40;
        QTest::newRow("STRING holds its size") << "STRING(11)" << 0 << 0 << int(EntryRule::Text) << 11;
        QTest::newRow("digits code on a text column") << "STRING(3)" << 3 << 0 << int(EntryRule::Digits) << 3;
        QTest::newRow("short with digits") << "SHORT" << 2 << 0 << int(EntryRule::Integer) << 2;
        // With no decimals declared, a PDECIMAL is read as a whole number, and the 4 digits asked
        // for narrow the 5 the column has.
        QTest::newRow("year as a whole decimal") << "PDECIMAL(5,0)" << 4 << 0 << int(EntryRule::Integer) << 4;
        // 17 digits and one decimal separator make 18 characters.
        QTest::newRow("money") << "PDECIMAL(17,2)" << 0 << 0 << int(EntryRule::Decimal) << 18;
        QTest::newRow("date") << "DATE" << 0 << 10 << int(EntryRule::Date) << 10;
    }
    void lengthComesFromTheDeclaration()
    {
        QFETCH(QString, decl);
        QFETCH(int, digits);
        QFETCH(int, width);
        QFETCH(int, kind);
        QFETCH(int, length);
        const EntryRule r = ruleFor(column(decl), digits, width);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.length, length);
    }

    // What typing (key by key) or pasting leaves in an entry.
    void typingAndPasting_data()
    {
        QTest::addColumn<QString>("decl");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date separators filled in") << "DATE" << 0 << false << false << "15022013" << "15/02/2013";
        QTest::newRow("date pasted without separators") << "DATE" << 0 << false << true << "15022013" << "15/02/2013";
        QTest::newRow("date typed with separators") << "DATE" << 0 << false << false << "15/02/2013" << "15/02/2013";
        // A separator typed by hand ends the day or month early and no zero is added. The entry is
        // not left in this test, and the padding to 05/03/1990 seen in the date test comes only on
        // leaving.
        QTest::newRow("short day and month") << "DATE" << 0 << false << false << "1/2/2013" << "1/2/2013";
        // Filling in the separators does not consult the calendar. The wrong day has to stay
        // visible, so that the refusal can show the user what was typed.
        QTest::newRow("impossible date stays as typed") << "DATE" << 0 << false << false << "31022011" << "31/02/2011";
        QTest::newRow("a word for a date stays to be refused") << "DATE" << 0 << false << false << "yarın" << "yarın";
        QTest::newRow("a word pasted for a date") << "DATE" << 0 << false << true << "yarın" << "yarın";
        // Ten characters fit, counting the blank: five of the first word, the blank, and four of
        // the second.
        QTest::newRow("no more than a date's length") << "DATE" << 0 << false << false << "yarın sabah erken" << "yarın saba";
        QTest::newRow("letter O in a year") << "PDECIMAL(5,0)" << 4 << false << false << "2O12" << "212";
        QTest::newRow("letters pasted into a year") << "PDECIMAL(5,0)" << 4 << false << true << "2O12" << "";
        QTest::newRow("a word for a credit") << "PDECIMAL(5,2)" << 0 << false << false << "dört" << "";
        QTest::newRow("credit with a comma") << "PDECIMAL(5,2)" << 0 << false << false << "3,5" << "3,5";
        // The key for the third decimal is refused. The value is not rounded, which would give
        // 3.56 or a figure nobody typed.
        QTest::newRow("a third decimal") << "PDECIMAL(5,2)" << 0 << false << false << "3.555" << "3.55";
        QTest::newRow("no minus sign") << "PDECIMAL(5,2)" << 0 << false << false << "-3" << "3";
        QTest::newRow("course code with letters") << "LONG" << 3 << false << false << "1O1" << "11";
        QTest::newRow("digits only code") << "STRING(3)" << 3 << false << false << "x1/" << "1";
        // The text is joined from a QString and a QChar because a NUL inside a plain C string
        // would end it there, and the row would test only the first two letters.
        QTest::newRow("NUL pasted into a name") << "CSTRING(17)" << 0 << true << true << QStringLiteral("KÖ") + QChar(0) + "SE" << "KÖSE";
        QTest::newRow("tab and line break pasted") << "CSTRING(17)" << 0 << false << true << "a\tb\nc" << "abc";
        QTest::newRow("capitals by Turkish rules") << "CSTRING(17)" << 0 << true << false << "ırmak istanbul" << "IRMAK İSTANBUL";
        QTest::newRow("capitals pasted") << "CSTRING(17)" << 0 << true << true << "köse" << "KÖSE";
        QTest::newRow("no capitals in other texts") << "CSTRING(17)" << 0 << false << false << "www.ogr.edu" << "www.ogr.edu";
        // CSTRING(5) holds 4 characters, so the fifth key and those after it are dropped.
        QTest::newRow("stops at the column") << "CSTRING(5)" << 0 << false << false << "abcdefg" << "abcd";
    }
    void typingAndPasting()
    {
        QFETCH(QString, decl);
        QFETCH(int, digits);
        QFETCH(bool, capitals);
        QFETCH(bool, paste);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit e;
        EntryRule r = ruleFor(column(decl), digits);
        // The declaration says nothing about capitals, so the flag is set by hand, and before
        // setUpEntry takes the rule.
        r.capitals = capitals;
        setUpEntry(&e, r);
        // insert() offers the whole text to the entry in one step, as a paste does; type() sends
        // it key by key.
        if (paste)
            e.insert(typed);
        else
            testkit::type(&e, typed);
        QCOMPARE(e.text(), shown);
    }

    // Every date entry takes a date as an office writes it and shows it dd/MM/yyyy once it
    // is left; an impossible one stays as typed, and leaving it gets a note naming the field.
    void datesAsTheOfficeWritesThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown"); // after leaving the entry
        QTest::addColumn<bool>("refused");
        // Each case is added twice, typed and pasted, with one expected result: the way a date
        // gets into the entry must make no difference.
        for (bool paste : {false, true}) {
            const char *how = paste ? "pasted" : "typed";
            QTest::addRow("points, %s", how) << "05.03.1990" << paste << "05/03/1990" << false;
            QTest::addRow("short points, %s", how) << "5.3.1990" << paste << "05/03/1990" << false;
            QTest::addRow("short slashes, %s", how) << "5/3/1990" << paste << "05/03/1990" << false;
            QTest::addRow("dashes, %s", how) << "05-03-1990" << paste << "05/03/1990" << false;
            QTest::addRow("digits only, %s", how) << "05031990" << paste << "05/03/1990" << false;
            QTest::addRow("impossible, %s", how) << "31/02/1990" << paste << "31/02/1990" << true;
            // The points become slashes even though the date is refused, so the note and the entry
            // show the same text.
            QTest::addRow("impossible with points, %s", how) << "31.02.1990" << paste << "31/02/1990" << true;
            QTest::addRow("no 29 February that year, %s", how) << "29/02/2011" << paste << "29/02/2011" << true;
            QTest::addRow("29 February of a leap year, %s", how) << "29/02/2012" << paste << "29/02/2012" << false;
            // Only one slash is left in "5/3", which is what sends this row to the general message
            // about the form of a date rather than the one about a missing day.
            QTest::addRow("unfinished, %s", how) << "5.3" << paste << "5/3" << true;
        }
    }
    void datesAsTheOfficeWritesThem()
    {
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        // Declared before the window and so destroyed after it: the sink is still in place while
        // the entry is torn down.
        Notes notes;
        QWidget window;
        auto *form = new QFormLayout(&window);
        QLineEdit *e = newEntry(&window, QStringLiteral("SCR:DOGTAR"), dateRule());
        // The prompt in the messages comes from this label, without its blank and colon. The entry
        // has to be in the layout before the first notice, or there is no label to find.
        form->addRow(QStringLiteral("Doğum Tarihi :"), e);
        if (paste)
            e->insert(typed);
        else
            testkit::type(e, typed);
        // The window is never shown, so no real focus can move. Sending the event by hand runs
        // what the entry does when it is left.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &leaving);
        QCOMPARE(e->text(), shown);
        QCOMPARE(typedFits(dateRule(), e->text()), !refused);
        // A date of the right form whose day the calendar does not have is told so.
        const QString why = shown.count(QLatin1Char('/')) == 2 ? QStringLiteral("Doğum Tarihi Alanına Girilen %1 Diye Bir Gün Yok...").arg(shown)
                                                               : QStringLiteral("Doğum Tarihi Alanına Tarihi gg/aa/yyyy olarak giriniz...");
        // Comparing the whole list also proves that a refused date is noted once, and that a good
        // one is not noted at all while it is being typed.
        QCOMPARE(notes.texts, refused ? QStringList{why} : QStringList{});
        QCOMPARE(typedRefusal(e), refused ? why : QString());
        // Parsed from the text as typed, not from what the entry made of it, so the parser has to
        // know points, dashes and bare digits itself.
        QCOMPARE(parseDate(typed).isValid(), !refused);
    }

    // A mark entry takes a number up to 100 or a result code, in capitals; a key that would
    // make anything else is refused with a note naming the field. A number beyond 100 is kept
    // as typed (never cut to another mark: "150" is not 15) and, like a code left half typed,
    // is no value: leaving the entry notes it, and the save's check refuses it.
    void marks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("noted"); // notes while typing and on leaving the entry
        QTest::newRow("a mark") << "72" << "72" << true << 0;
        // The letter is refused and noted, but 72 is a mark, so leaving adds nothing: one note.
        QTest::newRow("a letter inside a mark") << "7a2" << "72" << true << 1;
        QTest::newRow("the highest mark") << "100" << "100" << true << 0;
        QTest::newRow("above the highest") << "101" << "101" << false << 1;
        QTest::newRow("150 stays 150") << "150" << "150" << false << 1;
        QTest::newRow("four digits stay") << "1000" << "1000" << false << 1;
        // The fifth digit is refused with a note, and leaving with 1000 gives a second.
        QTest::newRow("a fifth digit is refused") << "10000" << "1000" << false << 2;
        QTest::newRow("a code in small letters") << "bc" << "BC" << true << 0;
        QTest::newRow("a code") << "SG" << "SG" << true << 0;
        // S begins both SG and SD, so the key is accepted, but it is no code by itself. B differs:
        // it begins BC and is also a code of its own.
        QTest::newRow("half a code") << "S" << "S" << false << 1;
        // No code begins with Z, so both keys are refused, one note each. The entry stays empty,
        // and an empty entry is not refused.
        QTest::newRow("no such code") << "ZZ" << "" << true << 2;
        QTest::newRow("a sign") << "-5" << "5" << true << 1;
    }
    void marks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, fits);
        QFETCH(int, noted);
        Notes notes;
        QWidget window;
        auto *grid = new QGridLayout(&window);
        QLineEdit *e = newMarkEntry(&window, QStringLiteral("DNOT:CHAYARIYIL"),
                                    {QStringLiteral("B"), QStringLiteral("BC"), QStringLiteral("SG"), QStringLiteral("SD")});
        grid->addWidget(new QLabel(QStringLiteral("Final Notu"), &window), 0, 0);
        // The entry sits in a box inside the grid cell, not in the cell itself, so the search for
        // its label has to climb out of the inner layout.
        auto *box = new QHBoxLayout;
        box->addWidget(e);
        grid->addLayout(box, 0, 1);
        testkit::type(e, typed);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &leaving);
        QCOMPARE(e->text(), shown);
        QCOMPARE(typedRefusal(e).isEmpty(), fits);
        QCOMPARE(notes.texts.size(), noted);
        for (const QString &n : std::as_const(notes.texts))
            QCOMPARE(n, QStringLiteral("Final Notu Alanına 0-100 Arası Bir Not ya da Not Kodu (B, BC, SG, SD) Giriniz..."));
        // The save must refuse with the same words as the note on leaving, so the user does not
        // meet two explanations for one mistake.
        if (!fits)
            QCOMPARE(typedRefusal(e), notes.texts.last());
    }

    // A code or a number whose save checks it keeps one key typed beyond its length, as a mark
    // entry keeps "150": "20111" in a year is never cut to 2011 for the save to store. Leaving
    // the entry notes it and the save's check refuses it, naming the field; a further key is
    // refused.
    void digitsBeyondTheLength_data()
    {
        QTest::addColumn<QString>("decl");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("noted"); // notes while typing and on leaving the entry
        QTest::addColumn<QString>("why");
        const QString year = QStringLiteral("PDECIMAL(5,0)");
        const QString number = QStringLiteral("Giriş Yılı Alanına Sayı Giriniz...");
        // The last column is not compared in this row, since a year that fits gives no note and no
        // refusal.
        QTest::newRow("a year") << year << 4 << "2011" << "2011" << true << 0 << number;
        QTest::newRow("a fifth digit in a year stays") << year << 4 << "20111" << "20111" << false << 1 << number;
        // Five digits are kept, the sixth key is refused with a note, and leaving the entry with
        // 20111 gives the second.
        QTest::newRow("a sixth is refused") << year << 4 << "201111" << "20111" << false << 2 << number;
        // A digits code on a text column is told its length in characters; the PDECIMAL rows get
        // the message that asks for a number.
        QTest::newRow("a fourth digit in a code stays")
            << "STRING(3)" << 3 << "1011" << "1011" << false << 1 << "Giriş Yılı En Fazla 3 Karakter Olabilir...";
        // PDECIMAL(5,2) leaves 5 - 2 = 3 digits before the separator, so 1234 is one too many
        // although it has fewer digits than the column.
        QTest::newRow("a whole digit too many in a credit") << "PDECIMAL(5,2)" << 0 << "1234" << "1234" << false << 1 << number;
    }
    void digitsBeyondTheLength()
    {
        QFETCH(QString, decl);
        QFETCH(int, digits);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, fits);
        QFETCH(int, noted);
        QFETCH(QString, why);
        Notes notes;
        QWidget window;
        auto *grid = new QGridLayout(&window);
        QLineEdit *e = newEntry(&window, QStringLiteral("SCR:KAYYIL"), ruleFor(column(decl), digits));
        // Without this the entry would stop at its length and the extra digit would vanish unseen.
        // It has to be set before the typing.
        keepExtraKey(e);
        grid->addWidget(new QLabel(QStringLiteral("Giriş Yılı"), &window), 0, 0);
        grid->addWidget(e, 0, 1);
        testkit::type(e, typed);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &leaving);
        QCOMPARE(e->text(), shown);
        QCOMPARE(typedRefusal(e).isEmpty(), fits);
        QCOMPARE(notes.texts.size(), noted);
        for (const QString &n : std::as_const(notes.texts))
            QCOMPARE(n, why);
        if (!fits)
            QCOMPARE(typedRefusal(e), why);
    }

    // A refused key and a value longer than the field name the field by the label beside it.
    void refusalsNameTheField()
    {
        Notes notes;
        QWidget window;
        auto *grid = new QGridLayout(&window);
        grid->addWidget(new QLabel(QStringLiteral("Öğrenci No"), &window), 0, 0);
        auto *row = new QHBoxLayout;
        QLineEdit *year = newEntry(&window, QStringLiteral("KAYYIL"), digitsRule(4));
        QLineEdit *seq = newEntry(&window, QStringLiteral("SIRNUM"), digitsRule(3));
        row->addWidget(year);
        row->addWidget(new QLabel(QStringLiteral("Sıra"), &window));
        // This entry follows its own label in the row, so that nearer label names it and not the
        // one at the start of the line.
        row->addWidget(seq);
        grid->addLayout(row, 0, 1);
        QLineEdit *name = newEntry(&window, QStringLiteral("SCR:OGRADI"), textRule(3));
        grid->addWidget(new QLabel(QStringLiteral("Adı :"), &window), 1, 0);
        grid->addWidget(name, 1, 1);
        QLineEdit *own = newEntry(&window, QStringLiteral("X"), digitsRule(2));
        // This entry is in no layout, so the name in its note can come only from the prompt set
        // here.
        setEntryPrompt(own, QStringLiteral("Birim Kodu"));
        // The 2 is accepted and only the x is refused, so this line gives one note. Each of the
        // four typed texts gives exactly one.
        testkit::type(year, QStringLiteral("2x"));
        testkit::type(seq, QStringLiteral("y"));
        testkit::type(name, QStringLiteral("ALİM"));
        testkit::type(own, QStringLiteral("z"));
        QCOMPARE(notes.texts, (QStringList{QStringLiteral("Öğrenci No Alanına Sayı Giriniz..."), QStringLiteral("Sıra Alanına Sayı Giriniz..."),
                                           QStringLiteral("Adı En Fazla 3 Karakter Olabilir..."),
                                           QStringLiteral("Birim Kodu Alanına Sayı Giriniz...")}));
        QVERIFY(notes.boxes.texts().isEmpty()); // notes, no boxes to close
    }

    void programTextStaysAsStored()
    {
        // A name read from the database is shown as it is, not changed by the capitals rule.
        QLineEdit e;
        setUpEntry(&e, textRule(16, true));
        // setText is the program's way in, while the capitals rule is for the user's keys and
        // pastes. Otherwise just opening a record would change the stored name.
        e.setText(QStringLiteral("Öztürk"));
        QCOMPARE(e.text(), QStringLiteral("Öztürk"));
    }

    // Two flags keep three cases apart that share the value 0: a refused text is not ok, a blank
    // one is ok and empty, and a typed zero is ok and not empty.
    void readingWhatWasTyped_data()
    {
        QTest::addColumn<QString>("decl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("value");
        QTest::newRow("date") << "DATE" << "15/02/2013" << true << false << "2013-02-15";
        QTest::newRow("date without separators") << "DATE" << "15022013" << true << false << "2013-02-15";
        QTest::newRow("date with points") << "DATE" << "5.3.1990" << true << false << "1990-03-05";
        QTest::newRow("date with dashes") << "DATE" << "05-03-1990" << true << false << "1990-03-05";
        QTest::newRow("impossible date") << "DATE" << "31/02/2011" << false << false << "";
        QTest::newRow("word for a date") << "DATE" << "yarın" << false << false << "";
        QTest::newRow("no date") << "DATE" << "" << true << true << "";
        QTest::newRow("letters in a number") << "SHORT" << "2O12" << false << false << "0";
        QTest::newRow("number too large for SHORT") << "SHORT" << "40000" << false << false << "0";
        QTest::newRow("typed zero") << "SHORT" << "0" << true << false << "0";
        QTest::newRow("no number") << "SHORT" << "" << true << true << "0";
        QTest::newRow("word for a credit") << "PDECIMAL(5,2)" << "dört" << false << false << "0";
        QTest::newRow("credit") << "PDECIMAL(5,2)" << "3,5" << true << false << "3.5";
        // Digits beyond the declared decimals refuse the text. Nothing is rounded or cut on the
        // way to the column.
        QTest::newRow("too many decimals") << "PDECIMAL(5,2)" << "3.555" << false << false << "0";
        QTest::newRow("too many digits") << "PDECIMAL(5,2)" << "1234" << false << false << "0";
        // Leading and trailing zeros do not count against the column: 003.500 is 3.5, with one
        // whole digit and one decimal.
        QTest::newRow("trailing zeros fit") << "PDECIMAL(5,2)" << "003.500" << true << false << "3.5";
        QTest::newRow("full width text") << "CSTRING(5)" << "ABCD" << true << false << "ABCD";
        // The value still carries the whole text although it does not fit, so a caller has to look
        // at ok before using it.
        QTest::newRow("text too long") << "CSTRING(5)" << "ABCDE" << false << false << "ABCDE";
        QTest::newRow("NUL in a text") << "CSTRING(5)" << QStringLiteral("A") + QChar(0) + "B" << true << false << "AB";
    }
    void readingWhatWasTyped()
    {
        QFETCH(QString, decl);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, empty);
        QFETCH(QString, value);
        const Typed t = readTyped(column(decl), text);
        QCOMPARE(t.ok, ok);
        QCOMPARE(t.empty, empty);
        // Decimals and dates are turned into text by their own rules so that every row can compare
        // strings. A date that is not valid gives an empty string, as the refused rows expect.
        const QString got = t.value.metaType() == QMetaType::fromType<Decimal>() ? t.value.value<Decimal>().toString()
                            : t.value.metaType().id() == QMetaType::QDate       ? t.value.toDate().toString(Qt::ISODate)
                                                                                : t.value.toString();
        QCOMPARE(got, value);
    }

    // A text that is already a full message is used as it stands. Any other help text is passed
    // over, and the message is built from the prompt, less its leading star.
    void messages()
    {
        QCOMPARE(emptyMessage(QStringLiteral("Ders Kodu"), QStringLiteral("Ders Kodunu Boş Geçmeyiniz...")),
                 QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
        QCOMPARE(emptyMessage(QStringLiteral("*Doğum Yeri"), QString()), QStringLiteral("Doğum Yeri Boş Geçmeyiniz..."));
        QCOMPARE(emptyMessage(QStringLiteral("Program Türü"), QStringLiteral("Zaman Olarak (Tam Zamanlı vb.)")),
                 QStringLiteral("Program Türü Boş Geçmeyiniz..."));
        QCOMPARE(dateMessage(), QStringLiteral("Tarihi gg/aa/yyyy olarak giriniz..."));
        QCOMPARE(dateMessage(QStringLiteral("Kayıt Tarihi :")), QStringLiteral("Kayıt Tarihi Alanına Tarihi gg/aa/yyyy olarak giriniz..."));
    }

    // An entry set to its width shows its longest value without scrolling it.
    void wideEnoughForTheLongestValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("longest");
        QTest::newRow("student number") << int(EntryRule::Digits) << 11 << "20100501001";
        QTest::newRow("year") << int(EntryRule::Integer) << 4 << "2012";
        QTest::newRow("date") << int(EntryRule::Date) << 10 << "28/08/2013";
        QTest::newRow("money") << int(EntryRule::Decimal) << 18 << "123456789012345.50";
        // The wide capitals and the accents make this a harder case than the same number of digits
        // would be.
        QTest::newRow("surname") << int(EntryRule::Text) << 34 << "KARAMANOĞLU ÇAĞLAYANGİL ÖZDEMİRCİ";
    }
    void wideEnoughForTheLongestValue()
    {
        QFETCH(int, kind);
        QFETCH(int, length);
        QFETCH(QString, longest);
        EntryRule r;
        r.kind = EntryRule::Kind(kind);
        r.length = length;
        // A rule built by hand has no column to take its decimals from, and the money row needs
        // two for its ".50".
        r.decimals = r.kind == EntryRule::Decimal ? 2 : 0;
        QWidget window;
        auto *e = new QLineEdit(&window);
        setUpEntry(e, r);
        e->setText(longest);
        // setText cuts at the entry's maximum length, so this proves the text went in whole before
        // its width is measured.
        QCOMPARE(e->text(), longest);
        // The minimum is the narrowest a layout may make the entry, so if the text fits here it
        // fits at larger widths too.
        e->resize(e->minimumWidth(), e->sizeHint().height());
        window.show();
        // The cursor moves from the first character to the end over the whole text: the
        // entry did not have to scroll it.
        e->setCursorPosition(0);
        const int start = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        e->setCursorPosition(int(longest.size()));
        const int end = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int advance = e->fontMetrics().horizontalAdvance(longest);
        // One pixel is allowed for rounding. In an entry that had scrolled, the distance between
        // the two cursor places would be shorter than the text.
        QVERIFY2(end - start >= advance - 1, qPrintable(QStringLiteral("%1 of %2 shown").arg(end - start).arg(advance)));
        QVERIFY(end < e->width());
    }

    void multiLineStopsAtItsColumn()
    {
        QWidget window;
        auto *edit = new QPlainTextEdit(&window);
        edit->setObjectName(QStringLiteral("SCR:ICERIK"));
        // The label with the room left takes its object name from the edit's, with :KALAN added,
        // so the edit must be named before this call.
        QWidget *box = limitedTextBox(edit, 20);
        auto *left = box->findChild<QLabel *>(QStringLiteral("SCR:ICERIK:KALAN"));
        QVERIFY(left);
        QCOMPARE(left->text(), QStringLiteral("Kalan: 20"));
        // Nine characters, the line break and nine more make 19, and 20 - 19 leaves 1. The NUL is
        // dropped and not counted.
        edit->insertPlainText(QStringLiteral("satır bir\nsatır iki") + QChar(0));
        QCOMPARE(edit->toPlainText(), QStringLiteral("satır bir\nsatır iki"));
        QCOMPARE(left->text(), QStringLiteral("Kalan: 1"));
        // One place is left, so only the leading blank of the insertion goes in. An insertion that
        // is too long is cut here, not refused as a whole.
        edit->insertPlainText(QStringLiteral(" ve üç"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("satır bir\nsatır iki "));
        QCOMPARE(left->text(), QStringLiteral("Kalan: 0"));
    }
};

// Makes the QApplication that the widgets need and runs the slots. The moc file is included after
// it because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestEntries)
#include "test_entries.moc"
