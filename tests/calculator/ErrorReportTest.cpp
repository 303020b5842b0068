/*
 * Checks the wording of error reports and how a guarded command turns what it throws into one. The
 * second test gathers the reports in one list of fake forms, so the order of its commands matters.
 */
#include "calculator/ErrorReport.h"
#include "Fakes.h"

#include <gtest/gtest.h>

namespace tessarin::test {
namespace {

// The last character's code decides: '/' (0x2F) is just above '.' (0x2E) and gets a stop, ','
// (0x2C) does not. "\xe9" must count as 233, not as a negative char.
TEST(ErrorReportTest, FullStopOnlyAfterCharactersAboveThePoint) {
    const struct {
        std::string Message, Shown;
    } Cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"Oops!", "Oops!"},
        {"Call (x)", "Call (x)"},
        {"a,", "a,"},
        {"trailing ", "trailing "},
        {"Value 5", "Value 5."},
        {"path/", "path/."},
        {"caf\xe9", "caf\xe9."},
        {"", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Message);
        EXPECT_EQ(ErrorReportText(C.Message), C.Shown) << C.Message;
    }
}

TEST(ErrorReportTest, GuardReportsEveryErrorAndGoesOn) {
    TFakeForms Forms;
    GuardCommand(Forms, [] { throw EOverflow(); });
    GuardCommand(Forms, [] { throw 42; });
    GuardCommand(Forms, [] {});
    // The command that throws nothing adds no entry, and the thrown int has no message to show.
    EXPECT_EQ(Forms.Shown, (std::vector<TShown>{{TShown::ErrorReport, "Floating point overflow."},
                                                {TShown::ErrorReport, "Unknown error."}}));
}

} // namespace
} // namespace tessarin::test
