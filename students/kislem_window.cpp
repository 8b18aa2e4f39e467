// The windows of the registration operations: the browse KISLEMIZLE with its study-
// duration panel, and the form KISLEMEKRAN. Both are thin: searches, checks, saves,
// durations and the history report live in kislem.cpp, kayitislem.cpp, ogrsure.cpp and
// kisldok.cpp.

#include "students/kislem.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/listwidgets.h"
#include "engine/workingvalues.h"
#include "engine/progress.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"
#include "students/kayitislem.h"
#include "students/kisldok.h"
#include "students/ogrsure.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

QLineEdit *digitsEntry(QWidget *parent, const QString &name, int digits, const QString &hint = {})
{
    return engine::newEntry(parent, name, engine::digitsRule(digits), hint);
}

QLineEdit *dateEntry(QWidget *parent, const QString &name, const QString &hint = {})
{
    return engine::newEntry(parent, name, engine::dateRule(), hint);
}

// Zero stands for "not filled in" and shows as an empty entry, so a new row does not open with
// 0000 in its number. Otherwise 5 in two digits becomes "05".
QString padded(long long v, int digits) { return v == 0 ? QString() : QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')); }
QString dateShown(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate dateTyped(const QString &t) { return engine::parseDate(t); }

// Radio buttons in a group box named `name`; the buttons are `name`:1, `name`:2, ...
QButtonGroup *options(QWidget *parent, const QString &name, const QString &title, const QStringList &texts, QGroupBox **boxOut = nullptr)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto *lay = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    // The ids start at 1 and follow the order of the texts, because callers store them as codes:
    // the second term button is term 2. Changing the order of the texts changes what is stored. No
    // button has the id 0, so button(0) answers null.
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], box);
        r->setObjectName(name + QLatin1Char(':') + QString::number(i + 1));
        group->addButton(r, i + 1);
        lay->addWidget(r);
    }
    // The group is no widget; a caller that wants to place or disable the options needs the box.
    if (boxOut)
        *boxOut = box;
    return group;
}

// ------------------------------------------------------------------ form

class KislemForm : public QDialog {
public:
    // The row is copied twice: m_original stays as it was handed in, m_working takes the changes.
    // The row must carry its table definition even for an add, because the amount entry gets its
    // rule from the MIKTAR column. The fields are filled before the signals are connected, so
    // opening a row starts no look-up and leaves its stored names and amount alone.
    KislemForm(Context &c, engine::Mode mode, const db::Record &row) : m_c(c), m_mode(mode), m_original(row), m_working(row)
    {
        setObjectName(QStringLiteral("KISLEMEKRAN"));
        setWindowTitle(QStringLiteral("ÖĞRENCİ KAYIT"));
        // Set in m_working and not in the widgets, since the option groups below take their state
        // from it: first term, and "Almıyor" for the loan.
        if (mode == engine::Mode::Add) {
            m_working.set(QStringLiteral("DONEM"), QVariant::fromValue(Decimal(1)));
            m_working.set(QStringLiteral("DEKNO"), QStringLiteral("2"));
        }

        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("SCR:ISLTIP"));
        m_type->addItems(islemTipleri());
        // A type that is not in the list gives -1, which leaves nothing chosen; typedIsValid
        // refuses to save that.
        m_type->setCurrentIndex(int(islemTipleri().indexOf(m_working.text(QStringLiteral("ISLTIP")))));
        m_type->setToolTip(QStringLiteral("İşlemi Boş Geçmeyiniz..."));
        m_description = new QComboBox(this);
        m_description->setObjectName(QStringLiteral("SCR:ACIKLAMA"));
        // The user may write a description of his own. NoInsert keeps it out of the list when
        // Enter is pressed, and the limit of 30 is the one collect() cuts to.
        m_description->setEditable(true);
        m_description->setInsertPolicy(QComboBox::NoInsert);
        m_description->lineEdit()->setMaxLength(30);
        engine::setUpEntry(m_description->lineEdit(), engine::textRule(30));
        m_description->setToolTip(QStringLiteral("Açıklamayı Boş Geçmeyiniz..."));
        m_description->setMinimumContentsLength(30);
        m_code = new QLineEdit(m_working.text(QStringLiteral("ISLNED")), this);
        m_code->setObjectName(QStringLiteral("SCR:ISLNED"));
        // The code follows from the description (see resolveDescription) and is not typed.
        m_code->setReadOnly(true);
        m_code->setFocusPolicy(Qt::NoFocus);
        engine::setUpEntry(m_code, engine::textRule(3));
        m_date = dateEntry(this, QStringLiteral("SCR:ISLTAR"), QStringLiteral("İşlem Tarihini Boş Geçmeyiniz..."));
        m_date->setText(dateShown(m_working.date(QStringLiteral("ISLTAR"))));
        m_year = digitsEntry(this, QStringLiteral("SCR:AKTYIL"), 4, QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
        m_year->setText(padded(m_working.integer(QStringLiteral("AKTYIL")), 4));
        QGroupBox *termBox = nullptr;
        m_term = options(this, QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")}, &termBox);
        termBox->setToolTip(QStringLiteral("Yarıyılı Boş Geçmeyiniz..."));
        // A term without a button, such as 0, answers null here and leaves both buttons unchecked.
        if (QAbstractButton *b = m_term->button(int(m_working.integer(QStringLiteral("DONEM")))))
            b->setChecked(true);
        const QString yearHint = QStringLiteral("Yılı Boş Geçmeyiniz...");
        m_kayyil = digitsEntry(this, QStringLiteral("SCR:KAYYIL"), 4, yearHint);
        m_birkod = digitsEntry(this, QStringLiteral("SCR:BIRKOD"), 2, yearHint);
        m_bolkod = digitsEntry(this, QStringLiteral("SCR:BOLKOD"), 2, yearHint);
        m_sirnum = digitsEntry(this, QStringLiteral("SCR:SIRNUM"), 3, yearHint);
        const StudentNumber no = StudentNumber::fromRecord(m_working);
        m_kayyil->setText(padded(no.KAYYIL, 4));
        m_birkod->setText(padded(no.BIRKOD, 2));
        m_bolkod->setText(padded(no.BOLKOD, 2));
        m_sirnum->setText(padded(no.SIRNUM, 3));
        // Taken after the four parts are filled, so the number the form opened with counts as
        // looked up. On an existing row the student is read again only after the number changes,
        // and the stored amount is not replaced by the unit's fee.
        m_lookedUp = numberTyped();
        m_firstName = new QLineEdit(m_working.text(QStringLiteral("OGRADI")), this);
        m_firstName->setObjectName(QStringLiteral("SCR:OGRADI"));
        m_surname = new QLineEdit(m_working.text(QStringLiteral("OGRSOY")), this);
        m_surname->setObjectName(QStringLiteral("SCR:OGRSOY"));
        engine::setUpEntry(m_firstName, engine::textRule(14));
        engine::setUpEntry(m_surname, engine::textRule(16));
        for (QLineEdit *e : {m_firstName, m_surname}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        m_loan = options(this, QStringLiteral("SCR:DEKNO"), QStringLiteral("Katkı Kredisi Durumu"),
                         {QStringLiteral("1:Alıyor"), QStringLiteral("2:Almıyor")}, &m_loanBox);
        // A blank or non-numeric DEKNO converts to 0, which has no button, so neither option is
        // checked.
        if (QAbstractButton *b = m_loan->button(m_working.text(QStringLiteral("DEKNO")).toInt()))
            b->setChecked(true);
        m_payDate = dateEntry(this, QStringLiteral("SCR:DEKTAR"));
        m_payDate->setText(dateShown(m_working.date(QStringLiteral("DEKTAR"))));
        m_amount = engine::newEntry(this, QStringLiteral("SCR:MIKTAR"),
                                    engine::ruleFor(*m_working.table()->column(QStringLiteral("MIKTAR"))));
        m_amount->setText(miktarText(m_working.decimal(QStringLiteral("MIKTAR"))));

        auto *save = new QPushButton(QStringLiteral("Kayıt"), this);
        save->setObjectName(QStringLiteral("BKABUL"));
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        // Enter accepts the field it is pressed in (the number looks the student up);
        // it does not save the form.
        save->setAutoDefault(false);
        cancel->setAutoDefault(false);
        if (engine::isReadOnlyStatus(c.kul.STATU))
            save->setEnabled(false);

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("İşlem"), m_type);
        auto *descRow = new QHBoxLayout;
        descRow->addWidget(m_description, 1);
        descRow->addWidget(m_code);
        form->addRow(QStringLiteral("Açıklama"), descRow);
        form->addRow(QStringLiteral("İşlem Tarihi"), m_date);
        form->addRow(QStringLiteral("Aktif Yıl"), m_year);
        form->addRow(termBox);
        auto *numberRow = new QHBoxLayout;
        for (QLineEdit *e : {m_kayyil, m_birkod, m_bolkod, m_sirnum})
            numberRow->addWidget(e);
        numberRow->addStretch();
        form->addRow(QStringLiteral("Öğrenci No"), numberRow);
        auto *nameRow = new QHBoxLayout;
        nameRow->addWidget(m_firstName);
        nameRow->addWidget(m_surname);
        form->addRow(QStringLiteral("Adı Soyadı"), nameRow);
        form->addRow(m_loanBox);
        form->addRow(QStringLiteral("Tarihi"), m_payDate);
        form->addRow(QStringLiteral("Miktar"), m_amount);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(engine::scrolledFields(this, form), 1);
        lay->addLayout(buttons);

        // The order matters: the list is filled first, then the stored description is put over it,
        // and that text is noted as resolved. A row saved without touching the description
        // therefore keeps its stored code.
        refreshDescriptions();
        m_description->setEditText(m_working.text(QStringLiteral("ACIKLAMA")));
        m_descriptionResolved = m_description->currentText();

        connect(m_type, &QComboBox::currentIndexChanged, this, [this] { refreshDescriptions(); });
        // Two ways to settle a description: activated covers a choice from the list,
        // editingFinished covers typed text once Enter is pressed or the entry is left.
        connect(m_description, &QComboBox::activated, this, [this] { resolveDescription(); });
        connect(m_description->lineEdit(), &QLineEdit::editingFinished, this, [this] { resolveDescription(); });
        // The look-up hangs on the last part, where the number is normally complete. A change made
        // afterwards in the year, unit or department is caught by onSave. The comparison keeps a
        // walk through the field from reading the student again.
        connect(m_sirnum, &QLineEdit::editingFinished, this, [this] {
            if (numberTyped() != m_lookedUp)
                lookUpStudent();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, [this] { onSave(); });
        if (mode == engine::Mode::Delete)
            engine::showForDeletion(this);
        else
            engine::focusFirstEntry(this);
    }

    bool saved() const { return m_saved; }
    // Holds the row as saved only after saved() is true. Before that it has the values the form
    // opened with or those collected for an attempt that did not succeed.
    const db::Record &written() const { return m_working; }

private:
    // Fills each part up with zeros: "2012", "3", "5" and "17" give "20120305017". An empty part
    // becomes zeros as well, so this text cannot tell whether something was left out; typedIsValid
    // looks at the entries themselves for that.
    QString numberTyped() const
    {
        return m_kayyil->text().trimmed().rightJustified(4, QLatin1Char('0')) + m_birkod->text().trimmed().rightJustified(2, QLatin1Char('0'))
               + m_bolkod->text().trimmed().rightJustified(2, QLatin1Char('0')) + m_sirnum->text().trimmed().rightJustified(3, QLatin1Char('0'));
    }

    // The description list holds the codes of the chosen type; the payment fields are open
    // for the types with a payment.
    void refreshDescriptions()
    {
        // Clearing the list also empties the editable line, so the text is kept aside and put
        // back. Changing the type thus does not lose a description already written.
        const QString text = m_description->currentText();
        m_description->clear();
        m_description->addItems(aciklamalar(m_c, m_type->currentText()));
        m_description->setEditText(text);
        // These are positions in islemTipleri(), so the first two entries of that list must remain
        // the types with a payment. With no type chosen the index is -1 and the payment fields are
        // closed.
        const bool paid = m_type->currentIndex() == 0 || m_type->currentIndex() == 1;
        m_loanBox->setEnabled(paid);
        m_payDate->setEnabled(paid);
        m_amount->setEnabled(paid);
    }

    void resolveDescription()
    {
        // Noted before the search, so a description for which no code is found is not searched
        // again when the form is saved. Such a description leaves the code entry as it was.
        m_descriptionResolved = m_description->currentText();
        const QString code = islnedBul(m_c, m_descriptionResolved);
        if (!code.isEmpty())
            m_code->setText(code);
    }

    // The student of the typed number: names and the unit's fee; a number without a
    // student clears the names, so no earlier student's name stays on the form.
    bool lookUpStudent()
    {
        // Noted before the read and also when the read fails, so leaving the last part again
        // without a change does not repeat the message.
        m_lookedUp = numberTyped();
        const std::optional<StudentNumber> no = StudentNumber::parse(m_lookedUp);
        db::Record identity;
        // A number that does not parse is treated like a missing student. This also means that an
        // ok status implies a parsed number, which the use of no->BIRKOD below relies on.
        const db::Status st = no ? readStudent(m_c, *no, &identity) : db::Status::error(db::RecordNotFound);
        if (!st.ok()) {
            m_firstName->clear();
            m_surname->clear();
            ui().message(st.code == db::RecordNotFound ? QStringLiteral("Öğrenci Bulunamamıştır") : QStringLiteral("Hatalı İşlem Yaptınız !!!"));
            // The cursor goes back to the first part of the number, since any of the four may be
            // the wrong one.
            m_kayyil->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_firstName->setText(identity.text(QStringLiteral("OGRADI")).left(14));
        m_surname->setText(identity.text(QStringLiteral("OGRSOY")).left(16));
        // While no term is chosen the fee is asked for term 1.
        const int term = m_term->checkedId() > 0 ? m_term->checkedId() : 1;
        // The year and term are taken as they stand at this moment. Without a fee for them the
        // amount becomes zero, so the fee of a student looked up earlier does not stay in the
        // entry.
        const std::optional<Decimal> fee = katkiMiktari(m_c, m_year->text().toInt(), term, no->BIRKOD);
        m_amount->setText(miktarText(fee.value_or(Decimal())));
        return true;
    }

    // Moves the entries into m_working. For an add or a change it must run after typedIsValid,
    // because the values of readTyped are taken here without looking at whether they could be
    // read.
    void collect()
    {
        m_working.set(QStringLiteral("ISLTIP"), m_type->currentIndex() >= 0 ? m_type->currentText() : QString());
        m_working.set(QStringLiteral("ACIKLAMA"), m_description->currentText().left(30));
        m_working.set(QStringLiteral("ISLNED"), m_code->text());
        m_working.set(QStringLiteral("ISLTAR"), dateTyped(m_date->text()));
        m_working.set(QStringLiteral("AKTYIL"), engine::readTyped(*m_working.table()->column(QStringLiteral("AKTYIL")), m_year->text()).value);
        // With no button checked the term already in the row is kept, and the loan code below is
        // handled the same way.
        if (m_term->checkedId() > 0)
            m_working.set(QStringLiteral("DONEM"), QVariant::fromValue(Decimal(m_term->checkedId())));
        // A number that does not parse writes an empty StudentNumber over all four key columns, so
        // no part of the former number remains in the row.
        const std::optional<StudentNumber> no = StudentNumber::parse(numberTyped());
        (no ? *no : StudentNumber{}).into(m_working);
        if (m_loan->checkedId() > 0)
            m_working.set(QStringLiteral("DEKNO"), QString::number(m_loan->checkedId()));
        m_working.set(QStringLiteral("DEKTAR"), dateTyped(m_payDate->text()));
        m_working.set(QStringLiteral("MIKTAR"), engine::readTyped(*m_working.table()->column(QStringLiteral("MIKTAR")), m_amount->text()).value);
        m_working.set(QStringLiteral("OGRADI"), m_firstName->text());
        m_working.set(QStringLiteral("OGRSOY"), m_surname->text());
    }

    // The description has a place of its own; any other column name leads to the first part of the
    // student number.
    void focus(const QString &column)
    {
        QWidget *w = column == u"ACIKLAMA" ? static_cast<QWidget *>(m_description) : m_kayyil;
        w->setFocus(Qt::OtherFocusReason);
    }

    // What was typed, checked in the order of the fields: dates that are dates, numbers
    // that are numbers, and no part of the row's key left empty. Shows what is wrong and
    // puts the cursor there; false then.
    bool typedIsValid()
    {
        // Answers false in every case, so that a check can show its message, move the cursor and
        // leave the function in one return.
        const auto refuse = [](const QString &text, QWidget *w) {
            ui().message(text);
            w->setFocus(Qt::OtherFocusReason);
            return false;
        };
        const db::TableDef *t = m_working.table();
        if (m_type->currentIndex() < 0)
            return refuse(QStringLiteral("İşlemi Boş Geçmeyiniz..."), m_type);
        // The code is what gets checked, but the message and the cursor go to the description: the
        // code entry cannot be typed in and is filled from there.
        if (m_code->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Açıklamayı Boş Geçmeyiniz..."), m_description);
        // An empty date passes; only text that is no date is refused.
        if (!m_date->text().trimmed().isEmpty() && !engine::parseDate(m_date->text()).isValid())
            return refuse(engine::dateMessage(engine::entryPrompt(m_date), m_date->text()), m_date);
        if (m_year->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."), m_year);
        if (!engine::readTyped(*t->column(QStringLiteral("AKTYIL")), m_year->text()).ok)
            return refuse(engine::numberMessage(QStringLiteral("Aktif Yıl")), m_year);
        // The group has no entry to focus, so the cursor goes to its first button.
        if (m_term->checkedId() <= 0)
            return refuse(QStringLiteral("Yarıyılı Boş Geçmeyiniz..."), m_term->button(1));
        // The parts are tested one by one because numberTyped() would turn an empty part into
        // zeros, and the gap would no longer show.
        for (QLineEdit *e : {m_kayyil, m_birkod, m_bolkod, m_sirnum})
            if (e->text().trimmed().isEmpty())
                return refuse(QStringLiteral("Yılı Boş Geçmeyiniz..."), e);
        // The payment fields are checked only while the chosen type keeps them open; the user
        // could not correct a closed one. An empty payment date is accepted.
        if (m_payDate->isEnabled() && !m_payDate->text().trimmed().isEmpty() && !engine::parseDate(m_payDate->text()).isValid())
            return refuse(engine::dateMessage(engine::entryPrompt(m_payDate), m_payDate->text()), m_payDate);
        if (m_amount->isEnabled() && !engine::readTyped(*t->column(QStringLiteral("MIKTAR")), m_amount->text()).ok)
            return refuse(engine::numberMessage(QStringLiteral("Miktar")), m_amount);
        return true;
    }

    void onSave()
    {
        // What the user typed last counts as accepted.
        if (m_description->currentText() != m_descriptionResolved)
            resolveDescription();
        // Deleting skips this check and the look-up below it, so a row whose old contents would
        // not pass as new input can still be removed.
        if (m_mode != engine::Mode::Delete && !typedIsValid())
            return;
        // Catches a part of the number changed after the last look-up. Without it the row could be
        // saved under the new number with the names of the former student. When no student is
        // found the form stays open.
        if (m_mode != engine::Mode::Delete && numberTyped() != m_lookedUp && !lookUpStudent())
            return;
        collect();
        // The save gets both rows, the edited one and the one the form was opened on, so it can
        // tell the new contents from the old.
        const KayitSonuc r = kislemKaydet(m_c, m_mode, m_working, m_original);
        switch (r.outcome) {
        case KayitSonuc::Saved:
            m_saved = true;
            accept();
            break;
        case KayitSonuc::Closed:
            // Ends the form without setting m_saved, so kiislem answers false and the browse
            // leaves its list alone.
            reject();
            break;
        case KayitSonuc::StayOpen:
            // An empty focus leaves the cursor where it is.
            if (!r.focus.isEmpty())
                focus(r.focus);
            break;
        }
    }

    Context &m_c;
    engine::Mode m_mode;
    // The row as the form received it; const, so that edits cannot reach it.
    const db::Record m_original;
    db::Record m_working;
    bool m_saved = false;
    // The number of the last look-up, or the one the form opened with, in the padded form of
    // numberTyped(). Compare it with that text only, not with a single entry.
    QString m_lookedUp;
    QString m_descriptionResolved;
    QComboBox *m_type, *m_description;
    QLineEdit *m_code, *m_date, *m_year, *m_kayyil, *m_birkod, *m_bolkod, *m_sirnum, *m_firstName, *m_surname, *m_payDate, *m_amount;
    QButtonGroup *m_term, *m_loan;
    QGroupBox *m_loanBox = nullptr;
};

// ------------------------------------------------------------------ browse

class KislemBrowse : public QDialog {
public:
    // Builds the browse around shared working values: the number, department, year and term live
    // in c.scr, where other windows read and change them too. Nothing is searched here, so the
    // list starts empty.
    explicit KislemBrowse(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("KISLEMIZLE"));
        setWindowTitle(QStringLiteral("KAYIT İŞLEMLERİ"));
        c.scr.DONEM = 1;
        bolumqdoldur(c, c.kul.BIRKODU);
        // The queue is made on the definition of KAYITISLEM1, so records handed to it must be of
        // that table. As a child of the window it is deleted with it.
        m_queue = new engine::ListQueue(c.db->table(QStringLiteral("ogr.KAYITISLEM1")), kislemColumns(), this);

        auto *add = button("Ekle", "EKLE");
        auto *del = button("Sil", "SIL");
        auto *change = button("Düzelt", "DUZELT");
        auto *history = button("Numaraya Göre Katkı Listesi", "YAZDIR1");
        auto *list = button("Kayıt İşlemleri Listesi", "YAZDIR");
        auto *exit = engine::exitButton(this);

        m_number = digitsEntry(this, QStringLiteral("SCR:OGRNO"), 11);
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("SEC:SECIM"));
        // The chosen text itself goes into the search as ISLTIP, so the spelling must match what
        // the rows hold. The setCurrentText below has to match one of these items as well; the box
        // is not editable and would ignore any other text.
        m_type->addItems({QStringLiteral("KAYIT"), QStringLiteral("DONDURMA"), QStringLiteral("YENİLEME"), QStringLiteral("SİLDİRME"),
                          QStringLiteral("BELİRSİZ")});
        m_type->setCurrentText(QStringLiteral("YENİLEME"));
        m_department = new QComboBox(this);
        m_department->setObjectName(QStringLiteral("SCR:BOLUM"));
        m_department->setModel(newBolsecqModel(c, m_department));
        // The number and department are tied to their working values here; the year and term get
        // theirs through the signal connections further down.
        engine::sharesWorkingValue(m_number, &c.scr.OGRNO);
        engine::sharesWorkingValue(m_department, &c.scr.BOLUM);
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("SCR:AKTYIL"));
        m_year->setRange(0, 9999);
        m_year->setValue(c.scr.AKTYIL);
        m_year->setMinimumWidth(m_year->sizeHint().width());
        QGroupBox *termBox = nullptr;
        m_term = options(this, QStringLiteral("SCR:DONEM"), QString(), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")}, &termBox);
        // Must agree with the DONEM set at the top: setChecked does not emit idClicked, so
        // checking a button from the program does not change the working term.
        m_term->button(1)->setChecked(true);
        QGroupBox *byBox = nullptr;
        m_by = options(this, QStringLiteral("SC"), QString(), {QStringLiteral(" Öğrenci No ...."), QStringLiteral(" İşlem Tipi ......")}, &byBox);
        m_by->button(1)->setChecked(true);
        auto *search = new QPushButton(this);
        search->setObjectName(QStringLiteral("ARA"));
        search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        search->setToolTip(QStringLiteral("Ara"));
        search->setAutoDefault(false);

        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("SHEET"));
        for (const engine::SortTab &t : kislemTabs())
            m_tabs->addTab(t.caption);
        m_view = engine::listView(this, QStringLiteral("KISLEMLISTE"), m_queue);
        // The keyboard runs the same two functions as the buttons Ekle and Sil.
        engine::onListKeys(m_view, [this] { onAdd(); }, [this] { openSelected(engine::Mode::Delete); });
        m_bar = engine::listProgress(this, 60);
        m_count = engine::countLabel(this);

        // Study durations.
        QGroupBox *hspBox = nullptr;
        // The id goes into SureSecimi::hsp unchanged, so the order of these texts is part of the
        // meaning: 1 by number, 2 by unit, 3 by department.
        m_hsp = options(this, QStringLiteral("SCR:HSP"), QString(),
                        {QStringLiteral("1:Öğrenci No'suna Göre"), QStringLiteral("2:Birime Göre"), QStringLiteral("3:Bölüme Göre")}, &hspBox);
        m_hsp->button(1)->setChecked(true);
        auto *compute = button("Öğrenim Süresi Hesapla", "SURHSP");
        auto *listStored = button("Öğrenim Süresi Listele", "SURLST");
        auto *store = button("Öğrenim Süresi Kaydet", "SURKYDT");
        // A read-only status stores no durations.
        store->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
        // A plain copy of m_list for showing. Row i must be entry i of m_list, since storing the
        // durations selects rows by that index; showDurations keeps the two in step.
        m_durations = new QStandardItemModel(0, 2, this);
        m_durations->setHorizontalHeaderLabels({QStringLiteral("Öğrenci No"), QStringLiteral("Süre")});
        m_durationView = new QTableView(this);
        m_durationView->setObjectName(QStringLiteral("SURELISTE"));
        m_durationView->setModel(m_durations);
        m_durationView->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_durationView->setSelectionMode(QAbstractItemView::SingleSelection);
        m_durationView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_durationView->verticalHeader()->hide();
        engine::fitRows(m_durationView);
        m_durationView->horizontalHeader()->setStretchLastSection(true);
        m_countX = new QLabel(this);
        m_countX->setObjectName(QStringLiteral("KISIX"));

        auto *top = new QHBoxLayout;
        for (QPushButton *b : {add, del, change, history, list})
            top->addWidget(b);
        top->addStretch();
        top->addWidget(exit);
        auto *select = new QHBoxLayout;
        select->addWidget(new QLabel(QStringLiteral("Öğrenci No"), this));
        select->addWidget(m_number);
        select->addWidget(byBox);
        select->addWidget(m_type);
        select->addWidget(m_department, 1);
        select->addWidget(m_year);
        select->addWidget(termBox);
        select->addWidget(search);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, engine::countRows()));
        bottom->addWidget(m_count);
        auto *durations = new QGroupBox(QStringLiteral("Öğrenim Süresi"), this);
        auto *dl = new QVBoxLayout(durations);
        dl->addWidget(hspBox);
        auto *db = new QHBoxLayout;
        db->addWidget(compute);
        db->addWidget(listStored);
        db->addWidget(store);
        dl->addLayout(db);
        dl->addWidget(m_durationView, 1);
        auto *dc = new QHBoxLayout;
        dc->addStretch();
        dc->addWidget(m_countX);
        dl->addLayout(dc);
        auto *middle = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(m_tabs);
        left->addWidget(m_view, 1);
        middle->addLayout(left, 3);
        middle->addWidget(durations, 1);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(top);
        lay->addLayout(select);
        lay->addLayout(middle, 1);
        lay->addLayout(bottom);
        engine::sizeWindow(this, 1100, 600);
        setCounter(0);
        m_countX->setText(QStringLiteral("0"));

        connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
        connect(change, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Change); });
        connect(del, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Delete); });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        // The entry's present text is passed on; when it is empty, kisldokDef falls back to the
        // working number.
        connect(history, &QPushButton::clicked, this, [this] { KISLDOK(m_c, m_number->text()); });
        // The list takes the year and department from the working values; a term it
        // accepted becomes the browse's term too.
        connect(list, &QPushButton::clicked, this, [this] {
            procedures().call(m_c, QStringLiteral("KISLLST"));
            // Checking the button here does not emit idClicked, so the working term is not written
            // back. A term other than 1 or 2 has no button, and the option stays as it was.
            if (QAbstractButton *b = m_term->button(m_c.scr.DONEM))
                b->setChecked(true);
        });
        connect(search, &QPushButton::clicked, this, [this] { onSearch(); });
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            if (selected() >= 0)
                openSelected(engine::Mode::Change);
        });
        // Connected after the tabs were added, because the first tab added to a bar already counts
        // as a change. The index is tested since a bar without a current tab reports -1.
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
            if (i >= 0 && i < kislemTabs().size())
                m_queue->sortBy(kislemTabs()[i].columns);
        });
        // The searches read the working year and term, not these widgets, so both connections are
        // needed for a choice made here to take effect.
        connect(m_year, &QSpinBox::valueChanged, this, [this](int v) { m_c.scr.AKTYIL = v; });
        connect(m_term, &QButtonGroup::idClicked, this, [this](int id) { m_c.scr.DONEM = id; });
        connect(compute, &QPushButton::clicked, this, [this] { onDurations(false); });
        connect(listStored, &QPushButton::clicked, this, [this] { onDurations(true); });
        connect(store, &QPushButton::clicked, this, [this] { onStoreDurations(); });
    }

private:
    // The captions hold Turkish letters, as in "Düzelt", and are read as UTF-8; the object names
    // are plain ASCII.
    QPushButton *button(const char *text, const char *name)
    {
        return engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }
    int selected() const { return engine::selectedRow(m_view); }
    void setCounter(int n) { engine::showCount(m_count, n); }
    void onSearch()
    {
        // Emptied before the search starts, so the old rows are gone while the new ones are
        // counted.
        m_queue->clear();
        engine::Progress progress(m_bar, [this](int n) { setCounter(n); });
        // The search reports the row count and a bar position that wraps at 60; only the count is
        // passed on.
        auto step = [&](int count, int) { progress.step(count); };
        QString message;
        // Button 2 searches by type, with the year and term from the working values; button 1
        // searches by number. Only the number search can fill message.
        const db::Status st = m_by->checkedId() == 2
                                  ? kislemAraTip(m_c, m_department->currentText(), m_c.scr.AKTYIL, m_c.scr.DONEM, m_type->currentText(), *m_queue, step)
                                  : kislemAraNumara(m_c, m_number->text(), *m_queue, step, &message);
        progress.finish(m_queue->rowCount());
        // The last row is selected. For a search by number that is the student's latest operation,
        // as the rows come in year, term and date order.
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        setCounter(m_queue->rowCount());
        engine::fitColumns(m_view);
        // The message is looked at before the status, because a number that cannot be parsed comes
        // back with a success status and would otherwise go unnoticed.
        if (!message.isEmpty()) {
            ui().message(message);
            m_number->setFocus(Qt::OtherFocusReason);
        } else if (!st.ok()) {
            showFailure(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        }
    }

    void onAdd()
    {
        // The record is empty but made on the table, since the form looks up column definitions
        // through it.
        db::Record row(m_c.db->table(QStringLiteral("ogr.KAYITISLEM1")));
        db::Record written;
        if (kiislem(m_c, engine::Mode::Add, row, &written))
            m_queue->append(written);
        // Runs after a cancelled add as well, so the selection moves to the last row either way.
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        setCounter(m_queue->rowCount());
    }

    void openSelected(engine::Mode mode)
    {
        const int pos = selected();
        if (pos < 0)
            return;
        // The list has just some of the columns and may be older than the table, so its key is
        // copied into a fresh record and the row is read again before the form opens.
        db::Record row(m_c.db->table(QStringLiteral("ogr.KAYITISLEM1")));
        m_queue->keyInto(pos, row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        db::Record written;
        // The list changes only after the form reports a written row. The position was taken
        // before the form opened, so nothing may reorder the queue while it is open.
        if (kiislem(m_c, mode, row, &written)) {
            if (mode == engine::Mode::Delete)
                m_queue->removeAt(pos);
            else
                m_queue->put(pos, written);
        }
        setCounter(m_queue->rowCount());
    }

    // Builds the table anew from m_list; the model takes over the new items and deletes the old
    // ones. follow is the row to select, and a value outside the table, such as -1 for an empty
    // list, selects nothing.
    void showDurations(int follow)
    {
        m_durations->removeRows(0, m_durations->rowCount());
        for (const SureSatiri &s : std::as_const(m_list))
            m_durations->appendRow({new QStandardItem(s.ogrno), new QStandardItem(s.suresi)});
        if (follow >= 0 && follow < m_durations->rowCount())
            m_durationView->selectRow(follow);
    }

    // Serves both buttons. sureListesi fills m_list in either case; with stored false a second
    // pass, sureHesapla, works out the durations of the listed students.
    void onDurations(bool stored)
    {
        SureSecimi secim;
        secim.hsp = m_hsp->checkedId();
        secim.ogrno = m_number->text();
        secim.bolum = m_department->currentText();
        engine::Progress listed(m_bar, [this](int n) { m_countX->setText(QString::number(n)); });
        const QString message = sureListesi(m_c, secim, stored, &m_list, [&](int count, int) { listed.step(count); });
        listed.finish(int(m_list.size()));
        // A message from the listing stops the computation, while stored durations need none.
        if (!stored && message.isEmpty()) {
            // Made without a callback, so this second pass moves the bar but leaves the number of
            // listed students in m_countX.
            engine::Progress computed(m_bar);
            int done = 0;
            sureHesapla(m_c, m_list, [&](int) { computed.step(++done); });
            computed.finish(done);
        }
        // The table is filled before the message appears, so the user sees what was listed behind
        // it. The index is that of the last entry, or -1 when there is none.
        showDurations(int(m_list.size()) - 1);
        if (!message.isEmpty())
            ui().message(message);
    }

    void onStoreDurations()
    {
        // Stores what the last listing or computation left in m_list, not what is chosen in the
        // options now. The callback marks the entry being worked on in the table.
        surqkaydet(m_c, m_list, [this](int i) { m_durationView->selectRow(i); });
    }

    Context &m_c;
    engine::ListQueue *m_queue;
    QLineEdit *m_number;
    QComboBox *m_type, *m_department;
    QSpinBox *m_year;
    QButtonGroup *m_term, *m_by, *m_hsp;
    QTabBar *m_tabs;
    QTableView *m_view, *m_durationView;
    QProgressBar *m_bar;
    QLabel *m_count, *m_countX;
    QStandardItemModel *m_durations;
    // Kept between button presses: onDurations fills it and onStoreDurations uses it later.
    QList<SureSatiri> m_list;
};

} // namespace

// The form lives on the stack for one modal run and is asked for its result after that. *written
// is touched only after a save, so a caller's record is unchanged when the form is cancelled.
bool kiislem(Context &c, engine::Mode mode, const db::Record &row, db::Record *written)
{
    KislemForm w(c, mode, row);
    ui().runModal(&w);
    if (w.saved() && written)
        *written = w.written();
    return w.saved();
}

void kislem(Context &c)
{
    KislemBrowse w(c);
    w.show();
    ui().runModal(&w);
}

} // namespace ogris::students
