// Linked whole into every test, and at work before the test's main: each run of a test
// keeps the user's settings, data and cache in a folder of its own, made for the run and
// removed after it. The toolkit's file dialogs keep their history and their last folder in
// the user's settings, and the desktop's toolkit (loaded with the application object) its
// recent files and its caches: so nothing an earlier run left changes what a dialog shows
// first, and no run leaves anything in the user's own folders. The programs a test starts
// inherit the same folders.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

class PrivateSettings
{
public:
    PrivateSettings()
    {
        if (!home.isValid())
            qFatal("No private folder for the settings of this run: %s",
                   qPrintable(home.errorString()));
        const char *const variables[][2] = {
            {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}};
        for (const auto &[variable, folder] : variables) {
            const QString path = QDir(home.path()).filePath(QLatin1String(folder));
            QDir().mkpath(path);
            qputenv(variable, QFile::encodeName(path));
        }
    }

private:
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/vx-test-home-XXXXXX")};
};

const PrivateSettings privateSettings;

} // namespace
