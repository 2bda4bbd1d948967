// Reads CSV as RFC 4180 describes it, one record at a time, from any source of bytes:
// fields separated by commas (or another delimiter, such as the ';' of European
// spreadsheets), quoted fields with doubled quotes inside, CRLF or LF line ends (a lone CR
// ends a line too), a UTF-8 byte-order mark at the start skipped, blank lines skipped.
// Memory stays bounded whatever the input: a record longer than MaxRecordBytes, or of more
// than MaxFields fields, is read to its end but not kept, and reported.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CsvReader {
public:
    // Fills the buffer with up to size bytes and returns how many; 0 at the end of input,
    // ReadFailed when the input cannot be read.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
    static constexpr std::size_t ReadFailed = SIZE_MAX;

    static constexpr std::size_t MaxRecordBytes = 1 << 20;
    static constexpr std::size_t MaxFields = 1 << 16;

    explicit CsvReader(Source source, char delimiter = ',');

    // Reads the next record into fields, which stay valid until the next call. False at
    // the end of the input, and when the input failed: a record the failure cut short is
    // not given out.
    bool Next(std::vector<std::string_view>& fields);

    // The line on which the record last read begins, counted from 1.
    std::uint64_t Line() const { return recordLine_; }
    // What was wrong with the record last read ("a quoted field is never closed"); empty
    // when nothing was.
    const std::string& Problem() const { return problem_; }
    // Whether the record last read was too long to keep; it is given out with no fields.
    bool TooLong() const { return tooLong_; }
    // Whether the source failed; Next has returned false then.
    bool Failed() const { return failed_; }
    // Bytes taken from the source so far.
    std::uint64_t BytesRead() const { return bytesRead_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    enum class TooLongProblem { Bytes, Fields };

    [[gnu::cold, gnu::noinline]] void BecomeTooLong(TooLongProblem problem);

    bool Refill();
    bool ScanRecord();

    // Keeps count bytes of the record, which lie from `from` on, for the field being read.
    void Keep(std::size_t from, std::size_t count)
    {
        if (tooLong_)
            return;
        if (from + count > MaxRecordBytes) {
            BecomeTooLong(TooLongProblem::Bytes);
            return;
        }
        if (write_ != from)
            std::memmove(buffer_.get() + position_ + write_, buffer_.get() + position_ + from,
                         count);
        write_ += count;
    }

    void EndField()
    {
        if (tooLong_)
            return;
        if (fields_.size() == MaxFields) {
            BecomeTooLong(TooLongProblem::Fields);
            return;
        }
        fields_.push_back(
            {static_cast<std::uint32_t>(fieldStart_), static_cast<std::uint32_t>(write_)});
    }

    Source source_;
    std::array<bool, 256> endsUnquoted_{}; // the delimiter, CR and LF
    char delimiter_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t position_ = 0; // where the record being read begins
    std::size_t end_ = 0;      // the end of the bytes read
    bool atEnd_ = false;
    bool failed_ = false;
    bool started_ = false;
    bool swallowLineFeed_ = false; // a CR ended the last line, so an LF right after is its
    std::uint64_t bytesRead_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t recordLine_ = 0;

    // The record being read, as offsets from position_.
    State state_ = State::FieldStart;
    std::size_t scan_ = 0;       // the next byte to look at
    std::size_t fieldStart_ = 0; // where the field being read begins
    std::size_t write_ = 0;      // where its next byte kept goes
    struct Field {
        std::uint32_t begin, end;
    };
    std::vector<Field> fields_;
    bool tooLong_ = false;
    std::string problem_;
};
