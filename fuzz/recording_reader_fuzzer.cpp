// libFuzzer target: the recording reader over arbitrary files (see README.md).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "recording_reader_input.h"

namespace {

// The reader works on files in the working directory: give it a private one.
bool enterScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quelmo-fuzz-XXXXXX").string();
    const char *dir = mkdtemp(pattern.data());
    return dir != nullptr && chdir(dir) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = enterScratchDirectory();
    if (!ready) {
        abort();
    }
    std::string fault;
    if (!exerciseRecordingReader(data, size, &fault)) {
        fprintf(stderr, "recording reader: %s\n", fault.c_str());
        abort();
    }
    return 0;
}
