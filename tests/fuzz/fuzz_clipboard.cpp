// Drives the clipboard probe with a clipboard the input describes: a score for the class table,
// then either one fixed set of formats or a clipboard that changes with every query.

#include "join/ClipboardProbe.h"
#include "platform/PlatformServices.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <QString>
#include <stdexcept>

namespace {

struct Probe {
    int code;
    std::array<const char*, 3> mimeTypes;
};

// Formats as the desktop names them; the palette has no counterpart and is never offered.
constexpr std::array<Probe, 8> ProbeOrder{{
    {join::ClipboardFormat::DdeLink, {"application/x-openoffice-link"}},
    {join::ClipboardFormat::Text, {"text/plain"}},
    {join::ClipboardFormat::RichText, {"text/rtf", "application/rtf", "text/richtext"}},
    {join::ClipboardFormat::Bitmap, {"image/png", "image/jpeg", "image/gif"}},
    {join::ClipboardFormat::Dib, {"image/bmp"}},
    {join::ClipboardFormat::EnhancedMetafile, {"image/x-emf"}},
    {join::ClipboardFormat::MetafilePicture, {"image/x-wmf"}},
    {join::ClipboardFormat::Palette, {}},
}};

// Types the probe must ignore, so they only ever make the answer "empty".
constexpr std::array<const char*, 4> Others{"text/html", "text/uri-list",
                                            "application/vnd.oasis.opendocument.text", ""};

int WeightOf(int code) {
    using namespace join::ClipboardFormat;
    switch (code) {
    case Text:
        return 1;
    case RichText:
        return 3;
    case Bitmap:
        return 6;
    case Dib:
        return 12;
    case EnhancedMetafile:
        return 18;
    case MetafilePicture:
        return 24;
    case Palette:
        return 30;
    case DdeLink:
        return 42;
    default:
        return 0;
    }
}

// Text kinds weigh 1 and 3, the others multiples of 6: the class says which kinds were seen.
int ExpectedClass(std::int64_t score) {
    if (score < 0 || score > 46)
        return 0;
    const std::int64_t others = score / 6, text = score % 6;
    if (text != 0 && text != 1 && text != 3 && text != 4)
        return 0;
    if (others == 0)
        return text == 0 ? 0 : 1;
    if (others > 7)
        return 0;
    return text == 0 ? 3 : 2;
}

// Each query answers from one byte of the script: bit 0 present, bit 1 the query fails.
// A fixed clipboard answers every query for a type the same way.
class ScriptedClipboard final : public platform::Clipboard {
public:
    ScriptedClipboard(const std::uint8_t* script, std::size_t size, bool fixed)
        : script_(script), size_(size), fixed_(fixed) {}

    bool hasFormat(const QString& mimeType) override {
        ++queries;
        std::uint8_t answer = 0;
        if (fixed_) {
            const std::size_t slot = SlotOf(mimeType);
            answer = slot < size_ ? script_[slot] : 0;
        } else if (next_ < size_) {
            answer = script_[next_++];
        }
        if (answer & 2)
            throw std::runtime_error("query failed");
        return answer & 1;
    }
    const QMimeData* mimeData() override { return nullptr; }
    void setMimeData(QMimeData*) override { abort(); }
    void clear() override { abort(); }

    // Whether a fixed clipboard offers the format; a failing query counts as offered.
    bool offers(const Probe& probe) const {
        for (const char* type : probe.mimeTypes)
            if (type != nullptr) {
                const std::size_t slot = SlotOf(QString::fromLatin1(type));
                if (slot < size_ && (script_[slot] & 3) != 0)
                    return true;
            }
        return false;
    }

    int queries = 0;

private:
    static std::size_t SlotOf(const QString& mimeType) {
        std::size_t slot = 0;
        for (const Probe& probe : ProbeOrder)
            for (const char* type : probe.mimeTypes)
                if (type != nullptr) {
                    if (mimeType == QLatin1String(type))
                        return slot;
                    ++slot;
                }
        for (const char* type : Others) {
            if (mimeType == QLatin1String(type))
                return slot;
            ++slot;
        }
        abort(); // the probe asked for a type it has no business with
    }

    const std::uint8_t* script_;
    std::size_t size_;
    std::size_t next_ = 0;
    bool fixed_;
};

void Check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "property broken: %s\n", what);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    std::int32_t score = 0;
    std::memcpy(&score, data, sizeof score);
    const int contentClass = join::operations::ContentClassOfScore(score);
    Check(contentClass == ExpectedClass(score), "class of a score");

    const bool fixed = (data[4] & 1) == 0;
    const std::uint8_t* script = data + 5;
    const std::size_t scriptSize = size - 5;

    if (fixed) {
        ScriptedClipboard clipboard(script, scriptSize, true);
        int expected = join::ClipboardFormat::None;
        for (const Probe& probe : ProbeOrder)
            if (clipboard.offers(probe)) {
                expected = probe.code;
                break;
            }
        const int format = join::GetClipboardFormat(clipboard);
        Check(format == expected, "first offered format in probe order");
        // A clipboard that holds still is empty exactly when it offers none of the formats.
        Check(join::operations::IsClipboardEmpty(clipboard) ==
                  (format == join::ClipboardFormat::None),
              "steady clipboard: empty iff no format");
    } else {
        // Replay the same changing clipboard: the k-th probe counts only when it names the
        // k-th row's format, and the sum decides the answer.
        using namespace join::ClipboardFormat;
        constexpr std::array<int, 8> rows{
            Text, RichText, Bitmap, Dib, EnhancedMetafile, MetafilePicture, Palette, DdeLink};
        ScriptedClipboard first(script, scriptSize, false);
        const bool empty = join::operations::IsClipboardEmpty(first);
        ScriptedClipboard replay(script, scriptSize, false);
        int replayScore = 0;
        for (const int row : rows) {
            const int format = join::GetClipboardFormat(replay);
            Check(format == None || WeightOf(format) != 0, "probe answers a known code");
            if (format == row)
                replayScore += WeightOf(row);
        }
        Check(replay.queries == first.queries, "same number of queries");
        Check(replayScore <= 136, "score bound");
        Check(empty == (ExpectedClass(replayScore) == 0), "changing clipboard: class of the sum");
    }
    return 0;
}
