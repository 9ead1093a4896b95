#pragma once

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "app/AppContext.h"
#include "app/Error.h"
#include "app/SystemFolders.h"
#include "store/Database.h"

#include <gtest/gtest.h>

namespace aw::test {

// A run of the program without windows: temporary folders, scripted answers, the parameter
// database of the build opened, the program parameters loaded. Ending the program throws
// ProgramEnded.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        ctx.terminate = [this] {
            ++endCount;
            throw ProgramEnded();
        };
    }

    void openParameters() {
        const QString path = env.installParameterDatabase();
        ctx.paramDb = store::Database::open(path, false, false);
        ctx.programParameters.load(*ctx.paramDb);
    }

    TestEnvironment env;
    ScriptedUi ui;
    app::AppContext ctx{ui};
    int endCount = 0;
};

} // namespace aw::test
