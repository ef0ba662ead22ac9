#pragma once

// Whether the clipboard holds something a paste can use, told by the formats it offers.

namespace platform {
class Clipboard;
}

namespace join {

namespace ClipboardFormat {
constexpr int None = 0;
constexpr int DdeLink = -16640;
constexpr int Text = 1;
constexpr int RichText = -16639;
constexpr int Bitmap = 2;
constexpr int Dib = 8;
constexpr int EnhancedMetafile = 14;
constexpr int MetafilePicture = 3;
constexpr int Palette = 9;
} // namespace ClipboardFormat

// The first format of the probe order that the clipboard holds, or 0. Reads no data.
int GetClipboardFormat(platform::Clipboard& clipboard);

} // namespace join

namespace join::operations {

// 0 nothing usable, 1 text kinds only, 2 text and other kinds, 3 other kinds only.
int ContentClassOfScore(int score);

bool IsClipboardEmpty(platform::Clipboard& clipboard);

} // namespace join::operations
