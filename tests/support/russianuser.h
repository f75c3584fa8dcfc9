#ifndef RUSSIANUSER_H
#define RUSSIANUSER_H

#include "support/systemlocale.h"
#include "support/textfit.h"

// A Russian user for the life of the object: the system's messages in Russian, and the
// program's and the toolkit's catalogues installed. Build the window after making one.
struct RussianUser {
    RussianSystemLocale locale;
    RussianTranslation translation;
};

#endif // RUSSIANUSER_H
