/*
 * Decides whether a folder may be deleted by reducing paths to a comparable rooted form.
 * rootedPath turns "/" into "\", strips the "\\?\", "\\.\" and "\\?\UNC\" prefixes, and splits off
 * the drive or share root; resolvedNames then resolves the names below that root, and joined
 * rebuilds one upper-case string. protectionOf compares that string with each protected folder's
 * comparable form: first for equality, then for containment. deletionRefusal tries the registered
 * form first and then the long form, and it also refuses when neither form can be rooted.
 */
#include "portable/launching/DeletionGuard.h"

#include <algorithm>

namespace kelvo {
namespace {

// Windows compares names without regard to case; portable code knows the
// letters that matter for paths: Latin (also full width), Greek, Cyrillic.
wchar_t upperCase(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) ||
        (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) || (c >= 0x0430 && c <= 0x044F))
        return static_cast<wchar_t>(c - 0x20);
    if (c >= 0xFF41 && c <= 0xFF5A) // full-width a .. z
        return static_cast<wchar_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F)
        return static_cast<wchar_t>(c - 0x50);
    return c;
}

// Each character goes through the single-character overload, so 'c' becomes 'C' and characters
// outside the listed ranges are left as they are.
std::wstring upperCase(std::wstring_view text) {
    std::wstring upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return upperCase(c); });
    return upper;
}

bool isAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool startsWith(std::wstring_view text, std::wstring_view prefix) {
    // Only the text is upper-cased, so the prefix must already be written in upper case, as every
    // literal passed here is.
    return text.size() >= prefix.size() && upperCase(text.substr(0, prefix.size())) == prefix;
}

std::vector<std::wstring_view> splitAtSeparators(std::wstring_view text) {
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    // The loop runs while start <= size so that the part after the last separator is kept, and
    // empty parts are dropped: for "A\\B\" it yields only "A" and "B".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L'\\', start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A path taken apart: its root ("C:" or "\\SERVER\SHARE") and the names below it.
struct RootedPath {
    std::wstring root;
    bool share = false;
    std::vector<std::wstring> names;

    std::wstring joined() const {
        std::wstring text = root;
        for (const std::wstring& name : names)
            text += L'\\' + name;
        return text;
    }
};

// The names below the root, as Windows resolves them: "." stays, ".." goes
// up (never above the root), trailing dots and blanks are dropped.
std::vector<std::wstring> resolvedNames(const std::vector<std::wstring_view>& parts) {
    std::vector<std::wstring> names;
    for (std::wstring_view part : parts) {
        if (part == L"..") {
            if (!names.empty())
                names.pop_back();
            continue;
        }
        // Trailing dots and blanks are cut, so "NAME. ." keeps "NAME"; a part made only of them,
        // such as ".", leaves npos and is skipped.
        const std::size_t kept = part.find_last_not_of(L". ");
        if (kept == std::wstring_view::npos)
            continue; // ".", or nothing but dots and blanks
        names.push_back(upperCase(part.substr(0, kept + 1)));
    }
    return names;
}

std::optional<RootedPath> rootedPath(std::wstring_view path) {
    std::wstring text(path);
    std::replace(text.begin(), text.end(), L'/', L'\\');
    // The "\\?\UNC\" prefix is eight characters, so "\\?\UNC\srv\sh\x" becomes "\\srv\sh\x" and
    // takes the share branch below.
    if (startsWith(text, L"\\\\?\\UNC\\"))
        text = L"\\\\" + text.substr(8);
    else if (startsWith(text, L"\\\\?\\") || startsWith(text, L"\\\\.\\"))
        text = text.substr(4);

    RootedPath rooted;
    std::wstring_view rest(text);
    // The drive letter is upper-cased with its colon, and remove_prefix(3) drops "C:\" so that
    // only the names below the root remain.
    if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == L':') {
        // "C:" and "C:name" lead to the drive's current folder, unknown here.
        if (text.size() == 2 || text[2] != L'\\')
            return std::nullopt;
        rooted.root = upperCase(rest.substr(0, 2));
        rest.remove_prefix(3);
    } else if (startsWith(text, L"\\\\")) {
        rest.remove_prefix(2);
        const std::vector<std::wstring_view> parts = splitAtSeparators(rest);
        // A server named "." or ".." is refused; names after the share go through resolvedNames,
        // so ".." stops at the share.
        if (parts.empty() || parts[0] == L"." || parts[0] == L"..")
            return std::nullopt;
        rooted.share = true;
        rooted.root = L"\\\\" + upperCase(parts[0]);
        if (parts.size() > 1)
            rooted.root += L'\\' + upperCase(parts[1]);
        // min guards a path that gives only a server; its root is then "\\SERVER" with no names,
        // which protectionOf treats as a share root.
        std::vector<std::wstring_view> below(parts.begin() + std::min<std::size_t>(2, parts.size()),
                                             parts.end());
        rooted.names = resolvedNames(below);
        return rooted;
    } else {
        return std::nullopt;
    }
    rooted.names = resolvedNames(splitAtSeparators(rest));
    return rooted;
}

std::wstring kindName(ProtectedKind kind) {
    switch (kind) {
    case ProtectedKind::DataFolder:
        return L"本ソフトのデータフォルダ";
    case ProtectedKind::ProgramFolder:
        return L"本ソフトのプログラムフォルダ";
    case ProtectedKind::SystemFolder:
        return L"Windowsのシステムフォルダ";
    case ProtectedKind::UserFolder:
        return L"ユーザーの個人用フォルダ";
    }
    // Reached only for a value outside the listed enumerators, giving an empty kind name.
    return {};
}

std::wstring refusal(const std::wstring& path, const std::wstring& reason) {
    // A carriage return separates the refusal from its reason.
    return L"\"" + path + L"\"は削除できません。\r" + reason;
}

std::wstring comparable(std::wstring_view path) {
    const std::optional<RootedPath> rooted = rootedPath(path);
    // An unrootable protected path becomes empty, which never equals a rooted target and never
    // starts with one plus "\", so it protects nothing.
    return rooted ? rooted->joined() : std::wstring();
}

// Why the folder must stay, or nothing.
std::optional<std::wstring> protectionOf(const RootedPath& target,
                                         const std::vector<ProtectedFolder>& folders) {
    // No names below the root means the target is "C:\" itself or a bare share or server root.
    if (target.names.empty())
        return target.share ? L"ネットワーク共有のルートフォルダです。"
                            : L"ドライブのルートフォルダです。";
    const std::wstring self = target.joined();
    // The trailing separator keeps "C:\DATA" from counting "C:\DATABASE" as inside it.
    const std::wstring below = self + L'\\';
    // The folder itself is the clearer reason when it is also above another.
    for (const ProtectedFolder& folder : folders) {
        if (comparable(folder.path) == self)
            return kindName(folder.kind) + L"です。";
    }
    // Of the folders inside, the nearest names what would be lost.
    const ProtectedFolder* nearest = nullptr;
    std::size_t nearestLength = 0;
    for (const ProtectedFolder& folder : folders) {
        const std::wstring inside = comparable(folder.path);
        // The shortest contained path is the nearest one; when two have the same length, the first
        // one listed is kept.
        if (inside.starts_with(below) && (!nearest || inside.size() < nearestLength)) {
            nearest = &folder;
            nearestLength = inside.size();
        }
    }
    if (nearest)
        return kindName(nearest->kind) + L"を含むフォルダです。";
    return std::nullopt;
}

} // namespace

std::wstring comparablePath(std::wstring_view path) {
    return comparable(path);
}

std::optional<std::wstring> deletionRefusal(const DeletionFacts& facts) {
    bool located = false;
    // The registered form is tried first; an empty longPath never roots and is passed over.
    for (const std::wstring* form : {&facts.path, &facts.longPath}) {
        const std::optional<RootedPath> target = rootedPath(*form);
        if (!target)
            continue;
        located = true;
        if (const std::optional<std::wstring> reason = protectionOf(*target, facts.folders))
            return refusal(facts.path, *reason);
    }
    // Neither form gave a rooted path, as with "C:name" or a relative path, so the target cannot
    // be checked against any folder.
    if (!located)
        return refusal(facts.path, L"どこを指すのか確かめられないパスです。");
    return std::nullopt;
}

} // namespace kelvo
