/*
 * Hands back the toolkit's codec for the system locale, unchanged.
 */
#include "files/localcodec.h"

#include <QTextCodec>

QTextCodec *localCodec() { return QTextCodec::codecForLocale(); }
