#ifndef LIBMODBUSPEER_H
#define LIBMODBUSPEER_H

// The baseline of the Modbus TCP benchmark: a small server and a client, both of
// libmodbus, in a file of their own (its header's guard is the same as ours). The
// server answers on its own thread, one connection after another, so that our client
// and libmodbus's take turns on the same server.

#include <memory>

class LibmodbusServer
{
public:
    LibmodbusServer();
    ~LibmodbusServer();
    LibmodbusServer(const LibmodbusServer &) = delete;
    LibmodbusServer &operator=(const LibmodbusServer &) = delete;

    // Listens on address, port 502; false when the port cannot be taken.
    bool start(const char *address);
    void stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Reads `count` registers `requests` times over one connection; the reads that failed,
// or -1 when the connection could not be made.
int libmodbusReads(const char *address, int requests, int count);

#endif // LIBMODBUSPEER_H
