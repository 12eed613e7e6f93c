/*
 * Encodes a Signal as Ogg Vorbis and writes it to a file page by page. Samples enter libvorbis in
 * blocks; after each one, drain moves finished packets into the Ogg stream and full pages to disk.
 * The order is fixed: encoder set-up, three header packets, audio, a zero count that ends the
 * input, then the pages left over. A failed page write ends the work with false.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace snd {

namespace {

// A fixed stream serial number, so equal sounds give equal files.
constexpr int kSerial = 0x51524e31;
constexpr long kBlock = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The libvorbis state of one encoding, released in reverse order of set-up.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised. Until then the destructor may clear only
    // comment and info, as when vorbis_encode_init_vbr refuses the settings.
    bool started = false;
};

bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

// Called after every vorbis_analysis_wrote. ogg_stream_pageout yields a page only once enough data
// has gathered, so a part-filled page waits in the stream for a later call.
bool drain(Encoder& e, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) {
                if (!writePage(file, page)) return false;
            }
        }
    }
    return true;
}

} // namespace

bool OggWriter::write(const Signal& signal, const std::string& path, double quality) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const int channels = signal.isStereo() ? 2 : 1;
    // Declared after the file, so on every return the encoder is released before the file closes.
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, kSampleRate, static_cast<float>(quality)) != 0) return false;
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerial);
    e.started = true;

    ogg_packet header;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out at once, because Vorbis in Ogg needs the audio to begin on a
    // fresh page.
    while (ogg_stream_flush(&e.stream, &page)) {
        if (!writePage(file.get(), page)) return false;
    }

    // 10000 frames go in as blocks of 4096, 4096 and 1808.
    for (size_t start = 0; start < signal.frames(); start += kBlock) {
        const long count = static_cast<long>(std::min<size_t>(kBlock, signal.frames() - start));
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            buffer[0][i] = signal.left[start + static_cast<size_t>(i)];
            if (channels == 2) buffer[1][i] = signal.right[start + static_cast<size_t>(i)];
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        if (!drain(e, file.get())) return false;
    }
    // A count of zero marks the end of the input and lets libvorbis hand out its last blocks.
    vorbis_analysis_wrote(&e.dsp, 0);
    if (!drain(e, file.get())) return false;
    while (ogg_stream_flush(&e.stream, &page)) {
        if (!writePage(file.get(), page)) return false;
    }
    return true;
}

} // namespace snd
