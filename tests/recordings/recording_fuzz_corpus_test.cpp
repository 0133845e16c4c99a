// Every file of the fuzz corpus (fuzz/corpus) fed to the recording reader as
// the fuzz target feeds it: none may break the reader's promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/recording_reader_input.h"

namespace {

TEST(RecordingFuzzCorpus, EveryFileIsReadSafely) {
    const std::filesystem::path corpus = std::filesystem::path(QUELMO_SOURCE_DIR) / "fuzz" / "corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string fault;
        ::testing::internal::CaptureStdout();
        const bool fine = exerciseRecordingReader(bytes.data(), bytes.size(), &fault);
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(fine) << entry.path().filename() << ": " << fault;
        files++;
    }
    EXPECT_GE(files, 10) << "the corpus is missing";
    memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    resetHeadlessConsole();
}

} // namespace
