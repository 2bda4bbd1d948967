// A batch whose input fails part-way: what was written stands, nothing is made up.
#include "TextSource.h"

#include <Batch.h>
#include <CsvReader.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunBatch, AReadErrorKeepsTheRowsWrittenAndWritesNoPartialRow)
{
    const std::string text = "mode,Z,Er,Height\nwidth,50,4.5,1.6\nwidth,5";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, text.size()}) {
        CsvReader reader(TextSource(text, chunk, true));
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
