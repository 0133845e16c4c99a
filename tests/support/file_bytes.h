// Whole files as bytes and the big-endian numbers of a recording's header,
// for the tests that look inside the files the game writes or give it files
// of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<uint8_t>;

// The file's bytes; none when it cannot be opened.
inline Bytes readWholeFile(const std::string &path) {
    Bytes bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    uint8_t buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    fclose(file);
    return bytes;
}

// Replaces the file with the bytes; a test failure when it cannot be written.
inline void writeWholeFile(const std::string &path, const Bytes &bytes) {
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) {
        fwrite(bytes.data(), 1, bytes.size(), file);
    }
    fclose(file);
}

inline void writeTextFile(const std::string &path, const std::string &text) {
    writeWholeFile(path, Bytes(text.begin(), text.end()));
}

inline uint32_t bigEndianAt(const Bytes &bytes, size_t offset) {
    return (uint32_t) bytes.at(offset) << 24 | (uint32_t) bytes.at(offset + 1) << 16
         | (uint32_t) bytes.at(offset + 2) << 8 | (uint32_t) bytes.at(offset + 3);
}

} // namespace testfiles
