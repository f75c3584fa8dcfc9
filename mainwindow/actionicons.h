#ifndef ACTIONICONS_H
#define ACTIONICONS_H

#include <QIcon>

// The icon with a disabled look of its own, faded and without colour. The style's own
// disabled look only greys an icon, so that a grey icon looked the same either way and
// a disabled action could pass for one that works.
QIcon withPlainDisabledLook(const QIcon &icon);

#endif // ACTIONICONS_H
