// The page audit, beside the window check: every document and list the procedure registry
// offers is built on the demo database for a student of each kind (undergraduate,
// medical, graduate school, graduate), with every name, place and title as wide as its
// column holds, in the widest Turkish capitals. A page fails on
//   - a text its box cuts within the characters its field declares (a field without a
//     declaration must show its column whole),
//   - a field whose box cannot hold the characters it declares at its font,
//   - a text that overlaps another or leaves the sheet.
// A new document is held to this as soon as its module registers its procedure.

#include "reservedlogin.h"

#include "db/schema.h"
#include "demo/demodata.h"
#include "procedures.h"
#include "report/audit.h"
#include "report/reportwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// The columns of people's names and of places a document prints: filled to their width
// for the audit. Codes, numbers, the names of units, departments and courses, addresses
// and free texts keep their demo values; their fields are held to the characters they
// declare.
const QRegularExpression printedNames(QStringLiteral(
    "^(OGRADI|OGRSOY|AD|ADI|SOYAD|SOYADI|KADI|KSOY|BABAADI|ANAADI|KBABAADI|DOGYERAD|KDOGYER|KAYYERAD|VERYERAD|MAHKOY|"
    "ASKSUBAD|MEMSEMT|MEMADI|KNTSEMT|KNTADI|ILADI|ILCADI|PER_ADI|SOY_ADI)$"));

db::Status widenNames(db::Database &db)
{
    for (const db::TableDef *t : db.schema().tables()) {
        QSet<int> keyed;
        for (const db::Key &k : t->keys)
            for (const db::KeyPart &p : k.parts)
                keyed.insert(p.column);
        for (int i = 0; i < t->columns.size(); ++i) {
            const db::Column &c = t->columns[i];
            if (!c.isText() || keyed.contains(i) || c.textWidth() > 60 || !printedNames.match(c.name).hasMatch())
                continue;
            const db::Status st = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NOT NULL AND %2 <> ''")
                                              .arg(t->qualifiedName(), c.dbName),
                                          {report::auditCapitals(c.textWidth())});
            if (!st.ok())
                return st;
        }
    }
    return {};
}

// A student of one kind and the selection values that print him.
struct Profile {
    QString kind;
    int entryYear = 0, unit = 0, dept = 0, seq = 0;
    int year = 0;      // a year of his course rows
    int cls = 1;
    int gradYear = 0, gradMonth = 0;

    QString number() const
    {
        return QStringLiteral("%1%2%3%4")
            .arg(entryYear, 4, 10, QLatin1Char('0'))
            .arg(unit, 2, 10, QLatin1Char('0'))
            .arg(dept, 2, 10, QLatin1Char('0'))
            .arg(seq, 3, 10, QLatin1Char('0'));
    }
    // What a selection field of this name is given; empty: its own initial value.
    QString value(const QString &field) const
    {
        static const QSet<QString> numbers = {QStringLiteral("SCR:OGRNO"), QStringLiteral("OGRNUM"), QStringLiteral("SCR:BILGI")};
        if (numbers.contains(field))
            return number();
        if (field == u"SCR:BIRKOD" || field == u"SCR:BIRIM")
            return QString::number(unit);
        if (field == u"SCR:BOLKOD")
            return QString::number(dept);
        if (field == u"SCR:BOLUM")
            return QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'));
        if (field == u"SCR:KAYYIL")
            return QString::number(entryYear);
        if (field == u"SCR:AKTYIL")
            return QString::number(year);
        if (field == u"SCR:SIRNUM")
            return QString::number(seq);
        if (field == u"SCR:SINIF" || field == u"SCR:OGRSNF")
            return QString::number(cls);
        if (field == u"SCR:MEZYIL")
            return gradYear ? QString::number(gradYear) : QString();
        if (field == u"SCR:MEZAY")
            return gradMonth ? QString::number(gradMonth) : QString();
        return {};
    }
};

// Builds every report window a procedure opens, once for each of the selection list's
// choices, and audits what it built.
class PageWalk : public Recorder {
public:
    Profile profile;
    QString procedure;
    QStringList findings;
    int built = 0;
    int windows = 0;

    int runModal(QDialog *d) override
    {
        auto *w = qobject_cast<report::ReportWindow *>(d);
        if (!w) {
            // A list window whose print button opens its printout.
            if (m_depth == 0) {
                ++m_depth;
                d->show();
                QApplication::processEvents();
                static const QRegularExpression printing(QStringLiteral("^(Yazdır|YAZDIR|Döküm|DÖKÜM)$"));
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->isEnabled() && b->isVisibleTo(d) && printing.match(b->text().remove(u'&').trimmed()).hasMatch()) {
                        b->click();
                        QApplication::processEvents();
                    }
                d->hide();
                --m_depth;
            }
            return QDialog::Rejected;
        }
        ++windows;
        d->show();
        QApplication::processEvents();
        auto *choice = find<QComboBox>(d, QStringLiteral("SEC:SECIM"));
        const int choices = choice ? std::max(1, choice->count()) : 1;
        for (int i = 0; i < choices; ++i) {
            if (choice && choice->count() > 0)
                choice->setCurrentIndex(i);
            fill(d);
            report::PageAudit audit;
            report::installPageAudit(&audit);
            click(d, QStringLiteral("BKABUL"));
            QApplication::processEvents();
            report::installPageAudit(nullptr);
            const report::Document *doc = w->document();
            if (!doc || doc->isEmpty())
                continue;
            ++built;
            QStringList found = audit.findings;
            found << report::auditDocument(*doc);
            for (const QString &f : std::as_const(found)) {
                const QString line = QStringLiteral("%1 (%2): %3").arg(procedure, profile.kind, f);
                if (!findings.contains(line))
                    findings << line;
            }
        }
        d->hide();
        return QDialog::Rejected;
    }

private:
    int m_depth = 0;

    void fill(QDialog *d)
    {
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            const QString v = profile.value(e->objectName());
            if (!v.isEmpty() && e->isEnabled() && !e->isReadOnly())
                e->setText(v);
        }
        for (QComboBox *c : d->findChildren<QComboBox *>()) {
            const QString v = profile.value(c->objectName());
            if (v.isEmpty()) {
                if (c->currentIndex() < 0 && c->count() > 0)
                    c->setCurrentIndex(0);
                continue;
            }
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).startsWith(v) || c->itemData(i).toString() == v) {
                    c->setCurrentIndex(i);
                    break;
                }
            if (c->isEditable() && c->currentText().isEmpty())
                c->setEditText(v);
        }
    }
};

} // namespace

class TestPages : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QList<Profile> profiles;

    // The student of `unit` (any but the medical unit when 0) with the most recent course rows.
    bool student(const QString &kind, const QString &where, const QVariantList &binds)
    {
        db::Cursor cur = h->db->query(
            QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, MAX(d.AKTYIL) FROM ogr.KIMLIK1 k JOIN ogr.DERSALMA1 d "
                           "ON d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM WHERE %1 "
                           "GROUP BY k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM ORDER BY k.KAYYIL DESC, k.BIRKOD, k.BOLKOD, k.SIRNUM")
                .arg(where),
            binds);
        if (!cur.next().ok())
            return false;
        Profile p;
        p.kind = kind;
        p.entryYear = cur.value(0).toInt();
        p.unit = cur.value(1).toInt();
        p.dept = cur.value(2).toInt();
        p.seq = cur.value(3).toInt();
        p.year = cur.value(4).toInt();
        p.cls = std::clamp(p.year - p.entryYear + 1, 1, 6);
        profiles << p;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        const QString made = makeSmallDemo(*h);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QVERIFY(student(QStringLiteral("undergraduate"), QStringLiteral("k.BIRKOD = ?"), {8}));
        QVERIFY(student(QStringLiteral("medical"), QStringLiteral("k.BIRKOD = ?"), {1}));
        QVERIFY(student(QStringLiteral("graduate school"), QStringLiteral("k.BIRKOD >= ?"), {70}));
        db::Cursor grad = h->db->query(
            QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM FROM ogr.MEZUNKIM1 m WHERE EXISTS (SELECT 1 FROM ogr.MEZUNNOT1 n "
                           "WHERE n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM) "
                           "ORDER BY m.KAYYIL DESC, m.BIRKOD, m.BOLKOD, m.SIRNUM"));
        QVERIFY(grad.next().ok());
        Profile g;
        g.kind = QStringLiteral("graduate");
        g.entryYear = grad.value(0).toInt();
        g.unit = grad.value(1).toInt();
        g.dept = grad.value(2).toInt();
        g.seq = grad.value(3).toInt();
        db::Record m(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        m.set(QStringLiteral("KAYYIL"), g.entryYear);
        m.set(QStringLiteral("BIRKOD"), g.unit);
        m.set(QStringLiteral("BOLKOD"), g.dept);
        m.set(QStringLiteral("SIRNUM"), g.seq);
        QVERIFY(h->db->get(m).ok());
        const QDate graduated = m.value(QStringLiteral("MEZTAR")).toDate();
        g.gradYear = graduated.year();
        g.gradMonth = graduated.month();
        g.year = graduated.year();
        g.cls = 4;
        profiles << g;

        const db::Status st = widenNames(*h->db);
        QVERIFY2(st.ok(), qPrintable(st.text));

        const QString failure = loginReservedAndRegister(*h);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const QString &n : availableProcedures())
            QTest::newRow(qPrintable(n)) << n;
    }

    void pages()
    {
        QFETCH(QString, procedure);
        QStringList findings;
        int built = 0, windows = 0;
        for (const Profile &p : std::as_const(profiles)) {
            PageWalk walk;
            walk.profile = p;
            walk.procedure = procedure;
            Interaction::install(&walk);
            procedures().call(h->ctx, procedure);
            Interaction::install(&h->ui);
            built += walk.built;
            windows += walk.windows;
            for (const QString &f : std::as_const(walk.findings))
                if (!findings.contains(f))
                    findings << f;
        }
        if (windows)
            qInfo().noquote() << procedure << "built" << built << "of" << windows;
        QVERIFY2(findings.isEmpty(), qPrintable(QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPages)
#include "test_pages.moc"
