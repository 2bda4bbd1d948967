// Reads CSV as RFC 4180 describes it, one record at a time, from any source of bytes:
// fields separated by commas, quoted fields with doubled quotes inside, CRLF or LF line
// ends (a lone CR ends a line too), a UTF-8 byte-order mark at the start skipped, blank
// lines skipped. Memory stays bounded whatever the input: a record longer than
// MaxRecordBytes is read to its end but kept only in part, and reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CsvReader {
public:
    // Fills the buffer with up to size bytes and returns how many; 0 at the end of input.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t MaxRecordBytes = 1 << 20;

    explicit CsvReader(Source source);

    // Reads the next record into fields, which stay valid until the next call. False at
    // the end of the input.
    bool Next(std::vector<std::string_view>& fields);

    // The line on which the record last read begins, counted from 1.
    std::uint64_t Line() const { return recordLine_; }
    // What was wrong with the record last read ("a quoted field is never closed"); empty
    // when nothing was.
    const std::string& Problem() const { return problem_; }
    // Bytes taken from the source so far.
    std::uint64_t BytesRead() const { return bytesRead_; }

private:
    void SkipByteOrderMark();
    int Get();
    int Peek();
    void Keep(char c);

    Source source_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool started_ = false;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t recordLine_ = 0;
    std::string record_;
    std::vector<std::size_t> fieldEnds_;
    std::string problem_;
    bool truncated_ = false;
};
