#ifndef RUSSIANUSER_H
#define RUSSIANUSER_H

#include "support/systemlocale.h"
#include "support/textfit.h"

#include <memory>

// A Russian user for the life of the object: the system's messages in Russian, and the
// program's and the toolkit's catalogues installed. Build the window after making one.
struct RussianUser {
    RussianSystemLocale locale;
    RussianTranslation translation;
};

// In a test function: `user` is a Russian user when `russian` holds, and none otherwise;
// the test is skipped where the system cannot speak Russian.
#define RUSSIAN_USER_IF(russian, user)                                                             \
    std::unique_ptr<RussianUser> user;                                                             \
    if (russian) {                                                                                 \
        user = std::make_unique<RussianUser>();                                                    \
        if (!user->locale.isActive())                                                              \
            QSKIP(qPrintable(user->locale.whyNot()));                                              \
        QVERIFY(user->translation.isLoaded());                                                     \
    }

#endif // RUSSIANUSER_H
