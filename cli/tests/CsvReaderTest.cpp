#include <CsvReader.h>

#include <CaseName.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Record {
    std::uint64_t line;
    std::vector<std::string> fields;
    std::string problem;

    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os)
{
    *os << "line " << r.line << " [";
    for (const auto& f : r.fields)
        *os << '<' << f.substr(0, 40) << (f.size() > 40 ? "..." : "") << '>';
    *os << "] " << r.problem;
}

// Reads text handing the reader at most chunk bytes at a time.
std::vector<Record> ReadAll(const std::string& text, std::size_t chunk)
{
    std::size_t offset = 0;
    CsvReader reader([&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, chunk, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, n);
        offset += n;
        return n;
    });
    std::vector<Record> records;
    std::vector<std::string_view> fields;
    while (reader.Next(fields))
        records.push_back({reader.Line(), {fields.begin(), fields.end()}, reader.Problem()});
    return records;
}

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Record> records;
};

class CsvReaderTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsRecordsWhateverTheChunks)
{
    const CsvCase& c = GetParam();
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20})
        EXPECT_EQ(ReadAll(c.text, chunk), c.records) << "chunks of " << chunk;
}

const CsvCase CsvCases[] = {
    {"Empty", "", {}},
    {"LineFeeds", "a,b\n1,2\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
    {"CarriageReturnLineFeeds", "a,b\r\n1,2\r\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
    {"LoneCarriageReturn", "a\r1", {{1, {"a"}, ""}, {2, {"1"}, ""}}},
    {"NoLineEndAtTheEnd", "a,b\n1,2", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
    {"BlankLinesSkipped", "\r\n\na\n\r\n\nb\n", {{3, {"a"}, ""}, {6, {"b"}, ""}}},
    {"EmptyFields", ",,\n", {{1, {"", "", ""}, ""}}},
    {"ByteOrderMark", "\xEF\xBB\xBFmode\nwidth\n", {{1, {"mode"}, ""}, {2, {"width"}, ""}}},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}},
    {"PartOfAMarkIsText",
     "\xEF\xBB"
     "x\n",
     {{1,
       {"\xEF\xBB"
        "x"},
       ""}}},
    {"MarkLaterIsText",
     "a\n\xEF\xBB\xBF"
     "b\n",
     {{1, {"a"}, ""},
      {2,
       {"\xEF\xBB\xBF"
        "b"},
       ""}}},
    {"QuotedFields", "\"a,b\",\"c\"\"d\",\"\"\n", {{1, {"a,b", "c\"d", ""}, ""}}},
    {"QuotedLineEnds",
     "\"x\ny\",1\n\"p\r\nq\"\nlast\n",
     {{1, {"x\ny", "1"}, ""}, {3, {"p\r\nq"}, ""}, {5, {"last"}, ""}}},
    {"QuoteInsideAnUnquotedField", "a\"b,c\n", {{1, {"a\"b", "c"}, ""}}},
    {"TextAfterAClosingQuote",
     "\"a\"b,c\nd\n",
     {{1, {"ab", "c"}, "text after the closing quote of a field"}, {2, {"d"}, ""}}},
    {"QuoteNeverClosed",
     "a\n\"b,c\nd\n",
     {{1, {"a"}, ""}, {2, {"b,c\nd\n"}, "a quoted field is never closed"}}},
    {"SpacesKept", " a , b \n", {{1, {" a ", " b "}, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, CsvReaderTest, testing::ValuesIn(CsvCases), CaseName);

struct OverlongCase {
    const char* name;
    std::string record;
    const char* problem;
};

class OverlongRecordTest : public testing::TestWithParam<OverlongCase> {};

// An overlong record is reported as such, keeps none of its fields, and the lines after it
// read as before, their numbers counted through it.
TEST_P(OverlongRecordTest, IsReportedAndSkipped)
{
    const OverlongCase& c = GetParam();
    const std::vector<Record> records = ReadAll("a\n" + c.record + "\nb\n", 1 << 16);
    const std::uint64_t linesInside =
        static_cast<std::uint64_t>(std::count(c.record.begin(), c.record.end(), '\n'));
    EXPECT_EQ(records, (std::vector<Record>{
                           {1, {"a"}, ""}, {2, {}, c.problem}, {3 + linesInside, {"b"}, ""}}));
}

const OverlongCase OverlongCases[] = {
    {"LongField", "x," + std::string(CsvReader::MaxRecordBytes + 10, 'x'),
     "a record longer than 1048576 bytes"},
    {"LongQuotedFieldWithLineEnds",
     "\"" + std::string(CsvReader::MaxRecordBytes / 2, 'x') + "\n\n" +
         std::string(CsvReader::MaxRecordBytes, 'y') + "\"",
     "a record longer than 1048576 bytes"},
    {"ManyFieldsInFewBytes", std::string(CsvReader::MaxFields, ','),
     "a record of more than 65536 fields"},
    // Twenty megabytes of commas: neither the text nor the list of fields grows with it.
    {"TwentyMegabytesOfCommas", std::string(20 << 20, ','), "a record of more than 65536 fields"},
};

INSTANTIATE_TEST_SUITE_P(Records, OverlongRecordTest, testing::ValuesIn(OverlongCases), CaseName);

TEST(CsvReader, LongestRecordKeptWhole)
{
    const std::string field(CsvReader::MaxRecordBytes - 2, 'x');
    const std::vector<Record> records = ReadAll("a," + field + "\n", 1000);
    EXPECT_EQ(records, (std::vector<Record>{{1, {"a", field}, ""}}));
}

TEST(CsvReader, ReadsAnotherDelimiter)
{
    std::size_t offset = 0;
    const std::string text = "mode;Z;\"a;b\";4,5\n";
    CsvReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min(size, text.size() - offset);
            std::memcpy(buffer, text.data() + offset, n);
            offset += n;
            return n;
        },
        ';');
    std::vector<std::string_view> fields;
    ASSERT_TRUE(reader.Next(fields));
    EXPECT_EQ(fields, (std::vector<std::string_view>{"mode", "Z", "a;b", "4,5"}));
}

// The input fails part-way through its third record: the records before it stand, and the
// part that was read of the third is not given out.
TEST(CsvReader, StopsAtAFailureWithoutAPartialRecord)
{
    const std::string text = "a,b\n1,2\n3,";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{4}, text.size()}) {
        std::size_t offset = 0;
        CsvReader reader([&](char* buffer, std::size_t size) {
            if (offset == text.size())
                return CsvReader::ReadFailed;
            const std::size_t n = std::min({size, chunk, text.size() - offset});
            std::memcpy(buffer, text.data() + offset, n);
            offset += n;
            return n;
        });
        std::vector<std::string_view> fields;
        ASSERT_TRUE(reader.Next(fields));
        ASSERT_TRUE(reader.Next(fields));
        EXPECT_EQ(fields, (std::vector<std::string_view>{"1", "2"}));
        EXPECT_FALSE(reader.Next(fields)) << "chunks of " << chunk;
        EXPECT_TRUE(reader.Failed());
    }
}

} // namespace
