// Feeds arbitrary bytes to the picture decoder as a packed DIB and as a bitmap file. Besides the
// sanitizers' own findings it stops on a check that disagrees with the decoder, or on a picture that
// does not survive being written to a file and read back.
#include "toolkit/DibDecoder.h"
#include "toolkit/DibFile.h"

#include <cstdlib>

namespace {

void Expect(bool condition) {
    if (!condition)
        std::abort();
}

void RoundTripThroughFile(DibBytes dib, const DecodedDib &picture) {
    const auto file = BmpFileFromDib(dib);
    if (!file)
        return;
    const auto again = PackedDibFromFile(*file);
    Expect(again.has_value());
    DecodedDib reread;
    Expect(DecodeDib(*again, reread) == DibError::None);
    Expect(reread.width == picture.width && reread.height == picture.height &&
           reread.pixels == picture.pixels);
}

// A few bytes of RLE data may claim millions of pixels; past this the walk alone is checked, which
// keeps the fuzzer fast without leaving any code unread.
constexpr std::uint64_t kDecodedPixelsPerRun = 1 << 20;

void DecodeAndCheck(DibBytes dib) {
    DibInfo info;
    if (ReadDibHeader(dib, info) == DibError::None &&
        std::uint64_t{info.width} * info.height > kDecodedPixelsPerRun) {
        CheckDib(dib);
        return;
    }
    DecodedDib picture;
    const DibError error = DecodeDib(dib, picture);
    Expect((error == DibError::None) == (CheckDib(dib) == DibError::None));
    if (error != DibError::None)
        return;
    Expect(picture.pixels.size() == std::size_t{picture.width} * picture.height);
    RoundTripThroughFile(dib, picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const DibBytes bytes(data, size);
    DecodeAndCheck(bytes);
    if (const auto block = PackedDibFromFile(bytes)) {
        Expect(block->size() == size);
        DecodeAndCheck(*block);
    }
    return 0;
}
