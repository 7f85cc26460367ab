// The item model over the results table: what a view sees and what an edit does.
#include "results/results_model.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ResultsModel, ShowsHeaderAndDrawColumnAsOrdinaryCells)
{
    ResultsTable table(7, 100);
    table.setCell(1, 0, QByteArray("1"));
    table.setCell(0, 1, QByteArray("1"));
    table.setCell(1, 1, QByteArray("49"));
    table.setCell(2, 1, QByteArray("\xC0")); // Windows-1251 capital A
    ResultsModel model(table);
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.columnCount(), 7);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("49"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QString(QChar(0x0410)));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));
}

TEST(ResultsModel, EditStoresChecksAndReports)
{
    ResultsTable table(7, 100);
    ResultsModel model(table);
    model.setHighestNumber(35);
    std::vector<EditCheck> reports;
    std::vector<QModelIndex> changed;
    QObject::connect(&model, &ResultsModel::cellChecked,
                     [&](int, int, const EditCheck &check) { reports.push_back(check); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &) { changed.push_back(from); });

    EXPECT_TRUE(model.setData(model.index(3, 2), QStringLiteral("35")));
    EXPECT_TRUE(model.setData(model.index(4, 2), QStringLiteral("36")));
    EXPECT_TRUE(model.setData(model.index(5, 2), QStringLiteral("x")));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].outcome, EditCheck::Accepted);
    EXPECT_EQ(reports[1].outcome, EditCheck::OutOfRange);
    EXPECT_EQ(reports[2].outcome, EditCheck::NotAnInteger);
    EXPECT_EQ(reports[2].text, QByteArray("x"));
    EXPECT_EQ(table.cell(2, 3), QByteArray("35"));
    EXPECT_EQ(table.cell(2, 0), QByteArray("2"));
    EXPECT_EQ(table.cell(0, 3), QByteArray("3"));
    EXPECT_TRUE(table.cell(2, 4).isEmpty());
    EXPECT_EQ(table.cell(2, 5), QByteArray("x"));
    // The view hears of the edited cell and of both labels.
    EXPECT_NE(std::find(changed.begin(), changed.end(), model.index(0, 2)), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), model.index(3, 0)), changed.end());

    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("5"))); // header is not editable
}

TEST(ResultsModel, BulkChangeResetsOnce)
{
    ResultsTable table(7, 100);
    ResultsModel model(table);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    const int rows = model.changeTable([](ResultsTable &t) {
        t.reset(4, 170);
        return t.rowCount();
    });
    EXPECT_EQ(rows, 170);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.rowCount(), 170);
    EXPECT_EQ(model.columnCount(), 4);
}
