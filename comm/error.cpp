/*
 * Builds each error's user text from a fixed table indexed by its code. A code outside its table
 * falls back to the table's first entry, and Modbus exception codes are first narrowed to 1 to 8,
 * or 9 for anything else, so that the stored code and its text always agree.
 */
#include "comm/error.h"

namespace
{

// These texts are shown as they are, untranslated, in every language.
constexpr const char *protocolTexts[] = {
    "Timeout",
    "Invalid checksum",
    "Invalid response format",
};

constexpr const char *connectionTexts[] = {
    "Could not open port",
    "Port error",
};

// Entry 0 is never reached: knownModbusCode maps every code into 1 to 9 before the lookup, so the
// null pointer never goes to fromLatin1.
constexpr const char *modbusTexts[] = {
    nullptr,
    "Modbus: code of the function is not supported",
    "Modbus: data address specified in the request is not available",
    "Modbus: value contained in the data request is not a valid value",
    "Modbus: unrecoverable error",
    "Modbus: request is accepted and processed",
    "Modbus: slave device is busy, replay request later",
    "Modbus: function can not be processed",
    "Modbus: parity error in cleared of extended memory",
    "Modbus: uncknown error",
};

template <int N> QString textOf(const char *const (&table)[N], int code)
{
    return QString::fromLatin1(table[code >= 0 && code < N ? code : 0]);
}

int knownModbusCode(int code)
{
    return code >= 1 && code <= 8 ? code : int(ModbusError::UnknownCode);
}

} // namespace

Error::~Error() = default;

ProtocolError::ProtocolError(int code) : Error(code, textOf(protocolTexts, code)) {}

ConnectionError::ConnectionError(int code) : Error(code, textOf(connectionTexts, code)) {}

ModbusError::ModbusError(int exceptionCode)
    : Error(knownModbusCode(exceptionCode), textOf(modbusTexts, knownModbusCode(exceptionCode)))
{
}
