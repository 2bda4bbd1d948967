// A batch of calculations from CSV: a header row naming the columns (mode, Z, Er, Height,
// T, WidthMil, WidthMM in any order and any case; a missing one counts as 0), then one case
// a row. Every input row gives exactly one output row, in input order: the input's columns
// as calculated, then the record's columns the input lacks, then Message, Alert, Error and
// Warning. Other columns are carried through unchanged, those named like a result column
// too; only the result columns an earlier batch or sweep wrote at the end of its header
// (Message,Alert[,Error][,Warning], exactly so) are replaced, so batches chain. A row that
// cannot be read keeps the cells that could be read, empty cells stay empty, and Error says
// what was wrong; the batch goes on after it.
#pragma once

#include "CsvReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct BatchResult {
    int exitStatus = 0;      // 0 all calculated, 1 some row failed, 2 unusable input
    std::string problem;     // why the input was unusable
    std::uint64_t rows = 0;  // data rows read
    bool readFailed = false; // the input failed part-way; the rows before it were written
};

// Takes the output as it is produced; false when it cannot be written.
using BatchSink = std::function<bool(std::string_view text)>;
// Hears how far the batch is, now and then: data rows done and input bytes read.
using BatchProgress = std::function<void(std::uint64_t rows, std::uint64_t bytes)>;

BatchResult RunBatch(CsvReader& reader, const BatchSink& sink, const BatchProgress& progress = {},
                     char delimiter = ',');
