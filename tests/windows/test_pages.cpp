// The page audit, beside the window check: every document and list the procedure registry
// offers is built on the demo database for a student of each kind (undergraduate, one in
// his last year who has passed every course, medical, graduate school, graduate of a
// graduate school and of a faculty, preparatory), with every text a document prints
// (names, places, units, departments, programmes, schools, courses, signatories and
// titles, addresses, free texts) as wide as its column holds, in Turkish capitals. A
// report window is asked for each choice of its selection list, for each choice of its
// options that it does not open with (every paper among them), with each of its check
// boxes in the state it does not open with and through each of its buttons that build
// another report; the printouts of other windows are reached through the buttons that
// print them. A page fails on
//   - a text its box cuts within the characters its field declares (a field without a
//     declaration must show its column whole),
//   - a field whose box cannot hold the characters it declares at its font (at the size a
//     shrinking field stops at), measured in the widest Turkish capital of that font,
//   - a text that overlaps another or leaves the sheet,
//   - a number printed as asterisks because it does not fit its field,
//   - a field every such document must fill (the student's number and name, the unit and
//     the department) left blank,
//   - a term's totals on a page without the term's heading, or the closing average on a
//     page without a course line of a student who has them (the lines belong together);
// a procedure fails when a way its window is asked builds no page for any student (a
// refusal or a message is no page), and a run fails when a file it writes for another
// office holds a number as asterisks.
// A new document is held to this as soon as its module registers its procedure.
// Beside the pages, the demo's first-year and graduating students are held to the common
// courses the first-year course transfer and the graduating student's course list name.

#include "reservedlogin.h"

#include "db/schema.h"
#include "demo/demodata.h"
#include "grading/newcourses.h"
#include "listings/hatalst.h"
#include "listings/istatistik.h"
#include "listings/mezders.h"
#include "procedures.h"
#include "report/audit.h"
#include "report/pictures.h"
#include "report/previewpane.h"
#include "report/reportwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// The text columns a document prints: people's names and surnames, places, units,
// departments, programmes, schools, courses, signatories and their titles, addresses and
// free texts. Each is filled to its width for the audit (wrapped, a field breaks between
// words); codes, numbers, flags and the words a program compares keep their demo values.
const QRegularExpression printedTexts(QStringLiteral(
    "^(OGRADI|OGRSOY|AD|ADI|SOYAD|SOYADI|KADI|KSOY|BABAADI|ANAADI|KBABAADI|PER_ADI|SOY_ADI|"
    "DOGYERAD|KDOGYER|KAYYERAD|VERYERAD|MAHKOY|ASKSUBAD|MEMSEMT|MEMADI|KNTSEMT|KNTADI|ILADI|ILCADI|UYRADI|"
    "BIRADI|BOLADI|KBOLADI|EBOLAD|KBIRIM|KBOLUM|ALTBIRIM|ABD|INGABD|ABDADI|INGABDADI|PROG|INGPROG|"
    "MEZOKUL|GELOKUL|GELFAK|LISEADI|"
    "DERSAD|INGDERSAD|DERSADI|DERSAD1|ODERSAD|ODERSAD1|EDERSAD|ALTDERSAD|ONSARTDERSAD|KOMAD|INGKOMAD|DONEMADI|"
    "DEKMUD|SEKRETER|BOLBSK|ABDBSK|DANISMAN|UNVAN|INGUNVAN|UNV_ADI|"
    "ADRES|MEMADR1|MEMADR2|KNTADR1|KNTADR2|KADR1|KADR2|KADR3|"
    "ACIKLAMA|NEDEN|VERNED|MESLEK|KURUM)$"));

// `n` Turkish capitals in words of at most twelve letters, the widest letters among them:
// a value as wide as a column holds, that a wrapped field can break between its words.
QString wideText(int n)
{
    static const QString letters = QStringLiteral("MĞÖÜMŞÇİĞÖÜ");
    QString s;
    for (int i = 0; i < n; ++i)
        s += i % 13 == 12 && i + 1 < n ? QChar(u' ') : letters[i % 13 % letters.size()];
    return s;
}

// Fills every printed text column to its width. A column of a unique key keeps its values
// (filling every row alike would make them equal); a name in any other key is filled in place.
db::Status widenTexts(db::Database &db)
{
    for (const db::TableDef *t : db.schema().tables()) {
        QSet<int> uniquelyKeyed;
        for (const db::Key &k : t->keys)
            if (k.unique)
                for (const db::KeyPart &p : k.parts)
                    uniquelyKeyed.insert(p.column);
        for (int i = 0; i < t->columns.size(); ++i) {
            const db::Column &c = t->columns[i];
            if (!c.isText() || uniquelyKeyed.contains(i) || c.textWidth() < 2 || c.textWidth() > 110
                || !printedTexts.match(c.name).hasMatch())
                continue;
            const db::Status st = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NOT NULL AND %2 <> ''")
                                              .arg(t->qualifiedName(), c.dbName),
                                          {wideText(c.textWidth())});
            if (!st.ok())
                return st;
        }
    }
    return {};
}

// The names of the blacklist make its unique key with the birth date, so they cannot be
// filled alike in place: each row's names are as wide as their columns, in capitals, the
// row told apart by its last letters (none of them the letter a student's name ends in,
// so no student is taken for a listed person).
db::Status widenBlacklist(db::Database &db)
{
    const db::TableDef *t = db.table(QStringLiteral("ogr.KARALISTE1"));
    const int surnameWidth = t->columns[t->columnIndex(QStringLiteral("OGRSOY"))].textWidth();
    const int nameWidth = t->columns[t->columnIndex(QStringLiteral("OGRADI"))].textWidth();
    struct Row {
        QString surname, name;
        QDate born;
    };
    QList<Row> rows;
    db::Cursor cur = db.query(QStringLiteral("SELECT OGRSOY, OGRADI, DOGTAR FROM ogr.KARALISTE1 ORDER BY DOGTAR, OGRSOY, OGRADI"));
    db::Status st;
    while ((st = cur.next()).ok())
        rows.append({cur.value(0).toString(), cur.value(1).toString(), cur.value(2).toDate()});
    if (st.code != db::NoMoreRows)
        return st;
    cur = db::Cursor();
    // `n` capitals ending in the letters that number row `i`.
    auto numbered = [](int n, qsizetype i) {
        QString s = wideText(n);
        QString letters = report::turkishCapitals;
        letters.remove(s.back());
        for (qsizetype at = s.size() - 1; at >= 0 && (i > 0 || at == s.size() - 1); --at, i /= letters.size())
            s[at] = letters[i % letters.size()];
        return s;
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        st = db.exec(QStringLiteral("UPDATE ogr.KARALISTE1 SET OGRSOY = ?, OGRADI = ? WHERE OGRSOY = ? AND OGRADI = ? AND DOGTAR = ?"),
                     {numbered(surnameWidth, i), numbered(nameWidth, i), r.surname, r.name, r.born});
        if (!st.ok())
            return st;
    }
    return {};
}

// The fields a page that prints them may not leave blank: whom the page is about and where
// he studies.
const char *const requiredFields[] = {"RPT:OGRNO", "RPT:OGRADI", "RPT:OGRSOY", "RPT:AD", "RPT:SOYAD", "RPT:BIRADI", "RPT:BOLADI"};

// The documents that leave one of them blank on purpose, for whom (any student when none is
// named) and when asked which way (any way when none is named).
struct BlankOnPurpose {
    const char *procedure, *field, *kind, *way;
};
const BlankOnPurpose blankOnPurpose[] = {
    {"BELGEDOK", "RPT:BOLADI", "medical", nullptr}, // the certificate names no department of a unit of one department
    // The blank diploma supplement is a form filled in by hand.
    {"DIPEKI", "RPT:OGRNO", nullptr, "BOS on \"Boş Diploma Eki\""},
    {"DIPEKI", "RPT:OGRADI", nullptr, "BOS on \"Boş Diploma Eki\""},
    {"DIPEKI", "RPT:OGRSOY", nullptr, "BOS on \"Boş Diploma Eki\""},
    // The graduates of every unit are listed under no unit's and no department's heading.
    {"MEZLST", "RPT:BIRADI", nullptr, "BTN on \"Bütün Öğrencileri Listele\""},
    {"MEZLST", "RPT:BOLADI", nullptr, "BTN on \"Bütün Öğrencileri Listele\""},
};

bool mayBeBlank(const QString &procedure, const QString &kind, const QString &way, const char *field)
{
    return std::any_of(std::begin(blankOnPurpose), std::end(blankOnPurpose), [&](const BlankOnPurpose &b) {
        return procedure == QLatin1String(b.procedure) && (!b.kind || kind == QLatin1String(b.kind))
               && (!b.way || way == QString::fromUtf8(b.way)) && qstrcmp(field, b.field) == 0;
    });
}

// The ways of asking a window that build no page whatever the data, and why: each of them
// is no finding.
struct WithoutData {
    const char *procedure, *way, *why;
};
const WithoutData withoutData[] = {
    {"MEZLST", "BDISKET \"Diske Kaydet\"", "writes the list to the removable-media folder, it prints no page"},
};

bool withoutDataFor(const QString &procedure, const QString &way)
{
    return std::any_of(std::begin(withoutData), std::end(withoutData), [&](const WithoutData &w) {
        return procedure == QLatin1String(w.procedure) && way == QString::fromUtf8(w.way);
    });
}

// Boxes of these documents still narrower than the widest capitals of the characters their
// fields declare, or cutting a long value of a field not declared yet, to be mended: their
// findings are printed on every run and fail nothing, every other finding fails the walk (a
// box that overlaps, leaves the sheet, drops lines or prints asterisks is never let through).
// A mended box leaves this list.
struct NarrowBox {
    const char *procedure, *field;
};
constexpr std::array<NarrowBox, 0> stillNarrow{};

// Pages found wrong that are not mended yet, each by a text its finding holds. Printed on
// every run; they fail nothing until mended.
constexpr std::array<const char *, 0> openPageFaults{};

bool openPageFault(const QString &finding)
{
    return std::any_of(openPageFaults.begin(), openPageFaults.end(), [&](const char *f) {
        return finding.startsWith(QString::fromUtf8(f));
    });
}

bool stillNarrowFinding(const QString &procedure, const QString &finding)
{
    static const QRegularExpression box(
        QStringLiteral(": box of \\d+ thou at [^(]*(?:\\(down to [\\d.]+\\) )?\\((RPT:[^)]+)\\) (holds \\d+ of its|cuts|breaks a word)"));
    const QRegularExpressionMatch m = box.match(finding);
    if (!m.hasMatch())
        return false;
    const QString field = m.captured(1);
    return std::any_of(std::begin(stillNarrow), std::end(stillNarrow), [&](const NarrowBox &b) {
        return procedure == QLatin1String(b.procedure) && field == QLatin1String(b.field);
    });
}

// Fields a document prints in a font of its own: their size and weight.
struct FieldFont {
    const char *procedure, *field;
    double points;
    bool bold;
};
const FieldFont fieldFonts[] = {
    {"OGRBELGE", "RPT:SEKRETER", 10, false}, // the signatory's name and title print plain
    {"OGRBELGE", "RPT:YETKILI", 10, false},
};

// A number that did not fit its field: a text of asterisks alone, or a run of them inside.
bool overflowText(const QString &text)
{
    static const QRegularExpression stars(QStringLiteral("^\\*{2,}$|\\*{4,}"));
    return stars.match(text.trimmed()).hasMatch();
}

// The fields of a term's (or a year's) heading, of its totals and of the closing average,
// as the transcripts and grade sheets name them, and of their course lines.
const QSet<QString> termHeadings = {QStringLiteral("RPT:DONBUL")};
const QSet<QString> termTotals = {QStringLiteral("KRETOP"), QStringLiteral("KRETOP1"), QStringLiteral("WKTOP")};
const QSet<QString> closingAverages = {QStringLiteral("GENYYORT"), QStringLiteral("WGAO")};
const QSet<QString> courseLines = {QStringLiteral("RPT:DERSKOD"), QStringLiteral("RPT:DERSKOD1")};

// Totals printed on a page after no heading of their own, and closing lines on a page of
// no course of a document that prints courses. A student without a course line (his pages
// known by his number) prints his zero totals and closing lines alone, as he must.
QStringList strandedTotals(const report::Document &doc)
{
    QStringList found;
    auto hasCourse = [](const report::Page &p) {
        return std::any_of(courseLines.cbegin(), courseLines.cend(), [&](const QString &f) {
            const QStringList t = p.texts(f);
            return std::any_of(t.cbegin(), t.cend(), [](const QString &v) { return !v.trimmed().isEmpty(); });
        });
    };
    auto studentOf = [](const report::Page &p) { return p.texts(QStringLiteral("RPT:OGRNO")).value(0); };
    QSet<QString> withCourses; // the students (by number) with a course line in the document
    for (const report::Page &page : doc.pages)
        if (hasCourse(page))
            withCourses.insert(studentOf(page));
    const bool documentCourses = !withCourses.isEmpty();
    for (const report::Page &page : doc.pages) {
        const bool courses = withCourses.contains(studentOf(page));
        int open = 0; // headings on the page whose totals have not come yet
        bool course = false, closing = false;
        for (const report::Item &item : page.items) {
            const auto *t = std::get_if<report::TextItem>(&item);
            if (!t || t->name.isEmpty())
                continue;
            if (termHeadings.contains(t->name)) {
                ++open;
            } else if (termTotals.contains(t->name)) {
                if (open == 0 && (courses || !documentCourses))
                    found << QStringLiteral("page %1: a term's totals without the term's heading on their page").arg(page.number);
                open = std::max(0, open - 1);
            } else if (courseLines.contains(t->name) && !t->text().trimmed().isEmpty()) {
                course = true;
            } else if (closingAverages.contains(t->name)) {
                closing = true;
            }
        }
        if (courses && closing && !course)
            found << QStringLiteral("page %1: the closing average alone on its page, without a course line").arg(page.number);
    }
    return found;
}

// What the pages of `doc` print wrongly: overflowed numbers, blank required fields and
// totals cut off from their courses.
QStringList contentFindings(const report::Document &doc, const QString &procedure, const QString &kind, const QString &way)
{
    QStringList found = strandedTotals(doc);
    for (const report::Page &page : doc.pages) {
        for (const report::Item &item : page.items) {
            const auto *t = std::get_if<report::TextItem>(&item);
            if (t && overflowText(t->text()))
                found << QStringLiteral("a number overflows its field: \"%1\"%2").arg(t->text(), t->name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(t->name));
            if (t)
                for (const FieldFont &f : fieldFonts)
                    if (procedure == QLatin1String(f.procedure) && t->name == QLatin1String(f.field)
                        && (t->font.points != f.points || t->font.bold != f.bold))
                        found << QStringLiteral("%1 printed at %2 pt%3, not %4 pt%5")
                                     .arg(t->name)
                                     .arg(t->font.points)
                                     .arg(t->font.bold ? QStringLiteral(" bold") : QString())
                                     .arg(f.points)
                                     .arg(f.bold ? QStringLiteral(" bold") : QString());
        }
        for (const char *field : requiredFields)
            if (!mayBeBlank(procedure, kind, way, field))
                for (const QString &v : page.texts(QString::fromLatin1(field)))
                    if (v.trimmed().isEmpty()) {
                        found << QStringLiteral("%1 left blank").arg(QString::fromLatin1(field));
                        break;
                    }
    }
    found.removeDuplicates();
    return found;
}

// The files a run wrote into `folder` that hold a number as asterisks; the files are removed.
QStringList overflowingFiles(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("****"))
            found << QStringLiteral("%1 holds a number as asterisks").arg(QFileInfo(path).fileName());
        f.close();
        QFile::remove(path);
    }
    return found;
}

// A student of one kind and the selection values that print him.
struct Profile {
    QString kind;
    int entryYear = 0, unit = 0, dept = 0, seq = 0;
    int year = 0;      // a year of his course rows
    int cls = 1;
    int gradYear = 0, gradMonth = 0;
    int birthYear = 0;
    // Districts (four digits, the first two the province's) of his birth, civil registry
    // and military-service office.
    QString birthPlace, registryPlace, militaryOffice;
    QString advisor;   // a staff member's registry number

    QString number() const
    {
        return QStringLiteral("%1%2%3%4")
            .arg(entryYear, 4, 10, QLatin1Char('0'))
            .arg(unit, 2, 10, QLatin1Char('0'))
            .arg(dept, 2, 10, QLatin1Char('0'))
            .arg(seq, 3, 10, QLatin1Char('0'));
    }
    QString department() const { return QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0')); }

    // What a selection field of this name is given when the window selects by `selection`
    // (the text of its chosen selection); null: its own initial value, empty: left blank.
    QString value(const QString &field, const QString &selection = QString()) const
    {
        static const QSet<QString> numbers = {QStringLiteral("SCR:OGRNO"), QStringLiteral("OGRNUM"), QStringLiteral("OGR_NUM")};
        if (numbers.contains(field))
            return number();
        if (field == u"SCR:BILGI") {
            // What "Bilgi Giriniz" asks for follows the selection.
            const QString by = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(selection);
            if (by.contains(u"BÖLÜM"))
                return department();
            if (by.contains(u"DOĞUM TAR"))
                return birthYear ? QString::number(birthYear) : QString();
            if (by.contains(u"ŞUBESİ"))
                return QStringLiteral(""); // every province: the class and entry year choose him
            if (by == u"UYRUK")
                return QStringLiteral("1"); // a citizen
            return number();
        }
        if (field == u"SCR:ILLER" || field == u"SCR:ILCELER") {
            // The province or the district the selection asks for: the student's own.
            const QString by = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(selection);
            const QString place = by.startsWith(u"DOĞUM YERİ")    ? birthPlace
                                  : by.startsWith(u"NÜF.KAY.YER") ? registryPlace
                                  : by.startsWith(u"ASKERLİK")    ? militaryOffice
                                                                  : QString();
            if (place.isEmpty())
                return {};
            return place.left(field == u"SCR:ILLER" ? 2 : 4);
        }
        if (field == u"SCR:BIRKOD" || field == u"SCR:BIRIM")
            return QString::number(unit);
        if (field == u"SCR:BOLKOD")
            return QString::number(dept);
        if (field == u"SCR:BOLUM")
            return department();
        if (field == u"SCR:KAYYIL")
            return QString::number(entryYear);
        if (field == u"SCR:AKTYIL")
            return QString::number(year);
        if (field == u"SCR:SIRNUM")
            return QString::number(seq);
        if (field == u"SCR:SINIF" || field == u"SCR:OGRSNF")
            return QString::number(cls);
        if (field == u"SCR:TAHTAR") // the bank's collection day of the autumn registration
            return QDate(year, 9, 15).toString(QStringLiteral("yyMMdd"));
        if (field == u"SCR:MEZYIL")
            return gradYear ? QString::number(gradYear) : QString();
        if (field == u"SCR:MEZAY")
            return gradMonth ? QString::number(gradMonth) : QString();
        return {};
    }
};

// The windows other than report windows whose printout the walk reaches, and the buttons
// it presses in turn once their entries hold the student.
struct PrintPath {
    const char *window;
    std::initializer_list<const char *> buttons;
};
const PrintPath printPaths[] = {
    {"KARNE4", {"BKABUL", "BDOSYA"}}, // loads the student's card, then prints it into its own preview
    {"KISLEMIZLE", {"YAZDIR1"}},      // the student's registration history
    {"SIFREVER", {"KABUL"}},          // gives the class its passwords and prints them
};

const PrintPath *printPathOf(const QWidget *w)
{
    for (const PrintPath &p : printPaths)
        if (w->objectName() == QLatin1String(p.window))
            return &p;
    return nullptr;
}

// Builds every report window a procedure opens, once for each of the selection list's
// choices, once for each choice of its options (the papers among them) that is not
// chosen when it opens, once with each check box turned from its opening state, with each
// of the module's buttons that build another report, and audits what it built; presses
// the printing buttons of the other windows.
class PageWalk : public Recorder {
public:
    Profile profile;
    QString procedure;
    QStringList findings;
    int built = 0;
    int windows = 0;
    int pages = 0; // of what was built
    // Of each way a window was asked for a page (its selection, an option, a button): how
    // many times it built one.
    QMap<QString, int> ways;

    int runModal(QDialog *d) override
    {
        if (auto *w = qobject_cast<report::ReportWindow *>(d)) {
            walkReport(w);
            return QDialog::Rejected;
        }
        // A list window whose print button opens its printout.
        if (m_depth == 0) {
            ++m_depth;
            d->show();
            QApplication::processEvents();
            if (writesFiles.contains(procedure))
                acceptEachOption(d);
            if (const PrintPath *path = printPathOf(d)) {
                ++windows;
                const int before = built;
                fill(d, QString());
                // The advisor the class passwords are given under.
                if (auto *sicil = find<QLineEdit>(d, QStringLiteral("SCR:SICILNO"))) {
                    sicil->setText(profile.advisor);
                    Q_EMIT sicil->editingFinished();
                }
                for (const char *button : path->buttons)
                    audited([&] { click(d, QString::fromLatin1(button)); }, QStringLiteral("%1 %2").arg(d->objectName(), QLatin1String(button)));
                // A printout in a report window of its own (walked as any), or shown in the
                // window's own preview.
                bool printed = built > before;
                for (const report::PreviewPane *pane : d->findChildren<report::PreviewPane *>())
                    if (const report::Document *doc = pane->document(); doc && !doc->isEmpty()) {
                        printed = true;
                        ++built;
                        pages += int(doc->pages.size());
                        noteDocument(*doc);
                    }
                ways[d->objectName()] += printed ? 1 : 0;
            } else {
                static const QRegularExpression printing(QStringLiteral("^(Yazdır|YAZDIR|Döküm|DÖKÜM)$"));
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->isEnabled() && b->isVisibleTo(d) && printing.match(b->text().remove(u'&').trimmed()).hasMatch()) {
                        b->click();
                        QApplication::processEvents();
                    }
            }
            d->hide();
            --m_depth;
        }
        return QDialog::Rejected;
    }

    void note(const QString &finding)
    {
        const QString line = QStringLiteral("%1 (%2): %3").arg(procedure, profile.kind, finding);
        if (!findings.contains(line))
            findings << line;
    }

private:
    int m_depth = 0;
    report::PageAudit m_audit; // what the builds of the press under way noted

    // The windows whose "KABUL" writes files for other offices and changes nothing.
    inline static const QSet<QString> writesFiles = {QStringLiteral("KIMLST1")};

    // Runs `press` with the page audit installed, keeps what it noted and puts back the
    // audit of the press around it (a window opened from another's button).
    void audited(const std::function<void()> &press, const QString &)
    {
        report::PageAudit audit;
        report::PageAudit *outer = report::pageAudit();
        report::installPageAudit(&audit);
        press();
        QApplication::processEvents();
        report::installPageAudit(outer);
        for (const QString &f : std::as_const(audit.findings))
            note(f);
    }

    void noteDocument(const report::Document &doc, const QString &way = QString())
    {
        for (const QString &f : report::auditDocument(doc) + contentFindings(doc, procedure, profile.kind, way))
            note(f);
    }

    // "KABUL" (or the module's button `button`) pressed; whether it built pages, which are
    // audited.
    bool build(report::ReportWindow *w, const QString &button, const QString &way)
    {
        const qsizetype said = shown.size();
        audited([&] { click(w, button); }, button);
        const report::Document *doc = w->document();
        // A refusal is no page; nor is the preview a module's button kept when its check
        // stopped it with a message.
        if (w->outcome() != report::Outcome::Built || (button != u"BKABUL" && shown.size() > said) || !doc || doc->isEmpty())
            return false;
        noteDocument(*doc, way);
        pages += int(doc->pages.size());
        return true;
    }

    void walkReport(report::ReportWindow *w)
    {
        ++windows;
        w->show();
        QApplication::processEvents();
        // The options as the window opened, and every other choice of them; the print range
        // is left as it is.
        QList<QRadioButton *> initial, others;
        for (QRadioButton *r : w->findChildren<QRadioButton *>()) {
            if (r->objectName().startsWith(QLatin1String("SCR:YAZ:")))
                continue;
            (r->isChecked() ? initial : others) << r;
        }
        // The check boxes as the window opened: each is asked once in the other state.
        QList<std::pair<QCheckBox *, bool>> checks;
        for (QCheckBox *b : w->findChildren<QCheckBox *>())
            if (b->isVisibleTo(w))
                checks.append({b, b->isChecked()});
        auto *choice = find<QComboBox>(w, QStringLiteral("SEC:SECIM"));
        const int opened = choice ? choice->currentIndex() : -1;
        auto ask = [&](const QString &way, int index, QRadioButton *option, const QString &button, QCheckBox *turned = nullptr) {
            for (QRadioButton *r : std::as_const(initial))
                r->setChecked(true);
            if (option)
                option->setChecked(true);
            for (const auto &[b, on] : std::as_const(checks))
                b->setChecked(b == turned ? !on : on);
            if (choice && index >= 0)
                choice->setCurrentIndex(index);
            fill(w, selectionOf(w, choice));
            const bool ok = build(w, button, way);
            ways[way] += ok ? 1 : 0;
            built += ok ? 1 : 0;
        };
        const QString accept = QStringLiteral("BKABUL");
        if (choice && choice->count() > 0) {
            for (int i = 0; i < choice->count(); ++i)
                ask(QStringLiteral("SEC:SECIM \"%1\"").arg(choice->itemText(i)), i, nullptr, accept);
        } else {
            ask(QStringLiteral("KABUL"), -1, nullptr, accept);
        }
        for (QRadioButton *r : std::as_const(others))
            if (r->isEnabled())
                ask(QStringLiteral("%1 \"%2\"").arg(r->objectName(), r->text().trimmed()), opened, r, accept);
        for (const auto &[b, on] : std::as_const(checks))
            if (b->isEnabled())
                ask(QStringLiteral("%1 %2 \"%3\"").arg(b->objectName(), on ? QStringLiteral("off") : QStringLiteral("on"), b->text().trimmed()), opened,
                    nullptr, accept, b);
        for (const report::Button &b : w->definition().buttons)
            if (b.builds)
                ask(QStringLiteral("%1 \"%2\"").arg(b.name, b.text), opened, nullptr, b.name);
        w->hide();
    }

    // The text of the window's chosen selection: its selection list's, else its options'.
    static QString selectionOf(QWidget *w, QComboBox *choice)
    {
        if (choice)
            return choice->currentText();
        QStringList chosen;
        for (QRadioButton *r : w->findChildren<QRadioButton *>())
            if (r->isChecked() && !r->objectName().startsWith(QLatin1String("SCR:FORM:")) && !r->objectName().startsWith(QLatin1String("SCR:YAZ:")))
                chosen << r->text();
        return chosen.join(u' ');
    }

    // "KABUL" once for each of the window's options (or once without any).
    void acceptEachOption(QDialog *d)
    {
        const QList<QRadioButton *> options = d->findChildren<QRadioButton *>();
        for (qsizetype i = 0; i < std::max<qsizetype>(1, options.size()); ++i) {
            if (!options.isEmpty())
                options[i]->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            QApplication::processEvents();
        }
    }

    void fill(QWidget *d, const QString &selection)
    {
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            const QString v = profile.value(e->objectName(), selection);
            if (!v.isNull() && e->isEnabled() && !e->isReadOnly() && e->text() != v) {
                e->setText(v);
                // What the window looks up when an entry is left (a name, an advisor).
                Q_EMIT e->editingFinished();
            }
        }
        for (QComboBox *c : d->findChildren<QComboBox *>()) {
            if (c->objectName() == u"SEC:SECIM")
                continue;
            const QString v = profile.value(c->objectName(), selection);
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
    QTemporaryDir m_files; // what the runs write for other offices
    QTemporaryDir m_fixture; // the files the runs read
    Scr m_login;           // the working values as the login set them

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

    // The graduate chosen by `where` with the most recent entry year, printed with his
    // graduation's year and month.
    bool graduate(const QString &kind, const QString &where = QString(), const QVariantList &binds = {})
    {
        db::Cursor grad = h->db->query(
            QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM FROM ogr.MEZUNKIM1 m WHERE %1EXISTS (SELECT 1 FROM ogr.MEZUNNOT1 n "
                           "WHERE n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM) "
                           "ORDER BY m.KAYYIL DESC, m.BIRKOD, m.BOLKOD, m.SIRNUM")
                .arg(where.isEmpty() ? QString() : where + QStringLiteral(" AND ")),
            binds);
        if (!grad.next().ok())
            return false;
        Profile g;
        g.kind = kind;
        g.entryYear = grad.value(0).toInt();
        g.unit = grad.value(1).toInt();
        g.dept = grad.value(2).toInt();
        g.seq = grad.value(3).toInt();
        grad = db::Cursor();
        db::Record m(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        m.set(QStringLiteral("KAYYIL"), g.entryYear);
        m.set(QStringLiteral("BIRKOD"), g.unit);
        m.set(QStringLiteral("BOLKOD"), g.dept);
        m.set(QStringLiteral("SIRNUM"), g.seq);
        if (!h->db->get(m).ok())
            return false;
        const QDate graduated = m.value(QStringLiteral("MEZTAR")).toDate();
        g.gradYear = graduated.year();
        g.gradMonth = graduated.month();
        g.year = graduated.year();
        g.cls = 4;
        profiles << g;
        return true;
    }

    // The student of `kind` has passed every course he took: one who may be given the
    // temporary graduation certificate.
    bool completeCourses(const QString &kind)
    {
        for (const Profile &p : std::as_const(profiles))
            if (p.kind == kind)
                return h->db
                    ->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SONUC = ? WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? "
                                          "AND (SONUC IS NULL OR (SONUC NOT LIKE 'G%' AND SONUC NOT LIKE 'M%'))"),
                           {QStringLiteral("GEÇTİ"), p.entryYear, p.unit, p.dept, p.seq})
                    .ok();
        return false;
    }

    // The course-registration errors of the registration run, one for each student, each
    // explanation as long as the file holds it.
    bool writeCourseErrors()
    {
        QByteArray records;
        for (const Profile &p : std::as_const(profiles))
            records += listings::courseErrorRecord({p.entryYear, p.unit, p.dept, p.seq, 0, 50, 111, report::auditCapitals(50)});
        Settings &s = h->ctx.settings;
        s.documents.courseErrorFile = m_fixture.filePath(QStringLiteral("DERSERRFILE.tps"));
        QFile f(s.documents.courseErrorFile);
        return f.open(QIODevice::WriteOnly) && f.write(records) == records.size();
    }

    // The first student `select` finds (his number in its first four columns) who is none
    // of the walk's students.
    bool otherStudent(const QString &select, const QVariantList &binds, StudentNumber *out)
    {
        QSet<QString> walked;
        for (const Profile &p : std::as_const(profiles))
            walked << p.number();
        db::Cursor cur = h->db->query(select, binds);
        while (cur.next().ok()) {
            *out = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            if (!walked.contains(out->text()))
                return true;
        }
        return false;
    }

    // The foreign nationals the statistics count in the undergraduate's unit and year: one
    // registered that year, one who graduated and one who left in its counting year, each
    // with his nationality's name as wide as its column.
    bool foreignNationals()
    {
        const Profile &p = profiles.first();
        const QString unit = report::zeroPadded(p.unit, 2);
        const listings::CountingYear cy = listings::countingYear(p.year);
        const QString from = QStringLiteral("SELECT s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM FROM ogr.BOLUM1 b ");
        const QString ofUnit = QStringLiteral(" WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND ");
        const QString order = QStringLiteral(" ORDER BY s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM");
        const struct {
            const char *table;
            QString select;
            QVariantList binds;
        } kinds[] = {
            {"ogr.KIMLIK1",
             from + QStringLiteral("JOIN ogr.KIMLIK1 s ON s.BIRKOD = b.BIRKOD AND s.BOLKOD = b.BOLKOD") + ofUnit
                 + QStringLiteral("s.KAYYIL = ? AND s.OGRSNF < 2 AND s.OGRSTA = ?") + order,
             {unit, p.year, QStringLiteral("K")}},
            {"ogr.MEZUNKIM1",
             from + QStringLiteral("JOIN ogr.MEZUNKIM1 s ON s.BIRKOD = b.BIRKOD AND s.BOLKOD = b.BOLKOD") + ofUnit
                 + QStringLiteral("s.MEZTAR >= ? AND s.MEZTAR <= ? AND s.OGRSTA = ?") + order,
             {unit, cy.from, cy.to, QStringLiteral("M")}},
            {"ogr.MEZUNKIM1",
             from + QStringLiteral("JOIN ogr.KAYITISLEM1 i ON i.BIRKOD = b.BIRKOD AND i.BOLKOD = b.BOLKOD JOIN ogr.MEZUNKIM1 s ON s.KAYYIL = i.KAYYIL "
                                   "AND s.BIRKOD = i.BIRKOD AND s.BOLKOD = i.BOLKOD AND s.SIRNUM = i.SIRNUM")
                 + ofUnit + QStringLiteral("SUBSTR(i.ISLNED, 1, 1) = ? AND i.ISLTAR >= ? AND i.ISLTAR <= ?") + order,
             {unit, QStringLiteral("S"), cy.from, cy.to}},
        };
        for (const auto &k : kinds) {
            StudentNumber no;
            if (!otherStudent(k.select, k.binds, &no)) {
                qWarning() << "no student for" << k.table << k.binds;
                return false;
            }
            const db::TableDef *t = h->db->table(QString::fromLatin1(k.table));
            const int width = t->columns[t->columnIndex(QStringLiteral("UYRADI"))].textWidth();
            if (!h->db->exec(QStringLiteral("UPDATE %1 SET OGRUYR = ?, UYRADI = ? WHERE ").arg(t->qualifiedName()) + StudentNumber::condition(),
                             QVariantList{QStringLiteral("2"), wideText(width)} + no.binds())
                     .ok())
                return false;
        }
        return true;
    }

    // Spring-term course rows of the walk's year, which the demo's students do not have
    // yet: a student of the undergraduate's unit, none of the walk's, takes the spring
    // courses of the year before again (the year's offers are the same courses).
    bool springCourses()
    {
        const Profile &p = profiles.first();
        StudentNumber no;
        if (!otherStudent(QStringLiteral("SELECT DISTINCT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.DERSALMA1 WHERE BIRKOD = ? AND AKTYIL = ? AND DONEM = ? "
                                         "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                          {p.unit, p.year - 1, 2}, &no))
            return false;
        QStringList columns, values;
        for (const db::Column &c : h->db->table(QStringLiteral("ogr.DERSALMA1"))->columns) {
            columns << c.dbName;
            values << (c.name == u"AKTYIL" ? c.dbName + QStringLiteral(" + 1") : c.dbName);
        }
        return h->db
            ->exec(QStringLiteral("INSERT INTO ogr.DERSALMA1 (%1) SELECT %2 FROM ogr.DERSALMA1 WHERE ").arg(columns.join(u", "), values.join(u", "))
                       + StudentNumber::condition() + QStringLiteral(" AND AKTYIL = ? AND DONEM = ?"),
                   no.binds() + QVariantList{p.year - 1, 2})
            .ok();
    }

    // A first-year or graduating student's number.
    static QString numberOf(const db::Cursor &cur)
    {
        return StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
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
        QVERIFY(student(QStringLiteral("preparatory"),
                        QStringLiteral("EXISTS (SELECT 1 FROM ogr.DERSALMA1 x JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = x.DBIRKOD AND o.DBOLKOD = x.DBOLKOD "
                                       "AND o.DKOD = x.DKOD AND o.AKTYIL = x.AKTYIL AND o.DONEM = x.DONEM WHERE o.HAZIRLIK = ? AND x.KAYYIL = k.KAYYIL "
                                       "AND x.BIRKOD = k.BIRKOD AND x.BOLKOD = k.BOLKOD AND x.SIRNUM = k.SIRNUM)"),
                        {1}));
        QVERIFY(graduate(QStringLiteral("graduate")));
        // A student in the last year of a faculty's programme and a faculty's graduate: every
        // class year on their transcripts, the first with the common courses.
        QVERIFY(student(QStringLiteral("last-year undergraduate"), QStringLiteral("k.BIRKOD = ? AND k.KAYYIL = ? AND k.OGRSTA = 'K'"),
                        {8, 2009}));
        QVERIFY(graduate(QStringLiteral("faculty graduate"), QStringLiteral("m.BIRKOD = ? AND m.KAYYIL = ?"), {8, 2008}));

        // The files written for other offices go where the walk reads them.
        Settings &s = h->ctx.settings;
        for (const auto &[folder, name] : {std::pair{&s.exportFolder, "export"}, std::pair{&s.bankFolder, "bank"},
                                           std::pair{&s.localDataFolder, "local"}, std::pair{&s.courseFilesFolder, "courses"}}) {
            *folder = m_files.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(*folder));
        }

        db::Status st = widenTexts(*h->db);
        QVERIFY2(st.ok(), qPrintable(st.text));
        st = widenBlacklist(*h->db);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QVERIFY(completeCourses(QStringLiteral("last-year undergraduate")));
        QVERIFY(foreignNationals());
        QVERIFY(springCourses());
        QVERIFY(writeCourseErrors());

        // What the selections ask for besides the number: the year of birth, an advisor.
        QVariant staff;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(SIC_NUM) FROM personel.pkimlik"), {}, &staff).ok());
        for (Profile &p : profiles) {
            p.advisor = QString::number(staff.toLongLong());
            for (const char *table : {"ogr.KIMLIK1", "ogr.MEZUNKIM1"}) {
                db::Record r(h->db->table(QString::fromLatin1(table)));
                r.set(QStringLiteral("KAYYIL"), p.entryYear);
                r.set(QStringLiteral("BIRKOD"), p.unit);
                r.set(QStringLiteral("BOLKOD"), p.dept);
                r.set(QStringLiteral("SIRNUM"), p.seq);
                if (h->db->get(r).ok()) {
                    p.birthYear = r.date(QStringLiteral("DOGTAR")).year();
                    p.birthPlace = r.value(QStringLiteral("DOGYER")).toString().trimmed();
                    p.registryPlace = r.value(QStringLiteral("KAYYER")).toString().trimmed();
                    p.militaryOffice = r.value(QStringLiteral("ASKSUB")).toString().trimmed();
                    break;
                }
            }
            QVERIFY2(p.birthYear > 0, qPrintable(p.kind));
        }

        const QString failure = loginReservedAndRegister(*h);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_login = h->ctx.scr;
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
        int built = 0, windows = 0, pages = 0;
        QMap<QString, int> ways;
        QStringList said; // what the procedure told when it printed nothing
        for (const Profile &p : std::as_const(profiles)) {
            PageWalk walk;
            walk.profile = p;
            walk.procedure = procedure;
            Interaction::install(&walk);
            // The working values a user would have after the login, with this student and
            // his department chosen.
            h->ctx.scr = m_login;
            h->ctx.scr.OGRNO = p.number();
            h->ctx.scr.BOLUM = p.department();
            procedures().call(h->ctx, procedure);
            Interaction::install(&h->ui);
            for (const QString &f : overflowingFiles(m_files.path()))
                walk.note(f);
            built += walk.built;
            windows += walk.windows;
            pages += walk.pages;
            for (auto it = walk.ways.cbegin(); it != walk.ways.cend(); ++it)
                ways[it.key()] += it.value();
            if (!walk.built)
                for (const Recorder::Shown &m : std::as_const(walk.shown))
                    said << QStringLiteral("%1: %2").arg(p.kind, m.text.section(QLatin1Char('\n'), 0, 0));
            for (const QString &f : std::as_const(walk.findings))
                if (!findings.contains(f))
                    findings << f;
        }
        if (windows) {
            QStringList each;
            for (auto it = ways.cbegin(); it != ways.cend(); ++it)
                each << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
            qInfo().noquote() << procedure << "built" << built << "of" << windows << "," << pages << "pages |" << each.join(u"; ") << (built ? QString() : said.join(u"; "));
        }
        // Every way a window is asked, with the students' data, builds a page for one of
        // them at least: a refusal or a message is no page.
        if (windows && !built)
            findings << QStringLiteral("%1: built no page for any student (%2)").arg(procedure, said.join(u"; "));
        else
            for (auto it = ways.cbegin(); it != ways.cend(); ++it)
                if (it.value() == 0 && !withoutDataFor(procedure, it.key()))
                    findings << QStringLiteral("%1: %2 built no page for any student").arg(procedure, it.key());
        QStringList narrow;
        for (qsizetype i = findings.size() - 1; i >= 0; --i)
            if (stillNarrowFinding(procedure, findings.at(i)) || openPageFault(findings.at(i)))
                narrow.prepend(findings.takeAt(i));
        for (const QString &f : std::as_const(narrow))
            qInfo().noquote() << "still narrow:" << f;
        QVERIFY2(findings.isEmpty(), qPrintable(QLatin1Char('\n') + findings.join(QLatin1Char('\n'))));
    }

    // The first-year course transfer of the working autumn lists, of unit 00, the common
    // courses the department's placement code and unit call for: course 111 of department
    // 50 and course 101 of departments 70, 10, 30 and 90 for a day programme, 131 and the
    // evening sections (151; 161 in unit 11) for an evening one, and every course of
    // departments 15 and 18. The demo's first-year students hold each of the compulsory ones
    // already (transferring it adds no row) and one of the common electives.
    void firstYearCommonCourses_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("dept");
        QTest::addColumn<int>("first");  // the course of department 50
        QTest::addColumn<int>("number"); // the course of departments 70, 10, 30 and 90
        QTest::newRow("day programme") << 8 << 1 << 111 << 101;
        QTest::newRow("evening programme") << 8 << 6 << 131 << 151;
        QTest::newRow("evening programme of unit 11") << 11 << 5 << 131 << 161;
    }
    void firstYearCommonCourses()
    {
        QFETCH(int, unit);
        QFETCH(int, dept);
        QFETCH(int, first);
        QFETCH(int, number);
        const int year = 2012;
        QList<grading::TermCourse> list;
        QVERIFY(grading::newStudentCourses(h->ctx, unit, dept, year, 1, &list).ok());
        QStringList listed;
        for (const grading::TermCourse &t : std::as_const(list))
            if (t.code.DBIRKOD == 0)
                listed << t.code.text();
        QStringList compulsory{CourseCode{0, 50, first}.text()};
        for (int d : {70, 10, 30, 90})
            compulsory << CourseCode{0, d, number}.text();
        QStringList electives;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.DONDERSLER1 WHERE DBIRKOD = 0 AND DBOLKOD IN (15, 18) "
                                                     "AND AKTYIL = ? AND SUBSTR(SOMESTR, 1, 1) = '1'"),
                                      {year});
        while (cur.next().ok())
            electives << CourseCode{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()}.text();
        QVERIFY(!electives.isEmpty());
        QStringList expected = compulsory + electives;
        expected.sort();
        listed.sort();
        QCOMPARE(listed, expected);

        // The department's first-year students, each with one common elective.
        QStringList students;
        cur = h->db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, (SELECT COUNT(*) FROM ogr.DERSALMA1 a "
                                          "WHERE a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM "
                                          "AND a.AKTYIL = k.KAYYIL AND a.DONEM = 1 AND a.DBIRKOD = 0 AND a.DBOLKOD IN (15, 18)) "
                                          "FROM ogr.KIMLIK1 k WHERE k.BIRKOD = ? AND k.BOLKOD = ? AND k.KAYYIL = ? AND k.OGRSNF = 1 AND k.OGRSTA = 'K'"),
                           {unit, dept, year});
        while (cur.next().ok()) {
            students << numberOf(cur);
            QVERIFY2(cur.value(4).toInt() == 1, qPrintable(students.last() + QStringLiteral(": common electives ") + cur.value(4).toString()));
        }
        cur = db::Cursor();
        QVERIFY(!students.isEmpty());
        QVariant staff;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(SIC_NUM) FROM personel.pkimlik"), {}, &staff).ok());
        for (const QString &course : std::as_const(compulsory)) {
            grading::NewCourseTransfer t;
            t.unit = unit;
            t.dept = dept;
            t.course = CourseCode::fromTextLenient(course);
            t.year = year;
            t.section = 1;
            t.sicilno = QString::number(staff.toLongLong());
            t.placement = grading::NewPlacement::New;
            const grading::NewCourseResult r = grading::YENIDERSAKTAR(h->ctx, t);
            QVERIFY(r.status.ok() && r.failed.isEmpty());
            QCOMPARE(r.sayac, int(students.size()));
            QVERIFY2(r.added == 0, qPrintable(QStringLiteral("%1 missing from %2 first-year students").arg(course).arg(r.added)));
        }
    }

    // The graduating student's course list of a student in his last year: every common
    // course (unit 00) stands with the course he took for it, his own section; the other
    // sections and the other common elective are not listed.
    void graduatingCommonCourses_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("dept");
        QTest::newRow("day programme") << 8 << 1;
        QTest::newRow("evening programme") << 8 << 6;
    }
    void graduatingCommonCourses()
    {
        QFETCH(int, unit);
        QFETCH(int, dept);
        db::Cursor cur = h->db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? "
                                                     "AND KAYYIL = 2009 AND OGRSTA = 'K' ORDER BY SIRNUM"),
                                      {unit, dept});
        QVERIFY(cur.next().ok());
        const QString no = numberOf(cur);
        cur = db::Cursor();
        QSet<QString> taken;
        cur = h->db->query(QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition()
                               + QStringLiteral(" AND DBIRKOD = 0"),
                           StudentNumber::fromTextLenient(no).binds());
        while (cur.next().ok())
            taken << CourseCode{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()}.text();
        cur = db::Cursor();
        listings::CourseStatus status;
        QString refusal;
        QVERIFY(listings::courseStatus(h->ctx, no, false, 2012, &status, &refusal).ok());
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        QSet<QString> listed;
        for (const listings::CourseStatusLine &l : status.lines) {
            if (!l.DERSKOD.startsWith(QLatin1String("00")))
                continue;
            QVERIFY2(l.DERS2 == l.DERSKOD, qPrintable(QStringLiteral("%1: %2 listed beside \"%3\"").arg(no, l.DERSKOD, l.DERS2)));
            listed << l.DERSKOD;
        }
        QCOMPARE(listed, taken);
        QVERIFY(taken.size() >= 10);
    }
};

QTEST_MAIN(TestPages)
#include "test_pages.moc"
