#pragma once

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "session/ProjectSession.h"
#include "base/Error.h"
#include "base/SystemFolders.h"
#include "store/Database.h"

#include <gtest/gtest.h>

namespace aw::test {

// A run of the program without windows: temporary folders, scripted answers, the parameter
// database of the build opened, the program parameters loaded. Ending the program throws
// ProgramEnded.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        session.terminate = [this] {
            ++endCount;
            throw ProgramEnded();
        };
    }

    void openParameters() {
        const QString path = env.installParameterDatabase();
        session.paramDb = store::Database::open(path, false, false);
        session.programParameters.load(*session.paramDb);
    }

    TestEnvironment env;
    ScriptedUi ui;
    session::ProjectSession session{ui};
    int endCount = 0;
};

} // namespace aw::test
