// Writes the seed corpus of every fuzz target into <dir>/<target>/.

#include <QDir>
#include <QFile>

#include <cstdio>

#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"

namespace {

bool write(const QString& dir, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus dir>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const model::ProjectStore empty;
    const bool ok = write(root.filePath(QStringLiteral("fuzz_project_v8")), "empty", fixtures::imageOf(empty))
                    && write(root.filePath(QStringLiteral("fuzz_project_v8")), "sound",
                             fixtures::imageOf(*fixtures::soundProject()))
                    && write(root.filePath(QStringLiteral("fuzz_project_v8")), "pattern",
                             fixtures::imageOf(*fixtures::patternProject()))
                    && write(root.filePath(QStringLiteral("fuzz_project_v7")), "older", fixtures::olderFile7())
                    && write(root.filePath(QStringLiteral("fuzz_project_v5")), "older", fixtures::olderFile5())
                    && write(root.filePath(QStringLiteral("fuzz_settings")), "settings",
                             "[Recent Files]\r\nNr=2\r\n[MRU List]\r\nMRU1=C:\\plans\\road.LV8\r\nMRU2=/tmp/a.LV7\r\n");
    return ok ? 0 : 1;
}
