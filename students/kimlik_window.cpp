// The identity list KIMLIKIZLE and the identity form KIMLIKEKRAN. They only show and pass
// on what was typed; the checks, reads and writes are in kimlik.cpp.

#include "students/kimlikwindows.h"
#include "students/kimlikexport.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

// ---------------------------------------------------------------- form fields

// How a column is typed on the form.
enum class Kind {
    Text,      // free text
    // The zero padding happens when the value is stored, not while it is typed: with a width of 4,
    // "601" goes into the record as "0601", and an empty entry stays empty instead of becoming
    // "0000".
    Code,      // digits only, stored zero-padded to `width` (district and province codes)
    Digits,    // digits only, stored as typed (identity number)
    Number,    // a number column; `width` digits, zero-padded when `pad`
    Date,      // dd/mm/yyyy
    Radio,     // one radio per option
    Combo,     // a drop list of the options with a blank first line
    Multi      // a text box of several lines
};

// One row of the tables below. addFields turns it into a label, a control and a Binding. The order
// of the rows matters: it is the order on the page, the order in which onSave reports problems,
// and what sameRow refers to.
struct FieldDef {
    const char *record;  // "SCR" (the identity row) or "SCR1" (the graduate-school row)
    const char *column;
    const char *prompt;
    Kind kind = Kind::Text;
    // For text, 0 falls back to the text width of the column. For numbers the value is passed on
    // as it stands, and it is also the count of digits that displayed() pads to.
    int width = 0;       // characters (0: the column's width) or digits
    bool pad = false;
    // The prompt of such a field is not shown, because no new form row is made for it; the label
    // of the row's first field serves the whole line.
    bool sameRow = false; // on the row of the field before it
    const char *help = "";
};

// Turns a stored value into the text of an entry. A missing or null value gives an empty entry, so
// it can be told apart from a stored zero. Decimals are tested first because they need the scale
// of their column; what matches none of the cases is shown by QVariant's own text.
QString displayed(const QVariant &v, int digits, bool pad, int scale)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString(scale);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Only integers are padded: with 3 digits, 5 is shown as "005". The digit count is a minimum,
    // so a longer number is shown whole and not cut.
    if (pad && (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int))
        return QStringLiteral("%1").arg(v.toLongLong(), digits, 10, QLatin1Char('0'));
    return v.toString();
}

// Names of people and places, stored in capitals: typed in Turkish capitals.
const QStringList &capitalNames()
{
    // Only the free-text entries in addFields look at this list, to switch on capitals in their
    // entry rule. A column added here must therefore be of Kind::Text to have an effect.
    static const QStringList names = {QStringLiteral("OGRADI"), QStringLiteral("OGRSOY"), QStringLiteral("BABAADI"),
                                      QStringLiteral("ANAADI"), QStringLiteral("DOGYERAD")};
    return names;
}

// One control bound to a column of a working copy.
struct Binding {
    // Either "SCR" or "SCR1". The loops that run show and take compare it with "SCR1" to choose
    // the graduate-school record and use the identity record otherwise.
    QString record;
    QString column;
    // Not owned: the widget belongs to the dialog through its Qt parent, and the closures below
    // hold the same kind of plain pointer. A bound widget must therefore live as long as the form.
    QWidget *widget = nullptr;
    // May be unset, as for the ABD field, so callers test it first. A binding without it has to be
    // filled by hand both when the form is built and in reread().
    std::function<void(const db::Record &)> show;
    // Writes the control's value into the record it is given. onSave hands it a copy, so the
    // records the form was opened with keep their stored values until a save has succeeded or the
    // row is read again.
    std::function<void(db::Record &)> take;
    // What is wrong with what was typed (a date that is not a date, letters in a number);
    // empty when nothing.
    std::function<QString()> problem = [] { return QString(); };
};

// ---------------------------------------------------------------- the form

class IdentityForm : public QDialog {
public:
    // On the graduates' book the form is MEZKIMEKRAN: the stored graduation grade above the
    // sheet and on the graduate-school tab, the graduates' captions and options, no web
    // account, and "Kayıt" for every status that is not read-only.
    IdentityForm(Context &c, IdentityBook book, engine::Mode mode, const db::Record &student, const db::Record &graduateSchool)
        : m_c(c), m_book(book), m_mode(mode), m_student(student), m_school(graduateSchool)
    {
        const bool graduates = book == IdentityBook::Graduates;
        setObjectName(graduates ? QStringLiteral("MEZKIMEKRAN") : QStringLiteral("KIMLIKEKRAN"));
        setWindowTitle(graduates ? QStringLiteral("MEZUN/AYRILAN ÖĞRENCİ KİMLİK BİLGİLERİ") : QStringLiteral("ÖĞRENCİ KİMLİK BİLGİLERİ"));

        auto *lay = new QVBoxLayout(this);
        // The order of these steps is binding. addSheet makes the tab widget that page() adds to;
        // the graduate-school pages look up the YABDIL1 combo of the university page and hide the
        // last three tabs, so they come after the other pages; showStudent runs the bindings that
        // the earlier steps have collected.
        QFormLayout *head = addPhotoAndHead(lay);
        addNumberAndPassword(head);
        addSheet(lay);
        addUniversityPage();
        addRegistryPage();
        addAddressPage();
        addPlacementPage();
        addGraduateSchoolPages();
        addLastWriteAndButtons(lay);
        showStudent();
    }

    // What the caller gets when the dialog ends. Its outcome starts as Failed, so a form that is
    // cancelled without a save reports nothing as saved, and the list stays as it is.
    IdentitySaveResult result;

private:
    // The steps that build the form, in the order its widgets are made.

    // The photo and, beside it, the heading fields; answers their form.
    QFormLayout *addPhotoAndHead(QVBoxLayout *lay)
    {
        const StudentNumber number = StudentNumber::fromRecord(m_student);
        auto *top = new QHBoxLayout;
        m_photo = new QLabel(this);
        m_photo->setObjectName(QStringLiteral("RESIM"));
        // A fixed size takes effect at once, before any layout has run. The scaling below relies
        // on that when it asks the label for its size.
        m_photo->setFixedSize(120, 150);
        m_photo->setFrameShape(QFrame::Box);
        m_photo->setAlignment(Qt::AlignCenter);
        const QString photo = photoFile(m_c.settings.photoFolder, number);
        if (!photo.isEmpty()) {
            QPixmap pm(photo);
            // A file that exists but cannot be decoded as a picture leaves the frame empty, while
            // the tooltip still names the file. The proportions are kept: a square photo fills 120
            // by 120 of the 120 by 150 frame.
            if (!pm.isNull())
                m_photo->setPixmap(pm.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            m_photo->setToolTip(photo);
        }
        top->addWidget(m_photo);
        auto *head = new QFormLayout;
        top->addLayout(head, 1);
        lay->addLayout(top);
        return head;
    }

    // The number, the password marker, the 11-digit number, the names and the new password.
    void addNumberAndPassword(QFormLayout *head)
    {
        const bool graduates = m_book == IdentityBook::Graduates;
        const StudentNumber number = StudentNumber::fromRecord(m_student);
        // For graduates the account table is not asked at all. The result decides both the marker
        // shown beside the number and whether a new password can be typed.
        const bool hasAccount = !graduates && hasStudentAccount(m_c, number);
        if (graduates)
            addFields(head, this, {{"SCR", "MNOT", "MEZUNİYET NOTU", Kind::Text, 10}});
        // The number, the account's password marker and the 11-digit number.
        addFields(head, this, {
            {"SCR", "KAYYIL", "Öğrenci No", Kind::Number, 4, true, false, "Yılı Boş Geçmeyiniz..."},
            {"SCR", "BIRKOD", "", Kind::Number, 2, true, true, "Yılı Boş Geçmeyiniz..."},
            {"SCR", "BOLKOD", "", Kind::Number, 2, true, true, "Yılı Boş Geçmeyiniz..."},
            {"SCR", "SIRNUM", "", Kind::Number, 3, true, true, "Yılı Boş Geçmeyiniz..."},
        });
        // The password is never shown: only whether the student has an account.
        auto *sifre = display(QStringLiteral("SIFRE"), hasAccount ? QStringLiteral("********") : QStringLiteral("???"), engine::textRule(10));
        sifre->setVisible(!graduates && maySetStudentPassword(m_c));
        // m_lastRow is still the line that KAYYIL opened and the other parts of the number joined,
        // so the marker and the 11-digit number land on that line. The next addFields call starts
        // a new line, which is why these two are added before it.
        m_lastRow->addWidget(sifre);
        // This entry has no binding: it shows the number the record was opened with, does not
        // follow what is typed into the four parts, and is not read on saving.
        QLineEdit *ogrno = display(QStringLiteral("OGRNO"), number.text(), engine::digitsRule(11));
        m_lastRow->addWidget(ogrno);
        addFields(head, this, {
            {"SCR", "OGRADI", "Adı ve Soyadı", Kind::Text, 35, false, false, "Adı Boş Geçmeyiniz..."},
            {"SCR", "OGRSOY", "", Kind::Text, 35, false, true, "Soyadı Boş Geçmeyiniz"},
            {"SCR", "OKULNO", "*Alt Program Kodu", Kind::Number, 2},
            {"SCR", "TCKIMLIKNO", "T.C. Kimlik No", Kind::Digits, 11},
            {"SCR", "PASNO", "Pasaport No"},
        });
        // A new web password for the student's account (stored as its hash).
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("YENISIFRE"));
        m_password->setEchoMode(QLineEdit::Password);
        engine::setUpEntry(m_password, engine::textRule(16));
        m_password->setMaximumWidth(m_password->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
        // The enabled state also serves onSave, which passes the text on as a new password only
        // when the entry is enabled. An empty text means that the password is left alone.
        m_password->setEnabled(hasAccount && maySaveIdentity(m_c));
        // When the field is not offered it must be hidden explicitly. It is already a child of the
        // dialog, and without a layout it would otherwise appear in the top left corner when the
        // dialog is shown.
        if (!graduates && maySetStudentPassword(m_c))
            head->addRow(QStringLiteral("Yeni Şifre"), m_password);
        else
            m_password->hide();
    }

    void addSheet(QVBoxLayout *lay)
    {
        // Needed before the first call of page(), which uses this widget as the parent of each
        // tab.
        m_sheet = new QTabWidget(this);
        m_sheet->setObjectName(QStringLiteral("KIMLIK"));
        lay->addWidget(m_sheet, 1);
    }

    void addUniversityPage()
    {
        const bool graduates = m_book == IdentityBook::Graduates;
        QFormLayout *f = page(graduates ? QStringLiteral("ÜNİVERSİTE ") : QStringLiteral("ÜNİVERSİTE"));
        addFields(f, f->parentWidget(), {{"SCR", "LISECIKBEL", "Kimlik Durumu", Kind::Text, 1}});
        if (graduates)
            addFields(f, f->parentWidget(), {{"SCR", "HAZIRLIK", "Hazırlık/Y.lisans/Doktora/Tezsiz", Kind::Combo, 0, false, false,
                                              "H:Hazırlık Y:Yüksek Lisans D:Doktora T:Tezsiz Yüksek Lisans"}});
        else
            addFields(f, f->parentWidget(), {{"SCR", "HAZIRLIK", "Hazırlık/Lisansüstü", Kind::Combo}});
        addFields(f, f->parentWidget(), {
            {"SCR", "OGRSNF", "Sınıf/Yarıyıl", Kind::Number, 1},
            {"SCR", "YARIYIL", "", Kind::Number, 3, false, true},
            {"SCR", "YABDIL3", "Şube", Kind::Text, 1},
            {"SCR", "OGRCINS", "Cinsiyet", Kind::Radio},
            {"SCR", "OGRSTA", "Statü", Kind::Radio},
            {"SCR", "OGRUYR", "Uyruk", Kind::Radio},
            {"SCR", "UYRADI", "Yabancı Uyruk Adı"},
            {"SCR", "YABDIL1", "Yabancı Dil", Kind::Combo},
            {"SCR", "YABDIL2", "Katkı Kre. Özel Durumlar", Kind::Combo},
            {"SCR", "KAYSEK", "Kayıt Şekli", Kind::Combo},
            {"SCR", "KAYTAR", "Kayıt Tarihi", Kind::Date},
            {"SCR", "MEZOKUL", "Mezun Olduğu Okul"},
            {"SCR", "DIPNO", "Diploma No"},
            {"SCR", "MEZTAR", "Mezuniyet Tarihi", Kind::Date},
            {"SCR", "KSTAR", "Kay.Sil.Tarihi", Kind::Date},
            {"SCR", "ABDADI", "STAJ DURUMU", Kind::Text, 40},
        });
        // The label of ABDADI depends on the unit (set when the window opens).
        m_deg = qobject_cast<QLabel *>(f->labelForField(m_lastHolder));
        // The label is found through m_lastHolder, which moves on with each new row. That is why
        // the field list ends at ABDADI and continues in a second call: a row added after ABDADI
        // in the first list would make this the label of the wrong field.
        if (m_deg)
            m_deg->setObjectName(QStringLiteral("SCR:DEG"));
        addFields(f, f->parentWidget(), {
            {"SCR", "OGRKRENO", "Öğr. Kre. No"},
            {"SCR", "OGRKRE", "Öğr.Kre.Durumu", Kind::Radio},
            {"SCR", "HARCKRENO", "Katkı Kre. No"},
            {"SCR", "HARCKRE", "Katkı Kre.Durumu", Kind::Radio},
            {"SCR", "BURSDUR", "Burs Durumu", Kind::Radio},
        });
    }

    void addRegistryPage()
    {
        QFormLayout *f = page(QStringLiteral("NÜFUS"));
        // The codes DOGYER, KAYYER, VERYER and ASKSUB are each followed by the entry for the name,
        // and connectLookups fills that name from the code. VERTAR is a text of ten characters, so
        // it does not go through the date check that DOGTAR gets.
        addFields(f, f->parentWidget(), {
            {"SCR", "SERINO", "Seri No"},
            {"SCR", "CUZNO", "Cüzdan No"},
            {"SCR", "BABAADI", "Baba Adı"},
            {"SCR", "ANAADI", "Ana Adı"},
            {"SCR", "DOGYER", "Doğum Yeri", Kind::Code, 4},
            {"SCR", "DOGYERAD", "", Kind::Text, 30, false, true},
            {"SCR", "DOGTAR", "Doğum Tarihi", Kind::Date},
            {"SCR", "MEDHALI", "Medeni Hali", Kind::Radio},
            {"SCR", "KANGRB", "Kan Grubu", Kind::Radio},
            {"SCR", "KAYYER", "Nüfusa Kayıtlı Olduğu Yer", Kind::Code, 4},
            {"SCR", "KAYYERAD", "", Kind::Text, 30, false, true},
            {"SCR", "MAHKOY", "Mahalle/Köyü"},
            {"SCR", "CILTNO", "Cilt No"},
            {"SCR", "AILENO", "Aile Sıra No"},
            {"SCR", "SIRANO", "Sıra No"},
            {"SCR", "VERYER", "Verildiği Yer", Kind::Code, 4},
            {"SCR", "VERYERAD", "", Kind::Text, 16, false, true},
            {"SCR", "VERNED", "Veriliş Nedeni"},
            {"SCR", "VERTAR", "Veriliş Tarihi", Kind::Text, 10},
            {"SCR", "KAYNO", "Cüzdan Kayıt No"},
            {"SCR", "ASKSUB", "Askerlik Şub.", Kind::Code, 4},
            {"SCR", "ASKSUBAD", "", Kind::Text, 16, false, true},
            {"SCR", "ASKDUR", "Askerlik Durumu", Kind::Combo},
            {"SCR", "SOSGUV", "Sosyal Güvence", Kind::Combo},
            {"SCR", "KARSAY", "Kardeş Sayısı", Kind::Combo},
            {"SCR", "EKODUR", "Ekonomik Durum", Kind::Combo},
        });
    }

    void addAddressPage()
    {
        const bool graduates = m_book == IdentityBook::Graduates;
        QFormLayout *f = page(QStringLiteral("ADRES"));
        // MEMKODU and KNTKODU are two-digit province codes whose names connectLookups writes into
        // the entry beside them. A field with an empty prompt but without the same-row mark, such
        // as MEMADR2, still gets a line of its own.
        addFields(f, f->parentWidget(), {
            {"SCR", "MEMADR1", "Memleket Adresi"},
            {"SCR", "MEMADR2", ""},
            {"SCR", "MEMSEMT", "Semt/İlçe"},
            {"SCR", "MEMKODU", "İl", Kind::Code, 2},
            {"SCR", "MEMADI", "", Kind::Text, 16, false, true},
            {"SCR", "MEMPKOD", "Posta Kodu"},
            {"SCR", "MEMTLF", "Telefon"},
            {"SCR", "KNTADR1", "Kent Adresi"},  // the university's city on the graduates' form
            {"SCR", "KNTADR2", ""},
            {"SCR", "KNTSEMT", "Semt/İlçe"},
            {"SCR", "KNTKODU", "İl", Kind::Code, 2},
            {"SCR", "KNTADI", "", Kind::Text, 16, false, true},
            {"SCR", "KNTPKOD", "Posta Kodu"},
            {"SCR", "KNTTLF", "Telefon"},
            {"SCR", "EPOSTA", "E-Posta"},
        });

        // addFields wraps each entry in a holder widget, and the form knows the label by that
        // holder, so the search goes from the entry to its parent. With the city "Ankara" the
        // caption becomes "Ankara Adresi"; a blank setting keeps the caption from the field list.
        if (graduates && !m_c.settings.documents.universityCity.trimmed().isEmpty())
            if (auto *label = qobject_cast<QLabel *>(f->labelForField(findChild<QLineEdit *>(QStringLiteral("SCR:KNTADR1"))->parentWidget())))
                label->setText(m_c.settings.documents.universityCity.trimmed() + QStringLiteral(" Adresi"));
    }

    void addPlacementPage()
    {
        QFormLayout *f = page(QStringLiteral("ÖSYM"));
        // The number fields without a width are shown with the scale of their column and without
        // padding. When one of a non-integer column is emptied, a null is stored and not a zero,
        // so "no score" stays distinct from a score of 0.
        addFields(f, f->parentWidget(), {
            {"SCR", "OKULKODU", "Okul Kodu"},
            {"SCR", "OKULTURU", "Okul Türü"},
            {"SCR", "OKULKOLU", "Okul Kolu"},
            {"SCR", "MEZYIL", "Mezuniyet Yılı", Kind::Number, 4},
            {"SCR", "OKULDUR", "Okul Durumu"},
            {"SCR", "MEZGOS", "Mez. Göstergesi"},
            {"SCR", "LISEYDIL", "Lise Yab.Dili"},
            {"SCR", "OSYMDILDUZ", "ÖSYM Dil Düzeyi"},
            {"SCR", "OSSPUAN", "ÖSS Puani", Kind::Number},
            {"SCR", "OSSSOZ", "ÖSS Sozel", Kind::Number},
            {"SCR", "OSSSAY", "ÖSS Sayisal", Kind::Number},
            {"SCR", "OSSEA", "ÖSS Esit Agirlik", Kind::Number},
            {"SCR", "OSSDIL", "ÖSS Dil", Kind::Number},
            {"SCR", "OYSAGR1", "ÖSS Ağr.Puanı 1", Kind::Number},
            {"SCR", "OYSAGR2", "ÖSS Ağr.Puanı 2", Kind::Number},
            {"SCR", "OYSAGR3", "ÖSS Ağr.Puanı 3", Kind::Number},
            {"SCR", "OYSAGR4", "ÖSS Ağr.Puanı 4", Kind::Number},
            {"SCR", "OYSAGR5", "ÖSS Ağr.Puanı 5", Kind::Number},
            {"SCR", "PUAN", "Özel Yetenek Puanı...."},
            {"SCR", "OYSAGR6", "ÖSS Ağr.Puanı 6", Kind::Number},
            {"SCR", "OYSAGR7", "ÖSS Ağr.Puanı 7", Kind::Number},
            {"SCR", "OYSAGR8", "ÖSS Ağr.Puanı 8", Kind::Number},
            {"SCR", "OYSFEN", "ÖYS FEN", Kind::Number},
            {"SCR", "OYSMAT", "ÖYS MAT", Kind::Number},
            {"SCR", "OYSTM", "ÖYS TM", Kind::Number},
            {"SCR", "OYSSOS", "ÖYS SOS", Kind::Number},
            {"SCR", "OYSTS", "ÖYS TS", Kind::Number},
            {"SCR", "OYSDIL", "ÖYS YDIL", Kind::Number},
            {"SCR", "OYSEA", "ÖYS EA", Kind::Number},
            {"SCR", "ARTMASOZ", "Artma Sözel", Kind::Number},
            {"SCR", "ARTMASAY", "Artma Sayısal", Kind::Number},
            {"SCR", "ARTMAEA", "Artma Ea", Kind::Number},
            {"SCR", "BOLTER", "Tercih Sırası", Kind::Number, 3},
            {"SCR", "KONSIRA", "Kontenjan Sırası", Kind::Number, 1},
            {"SCR", "EKOSS", "EK ÖSS", Kind::Number},
            {"SCR", "EKOYS", "EK ÖYS", Kind::Number},
            {"SCR", "GIRBOLKOD", "Gir.Bölüm Kodu"},
            {"SCR", "KONTTUR", "Kon.Türü"},
            {"SCR", "NOTSIST", "Not Sistemi"},
            {"SCR", "DIPNOTU", "Diploma Notu", Kind::Number},
            {"SCR", "YPUANI", "Yer. Puanı", Kind::Number},
            {"SCR", "OSYMNO", "Ösym No"},
            {"SCR", "YTURU", "Yer. Puan Türü"},
        });
    }

    // The graduate-school tabs, shown to status "00" only.
    void addGraduateSchoolPages()
    {
        // These pages are built for every user and at the end only hidden from those who may not
        // see them. The rest of the form depends on that: connectLookups uses m_abd without
        // testing it, and the SCR1 bindings take part in each save.
        const bool graduates = m_book == IdentityBook::Graduates;
        QFormLayout *f = page(QStringLiteral("ENSTİTÜ/ABD"));
        if (graduates)
            addFields(f, f->parentWidget(), {{"SCR1", "MNOT", "MEZUNİYET NOTU", Kind::Text, 10}});
        addFields(f, f->parentWidget(), {
            {"SCR1", "LESS", "LESS Sınav Sonucu"},
            {"SCR1", "LAO", "Lisans Not Ortalaması"},
            {"SCR1", "YLAO", "Yüksek Lisans Not Ortalaması"},
            {"SCR1", "BSS", "Bilim Sınavı Sonucu"},
            {"SCR1", "GNOT", "Ens. Giriş Notu"},
        });
        // The foreign language again, kept in step with the one of the first tab.
        {
            // This combo has no binding; only the one on the first tab is read on saving. It can
            // stay unbound because the two are kept on the same index.
            auto *second = new QComboBox(f->parentWidget());
            second->setObjectName(QStringLiteral("SCR:YABDIL1:2"));
            auto *first = findChild<QComboBox *>(QStringLiteral("SCR:YABDIL1"));
            // The blank first line is copied along with the options, so the same index means the
            // same value in both combos.
            for (int i = 0; first && i < first->count(); ++i)
                second->addItem(first->itemText(i));
            if (first) {
                second->setCurrentIndex(first->currentIndex());
                // The two connections point at each other but do not loop: setting a combo to the
                // index it already has emits no signal, so the exchange ends after one step.
                connect(first, &QComboBox::currentIndexChanged, second, &QComboBox::setCurrentIndex);
                connect(second, &QComboBox::currentIndexChanged, first, &QComboBox::setCurrentIndex);
            }
            f->addRow(QStringLiteral("Yabancı Dil"), second);
        }
        addFields(f, f->parentWidget(), {{"SCR1", "YD", "Yabancı Dil Sınavı", Kind::Radio}});

        f = page(QStringLiteral("ENSTİTÜ1/ABD1"));
        {
            m_abd = new QComboBox(f->parentWidget());
            m_abd->setObjectName(QStringLiteral("SCR1:ABD"));
            m_abd->setEditable(true);
            m_abd->addItems(divisionChoices(m_c));
            // Filling an empty combo selects its first item, which would show a division the
            // student does not have. The selection is removed before the stored text is put in.
            m_abd->setCurrentIndex(-1);
            m_abd->setEditText(m_school.text(QStringLiteral("ABD")));
            // The limit of 56 characters stands here, in the entry rule and in the take closure
            // below, so the three have to be changed together.
            m_abd->lineEdit()->setMaxLength(56);
            engine::setUpEntry(m_abd->lineEdit(), engine::textRule(56));
            f->addRow(graduates ? QStringLiteral("Ana Bilim Dalı Adı") : QStringLiteral("Ana Bilim Dalı"), m_abd);
            // Bound by hand because addFields makes no editable combo. There is no show closure,
            // so the loops in showStudent and reread pass over it; the stored text is set above
            // and again in reread().
            Binding b;
            b.record = QStringLiteral("SCR1");
            b.column = QStringLiteral("ABD");
            b.widget = m_abd;
            QComboBox *abd = m_abd;
            b.take = [abd](db::Record &r) { r.set(QStringLiteral("ABD"), abd->currentText().left(56)); };
            m_bindings << b;
        }
        if (graduates)
            addFields(f, f->parentWidget(), {
                {"SCR1", "INGABD", "İngilizce Ana Bilim Dalı"},
                {"SCR1", "PROG", "Program Adı"},
                {"SCR1", "INGPROG", "İngilizce Program Adı"},
                {"SCR1", "UNV", "Ünvan", Kind::Text, 10},
            });
        else
            addFields(f, f->parentWidget(), {
                {"SCR1", "INGABD", "İng. Ana Bilim Dalı"},
                {"SCR1", "PROG", "Program Adı"},
                {"SCR1", "INGPROG", "İng. Program Adı"},
                {"SCR1", "UNV", "Ünvan", Kind::Text, 10},
            });
        {
            // The titles: a radio sets the entry ("Boş" empties it).
            auto *box = new QGroupBox(QStringLiteral("Ünvan"), f->parentWidget());
            box->setObjectName(QStringLiteral("UNVAN"));
            auto *boxLay = new QHBoxLayout(box);
            // The entry is created by the addFields call just above, so this lookup has to come
            // after it. The entry is what gets saved; the radios only write into it and do not
            // show the stored title when the form opens.
            auto *unv = findChild<QLineEdit *>(QStringLiteral("SCR1:UNV"));
            for (const QString &t : identityOptions(QStringLiteral("UNV"), m_book)) {
                auto *radio = new QRadioButton(t, box);
                boxLay->addWidget(radio);
                connect(radio, &QRadioButton::toggled, this, [unv, t](bool on) {
                    // Choosing another radio fires the signal twice, once for the button that goes
                    // off and once for the one that goes on. Only the second may write the entry.
                    if (on && unv)
                        unv->setText(t == u"Boş" ? QString() : t);
                });
            }
            f->addRow(box);
        }
        // The third and last page made here. The loop at the end counts back from the last tab by
        // exactly three: with seven tabs it hides those at 4, 5 and 6. A page added to or removed
        // from this method needs the same change there.
        f = page(QStringLiteral("ENSTİTÜ2/ABD2"));
        addFields(f, f->parentWidget(), {
            {"SCR1", "DANISMAN", "Danışman"},
            {"SCR1", "SEMINER", "Seminer", Kind::Multi},
            {"SCR1", "TEZKONU", "Tez Konusu", Kind::Multi},
            {"SCR1", "JURI", "Jüri Üyeleri", Kind::Multi},
            {"SCR1", "TEZTAR", "Tez Savunma Tarihi", Kind::Date},
            {"SCR1", "BASDUR", "Başarı Durumu"},
        });
        // The graduate-school tabs are for status "00" only.
        if (!seesGraduateSchoolTabs(m_c))
            for (int i = m_sheet->count() - 3; i < m_sheet->count(); ++i)
                m_sheet->setTabVisible(i, false);
    }

    void addLastWriteAndButtons(QVBoxLayout *lay)
    {
        const bool graduates = m_book == IdentityBook::Graduates;
        // The last write, then the buttons.
        auto *bottom = new QHBoxLayout;
        // User, date and time of the last write come from the record as read. The three entries
        // are not bound, so they are not saved with the form, and reread() finds them again by
        // their object names.
        const QDateTime stamp = m_student.stamp();
        bottom->addWidget(display(QStringLiteral("SCR:USERNAME"), m_student.text(QStringLiteral("USERNAME")), engine::textRule(10)));
        bottom->addWidget(display(QStringLiteral("SCR:TARIH"), stamp.isValid() ? stamp.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(), engine::dateRule()));
        bottom->addWidget(display(QStringLiteral("SCR:SAAT"), stamp.isValid() ? stamp.time().toString(QStringLiteral("HH:mm")) : QString(), engine::textRule(5)));
        bottom->addStretch();
        auto *save = new QPushButton(QStringLiteral("Kayıt"), this);
        save->setObjectName(QStringLiteral("BKABUL"));
        // Buttons in a QDialog are auto-default, so Enter in an entry could press one of them.
        // Both buttons switch that off, so that Enter does not save or close the form.
        save->setAutoDefault(false);
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        cancel->setAutoDefault(false);
        bottom->addWidget(save);
        bottom->addWidget(cancel);
        lay->addLayout(bottom);
        // The right to save depends on the book: graduates follow maySaveGraduate, current
        // students the narrower maySaveIdentity.
        save->setEnabled(graduates ? maySaveGraduate(m_c) : maySaveIdentity(m_c));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, &IdentityForm::onSave);
    }

    // The stored values into the fields, the lookups, the size and the first cursor.
    void showStudent()
    {
        // Each binding is shown from its own record. The same loop stands in reread(), so a change
        // to how values are shown belongs in both.
        for (const Binding &b : std::as_const(m_bindings))
            if (b.show)
                b.show(b.record == u"SCR1" ? m_school : m_student);
        // The label follows the stored unit, not the one being typed: unit 30 gives "Ana Bilim
        // Dalı", unit 29 gives "STAJ DURUMU".
        if (m_deg)
            m_deg->setText(divisionLabel(int(m_student.integer(QStringLiteral("BIRKOD")))));
        connectLookups();
        engine::sizeWindow(this, 760, 640);
        if (m_mode == engine::Mode::Delete)
            engine::showForDeletion(this);
        else
            engine::focusFirstEntry(this);
    }

    // Adds a tab and returns the form layout inside its scroll area. The layout's parentWidget()
    // is the inner widget, which callers use as the parent of the fields, so that everything on
    // the page scrolls together.
    QFormLayout *page(const QString &caption)
    {
        auto *scroll = new QScrollArea(m_sheet);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget(scroll);
        auto *form = new QFormLayout(inner);
        scroll->setWidget(inner);
        m_sheet->addTab(scroll, caption);
        return form;
    }

    // A read-only entry, as wide as the longest value of its rule.
    QLineEdit *display(const QString &name, const QString &text, const engine::EntryRule &rule)
    {
        // The entry takes no focus, so the tab key passes over it. It is also left out of
        // m_bindings, which keeps its text out of both the checks and the save.
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        engine::setUpEntry(e, rule);
        e->setText(text);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    }

    // Gives null when there is no line edit of that name, for instance because the column is not
    // in the table or its control is a combo or a radio box. Callers that cannot rule this out
    // test the result.
    QLineEdit *entry(const QString &name) const { return findChild<QLineEdit *>(name); }

    // Brings the tab of the sheet that holds `w` to the front.
    void showPageOf(QWidget *w)
    {
        // The fields above the sheet lie on no tab; for them no page matches and the current tab
        // stays in front.
        for (int i = 0; i < m_sheet->count(); ++i)
            if (m_sheet->widget(i)->isAncestorOf(w))
                m_sheet->setCurrentIndex(i);
    }

    // Makes the controls of a field list and their bindings. For each field it finds the column,
    // builds the control for its kind, stores the closures that show, take and check the value,
    // and places the control on a new form row or on the row before it. Later code finds the
    // controls by object name or through m_bindings.
    void addFields(QFormLayout *form, QWidget *parent, const QList<FieldDef> &defs)
    {
        for (const FieldDef &d : defs) {
            const QString rec = QString::fromLatin1(d.record);
            const QString col = QString::fromLatin1(d.column);
            const db::Record &source = rec == u"SCR1" ? m_school : m_student;
            // The column is looked up in the table of the record the form was given. A field whose
            // column is not there is left out without a message and gets no binding, so code that
            // looks for its control by name finds nothing.
            const db::Column *column = source.table()->column(col);
            if (!column)
                continue;
            // A copy, because the closures below keep it and run long after this loop.
            const db::Column colDef = *column;
            // The object name, such as "SCR:BIRKOD", is what entry() and findChild search for. The
            // prefix is needed because a column name can occur in both records, as ABD-related
            // notes like MNOT do.
            const QString name = rec + QLatin1Char(':') + col;
            const QString prompt = QString::fromUtf8(d.prompt);
            const QString help = QString::fromUtf8(d.help);
            QWidget *w = nullptr;
            QWidget *placed = nullptr; // what stands in the layout, when not w itself
            Binding b;
            b.record = rec;
            b.column = col;
            switch (d.kind) {
            case Kind::Radio:
            case Kind::Combo: {
                const QStringList options = identityOptions(col, m_book);
                if (d.kind == Kind::Radio) {
                    auto *box = new QGroupBox(parent);
                    auto *boxLay = new QGridLayout(box);
                    boxLay->setContentsMargins(2, 2, 2, 2);
                    auto *group = new QButtonGroup(box);
                    // More than six options are broken into rows of five. With eight options the
                    // one at index 6 goes to row 1, column 1; with up to six they all stand on one
                    // row.
                    const int perRow = options.size() > 6 ? 5 : int(options.size());
                    for (int i = 0; i < options.size(); ++i) {
                        auto *radio = new QRadioButton(options[i], box);
                        // The id of a button is its index in the options, which take uses to get
                        // from the checked button back to the stored value.
                        group->addButton(radio, i);
                        boxLay->addWidget(radio, i / perRow, i % perRow);
                    }
                    w = box;
                    b.show = [group, options, col](const db::Record &r) {
                        const QString v = r.text(col);
                        for (int i = 0; i < options.size(); ++i)
                            if (optionValue(options[i]) == v)
                                group->button(i)->setChecked(true);
                    };
                    b.take = [group, options, col, colDef](db::Record &r) {
                        const int id = group->checkedId();
                        // No button is checked when the stored value matches no option on opening
                        // and the user chose none. The record then keeps the value it came with
                        // instead of being blanked.
                        if (id < 0)
                            return;
                        const QString v = optionValue(options[id]);
                        // The value is the part of the option text before its separator:
                        // "K:Kayıtlı" stores "K" and "1.Alıyor" stores 1. A column that is not
                        // text needs it as a Decimal.
                        r.set(col, colDef.isText() ? QVariant(v) : QVariant::fromValue(Decimal::fromString(v)));
                    };
                } else {
                    auto *combo = new QComboBox(parent);
                    combo->addItem(QString());
                    combo->addItems(options);
                    w = combo;
                    b.show = [combo, options, col](const db::Record &r) {
                        const QString v = r.text(col);
                        // Back to the blank line first, since show also runs again after a reread:
                        // a value that matches no option must not leave the earlier choice
                        // standing.
                        combo->setCurrentIndex(0);
                        for (int i = 0; i < options.size(); ++i)
                            if (optionValue(options[i]) == v)
                                combo->setCurrentIndex(i + 1);
                    };
                    b.take = [combo, options, col](db::Record &r) {
                        const int i = combo->currentIndex();
                        r.set(col, i <= 0 ? QString() : optionValue(options[i - 1]));
                    };
                }
                break;
            }
            case Kind::Multi: {
                auto *edit = new QPlainTextEdit(parent);
                edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
                const int limit = colDef.textWidth();
                w = edit;
                // The limiting helper returns the widget that goes into the layout, while w stays
                // the text box itself. The binding and the object name thus refer to the box that
                // can take the focus.
                placed = engine::limitedTextBox(edit, limit);
                b.show = [edit, col](const db::Record &r) { edit->setPlainText(r.text(col)); };
                b.take = [edit, col, limit](db::Record &r) { r.set(col, edit->toPlainText().left(limit)); };
                break;
            }
            default: {
                auto *e = new QLineEdit(parent);
                w = e;
                const int width = d.width > 0 ? d.width : colDef.textWidth();
                const Kind kind = d.kind;
                const bool pad = d.pad;
                // The entry takes what its column holds, whatever the field asks for.
                engine::EntryRule rule;
                switch (kind) {
                case Kind::Code:
                case Kind::Digits:
                    // A text column cannot hold more than its own width, so the smaller of the two
                    // counts: a field asking for 4 digits on a column of 2 characters accepts 2.
                    rule = engine::digitsRule(colDef.isText() ? qMin(width, colDef.textWidth()) : width);
                    break;
                case Kind::Number:
                    // This passes the width of the field list, which may be 0, and not the
                    // fallback computed above, because that one is the text width of the column.
                    rule = engine::ruleFor(colDef, d.width);
                    break;
                case Kind::Date:
                    rule = engine::dateRule();
                    break;
                default:
                    rule = engine::ruleFor(colDef, 0, width);
                    rule.capitals = capitalNames().contains(col);
                    break;
                }
                engine::setUpEntry(e, rule);
                if (kind == Kind::Date)
                    e->setPlaceholderText(QStringLiteral("gg/aa/yyyy"));
                const int digits = d.width;
                b.show = [e, col, digits, pad, colDef](const db::Record &r) { e->setText(displayed(r.value(col), digits, pad, colDef.scale)); };
                b.take = [e, col, kind, width, colDef](db::Record &r) {
                    const QString t = e->text();
                    switch (kind) {
                    case Kind::Code:
                        // The padding uses the same width as the entry, so "6" in a two-digit code
                        // is stored as "06". Blank input is kept empty before the padding is
                        // reached, otherwise it would turn into zeros.
                        r.set(col, t.trimmed().isEmpty() ? QString() : t.trimmed().rightJustified(width, QLatin1Char('0')));
                        break;
                    case Kind::Number:
                        // Only a non-integer column gets a null for blank input. For an integer
                        // column the blank text goes through readTyped like any other, and the
                        // value that it returns is stored.
                        if (!colDef.isInteger() && t.trimmed().isEmpty())
                            r.set(col, QVariant());
                        else
                            r.set(col, engine::readTyped(colDef, t).value);
                        break;
                    case Kind::Date:
                        // Nothing is reported from here when the text is not a date. onSave relies
                        // on having run the problem check of each binding before it takes the
                        // values.
                        r.set(col, engine::parseDate(t));
                        break;
                    default:
                        r.set(col, rtrim(t));
                        break;
                    }
                };
                if (kind == Kind::Date)
                    b.problem = [e, prompt] {
                        // An empty date passes, as does one that can be parsed; anything else
                        // gives a message with the prompt and the text typed. Whether a date must
                        // be filled in is not decided here.
                        return e->text().trimmed().isEmpty() || engine::parseDate(e->text()).isValid() ? QString() : engine::dateMessage(prompt, e->text());
                    };
                else if (kind == Kind::Number)
                    b.problem = [e, colDef, prompt] {
                        return engine::readTyped(colDef, e->text()).ok ? QString() : engine::numberMessage(prompt);
                    };
                break;
            }
            }
            w->setObjectName(name);
            if (!help.isEmpty())
                w->setToolTip(help);
            b.widget = w;
            // The bindings are kept in the order of the fields. onSave goes through them in that
            // order, so the first problem it reports is the first one on the form.
            m_bindings << b;
            if (!placed)
                placed = w;
            if (d.sameRow && m_lastRow) {
                // The last item of a row is the stretch that pushes its fields to the left, so a
                // further field goes in just before it. With one field and the stretch the count
                // is 2 and the new field is placed at position 1.
                m_lastRow->insertWidget(m_lastRow->count() - 1, placed);
            } else {
                m_lastRow = new QHBoxLayout;
                m_lastRow->setContentsMargins(0, 0, 0, 0);
                m_lastRow->addWidget(placed);
                m_lastRow->addStretch();
                // The row needs a widget around it because the form's label belongs to one field,
                // and a row can hold several entries. m_lastHolder remembers it for callers that
                // want the label afterwards.
                auto *holder = new QWidget(parent);
                holder->setLayout(m_lastRow);
                form->addRow(prompt, holder);
                m_lastHolder = holder;
            }
        }
    }

    // The code look-ups of the form: a unit or department that does not exist brings the
    // cursor back; a district or province shows its name (and is cleared when unknown).
    void connectLookups()
    {
        // A code is checked once per value typed (leaving the field again asks nothing).
        auto changed = [](QLineEdit *e) {
            // editingFinished fires on Enter and again when the focus leaves, which a message box
            // also causes. The text is marked as checked before the lookup runs, so the second
            // signal finds it done and the message does not come twice. The first check runs even
            // on an empty entry, since the mark is not yet set.
            if (e->property("checked").toBool() && e->property("checkedText").toString() == e->text())
                return false;
            e->setProperty("checked", true);
            e->setProperty("checkedText", e->text());
            return true;
        };
        if (QLineEdit *e = entry(QStringLiteral("SCR:BIRKOD")))
            connect(e, &QLineEdit::editingFinished, this, [this, e, changed] {
                if (!changed(e))
                    return;
                if (!unitExists(m_c, e->text().toInt())) {
                    ui().message(QStringLiteral("BU KODA AİT FAKÜLTE BULUNAMADI..!"));
                    // The cursor goes back once for a given value. If the user leaves the entry
                    // without changing it, the value counts as checked and the form can still be
                    // worked on.
                    e->setFocus(Qt::OtherFocusReason);
                }
            });
        if (QLineEdit *e = entry(QStringLiteral("SCR:BOLKOD")))
            connect(e, &QLineEdit::editingFinished, this, [this, e, changed] {
                if (!changed(e))
                    return;
                if (!departmentExists(m_c, entry(QStringLiteral("SCR:BIRKOD"))->text().toInt(), e->text().toInt())) {
                    ui().message(QStringLiteral("BU KODA AİT BÖLÜM/PROGRAM BULUNAMADI..!"));
                    e->setFocus(Qt::OtherFocusReason);
                }
            });
        const QList<QPair<const char *, const char *>> districts = {
            {"DOGYER", "DOGYERAD"}, {"KAYYER", "KAYYERAD"}, {"VERYER", "VERYERAD"}, {"ASKSUB", "ASKSUBAD"}};
        for (const auto &[code, nameCol] : districts) {
            QLineEdit *e = entry(QStringLiteral("SCR:") + QString::fromLatin1(code));
            QLineEdit *name = entry(QStringLiteral("SCR:") + QString::fromLatin1(nameCol));
            if (!e || !name)
                continue;
            // The name entry's own limit decides where a found name is cut: DOGYERAD and KAYYERAD
            // are laid out for 30 characters, VERYERAD and ASKSUBAD for 16.
            const int width = name->maxLength();
            connect(e, &QLineEdit::editingFinished, this, [this, e, name, width] {
                // The code is completed only for the lookup: "601" is searched as "0601". The
                // entry keeps what was typed, and the record gets the padded form when the values
                // are taken.
                const QString code = e->text().trimmed().isEmpty() ? QString() : e->text().trimmed().rightJustified(4, QLatin1Char('0'));
                if (code.isEmpty() || code == u"0000")
                    return;
                // The entry year is read from the form at this moment, so a year just typed
                // counts. It selects the code system: 1991 still looks up the old code, 1992 the
                // current one.
                const std::optional<QString> found = districtName(m_c, code, entry(QStringLiteral("SCR:KAYYIL"))->text().toInt());
                if (!found)
                    e->clear();
                else
                    name->setText(found->left(width));
            });
        }
        const QList<QPair<const char *, const char *>> provinces = {{"MEMKODU", "MEMADI"}, {"KNTKODU", "KNTADI"}};
        for (const auto &[code, nameCol] : provinces) {
            QLineEdit *e = entry(QStringLiteral("SCR:") + QString::fromLatin1(code));
            QLineEdit *name = entry(QStringLiteral("SCR:") + QString::fromLatin1(nameCol));
            if (!e || !name)
                continue;
            connect(e, &QLineEdit::editingFinished, this, [this, e, name] {
                // Unlike a district, an empty province code is not skipped. It is passed to the
                // lookup too, and when nothing is found both the code and the name are cleared.
                const QString code = e->text().trimmed().isEmpty() ? QString() : e->text().trimmed().rightJustified(2, QLatin1Char('0'));
                const std::optional<QString> found = provinceName(m_c, code);
                if (!found) {
                    e->clear();
                    name->clear();
                } else {
                    name->setText(found->left(16));
                }
            });
        }
        // The academic division typed or picked: its full text and English name.
        auto findAbd = [this] {
            // findDivision goes by the first six characters, so typing only the codes is enough:
            // the text is then completed and the English name filled in. When no division is
            // found, what was typed stays as it is.
            if (const std::optional<Division> d = findDivision(m_c, m_abd->currentText())) {
                m_abd->setEditText(d->ABD);
                if (QLineEdit *ing = entry(QStringLiteral("SCR1:INGABD")))
                    ing->setText(d->INGABD);
            }
        };
        // Two signals are needed, one for a text typed and left, one for a line picked from the
        // list. Setting the text from within findAbd triggers neither of them, so the lookup does
        // not call itself.
        connect(m_abd->lineEdit(), &QLineEdit::editingFinished, this, findAbd);
        connect(m_abd, &QComboBox::activated, this, findAbd);
    }

    QWidget *widgetOf(const QString &column) const
    {
        // Only identity columns are searched. For a column that belongs to the graduate-school
        // record alone the answer is null, and the caller leaves the cursor where it is.
        for (const Binding &b : m_bindings)
            if (b.record == u"SCR" && b.column == column)
                return b.widget;
        return nullptr;
    }

    void onSave()
    {
        // Collects the form into working copies and hands them to saveIdentity. The copies start
        // from the stored records, so columns without a field on the form keep their values.
        IdentitySave s;
        s.book = m_book;
        s.mode = m_mode;
        s.SCR = m_student;
        s.SCR1 = m_school;
        // Kept apart from SCR, which is about to take the typed values. Its key still finds the
        // row when the student number itself was changed on the form.
        s.original = m_student;
        // A deletion does not depend on what stands in the fields, so a badly typed date cannot
        // hold it up.
        if (m_mode != engine::Mode::Delete) {
            for (const Binding &b : std::as_const(m_bindings))
                if (const QString problem = b.problem(); !problem.isEmpty()) {
                    ui().message(problem);
                    // The tab is brought forward before the focus is set, because an entry on a
                    // hidden page cannot receive the cursor. The method returns before any value
                    // has been taken.
                    showPageOf(b.widget);
                    b.widget->setFocus(Qt::OtherFocusReason);
                    return;
                }
        }
        for (const Binding &b : std::as_const(m_bindings))
            if (b.take)
                b.take(b.record == u"SCR1" ? s.SCR1 : s.SCR);
        // A disabled entry counts as no new password, whatever text it holds.
        s.newPassword = m_password->isEnabled() ? m_password->text() : QString();
        result = saveIdentity(m_c, s);
        switch (result.outcome) {
        case IdentitySaveResult::Saved:
            accept();
            break;
        case IdentitySaveResult::Refused:
            reject();
            break;
        case IdentitySaveResult::Invalid:
            // The message has already been shown by saveIdentity; only the cursor is left to set
            // here.
            if (QWidget *w = widgetOf(result.focus))
                w->setFocus(Qt::OtherFocusReason);
            break;
        case IdentitySaveResult::Failed:
            // Only a changed row calls for a new read. After any other failure the form keeps what
            // was typed, so the user can correct it or try again.
            if (result.status.code == db::RowChanged)
                reread();
            break;
        }
    }

    // Another workstation changed or deleted the row since the form read it: the form
    // shows the rows as they are now, and a next save is checked against them; a row that
    // is gone closes the form.
    void reread()
    {
        // The number comes from the record as read, not from the entries, which may hold a number
        // that was typed but not saved.
        const StudentNumber n = StudentNumber::fromRecord(m_student);
        db::Record student, school;
        // The form closes on any read that does not succeed, not just on a missing row, since
        // there would be no current record for the next save to compare with.
        if (!readIdentity(m_c, m_book, n, &student).ok()) {
            reject();
            return;
        }
        readGraduateSchool(m_c, n, &school); // an empty row when the student has none
        // From here on these rows are what onSave copies as the original, so the next save is
        // compared with the present state. Showing them replaces what the user had typed.
        m_student = student;
        m_school = school;
        for (const Binding &b : std::as_const(m_bindings))
            if (b.show)
                b.show(b.record == u"SCR1" ? m_school : m_student);
        if (m_deg)
            m_deg->setText(divisionLabel(int(m_student.integer(QStringLiteral("BIRKOD")))));
        if (m_abd)
            m_abd->setEditText(m_school.text(QStringLiteral("ABD")));
        const QDateTime stamp = m_student.stamp();
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("SCR:USERNAME")))
            e->setText(m_student.text(QStringLiteral("USERNAME")));
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("SCR:TARIH")))
            e->setText(stamp.isValid() ? stamp.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("SCR:SAAT")))
            e->setText(stamp.isValid() ? stamp.time().toString(QStringLiteral("HH:mm")) : QString());
    }

    // Held by reference: the context has to outlive the form. Both entry functions below run the
    // form to its end before they return.
    Context &m_c;
    IdentityBook m_book;
    engine::Mode m_mode;
    // The identity row as last read. Typed values do not go into it; they exist only in the
    // controls until onSave takes them into its copies.
    db::Record m_student;
    db::Record m_school;
    QLabel *m_photo = nullptr;
    QLabel *m_deg = nullptr;
    QLineEdit *m_password = nullptr;
    QTabWidget *m_sheet = nullptr;
    QComboBox *m_abd = nullptr;
    // State of the building phase: the row last started by addFields, carried from one call to the
    // next. It has no meaning once the form is shown.
    QHBoxLayout *m_lastRow = nullptr;
    QWidget *m_lastHolder = nullptr;
    QList<Binding> m_bindings;
};

// ---------------------------------------------------------------- the list

class IdentityList : public QDialog {
public:
    explicit IdentityList(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("KIMLIKIZLE"));
        setWindowTitle(QStringLiteral("KİMLİK İŞLEMLERİ (kimlik..) "));
        m_queue = new IdentityQueue(this);

        // Search: the kind, what is typed, and the button.
        auto *scBox = new QGroupBox(this);
        scBox->setObjectName(QStringLiteral("SC"));
        auto *scLay = new QVBoxLayout(scBox);
        m_sc = new QButtonGroup(scBox);
        // The order is that of SearchKind. The buttons get the ids 1 to 4 from their position, and
        // search() casts the checked id straight to the enum, so a new kind has to be added at the
        // same place in both.
        const QStringList scTexts = {QStringLiteral(" Öğrenci No ...."), QStringLiteral(" Soyadı ............."),
                                     QStringLiteral(" Bölüm ................"), QStringLiteral(" T.C. No................")};
        for (int i = 0; i < scTexts.size(); ++i) {
            auto *radio = new QRadioButton(scTexts[i], scBox);
            m_sc->addButton(radio, i + 1);
            scLay->addWidget(radio);
        }
        m_sc->button(1)->setChecked(true);
        m_ogrnum = lineEdit("OGRNUM", 11);
        m_soyad = lineEdit("SOYAD", 20);
        m_tc = lineEdit("TCKIMLIKNO", 11);
        m_birkod = lineEdit("BIRKOD", 2);
        m_bolkod = lineEdit("BOLKOD", 2);
        for (QLineEdit *e : {m_ogrnum, m_tc, m_birkod, m_bolkod})
            engine::setUpEntry(e, engine::digitsRule(e->maxLength()));
        // Surnames are stored in capitals: what is typed is searched in capitals.
        engine::setUpEntry(m_soyad, engine::textRule(m_soyad->maxLength(), true));
        auto *find = button("BUL", "BBUL");
        auto *entries = new QFormLayout;
        entries->addRow(QStringLiteral("Öğrenci No"), m_ogrnum);
        entries->addRow(QStringLiteral("Soyadı"), m_soyad);
        auto *dept = new QHBoxLayout;
        dept->addWidget(m_birkod);
        dept->addWidget(m_bolkod);
        dept->addStretch();
        entries->addRow(QStringLiteral("Bölüm"), dept);
        entries->addRow(QStringLiteral("T.C. No"), m_tc);
        auto *searchRow = new QHBoxLayout;
        searchRow->addWidget(scBox);
        searchRow->addLayout(entries);
        searchRow->addWidget(find, 0, Qt::AlignBottom);
        searchRow->addStretch();

        // The unit tree.
        m_tree = new QTreeWidget(this);
        m_tree->setObjectName(QStringLiteral("BOLLST"));
        m_tree->setHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("BÖLÜM ADI"), QStringLiteral("BIR"), QStringLiteral("BOL")});
        engine::fitRows(m_tree);
        // The unit list is kept in the context, so the window asks for it only when it is still
        // empty.
        if (c.picklists.BOLQUE.isEmpty())
            birimagac(c);
        // The tree has two levels and relies on the order of BOLQUE: an entry with a negative
        // TREELEVEL starts a unit, and those after it hang under the latest one. A first entry
        // with another level also becomes a top item, as there is nothing to hang it under.
        QTreeWidgetItem *unit = nullptr;
        for (const BolqueEntry &e : std::as_const(c.picklists.BOLQUE)) {
            // Columns 2 and 3 carry the plain unit and department numbers, which chooseDepartment
            // reads back. Changing the column order means changing it there too.
            const QStringList cols = {e.KOD, e.BOLADI, QString::number(e.BIRKOD), QString::number(e.BOLKOD)};
            if (e.TREELEVEL < 0 || !unit)
                unit = new QTreeWidgetItem(m_tree, cols);
            else
                new QTreeWidgetItem(unit, cols);
        }
        for (int col = 0; col < m_tree->columnCount(); ++col)
            m_tree->resizeColumnToContents(col);
        m_tree->setMinimumWidth(260);
        connect(m_tree, &QTreeWidget::itemActivated, this, &IdentityList::chooseDepartment);
        connect(m_tree, &QTreeWidget::itemClicked, this, &IdentityList::chooseDepartment);

        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("SHEET"));
        // The captions stand in the order of IdentityQueue::SortTab, because the index of a tab is
        // cast to that enum when it is chosen.
        for (const char *t : {"Öğrenci No", "Adı", "Soyadı", "Statü", "Sınıf", "Cinsiyet", "Doğ.Tar."})
            m_tabs->addTab(QString::fromUtf8(t));
        // Connected after the tabs are added: the first tab of an empty bar becomes current and
        // would fire this signal. An index of -1 means that there is no current tab.
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
            if (i >= 0)
                m_queue->sortBy(IdentityQueue::SortTab(i));
        });
        m_view = engine::listView(this, QStringLiteral("KIMLIKLISTE"), m_queue);
        // The delete key does not pass through the "Sil" button, so disabling the button is not
        // enough and the right is asked again here.
        engine::onListKeys(m_view, [this] { onAdd(); }, [this] {
            if (mayDeleteIdentity(m_c))
                openSelected(engine::Mode::Delete);
        });
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            if (selected() >= 0)
                openSelected(engine::Mode::Change);
        });

        auto *add = button("Ekle", "EKLE");
        auto *change = button("Düzelt", "DUZELT");
        m_del = button("Sil", "SIL");
        auto *tip = button("TIP BİLGİ", "TIPBILGI");
        // The workbook import is created disabled and nothing enables it.
        tip->setEnabled(false);
        auto *kyk = button("KYK BİLGİ", "KYK");
        auto *exit = engine::exitButton(this);
        if (!mayDeleteIdentity(c))
            m_del->setEnabled(false);
        // The loan-institution file, when its module is there.
        kyk->setEnabled(c.kul.STATU == u"00" && procedures().isAvailable(QStringLiteral("KREDIYAZ")));
        connect(kyk, &QPushButton::clicked, this, [this] {
            ui().message(loanFileWaitText(m_c));
            procedures().call(m_c, QStringLiteral("KREDIYAZ"));
        });
        connect(tip, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("EXCELAKTAR")); });
        connect(find, &QPushButton::clicked, this, &IdentityList::search);
        // Enter in this entry starts the search of the kind chosen by the radios, not necessarily
        // one by number.
        connect(m_ogrnum, &QLineEdit::returnPressed, this, &IdentityList::search);
        connect(add, &QPushButton::clicked, this, &IdentityList::onAdd);
        connect(change, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Change); });
        connect(m_del, &QPushButton::clicked, this, [this] {
            if (mayDeleteIdentity(m_c))
                openSelected(engine::Mode::Delete);
        });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);

        // The 60 steps match the bar values 0 to 59 that searchStudents reports.
        m_bar = engine::listProgress(this, 60);
        m_count = engine::countLabel(this);
        setCounter(0);

        auto *buttons = new QHBoxLayout;
        for (QPushButton *b : {add, change, m_del, tip, kyk})
            buttons->addWidget(b);
        buttons->addStretch();
        buttons->addWidget(exit);
        auto *right = new QVBoxLayout;
        right->addWidget(m_tabs);
        right->addWidget(m_view, 1);
        auto *middle = new QHBoxLayout;
        middle->addWidget(m_tree);
        middle->addLayout(right, 1);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, engine::countPeople()));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(searchRow);
        lay->addLayout(middle, 1);
        lay->addLayout(buttons);
        lay->addLayout(bottom);
        engine::sizeWindow(this, 980, 620);
        m_ogrnum->setFocus();
    }

private:
    QLineEdit *lineEdit(const char *name, int width)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        return e;
    }
    QPushButton *button(const char *text, const char *name)
    {
        return engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }
    int selected() const { return engine::selectedRow(m_view); }
    void setCounter(int n) { engine::showCount(m_count, n); }

    // Copies the codes of the clicked unit or department into the two entries, with 7 shown as
    // "07". It does not switch the search kind, so the department radio still has to be chosen for
    // the codes to be used.
    void chooseDepartment(QTreeWidgetItem *item)
    {
        if (!item)
            return;
        m_birkod->setText(QStringLiteral("%1").arg(item->text(2).toInt(), 2, 10, QLatin1Char('0')));
        m_bolkod->setText(QStringLiteral("%1").arg(item->text(3).toInt(), 2, 10, QLatin1Char('0')));
    }

    void search()
    {
        SearchInput in;
        // With no radio checked the group answers -1, which is raised to 1, the search by number.
        in.kind = SearchKind(qMax(1, m_sc->checkedId()));
        in.number = m_ogrnum->text();
        in.surname = m_soyad->text();
        in.identityNumber = m_tc->text();
        in.birkod = m_birkod->text().toInt();
        in.bolkod = m_bolkod->text().toInt();
        // The rows are gathered apart from the list on display, so a refused search leaves the old
        // list untouched.
        QVector<QueEntry> rows;
        engine::Progress progress(m_bar, [this](int n) { setCounter(n); });
        const SearchResult r = searchStudents(m_c, in, &rows, [&](int count, int) { progress.step(count); });
        if (r.refused) {
            // The progress may already have changed the counter, so it is set back to the size of
            // the list that stays on view.
            setCounter(m_queue->rowCount());
            if (!r.message.isEmpty())
                ui().message(r.message);
            return;
        }
        // The rows are moved, so the local vector must not be used after this; the count is taken
        // from the queue.
        m_queue->setEntries(std::move(rows));
        progress.finish(m_queue->rowCount());
        for (const QString &t : r.refusals)
            ui().message(t);
        // Comes after the rows are on display: a read that broke off still shows what it had
        // reached, and then the error.
        if (!r.status.ok())
            showFailure(QStringLiteral("KIMLFILE...%1").arg(r.status.code), r.status);
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        engine::fitColumns(m_view);
    }

    // Applies the outcome of a form to the list without searching again. Anything but a completed
    // save, a cancelled form included, changes nothing. The position is the row the form was
    // opened from, or -1 for a new student.
    void keep(const IdentitySaveResult &r, int position)
    {
        if (r.outcome != IdentitySaveResult::Saved)
            return;
        switch (r.list) {
        case IdentitySaveResult::Add:
            m_queue->append(queEntry(r.row));
            break;
        case IdentitySaveResult::Put:
            m_queue->put(position, queEntry(r.row));
            break;
        case IdentitySaveResult::Remove:
            // A form opened for a new student has no row of its own, so the entry to remove is
            // looked up by the student number.
            m_queue->removeAt(position >= 0 ? position : m_queue->find(StudentNumber::fromRecord(r.row)));
            break;
        case IdentitySaveResult::None:
            break;
        }
    }

    void onAdd()
    {
        // Empty records, but tied to their tables: the form looks up its columns through them and
        // would have no fields without a table.
        const db::Record student(m_c.db->table(QStringLiteral("ogr.KIMLIK1")));
        const db::Record school(m_c.db->table(QStringLiteral("ogr.ENSTITU1")));
        keep(KIMLIK(m_c, engine::Mode::Add, student, school), -1);
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        setCounter(m_queue->rowCount());
    }

    void openSelected(engine::Mode mode)
    {
        const int pos = selected();
        if (pos < 0)
            return;
        // A copy of the number, not a reference into the queue, whose rows may be changed by
        // keep() further down.
        const StudentNumber n = m_queue->at(pos).number;
        // Only a change is checked against the department here. For a deletion the callers have
        // already asked mayDeleteIdentity.
        if (mode == engine::Mode::Change && !mayReachDepartment(m_c, n.BIRKOD, n.BOLKOD)) {
            ui().message(listedStudentRefusal(m_c));
            return;
        }
        db::Record student, school;
        if (!readStudent(m_c, n, &student).ok())
            return; // the student is gone: nothing happens
        readGraduateSchool(m_c, n, &school); // an empty row when the student has none
        // The form runs modally, so the list cannot be sorted or searched meanwhile and pos still
        // names the same row when the result comes back.
        keep(KIMLIK(m_c, mode, student, school), pos);
        setCounter(m_queue->rowCount());
    }

    Context &m_c;
    // Owned by the dialog as its Qt parent and shared with the table view, so changes made through
    // the queue's methods are what the view displays.
    IdentityQueue *m_queue;
    QButtonGroup *m_sc;
    QLineEdit *m_ogrnum, *m_soyad, *m_tc, *m_birkod, *m_bolkod;
    QTreeWidget *m_tree;
    QTabBar *m_tabs;
    QTableView *m_view;
    QPushButton *m_del;
    QProgressBar *m_bar;
    QLabel *m_count;
};

} // namespace

IdentitySaveResult identityForm(Context &c, IdentityBook book, engine::Mode mode, const db::Record &row, const db::Record &graduateSchool)
{
    // The form lives on the stack and ends with this function. Its result is copied out after the
    // modal run, so the caller receives the outcome of the last save tried, or the initial Failed
    // when there was none.
    IdentityForm w(c, book, mode, row, graduateSchool);
    ui().runModal(&w);
    return w.result;
}

// The same for the current students' book only; the list below the search goes through here for
// adding, changing and deleting.
IdentitySaveResult KIMLIK(Context &c, engine::Mode mode, const db::Record &student, const db::Record &graduateSchool)
{
    IdentityForm w(c, IdentityBook::Students, mode, student, graduateSchool);
    ui().runModal(&w);
    return w.result;
}

// Runs the list window until it is closed. Nothing is returned, because each form opened from it
// has already written its own changes.
void KIMLIKANA(Context &c)
{
    IdentityList w(c);
    w.show();
    ui().runModal(&w);
}

} // namespace ogris::students
