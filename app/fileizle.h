#pragma once
// Opening of every table at login, in catalogue order, behind the progress window.
// On SQLite and PostgreSQL "opening" a table means checking that it exists and can be
// read; the six work tables are created from their declarations when missing.

#include "context.h"

#include <functional>
#include <span>

namespace ogris {

enum class OpenMode { RW_DenyWrite, RW_DenyNone, ForQ };
enum class AtFailure { Ignore, Create, Stop };

struct CatalogueEntry {
    const char *table;   // schema-qualified name
    OpenMode mode;       // share mode of the original driver; kept for the record
    AtFailure atFailure;
    const char *label;   // message text / caption at failure
    bool step;           // the progress bar advances after this entry
    bool localFile;      // a local file of the old runtime's own format: not opened
};

std::span<const CatalogueEntry> loginCatalogue();
// Number of progress steps of the catalogue.
int catalogueSteps();

// Opens the catalogue; `progress` is called with the step count after each step.
// Shows its messages through the installed Interaction. True when the end was reached
// and the pick lists were filled.
bool dosyaac(Context &c, const std::function<void(int)> &progress = {});

// The progress window "Dosyalar Açılıyor. Lütfen Bekleyiniz.." around dosyaac.
bool FILEIZLE(Context &c);

} // namespace ogris
