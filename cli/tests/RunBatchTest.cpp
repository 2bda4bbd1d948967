// A batch whose input fails part-way: what was written stands, nothing is made up.
#include <Batch.h>
#include <CsvReader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(RunBatch, AReadErrorKeepsTheRowsWrittenAndWritesNoPartialRow)
{
    const std::string text = "mode,Z,Er,Height\nwidth,50,4.5,1.6\nwidth,5";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, text.size()}) {
        std::size_t offset = 0;
        CsvReader reader([&](char* buffer, std::size_t size) {
            if (offset == text.size())
                return CsvReader::ReadFailed;
            const std::size_t n = std::min({size, chunk, text.size() - offset});
            std::memcpy(buffer, text.data() + offset, n);
            offset += n;
            return n;
        });
        std::string output;
        const BatchResult result = RunBatch(reader, [&](std::string_view written) {
            output += written;
            return true;
        });
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_TRUE(result.readFailed);
        EXPECT_EQ(result.rows, 1u);
        EXPECT_EQ(output, "mode,Z,Er,Height,T,WidthMil,WidthMM,Message,Alert,Error,Warning\n"
                          "width,50,4.5,1.6,0,118.58234,3.012,Calculation completed!,,,\n")
            << "chunks of " << chunk;
    }
}

} // namespace
