// Entry of the window tests: one QApplication on the offscreen platform for all of them.
#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A test that ends the program (Cancel at the first start) asks the application to quit while no
// application loop runs; Qt keeps that request, and every modal window of a later test would then close
// the moment it opens. A short run of the application loop after each test takes the request up.
class ForgetEndRequests : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetEndRequests);
    return RUN_ALL_TESTS();
}
