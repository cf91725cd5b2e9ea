#pragma once

// Shared fixture of the program tests.
//
// Link the target spurvane_test_support: it brings a main() that creates the QApplication and runs GoogleTest,
// so a test file holds only its tests. Register the executable with spurvane_add_test() (offscreen platform).
//
//   TempAppFolder(Database::Copied | Database::Missing)
//       A fresh temporary application folder, removed afterwards: events/rodeo.mdb copied from the build's
//       application folder (or left out), plus images/, text/ and Help/. path(), filePath("events/rodeo.mdb"),
//       isValid(); TempAppFolder::buildApplicationFolder() is the build's own folder.
//
//   ProgramTestEnvironment(Database::Copied | Database::Missing)
//       While it lives: AppPaths point at its TempAppFolder (application folder) and at the build's folder
//       (library folder, so libevents.so is loaded from there and told to use the temporary folder);
//       MessageBox test mode is on (script answers with MessageBox::setNextAnswer(s), read MessageBox::records());
//       so are PasswordPrompt's and MoneyPrompt's (typed answers with setNextAnswers, questions in requests());
//       ShutDown records instead of ending the process (shutDownCount()); DesktopLauncher records what it would
//       open (DesktopLauncher::recordedRequests()); the running-copy lock is a file of its own (lockFilePath());
//       Pause reads a clock that moves one second per reading, so Pause(0) and the splash screen take no time.
//       Its destructor deletes every top-level window, releases objRodeo and rsData, restores the pointer,
//       the current folder and every hook (the season clock's too: SeasonClock::setNowForTesting fixes "now").
//       rodeo()                      objRodeo, created from the library on first use
//       addOwner()                   writes ownerRecord() through AddConfig: start-up then skips the owner form
//       addContestant(id, first, last), addAddress(id, first, last)   one record through the data component
//
//   ProgramTest (GoogleTest fixture)
//       Makes env (a ProgramTestEnvironment with the database copied) in SetUp and checks that the folder and
//       the data component are there; ownedEnvironment() also adds the owner record. Test bodies use env->... .
//       OwnerlessProgramTest: the same without the owner record (owner table empty, so type 2 checks are empty).

#include "ProgramTestEnvironment.h"
#include "TempAppFolder.h"

#include <gtest/gtest.h>

#include <memory>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether SetUp writes the owner record.
    virtual bool withOwner() const { return true; }

    std::unique_ptr<ProgramTestEnvironment> env;
};

class OwnerlessProgramTest : public ProgramTest {
protected:
    bool withOwner() const override { return false; }
};
