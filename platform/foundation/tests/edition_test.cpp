/*
 * Checks that the names the edition reports follow whichever kind was set last.
 */
#include "wb/edition.h"

#include <gtest/gtest.h>

TEST(Edition, NamesFollowTheKind) {
    wb::Edition::set(wb::EditionKind::JE);
    EXPECT_EQ(wb::Edition::suffix(), "JE");
    EXPECT_EQ(wb::Edition::programName(), "WorkbenchJE");
    wb::Edition::set(wb::EditionKind::EJ);
    EXPECT_EQ(wb::Edition::programName(), "WorkbenchEJ");
}
