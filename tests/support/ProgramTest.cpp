/*
 * Gives each test a fresh environment, stopping at the first failed check, and adds an owner only
 * when withOwner() asks.
 */
#include "ProgramTest.h"

void ProgramTest::SetUp()
{
    env = std::make_unique<ProgramTestEnvironment>();
    // A failed ASSERT returns from SetUp at once, so no later step runs without a valid folder.
    ASSERT_TRUE(env->appFolder().isValid()) << "no temporary application folder with a database";
    ASSERT_NE(env->rodeo(), nullptr) << "the data library could not be loaded";
    if (withOwner()) {
        ASSERT_TRUE(env->addOwner());
    }
}

void ProgramTest::TearDown()
{
    env.reset();
}
