// Fuzz target: the check that keeps typed values other than floats from the settings
// class. Whatever it lets through is parsed in full, and every value the settings
// class then gives must be one it made without its value decoder: text, a list of
// them, bytes, a rectangle, size or point, nothing, or a float. Anything else means
// the check let a rebuilt value by, and the target stops.
#include "files/configfilevalues.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

QTemporaryDir *workDir = nullptr;

bool madeWithoutDecoder(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint:
    case QMetaType::Float:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant &item : value.toList())
            if (!madeWithoutDecoder(item))
                return false;
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_inifile";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    workDir = new QTemporaryDir;
    return workDir->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = workDir->filePath(QStringLiteral("input.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    ConfigFileCopy file(path);
    if (!file.isOpen())
        return 0;
    const QStringList keys = file.settings().allKeys();
    for (const QString &key : keys)
        if (!madeWithoutDecoder(file.settings().value(key)))
            std::abort();
    return 0;
}
