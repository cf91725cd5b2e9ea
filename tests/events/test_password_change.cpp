#include "LibraryFixture.h"
#include "PasswordChange.h"

namespace {
class PasswordChangeTest : public LibraryTest {
protected:
    QByteArray fileBytes()
    {
        QFile file(databasePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

TEST_F(PasswordChangeTest, RekeysVerifiesAndThenStoresTheSetting)
{
    ASSERT_TRUE(data->AddConfig(ownerText()));
    PasswordChange change(databasePath());
    ASSERT_TRUE(change.change(QStringLiteral("kq5283"), QStringLiteral("n3w 'pass'")))
        << change.errorText().toStdString();
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("n3w 'pass'"));
    std::unique_ptr<rodeo> fresh = rodeo::create(&prompt);
    RecordSetPtr config = fresh->LoadConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->rowCount(), 1);
    Connection old(databasePath(), QStringLiteral("kq5283"));
    EXPECT_FALSE(old.open());
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral(".rekey-backup")));
}

TEST_F(PasswordChangeTest, AWrongCurrentPasswordOrAnEmptyNewOneChangesNothing)
{
    const QByteArray before = fileBytes();
    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(QStringLiteral("guess"), QStringLiteral("other")));
    EXPECT_FALSE(change.errorText().isEmpty());
    EXPECT_FALSE(change.change(QStringLiteral("kq5283"), QString()));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("kq5283"));
}

TEST_F(PasswordChangeTest, ADatabaseThatCannotBeOpenedIsLeftAlone)
{
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(2048, 'z'));
    }
    const QByteArray before = fileBytes();
    PasswordChange change(databasePath());
    EXPECT_FALSE(change.change(QStringLiteral("kq5283"), QStringLiteral("other")));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(DatabasePassword::read(), QStringLiteral("kq5283"));
}
} // namespace
