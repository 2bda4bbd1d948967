#include "CsvReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;
// Room for the longest record kept, what was read past it, and one more chunk; the buffer
// starts smaller and grows to this only for long records.
constexpr std::size_t BufferBytes = CsvReader::MaxRecordBytes + 2 * ChunkBytes;
constexpr std::size_t FirstBufferBytes = 4 * ChunkBytes;

} // namespace

CsvReader::CsvReader(Source source, char delimiter)
    : source_(std::move(source)), delimiter_(delimiter), buffer_(new char[FirstBufferBytes]),
      capacity_(FirstBufferBytes)
{
    for (const char c : {delimiter, '\r', '\n'})
        endsUnquoted_[static_cast<unsigned char>(c)] = true;
}

bool CsvReader::Refill()
{
    if (atEnd_ || failed_)
        return false;
    if (capacity_ - end_ < 2 * ChunkBytes) {
        // The record being read moves to the front; what was before it is done with.
        std::memmove(buffer_.get(), buffer_.get() + position_, end_ - position_);
        end_ -= position_;
        position_ = 0;
    }
    if (capacity_ - end_ < 2 * ChunkBytes && capacity_ < BufferBytes) { // a long record
        const std::size_t capacity = std::min(2 * capacity_, BufferBytes);
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ = capacity;
    }
    const std::size_t got = source_(buffer_.get() + end_, std::min(ChunkBytes, capacity_ - end_));
    if (got == ReadFailed) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += got;
    bytesRead_ += got;
    return true;
}

void CsvReader::BecomeTooLong(TooLongProblem problem)
{
    tooLong_ = true;
    fields_.clear();
    problem_ = problem == TooLongProblem::Bytes
                   ? "a record longer than " + std::to_string(MaxRecordBytes) + " bytes"
                   : "a record of more than " + std::to_string(MaxFields) + " fields";
}

bool CsvReader::ScanRecord()
{
    const char* const base = buffer_.get() + position_;
    const std::size_t available = end_ - position_;
    while (scan_ < available) {
        switch (state_) {
        case State::FieldStart:
            // A field's text stays where it is; only the quotes inside a quoted field move
            // what follows them.
            if (base[scan_] == '"') {
                ++scan_;
                fieldStart_ = write_ = scan_;
                state_ = State::Quoted;
                break;
            }
            fieldStart_ = write_ = scan_;
            state_ = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: {
            std::size_t stop = scan_;
            while (stop < available && !endsUnquoted_[static_cast<unsigned char>(base[stop])])
                ++stop;
            Keep(scan_, stop - scan_);
            scan_ = stop;
            if (stop == available)
                break;
            const char c = base[scan_++];
            EndField();
            if (c == delimiter_) {
                state_ = State::FieldStart;
                break;
            }
            ++line_;
            swallowLineFeed_ = c == '\r';
            return true;
        }
        case State::Quoted: {
            const void* quote = std::memchr(base + scan_, '"', available - scan_);
            const std::size_t stop =
                quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - base)
                      : available;
            line_ += static_cast<std::uint64_t>(std::count(base + scan_, base + stop, '\n'));
            Keep(scan_, stop - scan_);
            scan_ = stop;
            if (quote) {
                ++scan_;
                state_ = State::QuoteInQuoted;
            }
            break;
        }
        case State::QuoteInQuoted:
            if (base[scan_] == '"') { // a doubled quote stands for one
                Keep(scan_, 1);
                ++scan_;
                state_ = State::Quoted;
                break;
            }
            // The quote closed the field. Anything between it and the end of the field is
            // kept, but the field is malformed.
            if (!endsUnquoted_[static_cast<unsigned char>(base[scan_])] && problem_.empty())
                problem_ = "text after the closing quote of a field";
            state_ = State::Unquoted;
            break;
        }
    }
    return false;
}

bool CsvReader::Next(std::vector<std::string_view>& fields)
{
    fields.clear();
    problem_.clear();
    tooLong_ = false;
    if (!started_) {
        started_ = true;
        while (end_ < 3 && Refill()) {
        }
        if (failed_)
            return false;
        if (end_ >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0)
            position_ = 3;
    }

    // Blank lines are skipped.
    while (true) {
        if (position_ == end_ && !Refill())
            return false;
        const char c = buffer_[position_];
        if (c == '\n') {
            ++position_;
            if (!swallowLineFeed_)
                ++line_;
            swallowLineFeed_ = false;
            continue;
        }
        swallowLineFeed_ = false;
        if (c != '\r')
            break;
        ++position_;
        ++line_;
        swallowLineFeed_ = true;
    }

    recordLine_ = line_;
    state_ = State::FieldStart;
    scan_ = 0;
    write_ = 0;
    fields_.clear();
    while (!ScanRecord()) {
        if (tooLong_) { // nothing of the record is kept: what was scanned goes
            position_ += scan_;
            scan_ = 0;
            fieldStart_ = write_ = 0;
        }
        if (!Refill()) {
            if (failed_)
                return false;
            // The end of the input ends the record.
            if (state_ == State::Quoted && !tooLong_)
                problem_ = "a quoted field is never closed";
            if (state_ == State::FieldStart) // an empty last field
                fieldStart_ = write_ = scan_;
            EndField();
            break;
        }
    }

    const char* const base = buffer_.get() + position_;
    for (const Field& field : fields_)
        fields.emplace_back(base + field.begin, field.end - field.begin);
    position_ += scan_;
    return true;
}
