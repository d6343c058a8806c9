#pragma once

// One fuzz input = one project file under the given name. The input must end
// as a refusal with one of the readers' messages, or as a sound project that
// saves and opens again.

#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#include "files/ProjectFile.h"
#include "files/RepairReport.h"
#include "model/Scheduler.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/files/ProjectSoundness.h"

namespace fuzz {

inline void check(bool ok, const char* what, const QString& detail = {})
{
    if (!ok) {
        std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
        std::abort();
    }
}

inline int openProject(const std::uint8_t* data, std::size_t size, const char* fileName)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto project = fixtures::emptiedStore();
    const files::FileStatus status = files::readProject(in, QString::fromLatin1(fileName), *project, {});
    if (status) {
        check(status->message == files::messages::couldNotReadProject()
                  || status->message == files::messages::unsupportedFormat(),
              "unexpected message", status->message);
        return 0;
    }
    check(fixtures::soundnessProblem(*project).isEmpty(), "unsound project", fixtures::soundnessProblem(*project));

    // What opened saves, and the saved file opens as the same project.
    const QByteArray saved = fixtures::imageOf(*project);
    check(!saved.isEmpty(), "save failed");
    QByteArray again = saved;
    QBuffer back(&again);
    back.open(QIODevice::ReadOnly);
    auto reopened = fixtures::emptiedStore();
    files::RepairReport repairedAgain;
    check(!files::readProject(back, QStringLiteral("again.LV8"), *reopened, {}, &repairedAgain), "saved file refused");
    check(fixtures::imageOf(*reopened) == saved, "saved file opens differently");
    // What the first read repaired needs no repair when read again.
    check(repairedAgain.empty(), "saved file needs repairs", repairedAgain.summary());

    // What the read kept, the scheduler reads as it is.
    (void)model::CpaSchedule(project->Planned.records(), project->Project, project->Calendars.records());
    return 0;
}

} // namespace fuzz
