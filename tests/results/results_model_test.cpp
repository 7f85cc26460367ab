// The item model over the results table: what a view sees and what an edit does.
#include "results/results_model.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ResultsModel, ShowsDataCellsInTheBodyAndTheLabelsAsHeaders)
{
    // The table is seven columns by one hundred rows. Row 0 and column 0 hold the labels, so the
    // model shows 99 rows and 6 columns.
    ResultsTable table(7, 100);
    table.setCell(1, 0, QByteArray("1"));
    table.setCell(0, 1, QByteArray("1"));
    table.setCell(1, 1, QByteArray("49"));
    table.setCell(2, 1, QByteArray("\xC0")); // Windows-1251 capital A
    ResultsModel model(table);
    EXPECT_EQ(model.rowCount(), 99);
    EXPECT_EQ(model.columnCount(), 6);
    // Horizontal section 0 reads table cell (1, 0) and vertical section 0 reads (0, 1). Vertical
    // section 1 reads (0, 2), which was never set, so it is an empty string.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QString());
    // cellIndex takes table coordinates as (column, row), while index takes model (row, column),
    // each one less.
    EXPECT_EQ(model.data(model.cellIndex(1, 1)).toString(), QStringLiteral("49"));
    // The single stored byte comes back as U+0410, so data() decodes cell bytes with that
    // single-byte code page rather than as UTF-8.
    EXPECT_EQ(model.data(model.cellIndex(2, 1)).toString(), QString(QChar(0x0410)));
    // Model index (0, 1) maps back to table column 1 + 1 = 2 and table row 0 + 1 = 1.
    EXPECT_EQ(ResultsModel::tableColumn(model.index(0, 1)), 2);
    EXPECT_EQ(ResultsModel::tableRow(model.index(0, 1)), 1);
    EXPECT_TRUE(model.flags(model.cellIndex(1, 1)).testFlag(Qt::ItemIsEditable));
}

TEST(ResultsModel, EditStoresChecksAndReports)
{
    ResultsTable table(7, 100);
    ResultsModel model(table);
    // With a highest number of 35, only 1 to 35 pass the edit check.
    model.setHighestNumber(35);
    std::vector<EditCheck> reports;
    std::vector<std::pair<Qt::Orientation, int>> labels;
    QObject::connect(&model, &ResultsModel::cellChecked,
                     [&](int, int, const EditCheck &check) { reports.push_back(check); });
    QObject::connect(&model, &QAbstractItemModel::headerDataChanged,
                     [&](Qt::Orientation o, int first, int) { labels.emplace_back(o, first); });

    // setData returns true even when the text is refused; the outcome reaches listeners only
    // through cellChecked.
    EXPECT_TRUE(model.setData(model.cellIndex(2, 3), QStringLiteral("35")));
    EXPECT_TRUE(model.setData(model.cellIndex(2, 4), QStringLiteral("36")));
    EXPECT_TRUE(model.setData(model.cellIndex(2, 5), QStringLiteral("x")));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].outcome, EditCheck::Accepted);
    EXPECT_EQ(reports[1].outcome, EditCheck::OutOfRange);
    EXPECT_EQ(reports[2].outcome, EditCheck::NotAnInteger);
    EXPECT_EQ(reports[2].text, QByteArray("x"));
    // The accepted "35" stays and labels its column with "2" and its row with "3". The
    // out-of-range "36" is emptied, while the non-integer "x" is kept as typed.
    EXPECT_EQ(table.cell(2, 3), QByteArray("35"));
    EXPECT_EQ(table.cell(2, 0), QByteArray("2"));
    EXPECT_EQ(table.cell(0, 3), QByteArray("3"));
    EXPECT_TRUE(table.cell(2, 4).isEmpty());
    EXPECT_EQ(table.cell(2, 5), QByteArray("x"));
    // The view hears of both labels of the edited cell.
    const auto heard = [&](Qt::Orientation o, int section) {
        return std::find(labels.begin(), labels.end(), std::make_pair(o, section)) != labels.end();
    };
    // Table column 2 is horizontal section 1 and table row 3 is vertical section 2, so both labels
    // written by the edit are announced.
    EXPECT_TRUE(heard(Qt::Horizontal, 1));
    EXPECT_TRUE(heard(Qt::Vertical, 2));
}

TEST(ResultsModel, BulkChangeResetsOnce)
{
    ResultsTable table(7, 100);
    ResultsModel model(table);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // changeTable runs the callback inside a single reset and returns whatever the callback
    // returns, here the new row count of 170.
    const int rows = model.changeTable([](ResultsTable &t) {
        t.reset(4, 170);
        return t.rowCount();
    });
    EXPECT_EQ(rows, 170);
    EXPECT_EQ(resets, 1);
    // After reset(4, 170) the model again hides the label row and column: 169 rows and 3 columns.
    EXPECT_EQ(model.rowCount(), 169);
    EXPECT_EQ(model.columnCount(), 3);
}
