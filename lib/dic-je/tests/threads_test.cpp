/*
 * Converts a 3000-entry source on a worker thread while the main thread repeats estimates and code
 * lookups, and expects both sides to get their usual results.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/kt.h"

using wb::dicje::test::sj;
namespace fs = std::filesystem;

namespace {

// A conversion on a worker thread while the main thread asks the estimate and the code
// table: both give their one-thread results.
TEST(Threads, ConversionBesideTheDialogsCalls) {
    const fs::path dir = fs::temp_directory_path() / ("lexshift-threads-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string src;
    for (int i = 0; i < 3000; ++i) src += "eat" + std::to_string(i) + sj("(vt,*):食べる (I)\n");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // worker opens it.
    std::ofstream(dir / "src", std::ios::binary) << src;
    // Starts at 1, so a 0 can only come from the conversion.
    std::atomic<int> rc{1};
    int entries = 0;
    std::thread worker([&] {
        rc = convert_dictionary_source_ej_to_je((dir / "src").c_str(), (dir / "dst").c_str(),
                                                (dir / "log").c_str(), nullptr, &entries, nullptr, nullptr);
    });
    const std::string kuru = sj("来る");
    for (int i = 0; i < 2000; ++i) {
        // Each round has its own state; nothing of the estimate is shared through it.
        KtState st;
        kt_init(&st);
        ASSERT_EQ(kt_assume(kuru.data(), int(kuru.size()), &st), 1);
        ASSERT_EQ(kt_get_it(&st), VAL_K2);
        ASSERT_STREQ(cd_get_name_bycode(VAL_K5), "K5");
        ASSERT_NE(cd_get_info_byname("N"), nullptr);
        ASSERT_EQ(cd_get_info_byname("N")->value->code, VAL_N);
    }
    // entries is a plain int written by the worker, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(entries, 3000);
    fs::remove_all(dir);
}

}  // namespace
