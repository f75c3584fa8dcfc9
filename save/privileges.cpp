#include "save/privileges.h"

#include <QVarLengthArray>

#include <cstring>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

// The number the system gives its first user namespace, the whole machine's.
constexpr ino_t MachineUserNamespace = 0xEFFFFFFDU;

bool holdsFsetid()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capget, &header, data) == 0 &&
           (data[CAP_TO_INDEX(CAP_FSETID)].effective & CAP_TO_MASK(CAP_FSETID));
}

// A capability held inside a user namespace of its own is not held over the machine,
// where the system looks for the one that keeps set-id bits.
bool isMachineWide()
{
    struct stat space;
    return ::stat("/proc/self/ns/user", &space) == 0 && space.st_ino == MachineUserNamespace;
}

bool isOfGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    QVarLengthArray<gid_t, 64> groups(count);
    const int listed = ::getgroups(count, groups.data());
    for (int i = 0; i < listed; ++i)
        if (groups[i] == group)
            return true;
    return false;
}

} // namespace

mode_t modeKeptByWrite(mode_t mode, gid_t group)
{
    if (!S_ISREG(mode) || !(mode & (S_ISUID | S_ISGID)))
        return mode;
    const bool fsetid = holdsFsetid();
    if (fsetid && isMachineWide())
        return mode;
    mode &= ~mode_t(S_ISUID);
    // Without group execute the bit marks no program, and a member may keep it.
    if ((mode & S_IXGRP) || !(fsetid || isOfGroup(group)))
        mode &= ~mode_t(S_ISGID);
    return mode;
}

bool isTakenByWrite(const char *name)
{
    return std::strcmp(name, CapabilityAttribute) == 0;
}
