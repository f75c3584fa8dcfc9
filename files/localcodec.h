#ifndef LOCALCODEC_H
#define LOCALCODEC_H

class QTextCodec;

// The computer's local 8-bit text encoding, in which the text description, the text and
// HTML reports and the report templates are read and written. On Linux it is the
// locale's codec. Owned by the toolkit; never null.
QTextCodec *localCodec();

#endif // LOCALCODEC_H
