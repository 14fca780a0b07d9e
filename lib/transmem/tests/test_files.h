#pragma once
// A scratch folder under the build tree, emptied for each test that asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path scratchDir() {
    const char* bin = std::getenv("WB_BINARY_DIR");
    std::filesystem::path base = bin ? bin : std::filesystem::temp_directory_path().string();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        base / "transmem-scratch" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
