/*
 * Defines the link base class's virtual destructor out of line.
 */
#include "comm/connection.h"

Connection::~Connection() = default;
