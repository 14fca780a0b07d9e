/*
 * Runs the jemkidx program through the shell on a temporary JEHOME tree and judges it by exit code
 * and by the index file it leaves.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"

namespace fs = std::filesystem;

namespace {

// Gives the command's exit code, or -1 if the shell did not exit normally. Output is thrown away.
int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Jemkidx, RebuildsUserDictionariesAndRefusesSystemOnes) {
    const char* bin = std::getenv("WB_BINARY_DIR");
    if (!bin) GTEST_SKIP() << "WB_BINARY_DIR not set";
    const std::string tool = std::string(bin) + "/bin/jemkidx";
    const fs::path dir = fs::temp_directory_path() / ("lexshift-jemkidx-" + std::to_string(::getpid()));
    fs::create_directories(dir / "dict");
    ASSERT_EQ(uijd_create((dir / "dict" / "user").c_str(), 0), 0);
    ASSERT_GE(uijd_open_batch((dir / "dict" / "sys").c_str(), "w", "s"), 0);
    md_close();
    // With the index gone, its presence after the run proves that the tool rebuilt it.
    fs::remove(dir / "dict" / "user.idx");
    const std::string env = "JEHOME=" + dir.string() + " ";
    EXPECT_EQ(run("env -u JEHOME -u JEDICT " + tool + " user"), 1);
    EXPECT_EQ(run("env -u JEDICT " + env + tool), 1);  // no name
    EXPECT_EQ(run("env -u JEDICT " + env + tool + " user"), 0);
    EXPECT_TRUE(fs::exists(dir / "dict" / "user.idx"));
    // A system dictionary is refused unless -system is given, as the next run does.
    EXPECT_EQ(run("env -u JEDICT " + env + tool + " sys"), 1);
    EXPECT_EQ(run("env -u JEDICT " + env + tool + " -system -n:100 sys"), 0);
    // An exit status keeps eight bits, so 255 is how an exit with -1 arrives.
    EXPECT_EQ(run("env JEDICT=" + (dir / "none").string() + " " + env + tool + " user"), 255);
    fs::remove_all(dir);
}

}  // namespace
