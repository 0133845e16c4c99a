// Whole files as bytes and the big-endian numbers of a recording's header,
// for the tests that look inside the files the game writes.
#pragma once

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

inline uint32_t bigEndianAt(const Bytes &bytes, size_t offset) {
    return (uint32_t) bytes.at(offset) << 24 | (uint32_t) bytes.at(offset + 1) << 16
         | (uint32_t) bytes.at(offset + 2) << 8 | (uint32_t) bytes.at(offset + 3);
}

} // namespace testfiles
