// The dictionary tool's JE manager behind IEGDicManager.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "wb/dictionary/egdic.h"

namespace fs = std::filesystem;

TEST(EGDicManagerJE, OpensClosesAndEmptiesTheHandle) {
    // The process id keeps runs at the same time apart; remove_all clears what an earlier run with
    // the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("egdic-je-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sys");
    {
        // Lives in an inner block so that the manager is destroyed before its directory is
        // removed.
        EGDicManagerJE manager(dir.string(), fs::temp_directory_path().string());
        const std::string path = (dir / "words.jdc").string();
        // Before the file exists the kind is -2000; once created it is 2.
        EXPECT_EQ(manager.get_kind(path), -2000);
        EGDic dic = manager.open(path, EGDicConst::CREATE);
        ASSERT_FALSE(dic.empty());
        EXPECT_EQ(manager.get_kind(path), 2);
        EXPECT_EQ(dic.set_desc("tool words"), 0);
        EXPECT_EQ(dic.get_desc(), "tool words");
        char line[256];
        EXPECT_EQ(dic.getrecord(0, 0, line, sizeof line), -13);  // nothing registered yet
        EXPECT_EQ(manager.close(dic), 0);
        EXPECT_TRUE(dic.empty());
        EXPECT_EQ(manager.close(dic), 0);  // closing twice is safe
        EXPECT_EQ(dic.count(), -10);

        EGDic other = manager.open(path, EGDicConst::READONLY);
        ASSERT_FALSE(other.empty());
        // This handle is left to close_all, which closes what the manager still has open and
        // returns 0.
        EXPECT_EQ(manager.close_all(), 0);
        EXPECT_TRUE(manager.open((dir / "missing.jdc").string(), EGDicConst::READWRITE).empty());
    }
    fs::remove_all(dir);
}
