#pragma once
// A small developer window listing the key codes typed with Alt and the Turkish
// (code page 1254) character each one gives.

#include "context.h"

#include <QList>
#include <QPair>
#include <QString>

namespace ogris {

// The rows one press of "ASCII" adds: "alt+N" and the character of code N modulo 256,
// for N = 0 to 257.
QList<QPair<QString, QString>> asciiRows();

// The window; returns when it closes.
void asciigoster(Context &c);

} // namespace ogris
