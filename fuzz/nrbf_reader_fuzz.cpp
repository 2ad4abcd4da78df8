// Feeds arbitrary bytes to the MS-NRBF reader. Whatever decodes must survive our writer unchanged: written and read
// again it compares equal, and writing that gives the same bytes (the writer is a function of the value).
// Seeds: fuzz/corpus/nrbf_reader/, made by the writer and from the real .NET vectors; to regenerate them run
//   test_platform_nrbf --gtest_also_run_disabled_tests --gtest_filter='*WriteSeedCorpus'

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "nrbf round trip broken: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zv::nrbf;
    // The second read gets the first one's budget: our rewrite can be shorter than the input (unused records,
    // boxed primitives written inline), and the default budget follows the input size.
    ReadLimits limits;
    limits.maxDecodedBytes = DefaultDecodedBudget(size);
    const ReadResult first = Read(std::span(data, size), limits);
    if (!first) {
        if (first.error.empty()) Broken("failure without a message", "");
        return 0;
    }
    const std::vector<std::uint8_t> written = Write(*first.object);
    const ReadResult second = Read(written, limits);
    if (!second) Broken("rewritten stream refused:", second.error);
    if (!(*second.object == *first.object)) Broken("rewritten stream decodes differently", "");
    if (Write(*second.object) != written) Broken("second write differs from the first", "");
    return 0;
}
