// The unit's wall and the read-only statuses, beside the window check: every procedure the
// registry offers is opened on the demo database
//   - by a user of unit 8 (status "03") who types another unit's student's number, and a
//     graduate's, into every entry that takes a number and presses the searches: no control,
//     list, printed page or message may show that student's or graduate's name;
//   - by an observer (status "99") who presses every button of every window it opens,
//     answering Yes to every question and cancelling every file choice: the database must
//     hold afterwards what it held before, table by table.
// A new window is held to both as soon as its module registers its procedure.

#include "reservedlogin.h"

#include "db/schema.h"
#include "keys/keys.h"
#include "procedures.h"
#include "report/reportwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QtEndian>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// The surnames given to the two people behind the wall; no other row holds this word.
const QString hidden = QStringLiteral("DUVARÖTESİ");

// Entries that take a whole student number, by the names the windows give them.
const QSet<QString> numberEntries = {QStringLiteral("SCR:OGRNO"), QStringLiteral("OGRNUM"), QStringLiteral("OGRNO"),
                                     QStringLiteral("SCR:OGRNUM"), QStringLiteral("SCR:BILGI")};
// Buttons that search or accept what was typed.
const QRegularExpression searching(QStringLiteral("(Arama|^ARA$|^Ara$|^BUL$|^Bul$|^Kabul$|^KABUL$|Listele|LİSTELE)"));
const QSet<QString> searchNames = {QStringLiteral("ARA"), QStringLiteral("BUL"), QStringLiteral("BKABUL"), QStringLiteral("KABUL"),
                                   QStringLiteral("SKABUL")};
// The choice of a search by student number.
const QRegularExpression byNumber(QStringLiteral("(Öğrenci No|Numara)"));
// Buttons that close their window: pressed last.
const QRegularExpression closing(QStringLiteral("^(CIKIS|CIKIS1|BIPTAL|IPTAL|EXIT)$"));

QString caption(const QAbstractButton *b) { return b->text().remove(u'&').trimmed(); }

bool searches(const QAbstractButton *b) { return searchNames.contains(b->objectName()) || searching.match(caption(b)).hasMatch(); }

// The windows a walk does not drive: the system's file and print dialogs are cancelled.
bool systemDialog(const QDialog *d) { return qobject_cast<const QFileDialog *>(d) || qobject_cast<const QPrintDialog *>(d); }

// Every text a window shows: entries, labels, text boxes, drop lists, list cells and the
// pages of a report it built.
QStringList shownTexts(QWidget *w)
{
    QStringList out;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        out << e->text();
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    for (QPlainTextEdit *e : w->findChildren<QPlainTextEdit *>())
        out << e->toPlainText();
    for (QTextEdit *e : w->findChildren<QTextEdit *>())
        out << e->toPlainText();
    for (QComboBox *c : w->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *m = v->model();
        if (!m)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                out << m->index(r, col).data().toString();
    }
    if (auto *rw = qobject_cast<report::ReportWindow *>(w))
        if (const report::Document *doc = rw->document())
            for (const report::Page &p : doc->pages)
                out << p.texts();
    return out;
}

// Walks the windows a procedure opens, to a depth of three windows.
class Walk : public Recorder {
public:
    QString procedure;
    QStringList numbers;     // typed into every number entry (the unit user's walk)
    QString ownNumber;       // a student of the user's own unit (the observer's walk)
    bool pressEverything = false;
    QStringList findings;

    void message(const QString &text, const QString &caption) override
    {
        Recorder::message(text, caption);
        look(QStringLiteral("a message"), {text});
    }
    bool question(const QString &text, const QString &caption) override
    {
        look(QStringLiteral("a question"), {text});
        return Recorder::question(text, caption);
    }
    Answer questionOrClose(const QString &text, const QString &caption) override
    {
        look(QStringLiteral("a question"), {text});
        return Recorder::questionOrClose(text, caption);
    }
    void showSummary(const QString &title, const QList<Count> &counts, const QStringList &lines) override
    {
        look(QStringLiteral("a summary"), lines);
        Recorder::showSummary(title, counts, lines);
    }

    int runModal(QDialog *d) override
    {
        if (systemDialog(d) || m_depth >= 3)
            return QDialog::Rejected;
        ++m_depth;
        d->setResult(QDialog::Rejected);
        d->show();
        QApplication::processEvents();
        if (pressEverything)
            pressAll(d);
        else
            typeNumbers(d);
        d->hide();
        --m_depth;
        return d->result();
    }

private:
    int m_depth = 0;

    void look(const QString &where, const QStringList &texts)
    {
        for (const QString &t : texts)
            if (t.contains(hidden)) {
                const QString line = QStringLiteral("%1: %2 shows \"%3\"").arg(procedure, where, t.simplified().left(120));
                if (!findings.contains(line))
                    findings << line;
            }
    }

    QList<QLineEdit *> numberFields(QDialog *d) const
    {
        QList<QLineEdit *> out;
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            if (numberEntries.contains(e->objectName()) && e->isEnabled() && !e->isReadOnly())
                out << e;
        return out;
    }

    void type(QLineEdit *e, const QString &number)
    {
        e->setText(number);
        Q_EMIT e->editingFinished();
        QApplication::processEvents();
    }

    void click(QAbstractButton *b)
    {
        if (b && b->isEnabled() && b->isVisible()) {
            b->click();
            QApplication::processEvents();
        }
    }

    // The unit user: each number typed, every search pressed, the window looked at after each.
    void typeNumbers(QDialog *d)
    {
        const QString name = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName();
        // Choices between a search by number and another: by number.
        for (QRadioButton *r : d->findChildren<QRadioButton *>())
            if (r->isEnabled() && byNumber.match(r->text()).hasMatch())
                r->click();
        for (const QString &number : std::as_const(numbers)) {
            for (QLineEdit *e : numberFields(d)) {
                type(e, number);
                Q_EMIT e->returnPressed();
                QApplication::processEvents();
                look(name, shownTexts(d));
            }
            const QList<QPointer<QAbstractButton>> buttons = buttonsOf(d);
            for (const QPointer<QAbstractButton> &b : buttons)
                if (b && searches(b)) {
                    for (QLineEdit *e : numberFields(d))
                        e->setText(number);
                    click(b);
                    look(name, shownTexts(d));
                }
        }
    }

    // The observer: searches first (on a student of his own unit), a row chosen in every
    // list, then every other button, the closing ones last.
    void pressAll(QDialog *d)
    {
        for (QLineEdit *e : numberFields(d))
            type(e, ownNumber);
        QList<QPointer<QAbstractButton>> first, then, last;
        for (const QPointer<QAbstractButton> &b : buttonsOf(d))
            (searches(b) ? first : closing.match(b->objectName()).hasMatch() ? last : then) << b;
        for (const QPointer<QAbstractButton> &b : std::as_const(first))
            click(b);
        for (QAbstractItemView *v : d->findChildren<QAbstractItemView *>())
            if (v->model() && v->model()->rowCount() > 0)
                v->setCurrentIndex(v->model()->index(0, 0));
        for (const QPointer<QAbstractButton> &b : std::as_const(then))
            click(b);
        for (const QPointer<QAbstractButton> &b : std::as_const(last))
            click(b);
    }

    static QList<QPointer<QAbstractButton>> buttonsOf(QDialog *d)
    {
        QList<QPointer<QAbstractButton>> out;
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b))
                out << b;
        return out;
    }
};

// Every row of every table, as one fingerprint per table: the rows' hashes added up, so
// the order the engine answers in does not count.
QMap<QString, QByteArray> fingerprints(db::Database &db)
{
    QMap<QString, QByteArray> out;
    for (const db::TableDef *t : db.schema().tables()) {
        QStringList columns;
        for (const db::Column &c : t->columns)
            columns << c.dbName;
        db::Cursor cur = db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), t->qualifiedName()));
        quint64 sum = 0, rows = 0;
        db::Status st;
        while ((st = cur.next()).ok()) {
            QCryptographicHash row(QCryptographicHash::Sha1);
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant v = cur.value(i);
                row.addData((v.isNull() ? QStringLiteral("\x01") : v.toString() + QStringLiteral("\x02")).toUtf8());
            }
            const QByteArray h = row.result();
            sum += qFromLittleEndian<quint64>(h.constData());
            ++rows;
        }
        out.insert(t->qualifiedName(), st.code == db::NoMoreRows ? QByteArray::number(rows) + '/' + QByteArray::number(sum)
                                                                  : QByteArray("failed: ") + st.text.toUtf8());
    }
    return out;
}

} // namespace

class TestWall : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QString stranger, graduate, ownStudent;

    void logAs(const QString &status, int unit)
    {
        h->ctx.kul.STATU = status;
        h->ctx.kul.BIRKODU = unit;
    }

    // The number in the first row the query answers (its first four columns).
    QString firstNumber(const QString &sql, const QVariantList &binds = {})
    {
        db::Cursor cur = h->db->query(sql, binds);
        if (!cur.next().ok())
            return {};
        return StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        const QString made = makeSmallDemo(*h);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        // A current student and a graduate whose departments belong to another unit than 8,
        // each with course rows, and a student of unit 8.
        const QString courses = QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 d WHERE d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD"
                                               " AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM)");
        const QString where = QStringLiteral(" FROM %1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD"
                                             " WHERE SUBSTR(b.ESDBLKD, 1, 2) %2 ?");
        const QString select = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM");
        stranger = firstNumber(select + where.arg(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("<>")) + courses.arg(QStringLiteral("ogr.DERSALMA1"))
                                   + QStringLiteral(" ORDER BY k.KAYYIL DESC, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
                               {QStringLiteral("08")});
        graduate = firstNumber(select + where.arg(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("<>")) + courses.arg(QStringLiteral("ogr.MEZUNNOT1"))
                                   + QStringLiteral(" AND k.BIRKOD <> 8 ORDER BY k.KAYYIL DESC, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
                               {QStringLiteral("08")});
        ownStudent = firstNumber(select + where.arg(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("=")) + courses.arg(QStringLiteral("ogr.DERSALMA1"))
                                     + QStringLiteral(" ORDER BY k.KAYYIL DESC, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
                                 {QStringLiteral("08")});
        QVERIFY(!stranger.isEmpty() && !graduate.isEmpty() && !ownStudent.isEmpty());
        for (const auto &[table, number] : {std::pair{QStringLiteral("ogr.KIMLIK1"), stranger}, std::pair{QStringLiteral("ogr.MEZUNKIM1"), graduate}}) {
            QVariantList binds = {hidden};
            binds << StudentNumber::parse(number)->binds();
            const db::Status st = h->db->exec(QStringLiteral("UPDATE %1 SET OGRSOY = ? WHERE %2").arg(table, StudentNumber::condition()), binds);
            QVERIFY2(st.ok(), qPrintable(st.text));
        }
        const QString failure = loginReservedAndRegister(*h);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        h->ctx.kul.GIRISADI = h->ctx.kul.USERNAME = QStringLiteral("BIRIM08");
    }

    // A user of unit 8 types another unit's student and graduate everywhere: a unit's user
    // (status "03") and one of the office's staff kept to the unit (status "01", who opens
    // the course-and-grade window's tabs).
    void unitUserSeesNoOtherUnitsName_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("unit user") << QStringLiteral("03");
        QTest::newRow("office staff of the unit") << QStringLiteral("01");
    }
    void unitUserSeesNoOtherUnitsName()
    {
        QFETCH(QString, status);
        QStringList findings;
        for (const QString &procedure : availableProcedures()) {
            logAs(status, 8);
            Walk walk;
            walk.procedure = procedure;
            walk.numbers = {stranger, graduate};
            Interaction::install(&walk);
            h->ctx.scr.OGRNO = stranger;
            procedures().call(h->ctx, procedure);
            Interaction::install(&h->ui);
            findings << walk.findings;
        }
        QVERIFY2(findings.isEmpty(), qPrintable(QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
    }

    // An observer presses every button of every window: nothing is written. The tables are
    // compared after every few procedures, and a change names the procedures of that run.
    void observerWritesNothing()
    {
        constexpr int perComparison = 25;
        QStringList findings;
        QMap<QString, QByteArray> before = fingerprints(*h->db);
        const QStringList all = availableProcedures();
        for (qsizetype from = 0; from < all.size(); from += perComparison) {
            const QStringList run = all.mid(from, perComparison);
            for (const QString &procedure : run) {
                logAs(QStringLiteral("99"), 0);
                Walk walk;
                walk.procedure = procedure;
                walk.ownNumber = ownStudent;
                walk.pressEverything = true;
                Interaction::install(&walk);
                h->ctx.scr.OGRNO = ownStudent;
                procedures().call(h->ctx, procedure);
                Interaction::install(&h->ui);
            }
            const QMap<QString, QByteArray> after = fingerprints(*h->db);
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (before.value(it.key()) != it.value())
                    findings << QStringLiteral("%1 changed by one of: %2").arg(it.key(), run.join(QStringLiteral(", ")));
            before = after;
        }
        QVERIFY2(findings.isEmpty(), qPrintable(QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWall)
#include "test_wall.moc"
