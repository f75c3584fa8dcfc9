/*
 * Serves Modbus TCP with libmodbus on a background thread, answering from 256 holding registers,
 * and reads from such a server with a libmodbus client that counts failed reads. start creates the
 * context and mapping, listens, then runs serve; serve accepts one connection at a time and
 * replies until its receive fails; stop shuts the listening socket to end the accept, joins the
 * thread and frees everything.
 */
#include "libmodbuspeer.h"

#include <modbus.h>

#include <sys/socket.h>
#include <thread>
#include <unistd.h>

struct LibmodbusServer::Private {
    modbus_t *ctx = nullptr;
    modbus_mapping_t *map = nullptr;
    int listening = -1;
    std::thread thread;

    void serve()
    {
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        for (;;) {
            int socket = listening;
            if (modbus_tcp_accept(ctx, &socket) < 0)
                return;
            for (;;) {
                const int length = modbus_receive(ctx, query);
                // A length of zero is a query to ignore; only a negative length ends this
                // connection.
                if (length > 0)
                    modbus_reply(ctx, query, length, map);
                else if (length < 0)
                    break;
            }
            modbus_close(ctx);
        }
    }
};

LibmodbusServer::LibmodbusServer() : d(std::make_unique<Private>()) {}

LibmodbusServer::~LibmodbusServer()
{
    stop();
}

bool LibmodbusServer::start(const char *address)
{
    d->ctx = modbus_new_tcp(address, 502);
    d->map = modbus_mapping_new(0, 0, 256, 0);
    // Whatever was created before a failure is freed later by stop, which the destructor calls.
    if (!d->ctx || !d->map)
        return false;
    d->listening = modbus_tcp_listen(d->ctx, 1);
    if (d->listening < 0)
        return false;
    d->thread = std::thread([this] { d->serve(); });
    return true;
}

void LibmodbusServer::stop()
{
    if (d->listening >= 0) {
        // Wakes the accept and ends the thread; every client has gone by now.
        shutdown(d->listening, SHUT_RDWR);
        if (d->thread.joinable())
            d->thread.join();
        close(d->listening);
        d->listening = -1;
    }
    if (d->map)
        modbus_mapping_free(d->map);
    if (d->ctx)
        modbus_free(d->ctx);
    d->map = nullptr;
    d->ctx = nullptr;
}

int libmodbusReads(const char *address, int requests, int count)
{
    modbus_t *ctx = modbus_new_tcp(address, 502);
    if (!ctx)
        return -1;
    if (modbus_connect(ctx) != 0) {
        modbus_free(ctx);
        return -1;
    }
    uint16_t registers[MODBUS_MAX_READ_REGISTERS];
    int failed = 0;
    for (int i = 0; i < requests; ++i)
        if (modbus_read_registers(ctx, 0, count, registers) != count)
            ++failed;
    modbus_close(ctx);
    modbus_free(ctx);
    return failed;
}
