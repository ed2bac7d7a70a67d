/*
 * Tests WithRecentProject, which returns the list with a path moved or added to the front and
 * capped at kRecentProjectCount. Also tests the text-file round trip of LoadRecentProjects and
 * SaveRecentProjects.
 */
#include "core/uRecentProjects.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

TEST(RecentProjects, TheNewestComesFirstOnceAndTheListKeepsTen) {
    QStringList recent;
    for (int i = 0; i < 12; ++i)
        recent = WithRecentProject(recent, QString("/p/%1.xml").arg(i));
    ASSERT_EQ(recent.size(), kRecentProjectCount);
    EXPECT_EQ(recent.first(), "/p/11.xml");
    // Pushing 0 to 11 with a cap of ten drops 0 and 1, so the oldest entry kept is 2.
    EXPECT_EQ(recent.last(), "/p/2.xml");

    recent = WithRecentProject(recent, "/p/5.xml");
    EXPECT_EQ(recent.first(), "/p/5.xml");
    EXPECT_EQ(recent.count("/p/5.xml"), 1);
    EXPECT_EQ(recent.size(), kRecentProjectCount);
}

TEST(RecentProjects, SurviveTheirFileAndAMissingFileIsAnEmptyList) {
    const QString file = TestEnv::sandbox() + "recent.txt";
    EXPECT_TRUE(LoadRecentProjects(file).isEmpty());
    const QStringList recent{"/home/ü/Night sky.xml", "/p/b.xml"};
    ASSERT_TRUE(SaveRecentProjects(file, recent));
    EXPECT_EQ(LoadRecentProjects(file), recent);
    // Saving into a folder that does not exist must report failure.
    EXPECT_FALSE(SaveRecentProjects(TestEnv::sandbox() + "no/such/folder/recent.txt", recent));
}
