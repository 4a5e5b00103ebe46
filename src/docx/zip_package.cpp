/*
 * Packs named byte strings into a zip archive held in memory, using libzip. ZipBytes opens an
 * archive over a growable buffer source, adds the entries, closes the archive so that it is
 * written into the buffer, and then reads the buffer back. The entries share one timestamp, taken
 * from the `time` argument and not from the clock.
 */
#include "docx/zip_package.h"

#include <zip.h>

#include <memory>

namespace tramvel {

namespace {

struct TDosTime {
    // Month and day count from 1 in this format, so an all-zero date would be invalid.
    zip_uint16_t Time = 0, Date = (1 << 5) | 1; // 1980-01-01 00:00
};

// The MS-DOS date and time of a UTC instant; instants before 1980 or after 2107 are clamped.
TDosTime ToDosTime(std::time_t time) {
    std::tm tm{};
    if (!gmtime_r(&time, &tm)) return {};
    const int year = tm.tm_year + 1900;
    if (year < 1980) return {};
    if (year > 2107)
        return {static_cast<zip_uint16_t>((23 << 11) | (59 << 5) | 29),
                static_cast<zip_uint16_t>((127 << 9) | (12 << 5) | 31)};
    // Seconds are stored in steps of two. For 2024-05-17 14:30:45 the time is 14 << 11 | 30 << 5 |
    // 22 = 29654, read back as 44 seconds, and the date is 44 << 9 | 5 << 5 | 17 = 22705.
    return {static_cast<zip_uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)),
            static_cast<zip_uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday)};
}

std::string ErrorText(zip_error_t* error) {
    const char* s = zip_error_strerror(error);
    return s ? s : "";
}

// The source must not be open on entry; it is closed again on both paths after a successful open,
// and its reference stays with the caller.
std::optional<std::string> ReadAll(zip_source_t* source) {
    if (zip_source_open(source) < 0) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
        if (n < 0) {
            zip_source_close(source);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    zip_source_close(source);
    return bytes;
}

} // namespace

TZipResult ZipBytes(const std::vector<TZipEntry>& entries, std::time_t time) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        TZipResult r{std::nullopt, ErrorText(&error)};
        zip_error_fini(&error);
        return r;
    }
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> keep(buffer, zip_source_free);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        TZipResult r{std::nullopt, ErrorText(&error)};
        zip_error_fini(&error);
        return r;
    }
    zip_error_fini(&error);
    zip_source_keep(buffer); // the archive releases its reference on closing; ours stays
    const TDosTime dos = ToDosTime(time);
    for (const TZipEntry& e : entries) {
        // The last argument 0 means libzip neither copies nor frees the data, which it reads only
        // in zip_close; `entries` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, e.Data.data(), e.Data.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, e.Name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // A successful zip_file_add takes over the source, a failed one leaves it to us. The
            // message is copied before zip_discard, which frees the archive that holds it.
            if (data) zip_source_free(data);
            TZipResult r{std::nullopt, zip_strerror(archive)};
            zip_discard(archive);
            return r;
        }
        // The fastest deflate: the metafiles make most of the package, and level 1 writes it in
        // a third of the default's time for a few per cent more bytes.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), dos.Time, dos.Date, 0);
    }
    if (zip_close(archive) < 0) {
        TZipResult r{std::nullopt, zip_strerror(archive)};
        // A failed zip_close leaves the archive allocated, so it still has to be discarded.
        zip_discard(archive);
        return r;
    }
    // Possible only after zip_close, which writes the archive into the buffer.
    std::optional<std::string> bytes = ReadAll(buffer);
    if (!bytes) return {std::nullopt, "zip"};
    return {std::move(bytes), ""};
}

} // namespace tramvel
