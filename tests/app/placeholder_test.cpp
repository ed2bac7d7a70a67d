/*
 * Checks that tests run with HOME pointed into their own sandbox folder.
 */
#include <QByteArray>

#include <gtest/gtest.h>

TEST(Sandbox, HomeIsInsideTheSandbox) {
    EXPECT_TRUE(qgetenv("HOME").contains("lumivane-test-"));
}
