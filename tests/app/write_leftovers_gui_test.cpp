// What a write killed before its rename leaves in the program folder is gone after the next start, and
// nothing of it is ever taken for a plan.
#include "app/main_window.h"
#include "gui_support.h"
#include "test_support.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(WriteLeftovers, AreRemovedAtTheNextStartAndTheUsersFilesStay)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    startWith(folder, "my.pln", planWithDraws(3));
    const QByteArray plan = folder.read(QStringLiteral("my.pln"));
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    // Files of the user that only look like leftovers.
    folder.write(QStringLiteral("notes.quarnel-tmp"), "mine");
    folder.write(QStringLiteral(".my.pln.abc.quarnel-tmp"), "mine");
    const QDir dir(folder.path(QString()));
    const auto files = [&] { return dir.entryList(QDir::Files | QDir::Hidden); };
    const QStringList before = files();

    // A close killed while it wrote the plan, and another while it wrote the settings.
    ASSERT_TRUE(killWriteBeforeRename(folder.path(QStringLiteral("my.pln"))));
    ASSERT_TRUE(killWriteBeforeRename(folder.path(QStringLiteral("main.ini"))));
    EXPECT_EQ(folder.read(QStringLiteral("my.pln")), plan);
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    QStringList leftovers = files();
    for (const QString &name : before)
        leftovers.removeOne(name);
    ASSERT_EQ(leftovers.size(), 2) << leftovers.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : leftovers)
        EXPECT_FALSE(name.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive)) << name.toStdString();

    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - my.pln"));
    EXPECT_EQ(form->results.cell(0, 3), QByteArray("3"));
}
