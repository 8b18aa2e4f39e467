#pragma once
// Images that printouts carry (the emblem "AMBLEM.BMP", stamps, signatures): deployment
// files in the image folder of the settings, found by name without regard to case.

#include "settings.h"

#include <QImage>
#include <QString>

namespace ogris::report {

// The image `name` of the image folder; a null image when there is none. The emblem
// "AMBLEM.BMP", the dental chart "dis.jpg" and the medical faculty's logo "tip_logo.jpg"
// fall back to the program's own plain images.
QImage deploymentImage(const Settings &s, const QString &name);
// The emblem of the university's printouts.
QImage emblem(const Settings &s);
// The emblem as a page names it (Band::imageFile): the deployment's file, else the name of
// the program's own emblem. Nothing is decoded while a report is built; the page decodes
// it when it is painted or exported, once per process.
QString emblemFile(const Settings &s);
// Makes the emblem ready as the first report carrying it and its first drawn page would:
// the deployment's file decoded (or the program's own emblem drawn) for reports that
// print it as an image and for pages that name it. Once per process; later calls find it
// ready.
void prepareEmblem(const Settings &s);
// The program's own images by the names pages give them (the emblem of emblemFile); a null
// image for any other name.
QImage builtinImage(const QString &name);
// The program's own neutral emblem, drawn in code.
QImage builtinEmblem();
// The dental chart of the dental examination form: the deployment's "dis.jpg", else a
// plain chart drawn in code (four labelled quadrants, permanent teeth 1-8, milk teeth I-V).
QImage dentalChart(const Settings &s);
QImage builtinDentalChart();
// The medical faculty's logo: the deployment's "tip_logo.jpg", else a plain mark drawn in code.
QImage medicalLogo(const Settings &s);
QImage builtinMedicalLogo();

} // namespace ogris::report
