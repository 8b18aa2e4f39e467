// The medical faculty's student-affairs hub (TOISLEM): one window whose buttons open the
// windows the staff use daily. It checks no rights of its own: each button calls its
// procedure through the registry, which applies the user's rights to that procedure, and
// each window keeps its own rules.

#include "medical/medical.h"

#include "engine/listwidgets.h"
#include "interaction.h"
#include "menurights.h"
#include "procedures.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ogris::medical {

const QList<HubButton> &hubButtons()
{
    static const QList<HubButton> buttons = {
        {QStringLiteral("KBUTTON"), QStringLiteral("Kayıt İşlemleri"), QStringLiteral("kislem")},
        {QStringLiteral("OBUTTON"), QStringLiteral("Kimlik Bilgileri"), QStringLiteral("KIMLIKANA")},
        {QStringLiteral("SBUTTON"), QStringLiteral("Sınıf Listeleri Girişi"), QStringLiteral("SLISTE")},
        {QStringLiteral("KOMBUTTON"), QStringLiteral("Komite Ders İşlemleri"), QStringLiteral("KOMNOT")},
        {QStringLiteral("KOMSBUTTON"), QStringLiteral("Komite Sınav Sonuçları"), QStringLiteral("KOMSIN")},
        {QStringLiteral("KOMDBUTTON"), QStringLiteral("Komite Dışı Ders İşlemleri"), QStringLiteral("KOMDNOT")},
        {QStringLiteral("KOMDSBUTTON"), QStringLiteral("Komite Dışı Sınav Sonuçları"), QStringLiteral("KOMDSIN")},
    };
    return buttons;
}

void TOISLEM(Context &c)
{
    QDialog w;
    w.setObjectName(QStringLiteral("OGRISLEM"));
    auto *lay = new QVBoxLayout(&w);
    auto *heading = new QLabel(QStringLiteral("TIP FAKÜLTESİ ÖĞRENCİ İŞLEMLERİ"), &w);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    lay->addWidget(heading);
    auto *line = new QFrame(&w);
    line->setFrameShape(QFrame::HLine);
    lay->addWidget(line);
    for (const HubButton &hb : hubButtons()) {
        auto *b = engine::listButton(&w, hb.text, hb.objectName);
        const QString procedure = hb.procedure;
        // The called window runs to its end; the hub then waits for the next button.
        QObject::connect(b, &QPushButton::clicked, &w, [&c, procedure] { procedures().call(c, procedure); });
        lay->addWidget(b);
    }
    auto *exit = engine::listButton(&w, QStringLiteral("Çıkış"), QStringLiteral("CIKIS"));
    QObject::connect(exit, &QPushButton::clicked, &w, &QDialog::accept);
    lay->addWidget(exit);
    engine::sizeWindow(&w, 360, 380);
    ui().runModal(&w);
}

void registerHub()
{
    procedures().add(QStringLiteral("TOISLEM"), QStringLiteral("Tıp Fakültesi Öğrenci İşlemleri"),
                     [](Context &c, const QVariantList &) { TOISLEM(c); });
    for (const HubButton &hb : hubButtons())
        MenuRights::addCaller(hb.procedure, QStringLiteral("TOISLEM"));
}

} // namespace ogris::medical
