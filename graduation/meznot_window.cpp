// The windows of the graduates' course rows: the list MEZNOTIZLE, the form MEZNOTEKRAN
// (MEZNOTISLEM) and the elective-name form SECMELIEKRAN (SECADIISLEM). They show what the
// domain of meznot.cpp answers.

#include "graduation/meznot.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "engine/workingvalues.h"
#include "grading/markcodes.h"
#include "grading/marks.h"
#include "interaction.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "procedures.h"
#include "students/kimlik.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::graduation {

namespace {

using enrolment::CourseLine;
using enrolment::CourseListModel;

QLineEdit *readOnlyEntry(QWidget *parent, const QString &name, int width)
{
    // A display field in the look of an entry. Without focus the Tab key skips it, so the user
    // moves between the entries that can be typed in.
    QLineEdit *e = engine::newEntry(parent, name, engine::textRule(width));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// ---------------------------------------------------------------- elective names

class ElectiveForm : public QDialog {
public:
    // The student and the course are fixed for the life of the window: both are shown read-only,
    // and saving and deleting use the stored copies, not the text on screen.
    ElectiveForm(Context &c, const StudentNumber &ogr, const CourseCode &ders) : m_c(c), m_ogr(ogr), m_ders(ders)
    {
        setObjectName(QStringLiteral("SECMELIEKRAN"));
        setWindowTitle(QStringLiteral("SEÇMELİ DERS ADI İŞLEMLERİ"));
        auto *form = new QFormLayout;
        auto *course = new QHBoxLayout;
        course->addWidget(readOnlyEntry(this, QStringLiteral("SCR:DERSKOD"), 7));
        // Finds the entry created one line above by its object name, which works because it is
        // already a child of this dialog. The two names must stay equal, or the result is null and
        // is dereferenced.
        findChild<QLineEdit *>(QStringLiteral("SCR:DERSKOD"))->setText(ders.text());
        m_courseName = readOnlyEntry(this, QStringLiteral("SCR:DERSAD"), 40);
        course->addWidget(m_courseName);
        course->addStretch();
        form->addRow(QStringLiteral("Ders Kodu"), course);
        auto *number = new QHBoxLayout;
        QLineEdit *no = readOnlyEntry(this, QStringLiteral("SCR:OGRNO"), 11);
        no->setText(ogr.text());
        number->addWidget(no);
        m_name = readOnlyEntry(this, QStringLiteral("SCR:BILGI"), 40);
        number->addWidget(m_name);
        number->addStretch();
        form->addRow(QStringLiteral("Öğrenci No"), number);
        m_dersadi = engine::newEntry(this, QStringLiteral("SCR:DERSADI"), engine::textRule(40));
        form->addRow(QStringLiteral("Seçmeli Ders Adı"), m_dersadi);

        // The names of the graduate and of the catalogue course; the stored elective name.
        m_name->setText(graduateName(c, ogr.text()).name);
        // These lookups run once, as neither key can change while the window is open. A missing
        // row leaves its field empty and does not prevent typing a name.
        m_courseName->setText(catalogueName(c, ders));
        m_dersadi->setText(electiveName(c, ogr, ders, &m_found));

        auto *save = engine::listButton(this, QStringLiteral("Kayıt"), QStringLiteral("BKABUL"));
        auto *cancel = engine::listButton(this, QStringLiteral("İptal"), QStringLiteral("BIPTAL"));
        auto *del = engine::listButton(this, QStringLiteral("DERS SİL"), QStringLiteral("DERSSIL"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        buttons->addWidget(del);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, [this] {
            const ElectiveSave s = saveElectiveName(m_c, m_ogr, m_ders, m_dersadi->text());
            if (!s.message.isEmpty())
                ui().message(s.message);
            // Saved closes the window as accepted and Refused closes it as rejected, since another
            // name would not help there. An empty name or a failed write keeps it open with the
            // typed text, ready for another try.
            if (s.outcome == ElectiveSave::Saved)
                accept();
            else if (s.outcome == ElectiveSave::Refused)
                reject();
            else
                m_dersadi->setFocus(Qt::OtherFocusReason);
        });
        connect(del, &QPushButton::clicked, this, [this] {
            // The window closes in either case; the message appears only if a row was really
            // deleted.
            if (deleteElectiveName(m_c, m_ogr, m_ders))
                ui().message(QStringLiteral("DERS SİLİNDİ"));
            accept();
        });
        engine::sizeWindow(this, 560, 160);
        m_dersadi->setFocus();
    }

private:
    static QString catalogueName(Context &c, const CourseCode &ders)
    {
        // Reads the catalogue by course code alone, without a year or term. The course-row form
        // asks DONDERSAD with both instead, so the two windows may show different names for one
        // code.
        db::Record r(c.db->table(QStringLiteral("ogr.DERSLER1")));
        r.set(QStringLiteral("DBIRKOD"), ders.DBIRKOD).set(QStringLiteral("DBOLKOD"), ders.DBOLKOD).set(QStringLiteral("DKOD"), ders.DKOD);
        return c.db->get(r).ok() ? r.text(QStringLiteral("DERSAD")).left(40) : QString();
    }

    Context &m_c;
    StudentNumber m_ogr;
    CourseCode m_ders;
    QLineEdit *m_courseName, *m_name, *m_dersadi;
    bool m_found = false;
};

// ---------------------------------------------------------------- the course-row form

class CourseRowForm : public QDialog {
public:
    // m_original keeps the row as it was handed in, while m_form holds the version being edited.
    // Both are needed on saving: MNOTUPD gets them side by side.
    CourseRowForm(Context &c, engine::Mode mode, const db::Record &buffer) : m_c(c), m_mode(mode), m_original(buffer)
    {
        setObjectName(QStringLiteral("MEZNOTEKRAN"));
        setWindowTitle(QStringLiteral("MEZUN/AYRILAN ÖĞRENCİ DERS ve NOT İŞLEMLERİ"));
        // Must come before the widgets: the entry rules are taken from the table of m_form.row,
        // and the fields are filled from this form. The Graduate argument selects the graduates'
        // rows.
        m_form = enrolment::openDnotForm(c, mode, buffer, grading::CourseRows::Graduate);
        db::Record &r = m_form.row;
        // A new row starts in the first term, so one of the two term buttons is checked from the
        // beginning.
        if (mode == engine::Mode::Add)
            r.set(QStringLiteral("DONEM"), 1);
        const db::TableDef *t = r.table();
        // An entry made here is registered in m_entries under its column name, and that map drives
        // filling, checking and reading back. A new column added through this helper needs no
        // further code for these. The column must exist in the table, because the lookup result is
        // dereferenced.
        auto entry = [&](const char *column, int digitsOnly = 0, int width = 0) {
            const QString col = QString::fromLatin1(column);
            QLineEdit *e = engine::newEntry(this, QStringLiteral("SCR:") + col, engine::ruleFor(*t->column(col), digitsOnly, width));
            m_entries.insert(col, e);
            return e;
        };
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Aktif Yıl"), entry("AKTYIL", 4));
        {
            auto *box = new QGroupBox(this);
            box->setObjectName(QStringLiteral("SCR:DONEM"));
            auto *bl = new QHBoxLayout(box);
            m_donem = new QButtonGroup(box);
            // The button ids are the DONEM values themselves, 1 and 2, so the checked id can be
            // stored and a stored value can find its button without a table between them.
            for (int i = 1; i <= 2; ++i) {
                auto *rb = new QRadioButton(i == 1 ? QStringLiteral("1:GÜZ") : QStringLiteral("2:BAHAR"), box);
                m_donem->addButton(rb, i);
                bl->addWidget(rb);
            }
            form->addRow(QStringLiteral("Yarıyıl"), box);
        }
        auto *code = new QHBoxLayout;
        code->addWidget(entry("DBIRKOD", 2));
        code->addWidget(entry("DBOLKOD", 2));
        code->addWidget(entry("DKOD", 3));
        m_courseName = readOnlyEntry(this, QStringLiteral("SCR:DERSAD"), 40);
        code->addWidget(m_courseName);
        code->addStretch();
        form->addRow(QStringLiteral("Ders Kodu"), code);
        auto *number = new QHBoxLayout;
        number->addWidget(entry("KAYYIL", 4));
        number->addWidget(entry("BIRKOD", 2));
        number->addWidget(entry("BOLKOD", 2));
        number->addWidget(entry("SIRNUM", 3));
        m_name = readOnlyEntry(this, QStringLiteral("SCR:BILGI"), 40);
        number->addWidget(m_name);
        number->addStretch();
        form->addRow(QStringLiteral("Öğrenci No"), number);
        // Not made with entry(), because a date needs its own parser. It is therefore missing from
        // m_entries, and current() and onSave() deal with it by name.
        QLineEdit *kayittar = engine::newEntry(this, QStringLiteral("SCR:KAYITTAR"), engine::dateRule());
        form->addRow(QStringLiteral("Kayıt Tarihi"), kayittar);
        form->addRow(QStringLiteral("Şube"), entry("SINIFKOD", 0, 7));
        // This status and the two below are members of the form structure and not read through
        // m_entries. onSave() has to copy them over one by one.
        m_kayitdur = engine::newEntry(this, QStringLiteral("SCR:KAYITDUR"), engine::textRule(1, true), QStringLiteral("A:Aktif, P:Pasif, M:Muaf"));
        form->addRow(QStringLiteral("Kayıt Durumu"), m_kayitdur);
        m_ilkdur = engine::newEntry(this, QStringLiteral("SCR:ILKDUR"), engine::textRule(2, true),
                                    QStringLiteral("I:Ilk, T:Tekrar, Y:Yükseltme, D:Devamsiz, U:Uyg.Basarisiz, B:Basarisiz M:Muaf A:Alamadı"));
        form->addRow(QStringLiteral("Derse Kayıt Durumu"), m_ilkdur);
        auto *sondur = new QHBoxLayout;
        m_sondur = engine::newEntry(this, QStringLiteral("SCR:SONDUR"), engine::textRule(2, true), QStringLiteral("D:Devamsiz, U:Uyg.Basarisiz, M:Muaf"));
        sondur->addWidget(m_sondur);
        m_notResponsible = new QCheckBox(QStringLiteral("Dersten Sorumlu Değil"), this);
        m_notResponsible->setObjectName(QStringLiteral("SORUMLU"));
        sondur->addWidget(m_notResponsible);
        sondur->addStretch();
        form->addRow(QStringLiteral("D/U/M Durumları"), sondur);
        // Marks take a number or one of the result codes.
        const auto mark = [&](const char *column) {
            QLineEdit *e = entry(column, 0, 3);
            engine::setUpMarkEntry(e, grading::typedMarkCodes());
            return e;
        };
        form->addRow(QStringLiteral("Vize Notu"), mark("CHAARANOT"));
        form->addRow(QStringLiteral("Final Notu"), mark("CHAYARIYIL"));
        form->addRow(QStringLiteral("Bütünleme Notu"), mark("CHAYILSONU"));
        form->addRow(QStringLiteral("Başarı Notu"), entry("NUMBASNOT"));
        form->addRow(QStringLiteral("Başarı Kodu"), entry("CHABASNOT"));
        {
            auto *box = new QGroupBox(this);
            box->setObjectName(QStringLiteral("SCR:SONUC"));
            auto *bl = new QHBoxLayout(box);
            m_sonuc = new QButtonGroup(box);
            // The position in this list is the button id, and the button text is what goes into
            // SONUC. Changing a label changes stored data, and "Boş" must stay at index 4, which
            // stands for an empty result here and in current().
            const QStringList texts = {QStringLiteral("GEÇTİ"), QStringLiteral("KALDI"), QStringLiteral("MUAF"), QStringLiteral("ALAMADI"), QStringLiteral("Boş")};
            for (int i = 0; i < texts.size(); ++i) {
                auto *rb = new QRadioButton(texts[i], box);
                m_sonuc->addButton(rb, i);
                bl->addWidget(rb);
                if ((i == 4 && rtrim(r.text(QStringLiteral("SONUC"))).isEmpty()) || rtrim(r.text(QStringLiteral("SONUC"))) == texts[i])
                    rb->setChecked(true);
            }
            form->addRow(QStringLiteral("Sonuç"), box);
        }
        auto *stamp = new QHBoxLayout;
        QLineEdit *user = readOnlyEntry(this, QStringLiteral("SCR:USERNAME"), 10);
        user->setText(r.text(QStringLiteral("USERNAME")));
        const QDateTime when = r.stamp();
        QLineEdit *date = readOnlyEntry(this, QStringLiteral("SCR:TARIH"), 10);
        QLineEdit *time = readOnlyEntry(this, QStringLiteral("SCR:SAAT"), 5);
        // A row without a valid stamp, such as a new one, leaves both fields empty.
        if (when.isValid()) {
            date->setText(when.date().toString(QStringLiteral("dd/MM/yyyy")));
            time->setText(when.time().toString(QStringLiteral("HH:mm")));
        }
        stamp->addWidget(user);
        stamp->addWidget(date);
        stamp->addWidget(time);
        stamp->addStretch();

        // The row as the form shows it: marks and statuses in their display codes.
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const QString text = rtrim(r.text(it.key()));
            // Zero in a numeric column is shown as an empty entry, and current() reads an empty
            // entry back as 0, so the value survives a save untouched. Text columns are shown as
            // stored, even if the text is "0".
            const bool zero = !t->column(it.key())->isText() && (text.isEmpty() || Decimal::fromString(text).isZero());
            it.value()->setText(zero ? QString() : text);
        }
        for (const char *col : {"DBIRKOD", "DBOLKOD", "DKOD", "KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"}) {
            const QString name = QString::fromLatin1(col);
            // Key parts are shown with leading zeros to their full width: DKOD 7 appears as "007"
            // and BIRKOD 5 as "05". This runs after the general loop above, which would show a
            // zero part as blank.
            const int width = name == u"KAYYIL" ? 4 : name == u"DKOD" || name == u"SIRNUM" ? 3 : 2;
            // When adding, a part that is still 0 stays blank for typing. In the other modes zero
            // is a real value and is written out, for example as "00".
            if (mode != engine::Mode::Add || r.integer(name) != 0)
                m_entries[name]->setText(QStringLiteral("%1").arg(r.integer(name), width, 10, QLatin1Char('0')));
        }
        if (r.integer(QStringLiteral("AKTYIL")) == 0)
            m_entries[QStringLiteral("AKTYIL")]->clear();
        kayittar->setText(r.date(QStringLiteral("KAYITTAR")).isValid() ? r.date(QStringLiteral("KAYITTAR")).toString(QStringLiteral("dd/MM/yyyy")) : QString());
        m_kayittar = kayittar;
        m_kayitdur->setText(m_form.KAYITDUR);
        m_ilkdur->setText(m_form.ILKDUR);
        m_sondur->setText(m_form.SONDUR);
        m_notResponsible->setChecked(m_form.notResponsible);
        // button() returns null for an id it does not know, so a row with a DONEM other than 1 or
        // 2 simply leaves both buttons unchecked.
        if (QAbstractButton *b = m_donem->button(int(r.integer(QStringLiteral("DONEM")))))
            b->setChecked(true);
        // Not responsible with no success grade: the marks may be typed in.
        const bool open = !m_form.notResponsible || r.decimal(QStringLiteral("NUMBASNOT")).isZero();
        // This is settled on opening and is not recalculated when the check box is clicked. In
        // onSave() the mark check skips entries that are disabled.
        for (const char *col : {"CHAARANOT", "CHAYARIYIL", "NUMBASNOT"})
            m_entries[QString::fromLatin1(col)]->setEnabled(open);

        auto *save = engine::listButton(this, QStringLiteral("Kayıt"), QStringLiteral("BKABUL"));
        auto *cancel = engine::listButton(this, QStringLiteral("İptal"), QStringLiteral("BIPTAL"));
        auto *elective = engine::listButton(this, QStringLiteral("SEÇMELİ DERS ADI"), QStringLiteral("SECMELI"));
        // Users with a read-only status can open the form and look, but Save stays off in all
        // modes, deletion included.
        save->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
        stamp->addWidget(save);
        stamp->addWidget(cancel);
        stamp->addWidget(elective);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(stamp);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, &CourseRowForm::onSave);
        connect(elective, &QPushButton::clicked, this, [this] {
            // Takes the number and the course code as they stand in the entries now, not as the
            // row was opened. After a code has been retyped, the elective name belongs to the new
            // code.
            SECADIISLEM(m_c, StudentNumber::fromRecord(current()), CourseCode::fromRecord(current()));
        });
        // The names follow the number and the course code as they are typed.
        for (const char *col : {"AKTYIL", "DBIRKOD", "DBOLKOD", "DKOD", "KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"})
            connect(m_entries[QString::fromLatin1(col)], &QLineEdit::textChanged, this, &CourseRowForm::refreshNames);
        // The term takes part in the course name lookup, so a click on a term button refreshes the
        // names like a change in one of the key entries.
        connect(m_donem, &QButtonGroup::idClicked, this, &CourseRowForm::refreshNames);
        connect(m_entries[QStringLiteral("DKOD")], &QLineEdit::editingFinished, this, [this] {
            // The name was already looked up while typing, so an empty name beside a filled code
            // means that the course was not found. An empty code stays silent, which lets the user
            // pass through a blank form.
            if (m_courseName->text().isEmpty() && !m_entries[QStringLiteral("DKOD")]->text().isEmpty()) {
                ui().message(QStringLiteral("Ders Katalogda Bulunamamıştır"));
                m_entries[QStringLiteral("DBIRKOD")]->setFocus(Qt::OtherFocusReason);
            }
        });
        connect(m_entries[QStringLiteral("SIRNUM")], &QLineEdit::editingFinished, this, [this] {
            // The same test for the graduate. The name is also empty when the user's unit does not
            // reach him, so that case gets the same message as an unknown number.
            if (m_name->text().isEmpty() && !m_entries[QStringLiteral("SIRNUM")]->text().isEmpty()) {
                ui().message(QStringLiteral("Öğrenci Bulunamamıştır"));
                m_entries[QStringLiteral("KAYYIL")]->setFocus(Qt::OtherFocusReason);
            }
        });
        // The signals were connected after the entries had been filled, which spares a lookup for
        // each setText(). This one call makes up for it and fills both names.
        refreshNames();
        engine::sizeWindow(this, 640, 560);
        // Deleting uses the same window with the same contents; only the way it is presented
        // differs.
        if (mode == engine::Mode::Delete)
            engine::showForDeletion(this);
        else
            engine::focusFirstEntry(this);
    }

    // Filled by MNOTUPD during a save and read by MEZNOTISLEM once the dialog was accepted. After
    // a cancel it holds nothing of use.
    CourseLine line;

private:
    // The form's row as typed so far (display codes for the marks and statuses).
    db::Record current() const
    {
        // Starts from a copy of the form's row, so columns without an entry keep their values. It
        // changes no member, which allows refreshNames() to call it at each keystroke.
        db::Record r = m_form.row;
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const db::Column *col = r.table()->column(it.key());
            const QString t = it.value()->text();
            // Text loses its trailing blanks; an empty number becomes 0. For other input
            // readTyped's value is taken without looking at its ok flag, because half-typed
            // numbers are normal here. onSave() must therefore test the flag before it relies on
            // this row.
            if (col->isText())
                r.set(it.key(), rtrim(t));
            else
                r.set(it.key(), t.trimmed().isEmpty() ? QVariant(0) : engine::readTyped(*col, t).value);
        }
        // checkedId() is -1 when no term is chosen; qMax turns that into 0, so a negative term is
        // not stored.
        r.set(QStringLiteral("DONEM"), qMax(0, m_donem->checkedId()));
        r.set(QStringLiteral("KAYITTAR"), engine::parseDate(m_kayittar->text()));
        const int s = m_sonuc->checkedId();
        // Stores the label of the checked button. No choice and the button with id 4 both give an
        // empty text.
        r.set(QStringLiteral("SONUC"), s < 0 || s == 4 ? QString() : m_sonuc->button(s)->text());
        return r;
    }

    void refreshNames()
    {
        // Both names are looked up afresh from the entries on each change, so a name on screen
        // belongs to the key beside it. An incomplete key just leaves the field empty until the
        // rest is typed.
        const db::Record r = current();
        const StudentNumber ogr = StudentNumber::fromRecord(r);
        m_name->setText(graduateName(m_c, ogr.text()).name);
        const CourseCode dk = CourseCode::fromRecord(r);
        const QString name = DONDERSAD(m_c, dk.text(), int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))));
        // DONDERSAD's answer "?" is taken as no name. The field has to be empty then, as the
        // handler of DKOD tests for emptiness to report an unknown course.
        m_courseName->setText(name == u"?" ? QString() : rtrim(name).left(40));
    }

    void onSave()
    {
        // For a deletion the typed contents are not checked, since the row is going away anyway.
        // Its unit is still tested further down, against the stored row.
        if (m_mode != engine::Mode::Delete) {
            for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
                const db::Column *col = m_form.row.table()->column(it.key());
                // Has to come before current() is used below, which would take the value of an
                // unreadable number without complaint. Empty entries pass, as they count as 0.
                if (!col->isText() && !it.value()->text().trimmed().isEmpty() && !engine::readTyped(*col, it.value()->text()).ok) {
                    ui().message(engine::numberMessage(engine::entryPrompt(it.value())));
                    it.value()->setFocus(Qt::OtherFocusReason);
                    return;
                }
                // A mark is a number or a result code, never dropped unseen.
                if (it.value()->isEnabled())
                    if (const QString why = engine::typedRefusal(it.value()); !why.isEmpty()) {
                        ui().message(why);
                        it.value()->setFocus(Qt::OtherFocusReason);
                        return;
                    }
            }
            // An empty date is allowed; only text that cannot be read as a date stops the save.
            if (!m_kayittar->text().trimmed().isEmpty() && !engine::parseDate(m_kayittar->text()).isValid()) {
                ui().message(engine::dateMessage(engine::entryPrompt(m_kayittar), m_kayittar->text()));
                m_kayittar->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // From here on the typed values are in m_form. The statuses are copied separately because
        // they are not part of the row, and this must happen before checkMeznotForm, which tests
        // ILKDUR and derives the end status from the row and the check box.
        m_form.row = current();
        m_form.KAYITDUR = rtrim(m_kayitdur->text());
        m_form.ILKDUR = rtrim(m_ilkdur->text());
        m_form.notResponsible = m_notResponsible->isChecked();
        if (m_mode != engine::Mode::Delete) {
            const enrolment::DnotCheck check = checkMeznotForm(m_c, m_form);
            if (!check.ok()) {
                ui().message(check.message);
                // check.focus is a column name. ILKDUR has no place in m_entries, so its entry is
                // supplied as the default value; any other unknown name gives null and the focus
                // stays where it is.
                if (QLineEdit *e = m_entries.value(check.focus, check.focus == u"ILKDUR" ? m_ilkdur : nullptr))
                    e->setFocus(Qt::OtherFocusReason);
                return;
            }
            // Shows the end status that the check has just derived, replacing what stood in the
            // entry. If the write then fails, the user sees the value that was to be stored.
            m_sondur->setText(m_form.SONDUR);
        } else if (!reachesUnit(m_c, int(m_original.integer(QStringLiteral("BIRKOD"))))) {
            // The unit is taken from m_original, the row as it was opened, so editing the number
            // on screen cannot change which unit is tested.
            ui().message(unitCodeMessage());
            return;
        }
        const engine::WriteResult w = MNOTUPD(m_c, m_mode, m_form, m_original, &line);
        // A failed write leaves the window open with its contents, and the user can correct them
        // and try again. A message is shown only if there is one.
        if (!w.saved()) {
            if (!w.message.isEmpty())
                ui().message(w.message);
            return;
        }
        accept();
    }

    Context &m_c;
    engine::Mode m_mode;
    // Set in the constructor and left unchanged afterwards, as it describes the row that was
    // opened even after its key has been retyped.
    db::Record m_original;
    enrolment::DnotForm m_form;
    // Entries by column name. A QHash has no fixed order, so with several wrong entries the one
    // reported first need not be the topmost on screen.
    QHash<QString, QLineEdit *> m_entries;
    QButtonGroup *m_donem = nullptr;
    QButtonGroup *m_sonuc = nullptr;
    QLineEdit *m_courseName, *m_name, *m_kayittar, *m_kayitdur, *m_ilkdur, *m_sondur;
    QCheckBox *m_notResponsible;
};

// ---------------------------------------------------------------- the list

class CourseRowList : public QDialog {
public:
    explicit CourseRowList(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("MEZNOTIZLE"));
        setWindowTitle(QStringLiteral("MEZUN/AYRILAN ÖĞRENCİ DERS ALMA İŞLEMLERİ-030920101650 "));
        m_model = new CourseListModel(this);
        m_model->setResultHeading(QStringLiteral("SONUC"));

        auto *add = engine::listButton(this, QStringLiteral("Ekle"), QStringLiteral("EKLE"));
        auto *change = engine::listButton(this, QStringLiteral("Düzelt"), QStringLiteral("DUZELT"));
        auto *del = engine::listButton(this, QStringLiteral("Sil"), QStringLiteral("SIL"));
        auto *anadal = engine::listButton(this, QStringLiteral("ANADAL DERSLERİ"), QStringLiteral("ANADAL"));
        auto *yandal = engine::listButton(this, QStringLiteral("YANDAL DERSLERİ"), QStringLiteral("YANDAL"));
        auto *exit = engine::exitButton(this);
        auto *top = new QHBoxLayout;
        for (QPushButton *b : {add, change, del, anadal, yandal})
            top->addWidget(b);
        top->addStretch();
        top->addWidget(exit);

        m_ogrno = engine::newEntry(this, QStringLiteral("SCR:OGRNO"), engine::digitsRule(11));
        // Ties the entry to the working number in the Context. The entry may thus hold a number
        // before the user types one, and numberAccepted() at the end of the constructor fetches
        // its name.
        engine::sharesWorkingValue(m_ogrno, &c.scr.OGRNO);
        m_name = readOnlyEntry(this, QStringLiteral("SCR:BILGI"), 40);
        auto *find = engine::listButton(this, QStringLiteral("ARA"), QStringLiteral("SKABUL"));
        auto *search = new QHBoxLayout;
        search->addWidget(new QLabel(QStringLiteral("Öğrenci No"), this));
        search->addWidget(m_ogrno);
        search->addWidget(m_name);
        search->addWidget(find);
        search->addStretch();
        auto *sorts = new QHBoxLayout;
        const std::pair<const char *, const char *> sortButtons[] = {
            {"Öğrenci No", "BOGRNUM"}, {"Ders Kodu", "BDERS"}, {"Aktif Yıl", "BAKTYIL"}};
        // Runs parallel to sortButtons: the second button, for the course code, sorts by 3 and the
        // third, for the year, by 2. A button added to one array needs its partner at the same
        // position in the other.
        const int sortOf[] = {1, 3, 2};
        for (int i = 0; i < 3; ++i) {
            QPushButton *b = engine::listButton(this, QString::fromUtf8(sortButtons[i].first), QString::fromLatin1(sortButtons[i].second));
            const int s = sortOf[i];
            // The sort number is captured by value; the loop variable is gone by the time the
            // button is clicked.
            connect(b, &QPushButton::clicked, this, [this, s] { m_model->sortBy(s); });
            sorts->addWidget(b);
        }
        sorts->addStretch();

        m_list = engine::listView(this, QStringLiteral("DERSALMALISTE"), m_model);
        QHeaderView *head = m_list->horizontalHeader();
        // moveSection() expects positions on screen, hence visualIndex(). The info column is moved
        // to the far right, but its number in the model does not change.
        head->moveSection(head->visualIndex(CourseListModel::infoColumn()), m_model->columnCount() - 1);
        // The columns the graduates' list never fills.
        const int mg = int(CourseListModel::headings().indexOf(QStringLiteral("MG")));
        // Columns are addressed by their model numbers, so the move above has no effect on this
        // test. Hidden are MG and whatever the model holds after the info column; if no heading is
        // called MG, the index is -1 and matches nothing.
        for (int col = 0; col < m_model->columnCount(); ++col)
            m_list->setColumnHidden(col, col == mg || col > CourseListModel::infoColumn());
        m_bar = engine::listProgress(this, 60);
        m_count = engine::countLabel(this);
        engine::showCount(m_count, 0);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, engine::countRows()));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(top);
        lay->addLayout(search);
        lay->addLayout(sorts);
        lay->addWidget(m_list, 1);
        lay->addLayout(bottom);

        connect(m_ogrno, &QLineEdit::editingFinished, this, &CourseRowList::numberAccepted);
        // Enter triggers returnPressed as well as editingFinished. fill() calls numberAccepted()
        // itself and does not depend on which of the two arrives first, at the price of a second
        // lookup.
        connect(m_ogrno, &QLineEdit::returnPressed, this, &CourseRowList::fill);
        connect(find, &QPushButton::clicked, this, &CourseRowList::fill);
        connect(add, &QPushButton::clicked, this, &CourseRowList::onAdd);
        connect(change, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Change); });
        connect(del, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Delete); });
        connect(m_list, &QTableView::doubleClicked, this, [this] { openSelected(engine::Mode::Change); });
        // The list's keys lead to the same functions as the buttons, so both ways obey the same
        // rules.
        engine::onListKeys(m_list, [this] { onAdd(); }, [this] { openSelected(engine::Mode::Delete); });
        connect(anadal, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("anadal")); });
        connect(yandal, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("YANDAL")); });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        numberAccepted();
        engine::sizeWindow(this, 1180, 620);
        m_ogrno->setFocus();
    }

private:
    void numberAccepted()
    {
        const GraduateName g = graduateName(m_c, m_ogrno->text());
        // Written in either case, so a number that is unknown or out of the user's reach clears
        // the name shown before.
        m_name->setText(g.name);
        // The test is on found and not on the date, because a graduate who was found may have no
        // valid graduation date.
        if (g.found)
            m_graduated = g.MEZTAR;
    }

    void fill()
    {
        // Needed first: it brings the name and m_graduated up to date for the number now in the
        // entry, and the date goes into the request below.
        numberAccepted();
        QVector<CourseLine> lines;
        engine::Progress progress(m_bar, [this](int n) { engine::showCount(m_count, n); });
        int done = 0;
        // The callback ignores the bar value it is given and counts its calls in done. Capturing
        // by reference is fine because the calls come while graduateCourseLines is still running.
        const MeznotSearch s = graduateCourseLines(m_c, m_ogrno->text(), m_graduated, &lines, [&](int) { progress.step(++done); });
        // A refused number returns before the model is touched, so the lines of the previous
        // search remain visible.
        if (!s.message.isEmpty()) {
            ui().message(s.message);
            m_ogrno->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Replaces the whole list and takes over the vector's contents; lines must not be read
        // after this, so the row count is taken from the model.
        m_model->setLines(std::move(lines));
        if (m_model->rowCount() > 0)
            m_list->selectRow(m_model->rowCount() - 1);
        engine::fitColumns(m_list);
        // Last: the full bar is drawn at once, and with it the list, fitted, in one painting.
        progress.finish(m_model->rowCount());
    }

    void onAdd()
    {
        CourseLine l;
        // The form gets an empty record of the graduates' course table. The new line is appended
        // only after a save; after a cancel the list keeps its lines, but the selection still
        // moves to the last one.
        if (MEZNOTISLEM(m_c, engine::Mode::Add, db::Record(m_c.db->table(QStringLiteral("ogr.MEZUNNOT1"))), &l))
            m_model->append(l);
        if (m_model->rowCount() > 0)
            m_list->selectRow(m_model->rowCount() - 1);
        engine::showCount(m_count, m_model->rowCount());
    }

    void openSelected(engine::Mode mode)
    {
        const int pos = engine::selectedRow(m_list);
        // With nothing selected, which includes an empty list, there is nothing to open and the
        // call ends quietly.
        if (pos < 0)
            return;
        // A reference into the model, not a copy. It is read until just before put(), so nothing
        // may add, remove or reorder lines while the form is open.
        const CourseLine &l = m_model->line(pos);
        db::Record row(m_c.db->table(QStringLiteral("ogr.MEZUNNOT1")));
        // The line supplies only the key: student, year, term and course. The row is then read
        // again from the database, so the form opens on the values stored now and not on those
        // shown in the list.
        grading::GradeKey k{l.student(), l.AKTYIL, l.DONEM, l.course()};
        k.setInto(row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        CourseLine written;
        // After a cancel the line stays as it is, even if the row has just been read with newer
        // values.
        if (!MEZNOTISLEM(m_c, mode, row, &written))
            return;
        if (mode == engine::Mode::Delete) {
            // The position is still valid because the form ran modally and the list did not change
            // meanwhile. A deletion needs no new line, so written is ignored.
            m_model->removeAt(pos);
        } else {
            written.DG = l.DG; // the term GPA row is not the form's
            written.AG = l.AG;
            m_model->put(pos, written);
        }
        engine::showCount(m_count, m_model->rowCount());
    }

    Context &m_c;
    CourseListModel *m_model;
    QLineEdit *m_ogrno, *m_name;
    QTableView *m_list;
    QProgressBar *m_bar;
    QLabel *m_count;
    QDate m_graduated; // of the graduate whose number was last accepted
};

} // namespace

void MEZNOT(Context &c)
{
    CourseRowList w(c);
    w.show();
    ui().runModal(&w);
}

bool MEZNOTISLEM(Context &c, engine::Mode mode, const db::Record &buffer, enrolment::CourseLine *line)
{
    CourseRowForm w(c, mode, buffer);
    // The answer is true only when the dialog was accepted, which the form does after a successful
    // write.
    const bool saved = ui().runModal(&w) == QDialog::Accepted;
    // The line must be copied out here, since the form and its line end with this function. A
    // caller that does not keep a list may pass null.
    if (saved && line)
        *line = w.line;
    return saved;
}

void SECADIISLEM(Context &c, const StudentNumber &ogr, const CourseCode &ders)
{
    ElectiveForm w(c, ogr, ders);
    // The result of the window is dropped: the elective name is stored in its own table, and the
    // course-row form that opens this window has nothing to update.
    ui().runModal(&w);
}

} // namespace ogris::graduation
