// The harness's promise that no window test waits for a user: a message box
// nobody answers fails the test it met and closes.
#include "WindowHarness.h"

#include <gtest/gtest-spi.h>

namespace tessarin::testing {
namespace {

TEST(ModalGuard, AnUnexpectedBoxFailsTheTestAndCloses) {
    App();
    QMessageBox::StandardButton Answer = QMessageBox::Ok;
    EXPECT_NONFATAL_FAILURE(Answer = QMessageBox::warning(nullptr, "Stray", "Nobody answers"),
                            "\"Stray\": Nobody answers stayed open 5 s, and no test expected it");
    EXPECT_NE(Answer, QMessageBox::Ok); // closed, not answered
}

} // namespace
} // namespace tessarin::testing
