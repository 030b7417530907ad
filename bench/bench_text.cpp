// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the data files: the encoding choice's cost over the plain Windows-1254 table.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/Utf.h"

namespace {

using namespace telvira;

// The 114 sample chapter files end to end, about 1 MB of Windows-1254 text.
const std::string& sampleBytes() {
    static const std::string bytes = [] {
        std::string all;
        for (int n = 1; n <= 114; ++n) {
            std::ifstream in(std::string(TELVIRA_SAMPLE_DATA) + "/" + std::to_string(n) + ".dos",
                             std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }();
    return bytes;
}

// The same text as UTF-8 with LF line ends.
const std::string& sampleUtf8() {
    static const std::string bytes = [] {
        std::u16string text = decodeWindows1254(sampleBytes());
        std::string out;
        for (const auto& line : splitLines(text))
            out += toUtf8(line) + "\n";
        return out;
    }();
    return bytes;
}

void BM_DecodeWindows1254Table(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeWindows1254(sampleBytes()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sampleBytes().size()));
}
BENCHMARK(BM_DecodeWindows1254Table);

// Windows-1254 data: the UTF-8 test stops at the first Turkish letter, then the table runs.
void BM_DecodeDataFileWindows1254(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDataFile(sampleBytes()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sampleBytes().size()));
}
BENCHMARK(BM_DecodeDataFileWindows1254);

// UTF-8 data: validated whole, then decoded, then split at LF.
void BM_DecodeDataFileUtf8AndSplit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(splitLines(decodeDataFile(sampleUtf8())));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sampleUtf8().size()));
}
BENCHMARK(BM_DecodeDataFileUtf8AndSplit);

} // namespace
