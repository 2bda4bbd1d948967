// A CSV reader's source over a text in memory, handing over at most chunk bytes at a time;
// when failAtEnd, reading past the text fails as a broken disk or pipe would.
#pragma once

#include <CsvReader.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

inline CsvReader::Source TextSource(std::string text, std::size_t chunk, bool failAtEnd = false)
{
    auto offset = std::make_shared<std::size_t>(0);
    return [text = std::move(text), chunk, failAtEnd, offset](char* buffer, std::size_t size) {
        if (failAtEnd && *offset == text.size())
            return CsvReader::ReadFailed;
        const std::size_t n = std::min({size, chunk, text.size() - *offset});
        std::memcpy(buffer, text.data() + *offset, n);
        *offset += n;
        return n;
    };
}
