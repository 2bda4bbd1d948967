#include "CsvReader.h"

#include <utility>

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;
constexpr int End = -1;

} // namespace

CsvReader::CsvReader(Source source) : source_(std::move(source)), buffer_(ChunkBytes) {}

int CsvReader::Get()
{
    if (position_ == end_) {
        if (atEnd_)
            return End;
        end_ = source_(buffer_.data(), buffer_.size());
        position_ = 0;
        bytesRead_ += end_;
        if (end_ == 0) {
            atEnd_ = true;
            return End;
        }
    }
    return static_cast<unsigned char>(buffer_[position_++]);
}

int CsvReader::Peek()
{
    const int c = Get();
    if (c != End)
        --position_;
    return c;
}

void CsvReader::Keep(char c)
{
    if (record_.size() < MaxRecordBytes)
        record_.push_back(c);
    else
        truncated_ = true;
}

void CsvReader::SkipByteOrderMark()
{
    // The first chunk is read until it holds the mark's three bytes, however little the
    // source hands over at a time.
    while (end_ < 3 && !atEnd_) {
        const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
        bytesRead_ += got;
        end_ += got;
        atEnd_ = got == 0;
    }
    if (end_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' && buffer_[2] == '\xBF')
        position_ = 3;
}

bool CsvReader::Next(std::vector<std::string_view>& fields)
{
    if (!started_) {
        started_ = true;
        SkipByteOrderMark();
    }

    while (true) {
        record_.clear();
        fieldEnds_.clear();
        problem_.clear();
        truncated_ = false;
        recordLine_ = line_;
        int c = Get();
        if (c == End)
            return false;
        if (c == '\r' || c == '\n') { // a blank line
            if (c == '\r' && Peek() == '\n')
                Get();
            ++line_;
            continue;
        }

        while (true) { // one field a round; c is its first character
            if (c == '"') {
                while (true) {
                    c = Get();
                    if (c == End) {
                        problem_ = "a quoted field is never closed";
                        break;
                    }
                    if (c == '"') {
                        if (Peek() != '"') {
                            c = Get();
                            break;
                        }
                        Get();
                    } else if (c == '\n') {
                        ++line_;
                    }
                    Keep(static_cast<char>(c));
                }
                // Anything between the closing quote and the end of the field is kept,
                // but the field is malformed.
                if (c != End && c != ',' && c != '\r' && c != '\n' && problem_.empty())
                    problem_ = "text after the closing quote of a field";
            }
            while (c != End && c != ',' && c != '\r' && c != '\n') {
                Keep(static_cast<char>(c));
                c = Get();
            }
            fieldEnds_.push_back(record_.size());
            if (c != ',')
                break;
            c = Get();
        }
        if (c == '\r' && Peek() == '\n')
            Get();
        if (c != End)
            ++line_;
        break;
    }

    if (truncated_ && problem_.empty())
        problem_ = "a record longer than " + std::to_string(MaxRecordBytes) + " bytes";
    fields.clear();
    std::size_t begin = 0;
    for (const std::size_t end : fieldEnds_) {
        fields.emplace_back(record_.data() + begin, end - begin);
        begin = end;
    }
    return true;
}
