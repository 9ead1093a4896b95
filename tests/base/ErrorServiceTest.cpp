/*
 * Drives the session's error service, the guard wrapper and the progress state against a scripted
 * user interface. A test fills ui.errorChoices with the answers the error dialog will give and
 * reads back what reached ui.errors, ui.messages and ui.clipboard. An exception thrown inside
 * guarded() ends in the same service as a direct intShowError call, so both paths share the
 * scripted choices and the ProgramEnded exit. The service remembers the previous error, so the
 * order of calls within a test matters.
 */
#include "base/ErrorService.h"

#include "AppFixture.h"
#include "base/Guard.h"
#include "base/Progress.h"
#include "app/Version.h"

namespace aw::app {

namespace {

class ErrorServiceTest : public test::AppFixture {};

// Splitting keeps empty parts, so blank lines of the report hold their index and a closing line
// break would show up as one more element.
QStringList reportLines(const QString& report) {
    return report.split(QStringLiteral("\r\n"));
}

} // namespace

TEST_F(ErrorServiceTest, resultsFollowTheButtons) {
    struct Case {
        ErrorChoice choice;
        int result;
    } cases[] = {{ErrorChoice::Retry, 4}, {ErrorChoice::Ignore, 5}, {ErrorChoice::Help, 0}};
    for (const Case& c : cases) {
        ui.errorChoices = {c.choice};
        EXPECT_EQ(session.errors.intShowError(3000, QStringLiteral("x"), QStringLiteral("*Thread mdlIO.X")),
                  c.result);
    }
    // Ending the program has no result number: it leaves by exception. A count of 1 afterwards
    // also shows that the three choices above ended nothing.
    ui.errorChoices = {ErrorChoice::EndProgram};
    EXPECT_THROW(session.errors.intShowError(3000, QStringLiteral("x"), QStringLiteral("*Thread mdlIO.X")),
                 ProgramEnded);
    EXPECT_EQ(endCount, 1);
}

TEST_F(ErrorServiceTest, reportNamesThePreviousError) {
    QString firstReport;
    QString secondReport;
    int copies = 0;
    // Runs while the dialog is open, because copyReport needs the request the dialog was given.
    // The counter sends the first report and the second one to different strings.
    ui.insideErrorDialog = [&](const ErrorDialogRequest& request, ErrorService& service) {
        service.copyReport(request);
        (copies++ == 0 ? firstReport : secondReport) = ui.clipboard;
    };
    session.errors.intShowError(3024, QStringLiteral("Erster Fehler"), QStringLiteral("*Thread mdlIO.Eins"));
    session.errors.intShowError(94, QStringLiteral("Zweiter Fehler"), QStringLiteral("*Thread mdlIO.Zwei"));

    const QStringList first = reportLines(firstReport);
    // Stops the test on a different length, since the checks below index up to 15.
    ASSERT_EQ(first.size(), 16);
    EXPECT_EQ(first[0], QString());
    EXPECT_EQ(first[1], QString());
    EXPECT_EQ(first[2],
              QStringLiteral("Bitte senden Sie diese Informationen an Ihren zuständigen Administrator."));
    EXPECT_EQ(first[4], QStringLiteral("Error in Programm: Auswahlwerk"));
    EXPECT_EQ(first[5], QStringLiteral("Release %1.%2  Modifikation %3 (%4-Bit)")
                            .arg(version::major)
                            .arg(version::minor)
                            .arg(version::revision)
                            .arg(sizeof(void*) * 8));
    EXPECT_TRUE(first[7].startsWith(QStringLiteral("Date/Time of Error: ")));
    EXPECT_EQ(first[9], QStringLiteral("Description: Erster Fehler"));
    EXPECT_EQ(first[10], QStringLiteral("Location: *Thread mdlIO.Eins"));
    EXPECT_EQ(first[12], QStringLiteral("Previous Date/Time of Error: *none"));
    EXPECT_EQ(first[14], QStringLiteral("Previous Description: *none"));
    EXPECT_EQ(first[15], QStringLiteral("Previous Location: *none"));
    EXPECT_FALSE(firstReport.endsWith(QStringLiteral("\r\n")));

    const QStringList second = reportLines(secondReport);
    EXPECT_EQ(second[9], QStringLiteral("Description: Zweiter Fehler"));
    // The time varies from run to run, so it is enough that one is given.
    EXPECT_NE(second[12], QStringLiteral("Previous Date/Time of Error: *none"));
    EXPECT_EQ(second[14], QStringLiteral("Previous Description: Erster Fehler"));
    EXPECT_EQ(second[15], QStringLiteral("Previous Location: *Thread mdlIO.Eins"));
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("Fehlerinformationen wurden in den Zwischenspeicher kopiert. Sie "
                             "können diese jetzt in z.B. Word, Notepad oder ein E-Mail-Programm "
                             "einfügen."));
}

TEST_F(ErrorServiceTest, guardReportsWithTheLocationAndFails) {
    EXPECT_EQ(guarded(session.errors, "mdlIO.Tu", [] {}), 0);
    EXPECT_EQ(guarded(session.errors, "mdlIO.Tu", [] { throw Error(3078, QStringLiteral("Tabelle fehlt")); }),
              -1);
    EXPECT_EQ(guarded(session.errors, "mdlIO.Tu", [] { throw std::runtime_error("kaputt"); }), -1);
    // The body that ran through left no entry; the two that threw left one each, in order.
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].number, 3078);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread mdlIO.Tu"));
    EXPECT_EQ(ui.errors[1].description, QStringLiteral("kaputt"));

    ui.errorChoices = {ErrorChoice::EndProgram};
    // ProgramEnded must pass through the guard: turned into -1, it would let the caller carry on.
    EXPECT_THROW(guarded(session.errors, "mdlIO.Tu", [] { throw Error(1, QStringLiteral("x")); }), ProgramEnded);
}

TEST_F(ErrorServiceTest, progressShowsPercentAndStopsAtTheMaximum) {
    Progress& p = session.progress;
    p.WaitDoIt(200);
    EXPECT_EQ(p.caption(), QStringLiteral("Bitte warten..."));
    EXPECT_TRUE(p.cancelEnabled());
    // With a maximum of 200, 1 is 0.5 percent and shows 1, 199 is 99.5 percent and shows 100, and
    // 5000 is held at 100.
    struct Case {
        long value;
        int percent;
    } cases[] = {{0, 0}, {1, 1}, {50, 25}, {199, 100}, {200, 100}, {5000, 100}};
    for (const Case& c : cases) {
        p.WaitProgress(c.value);
        EXPECT_EQ(p.percent(), c.percent) << c.value;
        EXPECT_EQ(p.caption(), QStringLiteral("Bitte warten...(%1%)").arg(c.percent));
    }
    EXPECT_FALSE(p.cancelled());
    p.cancel();
    EXPECT_TRUE(p.cancelled());
    EXPECT_FALSE(p.cancelEnabled());
    p.hide();
    EXPECT_EQ(ui.hideProgressCount, 1);
    p.clearCancel();
    EXPECT_FALSE(p.cancelled());
}

} // namespace aw::app
