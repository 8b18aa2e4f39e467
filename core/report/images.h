#pragma once
// Images that printouts carry (the emblem "AMBLEM.BMP", stamps, signatures): deployment
// files in the image folder of the settings, found by name without regard to case.

#include "settings.h"

#include <QImage>
#include <QString>

namespace ogris::report {

// The image `name` of the image folder; a null image when there is none. The emblem
// "AMBLEM.BMP" falls back to the program's own plain emblem.
QImage deploymentImage(const Settings &s, const QString &name);
// The emblem of the university's printouts.
QImage emblem(const Settings &s);
// The program's own neutral emblem, drawn in code.
QImage builtinEmblem();

} // namespace ogris::report
