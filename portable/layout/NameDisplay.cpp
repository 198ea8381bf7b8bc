/*
 * Builds the launcher's name and the plans for drawing it: the caption text, the plain label's
 * width and wrap, window and edit colours moved off the transparency key, and the outlined name.
 * Text width always comes in through the caller's TextWidthFn, so nothing here draws.
 * planOutlinedName ties the rest together: it picks the key colour, breaks the caption into lines
 * and expands each line into seven text strokes, six in the outline colour and then the face.
 */
#include "portable/layout/NameDisplay.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDarkGreen = 0x008000;
// Added to the caption width for the plain label, to both sides of the outlined picture, and taken
// off the width used for breaking lines.
constexpr int kLabelPadding = 5;
// How far the window colour steps down on each retry while searching for a free key.
constexpr std::uint32_t kKeyStep = 10;

bool isBlank(wchar_t c) {
    // Every character up to and including the space counts as blank, control characters included.
    return c <= L' ';
}

std::wstring_view trimBlanks(std::wstring_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at CR, LF or CRLF, each of which counts as one break. Inner empty lines are kept and a
// trailing break adds no empty line, but empty text still gives one empty line. Example:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::wstring> ownLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            lines.push_back(line);
            line.clear();
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// A surrogate pair is one character on screen; it is never split.
size_t characterLength(std::wstring_view text, size_t at) {
    // A high surrogate at the end, or one not followed by a low surrogate, counts as a single
    // unit.
    const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

std::vector<std::wstring> linesByWidth(std::wstring_view text, int lineLimit,
                                       const TextWidthFn& textWidth) {
    std::vector<std::wstring> lines;
    std::wstring line;
    for (size_t i = 0; i < text.size();) {
        size_t length = characterLength(text, i);
        line.append(text.substr(i, length));
        i += length;
        // The line is measured after each character and broken once it reaches lineLimit, so each
        // line but the last ends at or just past the limit. Breaks do not follow word boundaries,
        // and line-break characters are measured like any other.
        if (textWidth(line) >= lineLimit) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::wstring defaultLauncherName(int launcherNo) {
    // Fixed text followed by the launcher number in decimal.
    return L"ランチャー" + std::to_wstring(launcherNo);
}

std::wstring launcherCaption(int launcherNo, std::wstring_view launcherName) {
    std::wstring caption = L"(" + std::to_wstring(launcherNo) + L")";
    caption.append(launcherName);
    // The caption always starts with "(", so only trailing blanks are removed; a blank name leaves
    // just "(N)".
    return std::wstring(trimBlanks(caption));
}

std::wstring captionWithoutSettingsFile(int launcherNo) {
    return launcherCaption(launcherNo, defaultLauncherName(launcherNo));
}

NameLabelWidth nameLabelWidth(int captionTextWidth) {
    const int wanted = captionTextWidth + kLabelPadding;
    // Example: a caption 100 wide gives 105 without wrap, while one 118 wide gives 123, which is
    // capped to 120 with wrap.
    if (wanted > kNameLabelMaxWidth)
        return {kNameLabelMaxWidth, true};
    return {wanted, false};
}

int centredLeft(int outerLeft, int outerWidth, int innerWidth) {
    return outerLeft + (outerWidth - innerWidth) / 2;
}

NameColorsFix fixColorClashes(const NameColorsInput& in) {
    // What shows for the name is the font colour over a transparent back, and otherwise the back
    // colour.
    const std::uint32_t nameColor = in.backTransparent ? in.fontColor : in.backColor;
    NameColorsFix fix{in.windowColor, in.editColor};
    // The window colour is the transparency key: whatever shares it vanishes.
    if (nameColor == fix.windowColor)
        fix.windowColor = kWhite - nameColor;
    if (fix.editColor == fix.windowColor)
        fix.editColor = nameColor;
    // If the list colour is the key, the key becomes its inverse, then steps down by 10, wrapping
    // to white below 10, until it differs from both the name and list colours. Example: a list of
    // 0x808080 gives 0x7F7F7F, or 0x7F7F75 if the name is 0x7F7F7F.
    if (in.listColor == fix.windowColor) {
        fix.windowColor = kWhite - in.listColor;
        while (fix.windowColor == nameColor || fix.windowColor == in.listColor)
            fix.windowColor = fix.windowColor < kKeyStep ? kWhite : fix.windowColor - kKeyStep;
    }
    return fix;
}

std::uint32_t outlinedNameBackground(std::uint32_t fontColor, std::uint32_t labelBackColor) {
    // The key must differ from both the face and the outline, or parts of the
    // name would turn transparent.
    if (fontColor != kBlack)
        return labelBackColor != kBlack ? kBlack : kDarkGreen;
    // Dark green is the fallback whenever the usual choice equals the outline colour, and it can
    // never equal a face that is black or not black as tested here.
    return labelBackColor == kWhite ? kDarkGreen : kWhite;
}

std::vector<std::wstring> outlinedNameLines(std::wstring_view caption, int labelWidth,
                                            const TextWidthFn& textWidth) {
    // A caption that fits keeps its own line breaks. A wider one is cut by width at labelWidth −
    // kLabelPadding.
    if (textWidth(caption) <= labelWidth)
        return ownLines(caption);
    return linesByWidth(caption, labelWidth - kLabelPadding, textWidth);
}

std::array<NameStroke, 7> outlinedNameStrokes(int lineIndex, int lineHeight) {
    // Each line lies lineHeight below the previous one. The face sits at (1, y+1), and the outline
    // copies shift it one pixel left and up and up to two pixels right and down.
    const int y = lineIndex * lineHeight;
    return {{
        {0, y + 1, NameInk::Outline},
        {2, y + 1, NameInk::Outline},
        {3, y + 1, NameInk::Outline},
        {1, y, NameInk::Outline},
        {1, y + 2, NameInk::Outline},
        {1, y + 3, NameInk::Outline},
        {1, y + 1, NameInk::Face},
    }};
}

OutlinedNamePicture planOutlinedName(const OutlinedNameInput& in, const TextWidthFn& textWidth) {
    OutlinedNamePicture picture;
    // The picture is the label size plus kLabelPadding in each dimension.
    picture.width = in.labelWidth + kLabelPadding;
    picture.height = in.labelHeight + kLabelPadding;
    picture.background = outlinedNameBackground(in.fontColor, in.labelBackColor);
    const std::vector<std::wstring> lines = outlinedNameLines(in.caption, in.labelWidth, textWidth);
    for (size_t k = 0; k < lines.size(); ++k) {
        // Strokes are added line by line, with the face last within each line, so each face is
        // drawn over its own outline.
        for (const NameStroke& stroke : outlinedNameStrokes(static_cast<int>(k), in.lineHeight)) {
            const std::uint32_t color =
                stroke.ink == NameInk::Face ? in.fontColor : in.labelBackColor;
            picture.strokes.push_back({lines[k], stroke.x, stroke.y, color});
        }
    }
    return picture;
}

} // namespace kelvo
