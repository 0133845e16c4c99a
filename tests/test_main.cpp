// Test entry point: every test process runs in a fresh temporary working
// directory, because the game writes its files (recordings, scores, keymap
// reads) to the working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "quelmo-test-XXXXXX").string();
    char *dir = mkdtemp(pattern.data());
    if (dir == nullptr || chdir(dir) != 0) {
        perror("quelmo-tests: cannot make a temporary directory");
        return 2;
    }
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(dir, ignored);
    return result;
}
