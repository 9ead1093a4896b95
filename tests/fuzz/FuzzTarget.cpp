// The entry points of one libFuzzer program; AW_FUZZ_HARNESS names the harness it drives.
#include "Harnesses.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    aw::fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return aw::fuzz::AW_FUZZ_HARNESS(data, size);
}
