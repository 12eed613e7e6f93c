#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Each harness gives one function that takes any bytes and must neither
// crash, hang, leak nor break a rule it checks itself (a failed check
// aborts). The fuzz build (scripts/fuzz.sh) makes it libFuzzer's entry
// point; the normal suite (tests/fuzzcorpus) feeds it every committed corpus
// file, so each input that once crashed stays a regression case.
#ifdef QR_FUZZ_ENTRY
#define QR_FUZZ_TARGET(function)                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        function(data, size);                                                            \
        return 0;                                                                        \
    }
#else
#define QR_FUZZ_TARGET(function)
#endif

namespace fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A rule a harness checks; breaking it stops the run where the fuzzer sees it.
void require(bool holds, const char* rule);

void tmxMap(const std::uint8_t* data, std::size_t size);
void storeText(const std::uint8_t* data, std::size_t size);
void replayText(const std::uint8_t* data, std::size_t size);
void touchScript(const std::uint8_t* data, std::size_t size);
void markupLabel(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
