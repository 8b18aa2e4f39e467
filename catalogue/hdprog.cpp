/*
 * Lists the weekly timetable rows of ogr.HDPROG1 and edits one row at a time in a dialog with
 * eighteen hour lines. hdprogSpec describes the list and its searches and passes the opening of a
 * row to runTimetableForm, which runs TimetableForm modally and answers whether the row was
 * written. The form unpacks the stored hours with splitHour, and on saving packs them again with
 * hourValue, writes through the engine and then brings the list's queue up to date. Form and table
 * meet through the column-name helpers, so reading and saving must use the same ones.
 */
#include "catalogue/hdprog.h"

#include "catalogue/courserel.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "keys/keys.h"
#include "menurights.h"
#include "picklists.h"
#include "procedures.h"
#include "report/pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ogris::catalogue {

namespace {
const QString table = QStringLiteral("ogr.HDPROG1");
// The drop-list entry for "no classroom". It exists only on screen: save turns it into a blank
// column, and a blank column is shown as this entry.
const QString noClassroom = QStringLiteral("---------------");
// The constructor must build exactly this many lines, because save indexes m_hours from 0 to hours
// - 1.
constexpr int hours = 18;
} // namespace

// Packs the tick and the kind of an hour into one number: 0 when not ticked, 1 when ticked without
// a kind, 11 for theory and 12 for practice. Without the tick the kind is dropped.
int hourValue(bool ticked, const QString &kind)
{
    if (!ticked)
        return 0;
    const QString k = kind.trimmed();
    // The digits are joined as text, not added: "1" and "2" give 12.
    return k.isEmpty() ? 1 : (QStringLiteral("1") + k).toInt();
}

// The reverse of hourValue: 12 gives ticked and kind "2", 1 gives ticked and an empty kind. Both
// pointers are written without a test, so neither may be null.
void splitHour(long long value, bool *ticked, QString *kind)
{
    // Zero and negative values become an empty text, which has no first digit and no kind, so the
    // hour comes out unticked.
    const QString text = value > 0 ? QString::number(value) : QString();
    *ticked = text.startsWith(QLatin1Char('1'));
    *kind = text.mid(1, 1);
}

// Applies the first-digit rule of splitHour to a raw field value: 1, 11 and 12 are lesson hours, 0
// and 2 are not.
bool isLessonHour(const QVariant &value)
{
    const long long n = wholeNumber(value);
    return n > 0 && QString::number(n).startsWith(QLatin1Char('1'));
}

// Hours count from 1. The hour columns are numbered from the first, SAAT1, but classroom and
// section leave the number out for hour 1: DNO, DNO2, DNO3 and SUBE, SUBE2, SUBE3.
QString hourColumn(int hour) { return QStringLiteral("SAAT%1").arg(hour); }
QString classroomColumn(int hour) { return hour == 1 ? QStringLiteral("DNO") : QStringLiteral("DNO%1").arg(hour); }
QString sectionColumn(int hour) { return hour == 1 ? QStringLiteral("SUBE") : QStringLiteral("SUBE%1").arg(hour); }

// Year and term stand together without a separator: 2010 and term 1 give "20101-", followed by the
// course code.
QString timetableDeletionText(const db::Record &r)
{
    return QStringLiteral("%1%2-").arg(r.integer(QStringLiteral("AKTYIL")), 4, 10, QLatin1Char('0')).arg(r.integer(QStringLiteral("DONEM")))
        + CourseCode::fromRecord(r).text();
}

// A user without a unit may write any row; a user of unit 5 may write rows of unit 5 and of unit
// 0, but not of unit 7.
bool mayWriteTimetable(const Context &c, long long courseUnit)
{
    return c.kul.BIRKODU == 0 || courseUnit == c.kul.BIRKODU || courseUnit == 0;
}

namespace {

engine::UpdateSpec timetableUpdate()
{
    engine::UpdateSpec u;
    u.table = table;
    u.noStamp = true; // the table has no audit columns
    u.deletionLabel = QStringLiteral("HDPROGFILE");
    u.deletionText = timetableDeletionText;
    return u;
}

// The classroom drop list: the dash entry, then "BB" + classroom number of every classroom.
QStringList classroomChoices(Context &c)
{
    // The dash entry must stay first, because the form falls back to index 0 for a row without a
    // classroom.
    QStringList out{noClassroom};
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, DNO FROM ogr.DERSLIK ORDER BY BIRKOD, DNO"));
    // Any status other than ok ends the loop, so the list holds what was read up to then. Unit 5
    // with classroom 101 becomes "05101".
    while (cur.next().ok())
        out << report::zeroPadded(cur.value(0).toLongLong(), 2) + rtrim(cur.value(1).toString());
    return out;
}

// The unit name of a classroom value ("BB" + number): its KBIRIM, no value when no row.
std::optional<QString> classroomUnitName(Context &c, const QString &value)
{
    // Two characters or fewer hold no classroom number after the unit. The dash entry is long
    // enough to pass that test, so it is compared separately.
    if (value.size() < 3 || value == noClassroom)
        return std::nullopt;
    QVariant name;
    // "05101" is split into DNO "101" and BIRKOD 5, bound in that order. A failed read, a missing
    // row and a null name all come back as no value.
    if (!c.db->scalar(QStringLiteral("SELECT KBIRIM FROM ogr.DERSLIK WHERE DNO = ? AND BIRKOD = ?"), {value.mid(2), value.left(2).toInt()}, &name).ok()
        || name.isNull())
        return std::nullopt;
    return rtrim(name.toString());
}

// One dialog serves adding, changing and deleting. m_original keeps the row as it was opened, for
// the engine's write; m_working receives the fields on saving, so columns the form does not show
// pass through with their old values. The context is held by reference and must outlive the
// dialog.
class TimetableForm : public QDialog {
public:
    TimetableForm(Context &c, engine::Mode mode, const db::Record &row) : m_c(c), m_mode(mode), m_original(row), m_working(row)
    {
        setObjectName(QStringLiteral("HDPROGEKRAN"));
        setWindowTitle(QStringLiteral("HAFTALIK DERS PROGRAMI"));
        const db::TableDef *t = c.db->table(table);
        // Each entry is also registered in m_entries under its column name, and save walks that
        // table, so a field added through this helper is saved without further code. With digits
        // set, the number is padded: unit 5 shows as "05". A null shows as blank, not as zeros.
        auto entry = [&](const QString &column, int digits = 0, int width = 0) {
            QLineEdit *e = engine::newEntry(this, QStringLiteral("SCR:") + column, engine::ruleFor(*t->column(column), digits, width));
            const QVariant v = row.value(column);
            e->setText(v.isNull() ? QString()
                       : digits > 0 ? QStringLiteral("%1").arg(row.integer(column), digits, 10, QLatin1Char('0'))
                                    : row.text(column));
            m_entries.insert(column, e);
            return e;
        };
        auto *form = new QFormLayout;
        auto *codeLine = new QHBoxLayout;
        codeLine->addWidget(entry(QStringLiteral("DBIRKOD"), 2));
        codeLine->addWidget(entry(QStringLiteral("DBOLKOD"), 2));
        codeLine->addWidget(entry(QStringLiteral("DKOD"), 3));
        m_courseName = new QLabel(this);
        m_courseName->setObjectName(QStringLiteral("SCR:DERSAD"));
        codeLine->addWidget(m_courseName, 1);
        form->addRow(QStringLiteral("Ders Kodu ve Adı"), codeLine);
        auto *sicilLine = new QHBoxLayout;
        sicilLine->addWidget(entry(QStringLiteral("SICILNO"), 0, 10));
        m_instructor = new QLabel(this);
        m_instructor->setObjectName(QStringLiteral("SCR:ADSOY"));
        sicilLine->addWidget(m_instructor, 1);
        form->addRow(QStringLiteral("Sicil No"), sicilLine);
        form->addRow(QStringLiteral("Aktif Yıl"), entry(QStringLiteral("AKTYIL"), 4));
        m_term = radios(QStringLiteral("SCR:DONEM"), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")}, int(row.integer(QStringLiteral("DONEM"))));
        form->addRow(QStringLiteral("Yarıyıl"), m_term);
        // GUN is a text column; a blank converts to 0, which matches no button, so no day is
        // checked.
        m_day = radios(QStringLiteral("SCR:GUN"),
                       {QStringLiteral("1:Pazartesi"), QStringLiteral("2:Salı"), QStringLiteral("3:Çarşamba"), QStringLiteral("4:Perşembe"),
                        QStringLiteral("5:Cuma"), QStringLiteral("6:Cumartesi"), QStringLiteral("7:Pazar")},
                       row.text(QStringLiteral("GUN")).toInt());
        form->addRow(QStringLiteral("GÜNLER"), m_day);

        // Read once and shared by the eighteen drop lists, instead of one query for each hour.
        const QStringList rooms = classroomChoices(c);
        auto *sheet = new QTabWidget(this);
        sheet->setObjectName(QStringLiteral("SHEET"));
        for (int page = 0; page < 2; ++page) {
            auto *box = new QGroupBox(QStringLiteral("DERS SAATLERİ"));
            auto *grid = new QGridLayout(box);
            // The first page takes hours 1 to 10, the second 11 to 18; h - first makes the grid
            // rows start at 0 on both.
            const int first = page == 0 ? 1 : 11, last = page == 0 ? 10 : hours;
            for (int h = first; h <= last; ++h) {
                const int r = h - first;
                Hour line;
                bool ticked = false;
                QString kind;
                splitHour(row.integer(hourColumn(h)), &ticked, &kind);
                line.tick = new QCheckBox(QStringLiteral("%1.Saat").arg(h), box);
                line.tick->setObjectName(QStringLiteral("SCR:") + hourColumn(h));
                line.tick->setChecked(ticked);
                line.theory = new QRadioButton(QStringLiteral("Teori"), box);
                line.theory->setObjectName(QStringLiteral("SCR:TUR%1:1").arg(h));
                line.practice = new QRadioButton(QStringLiteral("Uyg"), box);
                line.practice->setObjectName(QStringLiteral("SCR:TUR%1:2").arg(h));
                // Every hour needs its own group. All the radio buttons of a page share one
                // parent, and without groups checking one would uncheck those of the other hours.
                auto *kinds = new QButtonGroup(box);
                kinds->addButton(line.theory);
                kinds->addButton(line.practice);
                // An hour stored without a kind leaves both buttons unchecked.
                line.theory->setChecked(kind == u"1");
                line.practice->setChecked(kind == u"2");
                line.section = engine::newEntry(box, QStringLiteral("SCR:") + sectionColumn(h), engine::textRule(1));
                line.section->setText(row.text(sectionColumn(h)));
                line.room = new QComboBox(box);
                line.room->setObjectName(QStringLiteral("SCR:") + classroomColumn(h));
                line.room->addItems(rooms);
                const QString stored = row.text(classroomColumn(h));
                int at = int(line.room->findText(stored));
                if (at < 0 && !stored.isEmpty()) {
                    line.room->addItem(stored); // a classroom that has left the list keeps its value
                    at = line.room->count() - 1;
                }
                // The index is still negative only for a blank column, which then shows the dash
                // entry.
                line.room->setCurrentIndex(at < 0 ? 0 : at);
                line.unitName = new QLineEdit(box);
                line.unitName->setObjectName(QStringLiteral("SCR:KBIRIM%1").arg(h == 1 ? QString() : QString::number(h)));
                engine::setUpEntry(line.unitName, engine::textRule(50));
                // The name is derived from the classroom and not saved, so the field takes neither
                // typing nor focus.
                line.unitName->setReadOnly(true);
                line.unitName->setFocusPolicy(Qt::NoFocus);
                line.unitName->setToolTip(QStringLiteral("Birim Adını Boş Geçmeyiniz..."));
                grid->addWidget(line.tick, r, 0);
                grid->addWidget(line.theory, r, 1);
                grid->addWidget(line.practice, r, 2);
                grid->addWidget(new QLabel(QStringLiteral("Şube"), box), r, 3);
                grid->addWidget(line.section, r, 4);
                grid->addWidget(new QLabel(QStringLiteral("Derslik No"), box), r, 5);
                grid->addWidget(line.room, r, 6);
                grid->addWidget(new QLabel(QStringLiteral("Birim Adı"), box), r, 7);
                grid->addWidget(line.unitName, r, 8);
                // The activated signal comes from a choice by the user, not from setCurrentIndex,
                // so filling the form does not start the lookup.
                connect(line.room, &QComboBox::activated, this, [this] { classroomUnits(); });
                // Appended in hour order, which puts hour h at index h - 1, where save looks for
                // it.
                m_hours.append(line);
            }
            sheet->addTab(box, page == 0 ? QStringLiteral("SAYFA 1") : QStringLiteral("SAYFA 2"));
        }

        m_save = new QPushButton(QStringLiteral("Kayıt"), this);
        m_save->setObjectName(QStringLiteral("BKABUL"));
        m_save->setDefault(true);
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_save);
        buttons->addWidget(cancel);
        auto *fields = new QVBoxLayout;
        fields->setContentsMargins(0, 0, 0, 0);
        fields->addLayout(form);
        fields->addWidget(sheet);
        auto *lay = new QVBoxLayout(this);
        // Only the fields go into the scrolled part; the buttons are added to the outer layout and
        // stay in view.
        lay->addWidget(engine::scrolledFields(this, fields), 1);
        lay->addLayout(buttons);
        if (mode == engine::Mode::Delete)
            engine::showForDeletion(this);
        else
            engine::focusFirstEntry(this);
        // A read-only user can still open and read the row. The button's state carries this
        // decision on to save, which tests it again.
        if (engine::isReadOnlyStatus(c.kul.STATU))
            m_save->setEnabled(false);
        // A row being added has no stored codes to look up, so its name labels start blank.
        if (mode != engine::Mode::Add) {
            // The names of the row, looked up once.
            m_courseName->setText(catalogueCourseName(c, row.integer(QStringLiteral("DBIRKOD")), row.integer(QStringLiteral("DBOLKOD")),
                                                      row.integer(QStringLiteral("DKOD"))).value_or(QString()).left(40));
            m_instructor->setText(instructorName(row.text(QStringLiteral("SICILNO"))).value_or(QString()));
            classroomUnits();
        }
        // The course lookup hangs on DKOD, the last part of the code, so unit and department are
        // normally typed by the time it runs.
        connect(m_entries.value(QStringLiteral("DKOD")), &QLineEdit::editingFinished, this, [this] { courseLookup(); });
        connect(m_entries.value(QStringLiteral("SICILNO")), &QLineEdit::editingFinished, this, [this] { instructorLookup(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    }

    // Set by runTimetableForm between construction and the modal run. Without a queue the row is
    // still written, only no list is updated; position matters for changing and deleting, not for
    // adding.
    engine::ListQueue *queue = nullptr;
    int position = -1;
    bool saved = false;

private:
    // The widgets belong to their Qt parent, the page's box. The struct merely points to them, so
    // copying it into m_hours passes on no ownership.
    struct Hour {
        QCheckBox *tick;
        QRadioButton *theory, *practice;
        QLineEdit *section;
        QComboBox *room;
        QLineEdit *unitName;
    };

    // A button's place in texts, counted from 1, is the stored number, so the texts must be given
    // in that order. A value of 0 or one beyond the list leaves every button unchecked.
    QGroupBox *radios(const QString &name, const QStringList &texts, int checked)
    {
        auto *box = new QGroupBox(this);
        box->setObjectName(name);
        auto *lay = new QHBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < texts.size(); ++i) {
            auto *r = new QRadioButton(texts[i], box);
            r->setChecked(i + 1 == checked);
            group->addButton(r, i + 1);
            lay->addWidget(r);
        }
        return box;
    }
    // Counts the buttons in the order radios created them, which makes index + 1 the stored number
    // again; 0 means none is checked.
    static int checkedOf(QGroupBox *box)
    {
        const auto radios = box->findChildren<QRadioButton *>();
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                return i + 1;
        return 0;
    }
    // Blank or non-numeric text gives 0. The column must be one registered in m_entries, since an
    // unknown name yields a null pointer here.
    long long number(const QString &column) const { return m_entries.value(column)->text().trimmed().toLongLong(); }

    // The number is set as the key in an empty record, and the get then fills in the rest. Any
    // status but ok answers no value.
    std::optional<QString> instructorName(const QString &sicil)
    {
        db::Record r(m_c.db->table(QStringLiteral("ogr.OGRETIM1")));
        r.set(QStringLiteral("SICILNO"), rtrim(sicil));
        if (!m_c.db->get(r).ok())
            return std::nullopt;
        return r.text(QStringLiteral("AD")) + r.text(QStringLiteral("SOYAD")); // as the office has always shown it
    }
    void courseLookup()
    {
        const auto name = catalogueCourseName(m_c, number(QStringLiteral("DBIRKOD")), number(QStringLiteral("DBOLKOD")), number(QStringLiteral("DKOD")));
        // The label is set before the test, so an unknown code also clears the name of the course
        // shown before.
        m_courseName->setText(name.value_or(QString()).left(40));
        if (!name) {
            ui().message(QStringLiteral("Ders Katalogda Bulunamamıştır"));
            m_entries.value(QStringLiteral("DBIRKOD"))->setFocus(Qt::OtherFocusReason);
        }
    }
    void instructorLookup()
    {
        const auto name = instructorName(m_entries.value(QStringLiteral("SICILNO"))->text());
        m_instructor->setText(name.value_or(QString()));
        if (!name) {
            ui().message(QStringLiteral("Öğretim Üyesi Bulunamamıştır"));
            m_entries.value(QStringLiteral("SICILNO"))->setFocus(Qt::OtherFocusReason);
        }
    }
    // Goes through all the lines whichever classroom was picked. Lines with the dash entry cost no
    // query, because classroomUnitName turns them away first.
    void classroomUnits()
    {
        for (const Hour &h : std::as_const(m_hours))
            if (const auto name = classroomUnitName(m_c, h.room->currentText()))
                h.unitName->setText(*name);
    }

    // Gathers the whole form into m_working, checks the unit, writes, and only then touches the
    // list. A bad entry or a failed write leaves the form open for another try.
    void save()
    {
        if (!m_save->isEnabled())
            return;
        db::Record &w = m_working;
        const db::TableDef *t = m_c.db->table(table);
        // A hash has no fixed order, so with several bad entries any of them may be reported
        // first. Values already set before the stop do no lasting change, as the next save sets
        // them all again.
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const engine::Typed v = engine::readTyped(*t->column(it.key()), it.value()->text());
            if (!v.ok) {
                ui().message(engine::numberMessage(it.key()));
                it.value()->setFocus(Qt::OtherFocusReason);
                return;
            }
            w.set(it.key(), v.value);
        }
        // The term is stored as a number, 0 when none is checked, while the day below goes back as
        // text, "3" for Çarşamba and blank for none.
        w.set(QStringLiteral("DONEM"), checkedOf(m_term));
        const int day = checkedOf(m_day);
        w.set(QStringLiteral("GUN"), day > 0 ? QString::number(day) : QString());
        for (int h = 1; h <= hours; ++h) {
            const Hour &line = m_hours[h - 1];
            const QString kind = line.theory->isChecked() ? QStringLiteral("1") : line.practice->isChecked() ? QStringLiteral("2") : QString();
            // Unticking an hour stores 0 whatever the kind buttons show; section and classroom are
            // stored regardless of the tick.
            w.set(hourColumn(h), hourValue(line.tick->isChecked(), kind));
            w.set(sectionColumn(h), line.section->text().trimmed());
            const QString room = line.room->currentText();
            w.set(classroomColumn(h), room == noClassroom ? QString() : room);
        }
        if (m_mode == engine::Mode::Add) {
            // Columns the form never shows start as 0 and blank.
            w.set(QStringLiteral("BIRKOD"), 0).set(QStringLiteral("DN04"), QString()).set(QStringLiteral("GUN1"), QString());
        }
        // The test uses the unit now in the form, so it must come after the entries are read.
        // Unlike a bad entry, a refusal closes the form, and saved stays false.
        if (!mayWriteTimetable(m_c, w.integer(QStringLiteral("DBIRKOD")))) {
            ui().message(QStringLiteral("Birim Koduna Dikkat Ediniz"));
            reject();
            return;
        }
        const engine::WriteResult r = engine::write(m_c, timetableUpdate(), m_mode, w, m_original);
        if (!r.saved()) {
            // The driver's words under the program's text; the form stays open.
            showFailure(r.message, r.status);
            return;
        }
        // The queue changes only after the table has accepted the row, so the list does not show a
        // write that failed. It gets the working record itself, without reading the row again.
        if (queue) {
            if (m_mode == engine::Mode::Add)
                queue->append(w);
            else if (m_mode == engine::Mode::Change)
                queue->put(position, w);
            else
                queue->removeAt(position);
        }
        // Set before the dialog closes, because runTimetableForm reads it once the modal run has
        // ended. Cancelling leaves it false.
        saved = true;
        accept();
    }

    Context &m_c;
    engine::Mode m_mode;
    db::Record m_original, m_working;
    QHash<QString, QLineEdit *> m_entries;
    QLabel *m_courseName, *m_instructor;
    QGroupBox *m_term, *m_day;
    QList<Hour> m_hours;
    QPushButton *m_save;
};

} // namespace

// Answers true only after a successful write. The dialog lives on the stack, so the flag must be
// read before returning.
bool runTimetableForm(Context &c, engine::Mode mode, const db::Record &row, engine::ListQueue *queue, int position)
{
    TimetableForm f(c, mode, row);
    f.queue = queue;
    f.position = position;
    ui().runModal(&f);
    return f.saved;
}

const engine::ListFormSpec &hdprogSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("HDPROG");
        s.table = table;
        s.list.window = QStringLiteral("HDPROGIZLE");
        s.list.caption = QStringLiteral("HAFTALIK DERS PROGRAMI İŞLEMLERİ ");
        s.list.control = QStringLiteral("HDPROGLISTE");
        s.list.columns = {{QStringLiteral("SICILNO"), 10, 0, QStringLiteral("Sicil No")},
                     {QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Akt.Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("GUN"), 1, 0, QStringLiteral("Gün")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.tabs = {{QStringLiteral("Sicilno"), {QStringLiteral("SICILNO")}},
                  {QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}},
                  {QStringLiteral("Akt.Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Gün"), {QStringLiteral("GUN")}},
                  {QStringLiteral("Adı"), {QStringLiteral("DERSAD")}}};
        s.list.progressCycle = 70;
        // Rows whose course is missing from the catalogue are left out: the join drops them.
        CourseColumns t;
        t.table = table;
        // The leading comma and blank are needed, because this text is pasted directly behind
        // "SELECT T.*". The join names the main table T, so each query using it must give
        // ogr.HDPROG1 that alias.
        t.extraColumns = QStringLiteral(", K.DERSAD AS DERSAD");
        t.extraJoin = QStringLiteral(" JOIN ogr.DERSLER1 K ON K.DBIRKOD = T.DBIRKOD AND K.DBOLKOD = T.DBOLKOD AND K.DKOD = T.DKOD");
        engine::SearchWindow byDept;
        byDept.buttonCaption = QStringLiteral("Bölüme Göre Arama");
        byDept.buttonName = QStringLiteral("BUTTON7");
        byDept.window = QStringLiteral("BOLUMEKRAN");
        byDept.caption = QStringLiteral("Bölüm Koduna Göre Arama");
        byDept.fields = {{engine::SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                          [](Context &c) {
                              bolsecqByEquivalenceUnitWithCommon(c);
                              return bolsecqTexts(c);
                          }},
                         {engine::SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                         {engine::SearchField::Term, QStringLiteral("Yarıyıl"), QStringLiteral("SCR:DONEM")}};
        // The column settings are captured by value: the lambda lives on in the static spec after
        // this builder's locals are gone.
        byDept.query = [t](const Context &, const engine::SearchValues &v) {
            engine::SearchAnswer a;
            // A negative unit ends the search here, and the answer goes back with no query set.
            if (v.bolumUnit() < 0)
                return a;
            // The four values bind in the order of the question marks: year, term, unit,
            // department. The rows come sorted by course within that one department.
            a.query = engine::SearchQuery{QStringLiteral("SELECT T.*") + t.extraColumns + QStringLiteral(" FROM ogr.HDPROG1 T") + t.extraJoin
                                              + QStringLiteral(" WHERE T.AKTYIL = ? AND T.DONEM = ? AND T.DBIRKOD = ? AND T.DBOLKOD = ? ORDER BY T.DKOD"),
                                          {v.AKTYIL, v.DONEM, v.bolumUnit(), v.bolumDept()}};
            return a;
        };
        // The course search gets the same settings, so its rows also bring the joined DERSAD that
        // the last list column shows.
        s.list.searches = {byDept, courseSearch(t, QStringLiteral("AKTYIL,DONEM"))};
        engine::ListButton print;
        print.caption = QStringLiteral("HAFTALIK DERS PROGRAMI LİSTESİ");
        print.objectName = QStringLiteral("YAZ");
        print.procedure = QStringLiteral("HDPROGDOKUM");
        s.list.buttons = {print};
        // This hook puts the dialog above in place of a form described field by field, which is
        // why the spec lists no form fields. Its answer tells the caller whether the row was
        // written.
        s.form.hooks.openForm = [](Context &c, engine::Mode mode, const db::Record &row, engine::ListQueue *queue, int position) {
            return runTimetableForm(c, mode, row, queue, position);
        };
        s.form.window = QStringLiteral("HDPROGEKRAN");
        return s;
    }();
    return decl;
}

} // namespace ogris::catalogue
