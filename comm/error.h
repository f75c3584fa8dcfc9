#ifndef ERROR_H
#define ERROR_H

#include <QString>

// The outcome of a failed exchange: a code within its class and the text shown to
// the user. Returned by pointer (none on success); the receiver deletes it.
class Error
{
public:
    Error(int code, const QString &text) : errorCode(code), errorText(text) {}
    virtual ~Error();
    virtual int category() const { return 0; }

    int code() const { return errorCode; }
    QString text() const { return errorText; }

private:
    int errorCode;
    QString errorText;
};

// A missing, broken or mismatched answer: 0 "Timeout", 1 "Invalid checksum",
// 2 "Invalid response format".
class ProtocolError : public Error
{
public:
    enum Code { Timeout = 0, InvalidChecksum = 1, InvalidResponse = 2 };
    explicit ProtocolError(int code);
    int category() const override { return 0x1000; }
};

// A link that cannot be used: 0 "Could not open port", 1 "Port error".
class ConnectionError : public Error
{
public:
    enum Code { CannotOpen = 0, PortError = 1 };
    explicit ConnectionError(int code);
    int category() const override { return 0x1010; }
};

// The device's exception answer; codes outside 1 to 8 become 9.
class ModbusError : public Error
{
public:
    enum { UnknownCode = 9 };
    explicit ModbusError(int exceptionCode);
    int category() const override { return 0x2000; }
};

#endif // ERROR_H
