/*
 * Reduces the clipboard's contents to one format code, and decides whether the clipboard is empty
 * by scoring repeated probes. GetClipboardFormat returns the first format in ProbeOrder for which
 * any of its MIME types is present. IsClipboardEmpty calls that probe once per weight row and adds
 * up the weights of the rows that match. ContentClassOfScore then classes the sum, and class 0
 * counts as empty.
 */
#include "join/ClipboardProbe.h"

#include "platform/PlatformServices.h"

#include <algorithm>
#include <array>
#include <QStringList>

namespace join {

namespace {
struct FormatMimeTypes {
    int code;
    QStringList mimeTypes;
};

// Probe order: the link first, the palette (which has no counterpart here) last.
const std::array<FormatMimeTypes, 8>& ProbeOrder() {
    // The order decides what mixed content reports: content offering both the link type and plain
    // text reports the link. Palette has no MIME types, so any_of over its empty list is false and
    // it is never returned.
    static const std::array<FormatMimeTypes, 8> order{{
        {ClipboardFormat::DdeLink, {QStringLiteral("application/x-openoffice-link")}},
        {ClipboardFormat::Text, {QStringLiteral("text/plain")}},
        {ClipboardFormat::RichText,
         {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
          QStringLiteral("text/richtext")}},
        {ClipboardFormat::Bitmap,
         {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/gif")}},
        {ClipboardFormat::Dib, {QStringLiteral("image/bmp")}},
        {ClipboardFormat::EnhancedMetafile, {QStringLiteral("image/x-emf")}},
        {ClipboardFormat::MetafilePicture, {QStringLiteral("image/x-wmf")}},
        {ClipboardFormat::Palette, {}},
    }};
    return order;
}

// A failing query counts as the format being present.
bool IsAvailable(platform::Clipboard& clipboard, const QStringList& mimeTypes) {
    try {
        return std::any_of(mimeTypes.begin(), mimeTypes.end(),
                           [&](const QString& type) { return clipboard.hasFormat(type); });
    } catch (...) {
        // Any exception, not only a std::exception, counts as the format being present, so a query
        // that fails on the link type makes the probe answer DdeLink.
        return true;
    }
}
} // namespace

int GetClipboardFormat(platform::Clipboard& clipboard) {
    for (const auto& format : ProbeOrder())
        if (IsAvailable(clipboard, format.mimeTypes))
            return format.code;
    // None is returned when no listed MIME type is present.
    return ClipboardFormat::None;
}

} // namespace join

namespace join::operations {

int ContentClassOfScore(int score) {
    auto in = [score](std::initializer_list<int> scores) {
        return std::find(scores.begin(), scores.end(), score) != scores.end();
    };
    // Scores are sums of weights: a clipboard holding only plain text answers Text on every call,
    // scores 1 and falls in class 1, and a steady Bitmap scores 6 and falls in class 3.
    if (in({1, 3, 4}))
        return 1;
    if (in({6, 12, 18, 24, 30, 36, 42}))
        return 3;
    if (in({7, 13, 19, 25, 31, 37, 43}))
        return 2;
    if (in({9, 10, 15, 16, 21, 22, 27, 28, 33, 34, 39, 40, 45, 46}))
        return 2;
    // Any sum outside all the lists, such as 6+12+30 = 48 from changing answers, falls in class 0
    // and so counts as empty.
    return 0;
}

bool IsClipboardEmpty(platform::Clipboard& clipboard) {
    using namespace join::ClipboardFormat;
    struct Weight {
        int code;
        int weight;
    };
    static constexpr std::array<Weight, 8> weights{{{Text, 1},
                                                    {RichText, 3},
                                                    {Bitmap, 6},
                                                    {Dib, 12},
                                                    {EnhancedMetafile, 18},
                                                    {MetafilePicture, 24},
                                                    {Palette, 30},
                                                    {DdeLink, 42}}};
    // The score starts at 0, and a clipboard with no listed format (None on every call) stays at 0
    // and counts as empty.
    int score = 0;
    // The clipboard may change between the calls; the score then tells a mixed answer.
    for (const Weight& row : weights)
        if (join::GetClipboardFormat(clipboard) == row.code)
            score += row.weight;
    return ContentClassOfScore(score) == 0;
}

} // namespace join::operations
