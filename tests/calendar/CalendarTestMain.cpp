#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The season-ahead tests need QtCore only; dates are shown as in the United States whatever the machine's locale.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
