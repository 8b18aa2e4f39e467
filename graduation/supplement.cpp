/*
 * Builds the diploma supplement of the selected graduates and the separate addition for a minor
 * programme. supplementPages loads the fixed texts, reads the graduates, gathers everything else
 * into hash tables, and then fills one SupplementPage per graduate for a callback; DIPEKBILGI is
 * the caller that prints those pages. Undergraduate courses pass through DIPEKMNOT, which merges
 * attempts, and DIPEKLDERS, which lays out the table, while graduate-school courses go through
 * DIPEKDERS. DIPEK43B prints what additionPage builds with the same undergraduate steps from the
 * minor-programme rows. Graduates are matched across the tables by their packed number.
 */
#include "graduation/supplement.h"

#include "db/values.h"
#include "readall.h"
#include "grading/graduategpa.h"
#include "graduation/dipdok.h"
#include "graduation/gradesets.h"
#include "intake.h"
#include "interaction.h"
#include "keys/keys.h"
#include "report/images.h"
#include "report/pictures.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace ogris::graduation {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// Serves both as the word for type 1 and as the category DIPEKLDERS gives a course that has no
// type row.
const QString kRequired = QStringLiteral("Required");

// The word of an average on the 4-point scale, each band from its lower bound: 3.50 to
// below 4.01, 2.50 to below 3.50, 2.00 to below 2.50; blank outside them.
QString fourPointWord(const Decimal &a)
{
    // fromUnits takes the digits and the number of decimals, so 350 with 2 is 3.50. An average of
    // 3.49 falls to the next band, and 1.99 passes every test and stays blank.
    if (a >= Decimal::fromUnits(350, 2) && a < Decimal::fromUnits(401, 2))
        return QStringLiteral("PEKİYİ (High Honour)");
    if (a >= Decimal::fromUnits(250, 2) && a < Decimal::fromUnits(350, 2))
        return QStringLiteral("İYİ (Honour)");
    if (a >= Decimal(2) && a < Decimal::fromUnits(250, 2))
        return QStringLiteral("ORTA");
    return {};
}

} // namespace

// ---------------------------------------------------------------- selection

bool SupplementSelection::byNumber() const
{
    // A blank entry, one of zeros only, or one that is not a number converts to 0 and counts as no
    // number; the selection then goes by department and year.
    const QString t = OGRNO.trimmed();
    return !t.isEmpty() && t.toLongLong() != 0;
}

// A missing month becomes 0, which supplementPages takes as every month. A missing year also
// becomes 0 and is refused by checkSupplementSelection unless a number is given.
SupplementSelection SupplementSelection::from(const report::Values &v)
{
    SupplementSelection s;
    s.OGRNO = v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed();
    s.BOLUM = v.value(QStringLiteral("SCR:BOLUM")).toString();
    s.MEZAY = v.value(QStringLiteral("SCR:MEZAY")).toInt();
    s.MEZYIL = v.value(QStringLiteral("SCR:MEZYIL")).toInt();
    return s;
}

// Without a page choice the form is "1", for which DIPEKBILGI prints the outer side as well as the
// inner one.
SupplementOptions SupplementOptions::from(const report::Values &v)
{
    SupplementOptions o;
    o.FORM = v.value(QStringLiteral("SCR:FORM"), QStringLiteral("1")).toString();
    o.associate = v.value(QStringLiteral("SCR:FLAG")).toBool();
    o.blank = v.value(QStringLiteral("BOS")).toBool();
    return o;
}

// A number takes precedence: when one is given, the department and year are not looked at.
// Otherwise the department entry must begin with four digits, as in "0307 ...", and the year must
// lie between 1900 and 9999. An empty result means accepted.
QString checkSupplementSelection(const SupplementSelection &s, QString *focus)
{
    // Returns the text it is given, so a refusal can set the field to return to and leave the
    // function in one statement. The focus pointer may be null.
    auto refuse = [focus](const QString &text, const char *field) {
        if (focus)
            *focus = QString::fromLatin1(field);
        return text;
    };
    if (s.byNumber())
        return studentNumberFault(s.OGRNO.trimmed()) == StudentNumberFault::None ? QString() : refuse(additionNumberText, "SCR:OGRNO");
    const QString code = s.BOLUM.left(4);
    bool digits = code.size() == 4;
    for (QChar ch : code)
        digits = digits && ch.isDigit();
    if (!digits)
        return refuse(selectionNeededText, "SCR:BOLUM");
    if (s.MEZYIL < 1900 || s.MEZYIL > 9999)
        return refuse(selectionNeededText, "SCR:MEZYIL");
    return {};
}

// The number alone decides here, with no department to fall back on as in
// checkSupplementSelection.
QString checkAdditionNumber(const QString &ogrno)
{
    return studentNumberFault(ogrno.trimmed()) == StudentNumberFault::None ? QString() : additionNumberText;
}

// Units are shown with two digits: 3 and 12 become "03, 12".
QString unitsWithoutRowText(const QList<int> &units)
{
    QStringList codes;
    for (int u : units)
        codes << report::zeroPadded(u, 2);
    return QStringLiteral("Birim bilgisi (V_FAKULTE1) bulunamayan birimler: %1. Bu birimlerin mezunlarında birim metinleri boş basıldı.")
        .arg(codes.join(QStringLiteral(", ")));
}

// The entries come as number and course code with a blank between them, so a semicolon is used to
// separate one from the next.
QString coursesWithoutOfferText(const QStringList &entries)
{
    return QStringLiteral("Dönem dersi (açılan ders) bulunamadığı için diploma ekine alınmayan dersler: %1")
        .arg(entries.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------- fixed texts

QHash<QString, QString> SupplementTexts::parse(const QString &content)
{
    // A line "[key]" opens a text that runs to the next such line. Lines before the first key are
    // dropped, as are lines starting with "#", even inside a text. Blank lines within a text are
    // kept: "[a]", "x", "", "y", "" gives "x", a blank line and "y". When a key occurs twice, the
    // later text replaces the earlier.
    QHash<QString, QString> out;
    QString key;
    QStringList lines;
    // Stores the text collected so far and empties the buffer for the next. An empty key, either
    // before the first heading or from "[]", stores nothing. A key with no lines is stored as an
    // empty text.
    auto flush = [&] {
        if (!key.isEmpty())
            out.insert(key, lines.join(QLatin1Char('\n')));
        lines.clear();
    };
    QString text = content;
    // Carriage returns go first, otherwise a line ending in CR LF would not end with "]" and its
    // key would be missed.
    text.remove(QLatin1Char('\r'));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            flush();
            key = line.mid(1, line.size() - 2);
            continue;
        }
        if (!key.isEmpty())
            lines << line;
    }
    // The last text has no heading after it, so it has to be stored here.
    flush();
    // A text ends at its last non-empty line.
    for (auto it = out.begin(); it != out.end(); ++it)
        while (it->endsWith(QLatin1Char('\n')))
            it->chop(1);
    return out;
}

// When the resource cannot be opened, the result simply holds no texts; no error is reported from
// here.
SupplementTexts SupplementTexts::builtin()
{
    SupplementTexts t;
    QFile f(QStringLiteral(":/supplement/supplement_texts.txt"));
    if (f.open(QIODevice::ReadOnly))
        t.m_texts = parse(QString::fromUtf8(f.readAll()));
    return t;
}

namespace {

// The deployment's file as text, every line checked: false with `*error` naming the file
// (and the line) when it cannot be opened or read, is not UTF-8 text, or holds a control
// character (a line may end with CR LF).
bool readDeploymentTexts(const QString &path, QString *content, QString *error)
{
    const QString what = QStringLiteral("Diploma eki metinleri dosyası");
    const QString nothing = QStringLiteral("Diploma eki basılmadı.");
    QFile f(path);
    // A directory in the file's place is refused before an open is tried. On each failure *content
    // is left untouched, and it is written only after every line has passed.
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
        *error = textfile::fileErrorText(path, textfile::FileAccess::Read, f.errorString(), what) + QStringLiteral("\n\n") + nothing;
        return false;
    }
    // readAll does not report a failure itself; without the error test a broken read would look
    // like a shorter file.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = textfile::fileErrorText(path, textfile::FileAccess::Read, f.errorString(), what) + QStringLiteral("\n\n") + nothing;
        return false;
    }
    QStringList lines;
    int number = 0;
    // Splitting the bytes before decoding is sound because a line feed byte never occurs inside a
    // multi-byte UTF-8 character. It lets the fault be reported with its line number.
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        // Each line gets its own stateless decoder, so a character cut off at the end of one line
        // counts as an error there and is not carried into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line);
        QString fault;
        // The control character test runs only on a line that decoded cleanly, so the first fault
        // found is the one reported.
        if (utf8.hasError())
            fault = QStringLiteral("%1. satır geçerli bir UTF-8 metni değil.").arg(number);
        else if (const QString why = intake::textFault(text); !why.isEmpty())
            fault = intake::refusal(QStringLiteral("%1. satır").arg(number), QStringLiteral("metin"), text, why);
        if (!fault.isEmpty()) {
            *error = QStringLiteral("%1 okunamadı: %2\n%3\n\n%4").arg(what, QDir::toNativeSeparators(path), fault, nothing);
            return false;
        }
        lines << text;
    }
    *content = lines.join(QLatin1Char('\n'));
    return true;
}

} // namespace

SupplementTexts SupplementTexts::load(const Settings &s, QString *error)
{
    SupplementTexts t = builtin();
    // Cleared on entry, so afterwards a non-empty text means failure. The built-in texts are
    // returned even then, and the caller has to look at *error before using them.
    error->clear();
    // Without a configured folder the built-in texts stand alone, and that is not an error.
    if (s.imageFolder.isEmpty())
        return t;
    const QDir dir(s.imageFolder);
    // A folder or a broken link in the file's place is named too, never passed over.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        // The name is compared without regard to case, so a differently cased file is found on a
        // case-sensitive file system too. The first match ends the search.
        if (fi.fileName().compare(QStringLiteral("supplement_texts.txt"), Qt::CaseInsensitive) != 0)
            continue;
        QString content;
        if (!readDeploymentTexts(fi.absoluteFilePath(), &content, error))
            return t;
        // The deployment's texts replace the program's key by key.
        const QHash<QString, QString> own = parse(content);
        // A key absent from the deployment's file keeps the built-in text, while a key present
        // with no lines replaces it with an empty one.
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            t.m_texts.insert(it.key(), it.value());
        break;
    }
    return t;
}

// ---------------------------------------------------------------- holder and texts

QString birthLine(const QString &DOGYER, const QString &DOGYERAD, const QDate &DOGTAR, const QString &provinceName)
{
    // The line depends on the four characters of DOGYER. "0612" gives place, province, TÜRKİYE and
    // date; "0600" leaves out the place; "9001", whose first two digits exceed 81, gives only
    // province and date; "0000" gives only place and date.
    const QString date = report::dateText(DOGTAR);
    const QString place = DOGYERAD.trimmed();
    // This test has to come first: "0000" would otherwise pass the 81 test as 0 and match the "00"
    // case below, which prints the province with TÜRKİYE.
    if (DOGYER == u"0000")
        return place + QStringLiteral(", ") + date;
    const QString province = provinceName.trimmed().left(15);
    const int code = DOGYER.left(2).toInt();
    if (code > 81)
        return province + QStringLiteral(", ") + date;
    if (DOGYER.mid(2, 2) == u"00")
        return province + QStringLiteral(", TÜRKİYE, ") + date;
    return place + QStringLiteral(", ") + province + QStringLiteral(", TÜRKİYE, ") + date;
}

QString transferRemark(const QString &KAYSEK, bool minorProgramme, bool exchange)
{
    // Only one sentence is printed. Each later test overwrites the earlier result, so an exchange
    // outranks a minor programme, and that outranks a transfer.
    QString r;
    if (KAYSEK.trimmed() == u"4")
        r = QStringLiteral("He/she has been the subject of a vertical transfer.");
    if (minorProgramme)
        r = QStringLiteral("He/she has attended a minor programme.");
    if (exchange)
        r = QStringLiteral("He/she has attended a foreign student exchange programme.");
    return r;
}

// The programme letter is tested before the unit, so unit 1 with "Y" gives Master, not Medical.
// The letter is compared as it stands; supplementPages passes it trimmed.
InnerBand innerBand(int unit, const QString &HAZIRLIK)
{
    if (HAZIRLIK == u"Y")
        return InnerBand::Master;
    if (HAZIRLIK == u"D")
        return InnerBand::Doctorate;
    if (unit == 1)
        return InnerBand::Medical;
    if (unit == 5)
        return InnerBand::Dental;
    return InnerBand::General;
}

// Here the unit is tested before the programme letter, the reverse of innerBand: unit 5 with "D"
// gives Dentistry here but Doctorate there. The unit type matters only when neither has decided.
Emphasis emphasisOf(int unit, const QString &HAZIRLIK, const QString &unitType)
{
    if (unit == 5)
        return Emphasis::Dentistry;
    if (unit == 1)
        return Emphasis::Medicine;
    if (HAZIRLIK == u"Y")
        return Emphasis::SecondCycle;
    if (HAZIRLIK == u"D")
        return Emphasis::ThirdCycle;
    if (unitType == u"F" || unitType == u"Y")
        return Emphasis::FirstCycle;
    if (unitType == u"M")
        return Emphasis::ShortCycle;
    return Emphasis::None;
}

// The six lists grow together, so entries at the same index form one printed row. Adding to a
// single list elsewhere would shift the columns against each other. Headings pass only the first
// value.
void CourseTable::row(const QString &code, const QString &title, const QString &category, const QString &credit, const QString &ects,
                      const QString &grade)
{
    KODLAR << code;
    ADLAR << title;
    DEGER << category;
    KREDI << credit;
    ECTS << ects;
    NOTU << grade;
}

// General texts are set first, and the unit type then replaces some of them, so the order of
// assignments matters. A type outside F, Y, M and E keeps the general texts, and a type E unit
// with neither "Y" nor "D" replaces only the grading text.
void applyUnitTexts(SupplementPage *p, int unit, const QString &HAZIRLIK, const PublishedUnit &u, const QString &INGBOLSURE,
                    const SupplementTexts &t)
{
    p->BIRADI1 = u.INGDERSAD.trimmed() + QStringLiteral(" web site:");
    p->WEBADR = u.WEBADR.trimmed();
    p->AMAC = t[QStringLiteral("purpose")];
    p->TEXT12 = unit == 1    ? t[QStringLiteral("profession.medicine")]
                : unit == 19 ? t[QStringLiteral("profession.law")]
                             : t[QStringLiteral("profession.other")];
    p->BOLAMAC = t[QStringLiteral("unit.amac")];
    p->TACIKLAMA = t[QStringLiteral("unit.grading")];
    p->TEXT9 = t[QStringLiteral("unit.further")];
    const QString type = u.OTIP.trimmed();
    if (type == u"F") {
        p->OGRDER = t[QStringLiteral("level.first")];
        p->TEXT13 = t[QStringLiteral("access.faculty")];
        // Has to follow the general assignment of BOLAMAC above, which it overrides for unit 1.
        if (unit == 1)
            p->BOLAMAC = t[QStringLiteral("requirements.medicine")];
    } else if (type == u"Y") {
        p->OGRDER = t[QStringLiteral("level.first")];
    } else if (type == u"M") {
        p->OGRDER = t[QStringLiteral("level.short")];
        // Replaces the length supplementPages has already put on the page, built again from the
        // department's own text with the ending for short programmes.
        p->BOLSURE = INGBOLSURE.trimmed() + t[QStringLiteral("length.short")];
        p->BOLAMAC = t[QStringLiteral("requirements.short")];
        p->TEXT9 = t[QStringLiteral("further.short")];
    } else if (type == u"E") {
        p->TACIKLAMA = t[QStringLiteral("grading.graduate")];
        if (HAZIRLIK == u"Y") {
            p->OGRDER = t[QStringLiteral("level.master")];
            // The general master's access text is followed on a new line by one of two variants:
            // units 70 to 79 take access.master.ales60, the others access.master.ales55.
            p->TEXT13 = t[QStringLiteral("access.master")] + QLatin1Char('\n')
                        + t[unit >= 70 && unit <= 79 ? QStringLiteral("access.master.ales60") : QStringLiteral("access.master.ales55")];
            p->BOLSURE = t[QStringLiteral("length.master")];
            p->BOLAMAC = t[QStringLiteral("requirements.master")];
            p->TEXT9 = t[QStringLiteral("further.graduate")];
        } else if (HAZIRLIK == u"D") {
            p->OGRDER = t[QStringLiteral("level.doctorate")];
            p->TEXT13 = t[QStringLiteral("access.doctorate")];
            p->BOLSURE = t[QStringLiteral("length.doctorate")];
            p->BOLAMAC = t[QStringLiteral("requirements.doctorate")];
            p->TEXT9 = t[QStringLiteral("further.graduate")];
        }
    }
}

// ---------------------------------------------------------------- undergraduate section

bool hundredPointScale(const QDate &MEZTAR) { return MEZTAR.isValid() && MEZTAR < QDate(2005, 12, 26); }

// Merges the attempts at a course into one entry. The rows must come with later years and terms
// last, as readCourseRows orders them, because the last offered attempt sets the grade: a course
// taken with FF and then BB yields one entry with BB. The entries keep the order in which the
// courses first appear.
QVector<TransEntry> DIPEKMNOT(const QVector<SupplementCourseRow> &rows, bool hundred, const QString &ogrno, QStringList *withoutOffer)
{
    QVector<TransEntry> queue;
    // Maps a packed course code to its position in the queue. A position stays valid when the
    // vector grows, where a pointer to the entry would not.
    QHash<quint32, int> at;
    for (const SupplementCourseRow &r : rows) {
        const QString code = r.ders.text();
        // An attempt without a term offer is skipped and reported when the caller passed a list.
        // If an earlier attempt was offered, its grade stands.
        if (!r.offered) {
            if (withoutOffer)
                *withoutOffer << QStringLiteral("%1 %2").arg(ogrno, code);
            continue;
        }
        const QString parity = r.ders.DKOD % 2 == 0 ? QStringLiteral("2") : QStringLiteral("1");
        // Three characters are enough for either scale, such as "100" or a letter grade.
        const QString grade = hundred ? r.NUMBASNOT.toString().left(3) : r.YHARFNOT.left(3);
        const auto found = at.constFind(r.ders.packed());
        if (found != at.constEnd()) {
            // A later attempt decides what is printed; the first keeps its group and name.
            TransEntry &e = queue[*found];
            // The national credit is the sum of DERSTEO and DERSUYG, while the offer's DERSKRE
            // becomes the ECTS value. The same mapping is used for a new entry below, and the two
            // places must agree.
            e.DERSKRE = r.DERSTEO + r.DERSUYG;
            e.ECTS = r.DERSKRE;
            e.DEGSEK = r.DEGSEK;
            e.TRANSFLAG = r.TRANSFLAG;
            e.NUMBASNOT = grade;
            e.SONUC = r.SONUC;
            e.SONDUR = r.SONDUR;
            e.KAYITDUR = r.KAYITDUR;
            continue;
        }
        TransEntry e;
        // Two characters that sort the courses into terms: the first digit of the course number,
        // or 0 for a preparatory course, followed by 1 for odd and 2 for even numbers. Course 301
        // gives "31", 302 gives "32", and a preparatory course with an odd number gives "01".
        e.DONBUL = (r.HAZIRLIK == 1 ? QStringLiteral("0") : QString::number(r.ders.DKOD).left(1)) + parity;
        e.DERSKOD = code;
        e.packed = r.ders.packed();
        e.DERSAD = r.INGDERSAD;
        e.DERSKRE = r.DERSTEO + r.DERSUYG;
        e.ECTS = r.DERSKRE;
        e.DEGSEK = r.DEGSEK;
        e.TRANSFLAG = r.TRANSFLAG;
        e.KAYITDUR = r.KAYITDUR;
        e.NUMBASNOT = grade;
        e.SONUC = r.SONUC;
        e.SONDUR = r.SONDUR;
        e.HAZIRLIK = QString::number(r.HAZIRLIK);
        // The size before the append is the position the new entry is about to take, so this line
        // must stay ahead of the append.
        at.insert(e.packed, int(queue.size()));
        queue.append(e);
    }
    return queue;
}

// On the hundred-point scale 89.99 is still İYİ, 100 itself is included, and below 70 the word is
// blank. The other scale uses the bands of fourPointWord.
QString undergraduateGradeWord(const Decimal &average, bool hundred)
{
    const Decimal a = average;
    if (hundred) {
        if (a >= Decimal(90) && a <= Decimal(100))
            return QStringLiteral("PEKİYİ (High Honour)");
        if (a >= Decimal(80) && a < Decimal(90))
            return QStringLiteral("İYİ (Honour)");
        if (a >= Decimal(70) && a < Decimal(80))
            return QStringLiteral("ORTA");
        return {};
    }
    return fourPointWord(a);
}

namespace {

QString categoryOf(int tipi)
{
    // An unknown type gives a blank category. That differs from a course without any type row,
    // which DIPEKLDERS treats as required.
    switch (tipi) {
    case 1: return kRequired;
    case 2: return QStringLiteral("Elective");
    case 3: return QStringLiteral("Core Elective");
    default: return {};
    }
}

void closingRows(CourseTable &t, const Decimal &national, const Decimal &ects, const QString &average)
{
    // The row of single blanks separates the courses from the totals. The average arrives already
    // formatted, and its row is printed even when it is blank.
    t.row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "));
    t.row({}, {}, QStringLiteral("Total Credits:"), national.toString(), ects.toString(), {});
    t.row({}, {}, QStringLiteral("CGPA:"), average, {}, {});
}

} // namespace

// Turns the merged attempts into table rows: sort by term and code, mark courses replaced by an
// equivalent, then print the rest with term headings while summing the credits. The queue is taken
// by value, so sorting and marking leave the caller's copy alone. gpa may be null; addition adds
// the section label and leaves out the closing average texts.
CourseTable DIPEKLDERS(QVector<TransEntry> queue, const StudentNumber &graduate, const CourseLookups &l,
                       const grading::GpaResult *gpa, bool hundred, bool addition)
{
    // DONBUL always has two characters here, so comparing it as text puts "01" and "02" before
    // "11", "12" and "21".
    std::stable_sort(queue.begin(), queue.end(), [](const TransEntry &x, const TransEntry &y) {
        return x.DONBUL != y.DONBUL ? x.DONBUL < y.DONBUL : x.DERSKOD < y.DERSKOD;
    });
    // Replaced by an equivalent course the graduate also took (whatever the term from
    // which the equivalence holds).
    QSet<quint32> inQueue;
    // All codes are gathered before any course is marked, because the equivalent course may stand
    // later in the queue.
    for (const TransEntry &e : queue)
        inQueue.insert(e.packed);
    for (TransEntry &e : queue)
        for (quint32 other : l.equivalents.value(e.packed))
            if (other != e.packed && inQueue.contains(other)) {
                // The star goes to the course on the left side of an equivalence. For a pair A to
                // B with both in the queue, A is marked and left out below, and B is judged by its
                // own pairs.
                e.YILDIZ = QStringLiteral("*");
                break;
            }

    CourseTable t;
    if (addition)
        t.row(QStringLiteral("4.3.B/1."));
    Decimal national, ects;
    QString previous;
    int term = 0;
    const qint64 who = graduate.packed();
    for (const TransEntry &e : queue) {
        if (e.YILDIZ == u"*")
            continue;
        const QString grade = e.NUMBASNOT.trimmed();
        const bool preparatory = e.DONBUL == u"01" || e.DONBUL == u"02";
        // The comparison is by text, so DC or FF sorts after CC and drops the preparatory course,
        // while AA, BB, CB and CC keep it.
        if (preparatory && grade > QStringLiteral("CC"))
            continue;
        // The graduate's own elective name wins; without one the name from the term offer is used.
        const QString name = l.electiveNames.value({who, e.packed}, e.DERSAD);
        const auto tipi = l.TIPI.constFind(e.packed);
        const QString category = tipi == l.TIPI.constEnd() ? kRequired : categoryOf(*tipi);
        QString credit = e.DERSKRE.toString();
        const QString ectsText = e.ECTS.toString();
        QString shown; // every course's own grade text, blank when it has none
        // A course with zero national credit shows a dash, and its result decides the grade text:
        // G gives BB and K gives FF. It adds to neither total, although its ECTS value still
        // appears in the row.
        if (e.DERSKRE.isZero()) {
            credit = QStringLiteral(" - ");
            if (e.SONUC.startsWith(QLatin1Char('G')))
                shown = QStringLiteral(" BB");
            else if (e.SONUC.startsWith(QLatin1Char('K')))
                shown = QStringLiteral(" FF");
        } else {
            // Both DC and DD are shown as CC. Grades of two characters get a leading blank, so
            // they take the same width as a three-character "100"; a text of any other length
            // stays blank.
            if (grade == u"DC" || grade == u"DD")
                shown = QStringLiteral(" CC");
            else if (grade.size() == 2)
                shown = QLatin1Char(' ') + grade;
            else if (grade.size() == 3)
                shown = grade;
            national += e.DERSKRE;
            ects += e.ECTS;
        }
        // Skipped courses never reach this point, so a term with no printed course gets no heading
        // and uses up no number. If only "11" and "21" have courses, they become Semester 1 and
        // Semester 2.
        if (e.DONBUL != previous) {
            if (e.DONBUL < QStringLiteral("11"))
                t.row(QStringLiteral("Hazırlık "));
            else
                t.row(QStringLiteral("Semester %1").arg(++term));
        }
        t.row(e.DERSKOD, name, category, credit, ectsText, shown);
        previous = e.DONBUL;
    }
    // The average: blank when it cannot be computed (a failed read, no credits).
    const bool known = gpa && gpa->status.ok() && !gpa->credits.isZero();
    const QString average = known ? report::picture(gpa->average, u"N5.2B") : QString();
    closingRows(t, national, ects, average);
    if (!addition && known) {
        t.YAZ = average.trimmed().isEmpty() ? QString() : average + (hundred ? QStringLiteral("/100") : QStringLiteral("/4"));
        t.YAZ1 = undergraduateGradeWord(gpa->average, hundred);
    }
    return t;
}

// ---------------------------------------------------------------- graduate-school section

QString instituteGradeWord(const Decimal &average, const QString &HAZIRLIK)
{
    const Decimal a = average;
    // Programmes "Y" and "T" share the four-point bands of the undergraduate section.
    if (HAZIRLIK == u"Y" || HAZIRLIK == u"T")
        return fourPointWord(a);
    if (HAZIRLIK == u"D") {
        if (a == Decimal(4))
            return QStringLiteral("PEKİYİ (High Honour)");
        if (a == Decimal::fromUnits(350, 2))
            return QStringLiteral("İYİ (Honour)");
        if (a >= Decimal::fromUnits(250, 2) && a <= Decimal(3))
            return QStringLiteral("ORTA");
    }
    return {};
}

// Lays out the courses in the order they have in g, so courses of one term must stand together
// there or the term's heading would be repeated. The totals and the average come ready from g and
// are not summed from the printed rows.
CourseTable DIPEKDERS(const InstituteGrade &g, int KAYYIL, const QString &HAZIRLIK, const QHash<QString, int> &TIPI)
{
    CourseTable t;
    int previous = 0, term = 0;
    for (const InstituteCourse &e : g.courses) {
        QString name = e.INGDERSAD;
        QString grade = e.HARFNOT;
        // With DEGSEK 2 the letter grade is never shown: students registered before 2014 with a
        // result starting with G get "G*", the others a blank. With DEGSEK 1 and a result starting
        // with B the course name gets "(BHP)" appended.
        if (e.DEGSEK == 2) {
            grade = KAYYIL < 2014 && e.SONUC.startsWith(QLatin1Char('G')) ? QStringLiteral("G*") : QString();
        } else if (e.DEGSEK == 1 && e.SONUC.startsWith(QLatin1Char('B'))) {
            name = name.trimmed() + QStringLiteral("(BHP)");
        }
        // Year and term are joined into one number, so term 1 of 2015 is 20151 and term 1 of the
        // next year 20161. A change of this number starts a new heading.
        const int thisTerm = e.AKTYIL * 10 + e.DONBUL;
        if (thisTerm != previous) {
            if (QString::number(e.DONBUL) < QStringLiteral("1"))
                t.row(QStringLiteral("Hazırlık "));
            else
                t.row(QStringLiteral("Semester %1").arg(++term));
        }
        // A course without a type row gets no line of its own, whereas DIPEKLDERS prints such a
        // course as required.
        const auto tipi = TIPI.constFind(e.DERSKOD);
        if (tipi != TIPI.constEnd())
            t.row(e.DERSKOD, name, categoryOf(*tipi), e.DERSKRE.toString(), e.ECTS.toString(), grade);
        previous = thisTerm;
    }
    const bool known = g.status.ok() && !g.undefined;
    const QString average = known ? report::picture(g.grade, u"N5.2B") : QString();
    closingRows(t, g.credits, g.ectsCredits, average);
    if (known && !average.trimmed().isEmpty()) {
        t.YAZ = average + QStringLiteral("/4");
        t.YAZ1 = instituteGradeWord(g.grade, HAZIRLIK);
    }
    return t;
}

// ---------------------------------------------------------------- runs

SupplementPrint SupplementPrint::from(const Settings &s)
{
    const DocumentSettings &d = s.documents;
    SupplementPrint p;
    p.address = d.supplementAddress;
    p.phone = d.supplementPhone;
    p.web = d.supplementWeb;
    p.sources = {d.webUniversity, d.webCatalogue, d.webCouncil, d.webEnicNaric, d.webEuropean};
    // Loaded once for a whole run, because DIPEKBILGI builds this object before the first page.
    // The file name has a blank after the underscore, which the file on disk must have too.
    p.signature = report::deploymentImage(s, QStringLiteral("diploma_ imza.jpg"));
    return p;
}

QStringList supplementStructures() { return {QStringLiteral("DOKUM"), QStringLiteral("DOKUM1")}; }

namespace {

// The graduates of a selection on ogr.MEZUNKIM1 aliased m: status M, the user's unit.
GraduateQuery supplementQuery(Context &c, const SupplementSelection &s)
{
    // DT is "1" for a single number and "2" for a department with its year. The month is not part
    // of the query; supplementPages filters by it while reading.
    DiplomaSelection d;
    d.DT = s.byNumber() ? QStringLiteral("1") : QStringLiteral("2");
    d.OGRNO = s.OGRNO.trimmed();
    d.BOLUM = s.BOLUM;
    d.MEZYIL = s.byNumber() ? 0 : s.MEZYIL;
    GraduateQuery q = graduateQuery(d, false, true);
    if (c.kul.BIRKODU > 0) {
        // Appended at the end together with its value, so the bound values keep the order of the
        // question marks. Callers may add only text without values after this clause, such as an
        // ORDER BY.
        q.where += QStringLiteral(" AND m.BIRKOD = ?");
        q.binds << c.kul.BIRKODU;
    }
    return q;
}

// Ties a table aliased n to the graduates aliased m by the four parts of the number. The
// selection's conditions refer to m, so a query that adds them after this join reads only rows of
// the selected graduates.
const QString kJoin = QStringLiteral(" JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = n.KAYYIL AND m.BIRKOD = n.BIRKOD AND m.BOLKOD = n.BOLKOD"
                                     " AND m.SIRNUM = n.SIRNUM");

StudentNumber studentAt(const db::Cursor &cur, int from)
{
    // Expects four neighbouring columns in the order KAYYIL, BIRKOD, BOLKOD, SIRNUM, starting at
    // the given index.
    return {intOf(cur.value(from)), intOf(cur.value(from + 1)), intOf(cur.value(from + 2)), intOf(cur.value(from + 3))};
}

// The undergraduate course rows (ogr.MEZUNNOT1 or ogr.YANDAL1) of the selection with their
// term offers, by graduate, in course, year and term order.
db::Status readCourseRows(Context &c, const QString &table, const GraduateQuery &q, QHash<qint64, QVector<SupplementCourseRow>> *out)
{
    // The left join keeps attempts whose course was not offered in that term, so that DIPEKMNOT
    // can report them. Year and term end the sort order, which puts the latest attempt at a course
    // last. The columns are read by position below, so a change to the SELECT list must be carried
    // over to those indexes.
    const QString sql =
        QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.AKTYIL, n.DONEM, n.NUMBASNOT,"
                       " n.YHARFNOT, n.SONUC, n.SONDUR, n.KAYITDUR, p.DKOD, p.INGDERSAD, p.DERSTEO, p.DERSUYG, p.DERSKRE, p.DEGSEK,"
                       " p.TRANSFLAG, p.HAZIRLIK FROM %1 n")
            .arg(table)
        + kJoin
        + QStringLiteral(" LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = n.DBIRKOD AND p.DBOLKOD = n.DBOLKOD AND p.DKOD = n.DKOD"
                         " AND p.AKTYIL = n.AKTYIL AND p.DONEM = n.DONEM WHERE ")
        + q.where
        + QStringLiteral(" ORDER BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.AKTYIL, n.DONEM");
    return readAll(c, table, sql, q.binds, [&](const db::Cursor &cur) {
        SupplementCourseRow r;
        r.ders = {intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))};
        r.AKTYIL = intOf(cur.value(7));
        r.DONEM = intOf(cur.value(8));
        // The numeric grade is read without decimals, the credit values further down with two.
        r.NUMBASNOT = decimalOf(cur.value(9), 0);
        r.YHARFNOT = textOf(cur.value(10));
        r.SONUC = textOf(cur.value(11));
        r.SONDUR = textOf(cur.value(12));
        r.KAYITDUR = textOf(cur.value(13));
        // The joined course number is null exactly when no offer matched, since the join requires
        // it to equal the attempt's own number.
        r.offered = !cur.value(14).isNull();
        r.INGDERSAD = textOf(cur.value(15));
        r.DERSTEO = decimalOf(cur.value(16), 2);
        r.DERSUYG = decimalOf(cur.value(17), 2);
        r.DERSKRE = decimalOf(cur.value(18), 2);
        r.DEGSEK = intOf(cur.value(19));
        r.TRANSFLAG = intOf(cur.value(20));
        r.HAZIRLIK = intOf(cur.value(21));
        (*out)[studentAt(cur, 0).packed()].append(r);
    });
}

// Equivalences and categories (whole small tables), the selection's elective names.
db::Status readCourseLookups(Context &c, const GraduateQuery &q, CourseLookups *l)
{
    // DISTINCT reduces repeated course pairs to one, so a pair is not added several times. The
    // pairs are stored in one direction only, from the first course to the second.
    db::Status st = readAll(
        c, QStringLiteral("ogr.ESDEGER1"), QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"), {},
        [&](const db::Cursor &cur) {
            const CourseCode a{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
            const CourseCode b{intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5))};
            l->equivalents[a.packed()].append(b.packed());
        });
    if (!st.ok())
        return st;
    st = readAll(c, QStringLiteral("ogr.DERSLER1"), QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, TIPI FROM ogr.DERSLER1"), {},
                                  [&](const db::Cursor &cur) {
                                      const CourseCode a{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
                                      l->TIPI.insert(a.packed(), intOf(cur.value(3)));
                                  });
    if (!st.ok())
        return st;
    return readAll(
        c, QStringLiteral("ogr.SECADI1"),
        QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.DERSADI FROM ogr.SECADI1 n") + kJoin
            + QStringLiteral(" WHERE ") + q.where,
        q.binds, [&](const db::Cursor &cur) {
            const CourseCode a{intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))};
            // Keyed by graduate and course together, because the same elective code can carry a
            // different name for each graduate.
            l->electiveNames.insert({studentAt(cur, 0).packed(), a.packed()}, textOf(cur.value(7)));
        });
}

// The graduates of the selection who have rows in `table` (minor programme, exchange).
db::Status readHolders(Context &c, const QString &table, const GraduateQuery &q, QSet<qint64> *out)
{
    return readAll(c, table,
                                    QStringLiteral("SELECT DISTINCT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM FROM %1 n").arg(table) + kJoin
                                        + QStringLiteral(" WHERE ") + q.where,
                                    q.binds, [&](const db::Cursor &cur) { out->insert(studentAt(cur, 0).packed()); });
}

QString textCol(const db::Record &r, const char *column) { return r.text(QString::fromLatin1(column)); }

// The rows of a reference table of one unit, by department.
db::Status readDepartments(Context &c, const QString &table, int unit, QHash<int, db::Record> *out)
{
    // Returns success at the normal end of the rows and passes on any other status. If a
    // department occurs twice, the row read later replaces the earlier one.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ?").arg(table), {unit});
    db::Record r(c.db->table(table));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->insert(int(r.integer(QStringLiteral("BOLKOD"))), r);
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Reads in bulk everything the selected graduates need and only then builds the pages, so the
// per-graduate loop does mostly lookups. A failed read returns before the first call of each, so
// no partial batch is printed for that reason. An empty selection returns success without calling
// it.
db::Status supplementPages(Context &c, const SupplementSelection &s, const SupplementOptions &o,
                           const std::function<void(const SupplementPage &)> &each)
{
    // The deployment's texts first: a file that cannot be read as it stands prints nothing.
    QString textsError;
    const SupplementTexts texts = SupplementTexts::load(c.settings, &textsError);
    // An unreadable text file is shown as a message and reported as success, so the caller has no
    // second error to show.
    if (!textsError.isEmpty()) {
        ui().message(textsError);
        return db::Status::success();
    }
    const GraduateQuery q = supplementQuery(c, s);
    QList<db::Record> graduates;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT m.* FROM ogr.MEZUNKIM1 m WHERE ") + q.where
                                         + (s.byNumber() || c.kul.BIRKODU > 0 ? QString() : QStringLiteral(" ORDER BY ") + q.order),
                                     q.binds);
        db::Record r(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
        db::Status st;
        while ((st = cur.next(r)).ok()) {
            const QDate meztar = r.date(QStringLiteral("MEZTAR"));
            // With a month chosen, a graduate without a valid graduation date is left out; month 0
            // keeps everyone. The filter also applies when the selection is by number.
            if (s.MEZAY != 0 && (!meztar.isValid() || meztar.month() != s.MEZAY))
                continue;
            graduates << r;
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    if (graduates.isEmpty())
        return db::Status::success();
    // The first graduate's unit stands for the whole run. That holds because a selection is either
    // one number or one department; selecting across units would need the unit tables read per
    // unit.
    const int unit = int(graduates.first().integer(QStringLiteral("BIRKOD")));

    // Everything else of the run, set-wise.
    QSet<qint64> minors, exchanges;
    // These reads use the selection without the month filter, so they may hold graduates dropped
    // above. That does no harm, as they are looked up only by the numbers of the graduates kept.
    if (db::Status st = readHolders(c, QStringLiteral("ogr.YANDAL1"), q, &minors); !st.ok())
        return st;
    if (db::Status st = readHolders(c, QStringLiteral("ogr.DIGUNIVDERS1"), q, &exchanges); !st.ok())
        return st;
    // Keyed by the province code as text, because the lookup uses the first two characters of
    // DOGYER.
    QHash<QString, QString> provinces;
    if (db::Status st = readAll(c, QStringLiteral("ogr.ILLER1"), QStringLiteral("SELECT ILKODU, ILADI FROM ogr.ILLER1"), {},
                                                 [&](const db::Cursor &cur) { provinces.insert(textOf(cur.value(0)), textOf(cur.value(1))); });
        !st.ok())
        return st;
    QHash<int, db::Record> departments, diplomaDepartments, titles;
    if (db::Status st = readDepartments(c, QStringLiteral("ogr.BOLUM1"), unit, &departments); !st.ok())
        return st;
    if (db::Status st = readDepartments(c, QStringLiteral("ogr.DBOLUM1"), unit, &diplomaDepartments); !st.ok())
        return st;
    if (db::Status st = readDepartments(c, QStringLiteral("ogr.UNVAN1"), unit, &titles); !st.ok())
        return st;
    // Records whether the unit has a row at all, since a row with empty columns would look the
    // same as none. Without a row the unit texts are not applied, and one message follows at the
    // end.
    bool published = false;
    PublishedUnit pu;
    if (db::Status st = readAll(c, QStringLiteral("ogr.V_FAKULTE1"),
                                                 QStringLiteral("SELECT OTIP, INGDERSAD, WEBADR FROM ogr.V_FAKULTE1 WHERE BIRKODU = ?"), {unit},
                                                 [&](const db::Cursor &cur) {
                                                     published = true;
                                                     pu = {textOf(cur.value(0)), textOf(cur.value(1)), textOf(cur.value(2))};
                                                 });
        !st.ok())
        return st;
    // This type serves emphasisOf, while the texts of applyUnitTexts follow the type read from
    // V_FAKULTE1. The two come from different tables.
    QString unitType;
    if (db::Status st = readAll(c, QStringLiteral("ogr.FAKULTE1"), QStringLiteral("SELECT OTIP FROM ogr.FAKULTE1 WHERE BIRKODU = ?"),
                                                 {unit}, [&](const db::Cursor &cur) { unitType = textOf(cur.value(0)); });
        !st.ok())
        return st;

    // Unit 1 falls in neither group, so its pages carry no course table and none of the course
    // reads below take place.
    const bool undergraduate = unit >= 2 && unit <= 49;
    const bool institute = unit >= 50;
    QHash<qint64, QVector<SupplementCourseRow>> courseRows;
    CourseLookups lookups;
    QHash<qint64, grading::GraduateGpa> gpas;
    QHash<qint64, QVector<InstituteRow>> instituteRows;
    QHash<QString, int> instituteTypes;
    GradeChart chart;
    if (undergraduate) {
        if (db::Status st = readCourseRows(c, QStringLiteral("ogr.MEZUNNOT1"), q, &courseRows); !st.ok())
            return st;
        if (db::Status st = readCourseLookups(c, q, &lookups); !st.ok())
            return st;
        QList<StudentNumber> numbers;
        for (const db::Record &r : graduates)
            numbers << StudentNumber::fromRecord(r);
        const db::Status st = grading::graduateGpas(c, grading::GraduateSelection::of(numbers),
                                                    [&](const grading::GraduateGpa &g) { gpas.insert(g.ogr.packed(), g); });
        if (!st.ok() && st.code != db::NoMoreRows)
            return st;
    }
    if (institute) {
        if (db::Status st = forEachInstituteGraduate(c, q.where, q.binds,
                                                     [&](const StudentNumber &n, const QVector<InstituteRow> &rows) { instituteRows.insert(n.packed(), rows); });
            !st.ok())
            return st;
        db::Status st = readAll(
            c, QStringLiteral("ogr.EDERSLER1"), QStringLiteral("SELECT DBIRKOD, DBOLKOD, DALTKOD, DKOD, TIPI FROM ogr.EDERSLER1"), {},
            [&](const db::Cursor &cur) {
                // Filled only to form the course code with the same code function the institute
                // rows have, so the keys are written in that form.
                InstituteRow k;
                k.DBIRKOD = intOf(cur.value(0));
                k.DBOLKOD = intOf(cur.value(1));
                k.DALTKOD = intOf(cur.value(2));
                k.DKOD = intOf(cur.value(3));
                instituteTypes.insert(k.code(), intOf(cur.value(4)));
            });
        if (!st.ok())
            return st;
        if (!(st = GradeChart::load(c, &chart)).ok())
            return st;
    }

    // Collects the courses without an offer over all graduates, so that one message at the end
    // names them together.
    QStringList withoutOffer;
    for (const db::Record &m : graduates) {
        // Every value of the page starts blank for each graduate.
        SupplementPage p;
        const StudentNumber no = StudentNumber::fromRecord(m);
        const QString hazirlik = textCol(m, "HAZIRLIK").trimmed();
        const int dept = no.BOLKOD;
        const QDate meztar = m.date(QStringLiteral("MEZTAR"));
        p.subject = no.text();
        p.OGRNO = no.text();
        p.OGRADI = textCol(m, "OGRADI");
        p.OGRSOY = textCol(m, "OGRSOY");
        p.DIPNO = textCol(m, "DIPNO");
        p.DIPTAR = meztar;
        p.DIGER = transferRemark(textCol(m, "KAYSEK"), minors.contains(no.packed()), exchanges.contains(no.packed()));
        const QString dogyer = textCol(m, "DOGYER");
        p.DOGYERAD = birthLine(dogyer, textCol(m, "DOGYERAD"), m.date(QStringLiteral("DOGTAR")), provinces.value(dogyer.left(2)));
        // The holder's details are emptied after they were filled. The subject, the diploma number
        // and the diploma date stay on the page.
        if (o.blank) {
            p.OGRNO.clear();
            p.OGRADI.clear();
            p.OGRSOY.clear();
            p.DOGYERAD.clear();
        }
        // Tested with contains first, because the index operator would insert an empty record for
        // an unknown department. The pointer refers into the table, which must not change while it
        // is in use.
        const db::Record *dbl = diplomaDepartments.contains(dept) ? &diplomaDepartments[dept] : nullptr;
        const QString kboladi = dbl ? textCol(*dbl, "KBOLADI").trimmed() : QString();
        const auto blm = departments.constFind(dept);
        if (blm != departments.constEnd()) {
            p.BOLADI2 = textCol(*blm, "INGDERSAD").trimmed();
            p.BOLSURE = textCol(*blm, "INGBOLSURE").trimmed() + texts[unit == 1 ? QStringLiteral("length.medicine") : QStringLiteral("length.other")];
            p.INGPROGTURU = textCol(*blm, "INGPROGTURU");
            p.UNVAN = kboladi + QStringLiteral(", ") + (o.associate ? QStringLiteral("Önlisans") : textCol(*blm, "OGRDER").trimmed());
            p.INGBOLAMAC = textCol(*blm, "INGBOLAMAC").trimmed();
        }
        const int okulno = int(m.integer(QStringLiteral("OKULNO")));
        // A non-zero OKULNO names a second department of the same unit, and title and name are
        // rebuilt from both. With names X and Y and the level Lisans the title becomes "X / Y,
        // Lisans". If the second department is not found, only the first name remains.
        if (okulno != 0) {
            p.UNVAN = kboladi;
            p.BOLADI2 = dbl ? textCol(*dbl, "INGDERSAD").trimmed() : QString();
            const auto second = departments.constFind(okulno);
            if (second != departments.constEnd()) {
                p.UNVAN += QStringLiteral(" / ") + textCol(*second, "BOLADI").trimmed() + QStringLiteral(", ")
                           + (o.associate ? QStringLiteral("Önlisans") : textCol(*second, "OGRDER").trimmed());
                p.BOLADI2 += QStringLiteral(" / ") + textCol(*second, "INGDERSAD").trimmed();
                p.INGBOLAMAC = textCol(*second, "INGBOLAMAC").trimmed();
            }
        }
        // Runs after the department's values are set, because for some unit types it replaces the
        // programme length.
        if (published)
            applyUnitTexts(&p, unit, hazirlik, pu, blm != departments.constEnd() ? textCol(*blm, "INGBOLSURE") : QString(), texts);
        p.TEXT8 = texts[QStringLiteral("national")];
        const auto title = titles.constFind(dept);
        const QString unvan = title == titles.constEnd() ? QString() : textCol(*title, "UNVAN").trimmed();
        // Comes last so that it overrides the titles built above. "D" always does so, while "Y"
        // needs a non-empty title in ogr.UNVAN1 for the department.
        if (hazirlik == u"D")
            p.UNVAN = kboladi + QStringLiteral(", Doktora");
        else if (hazirlik == u"Y" && !unvan.isEmpty())
            p.UNVAN = kboladi + QStringLiteral(", Yüksek Lisans");

        if (undergraduate) {
            // A graduation date up to 25 December 2005 uses the hundred-point scale. From the 26th
            // on, or without a valid date, the four-point scale applies.
            const bool hundred = hundredPointScale(meztar);
            const QVector<TransEntry> queue = DIPEKMNOT(courseRows.value(no.packed()), hundred, no.text(), &withoutOffer);
            const auto g = gpas.constFind(no.packed());
            // A graduate without a computed average passes null, which leaves the average blank
            // but still prints the courses.
            p.courses = DIPEKLDERS(queue, no, lookups, g == gpas.constEnd() ? nullptr : &g->byDate(), hundred, false);
        } else if (institute) {
            const InstituteGrade g = instituteGrade(instituteRows.value(no.packed()), no.KAYYIL, InstituteForm::General,
                                                    [&](const Decimal &h, Decimal *four) { return chart.value(h, four); });
            for (const QString &w : g.withoutOffer)
                withoutOffer << no.text() + QLatin1Char(' ') + w;
            p.courses = DIPEKDERS(g, no.KAYYIL, hazirlik, instituteTypes);
        }
        p.band = innerBand(unit, hazirlik);
        p.emphasis = emphasisOf(unit, hazirlik, unitType);
        each(p);
    }
    if (!published)
        ui().message(unitsWithoutRowText({unit}));
    if (!withoutOffer.isEmpty())
        ui().message(coursesWithoutOfferText(withoutOffer));
    return db::Status::success();
}

// The structure order is set before any page is built, and the addresses and signature are read
// once for all pages.
db::Status DIPEKBILGI(Context &c, const SupplementSelection &s, const SupplementOptions &o, report::Builder &out,
                      const std::function<void()> &perGraduate)
{
    out.setStructureOrder(supplementStructures());
    const SupplementPrint print = SupplementPrint::from(c.settings);
    return supplementPages(c, s, o, [&](const SupplementPage &p) {
        // Once the output wants no more, the remaining pages are still built but neither printed
        // nor counted.
        if (!out.wantsMore())
            return;
        // Form "1" prints the outer side and then the inner one; any other choice prints the inner
        // side alone.
        if (o.FORM == u"1")
            printOuterSide(out, p, print);
        printInnerSide(out, p, print);
        if (perGraduate)
            perGraduate();
    });
}

// ---------------------------------------------------------------- the addition

db::Status additionPage(Context &c, const QString &ogrno, bool associate, AdditionPage *out, bool *found)
{
    *found = false;
    *out = AdditionPage();
    // Only the number is filled in, so supplementQuery selects by number and still applies the
    // status and the user's unit.
    SupplementSelection s;
    s.OGRNO = ogrno.trimmed();
    const GraduateQuery q = supplementQuery(c, s);
    db::Record m(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT m.* FROM ogr.MEZUNKIM1 m WHERE ") + q.where, q.binds);
        const db::Status st = cur.next(m);
        if (st.code == db::NoMoreRows)
            return db::Status::success();
        if (!st.ok())
            return st;
    }
    *found = true;
    // From here on *found is already true, even if one of the reads below fails, so callers must
    // look at the status before they use the page.
    const StudentNumber no = StudentNumber::fromRecord(m);
    out->OGRNO = no.text();
    out->OGRSOY = textCol(m, "OGRSOY");
    out->OGRADI = textCol(m, "OGRADI");
    // The birth line is simply place and date here, without the province rules of birthLine.
    out->DOGYERAD = textCol(m, "DOGYERAD").trimmed() + QStringLiteral(", ") + report::dateText(m.date(QStringLiteral("DOGTAR")));
    QHash<int, db::Record> departments;
    if (db::Status st = readDepartments(c, QStringLiteral("ogr.BOLUM1"), no.BIRKOD, &departments); !st.ok())
        return st;
    if (const auto blm = departments.constFind(no.BOLKOD); blm != departments.constEnd())
        out->UNVAN = textCol(*blm, "BOLADI").trimmed() + QStringLiteral(", ")
                     + (associate ? QStringLiteral("Önlisans") : textCol(*blm, "OGRDER").trimmed());

    QHash<qint64, QVector<SupplementCourseRow>> rows;
    // ogr.YANDAL1 is read with the same column list as ogr.MEZUNNOT1, so the merging and layout
    // steps work on it unchanged.
    if (db::Status st = readCourseRows(c, QStringLiteral("ogr.YANDAL1"), q, &rows); !st.ok())
        return st;
    CourseLookups lookups;
    if (db::Status st = readCourseLookups(c, q, &lookups); !st.ok())
        return st;
    const QDate meztar = m.date(QStringLiteral("MEZTAR"));
    const bool hundred = hundredPointScale(meztar);
    // The scale decides which of the two calculations runs. A failed status does not end the page:
    // DIPEKLDERS checks it and leaves the average blank.
    const grading::GpaResult gpa = hundred ? grading::MEZGANOHSP(c, no.text()) : grading::MEZGANO(c, no.text());
    QStringList withoutOffer;
    const QVector<TransEntry> queue = DIPEKMNOT(rows.value(no.packed()), hundred, no.text(), &withoutOffer);
    out->courses = DIPEKLDERS(queue, no, lookups, &gpa, hundred, true);
    if (!withoutOffer.isEmpty())
        ui().message(coursesWithoutOfferText(withoutOffer));
    return db::Status::success();
}

db::Status DIPEK43B(Context &c, const QString &ogrno, bool associate, report::Builder &out)
{
    AdditionPage p;
    bool found = false;
    const db::Status st = additionPage(c, ogrno, associate, &p, &found);
    if (!st.ok())
        return st;
    // An unknown graduate is no error: the message is shown, nothing is printed, and the status
    // returned is still success.
    if (!found) {
        ui().message(ogrno.trimmed() + additionNoGraduateText);
        return st;
    }
    printAddition(out, p);
    return st;
}

} // namespace ogris::graduation
