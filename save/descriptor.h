#ifndef DESCRIPTOR_H
#define DESCRIPTOR_H

#include <QByteArray>

#include <unistd.h>

// One open file descriptor of the system, closed on every path. A close whose result
// matters (a written file) is made with closeChecked().
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : descriptor(fd) {}
    ~Descriptor()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    bool isOpen() const { return descriptor >= 0; }
    int fd() const { return descriptor; }
    // Closes the one held, unchecked, and holds `fd` instead.
    void reset(int fd = -1)
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = fd;
    }

    // Some file systems report a lost write only here. The descriptor is gone either way.
    bool closeChecked()
    {
        const int closing = descriptor;
        descriptor = -1;
        return ::close(closing) == 0;
    }

private:
    int descriptor;
};

// The name by which the system opens again the very file an open descriptor holds, also one
// without a name, whatever stands at its names now.
inline QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

#endif // DESCRIPTOR_H
