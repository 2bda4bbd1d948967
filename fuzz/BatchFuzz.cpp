// Batch files of any bytes: a batch either refuses its header or writes exactly one output
// row for every data row it read, and its output reads back as well-formed CSV whose rows
// all have the header's width.
#include <Batch.h>
#include <CsvReader.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

CsvReader ReaderOf(std::string_view bytes, std::size_t& offset)
{
    return CsvReader([bytes, &offset](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        return n;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::size_t inputOffset = 0;
    CsvReader input = ReaderOf(bytes, inputOffset);
    std::string output;
    const BatchResult result = RunBatch(input, [&](std::string_view text) {
        output += text;
        return true;
    });

    std::size_t countOffset = 0;
    CsvReader counter = ReaderOf(bytes, countOffset);
    std::vector<std::string_view> fields;
    std::uint64_t records = 0;
    while (counter.Next(fields))
        ++records;

    if (result.exitStatus == 2) {
        if (!output.empty() || result.problem.empty())
            std::abort();
        return 0;
    }
    if (result.rows + 1 != records)
        std::abort();

    std::size_t outputOffset = 0;
    CsvReader written = ReaderOf(output, outputOffset);
    std::uint64_t rows = 0;
    std::size_t width = 0;
    while (written.Next(fields)) {
        if (!written.Problem().empty())
            std::abort();
        if (rows == 0)
            width = fields.size();
        else if (fields.size() != width)
            std::abort();
        ++rows;
    }
    if (rows != records)
        std::abort();
    return 0;
}
