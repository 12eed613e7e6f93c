// The store reader on any bytes: it never fails, and what it takes is what
// the writer writes back and reads again as sound.
#include "engine/platform/StoreText.h"
#include "fuzz/FuzzEntry.h"

void fuzz::storeText(const std::uint8_t* data, std::size_t size) {
    const eng::storetext::Reading first = eng::storetext::read(text(data, size));
    if (first.verdict == eng::storetext::Verdict::NotAStore) {
        require(first.values.empty(), "nothing is taken from a file without the tag");
        return;
    }
    require((first.verdict == eng::storetext::Verdict::Sound) == first.damage.empty(),
            "a file is sound exactly when no damage is named");
    const eng::storetext::Reading again = eng::storetext::read(eng::storetext::write(first.values));
    require(again.verdict == eng::storetext::Verdict::Sound, "what was taken is written back sound");
    require(again.values == first.values, "what was taken survives a write and a read");
}

QR_FUZZ_TARGET(fuzz::storeText)
