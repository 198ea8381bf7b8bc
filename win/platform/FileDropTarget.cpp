/*
 * Makes a window a drop target for shell file lists and, once an address handler is set, for
 * dropped web addresses. The owner starts OLE, registers a reference-counted Target for the
 * window, and revokes and releases it on destruction. DragEnter decides once per drag what is
 * accepted, with files ahead of addresses. DragOver repeats that answer. Drop clears the flags,
 * reads the data and hands the paths or the address to a handler whose exceptions are swallowed.
 */
#include "win/platform/FileDropTarget.h"

#include <ole2.h>

#include <cstring>
#include <cwchar>
#include <utility>

namespace kelvo::win {
namespace {

// The dropped file list as the shell gives it: the whole content, in global memory.
FORMATETC fileListFormat() {
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool offersFiles(IDataObject* data) {
    FORMATETC format = fileListFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

// The formats an address comes in, the most specific first; each is text,
// the first two of them the shell's own for links.
struct AddressFormat {
    CLIPFORMAT format;
    bool wide;
};
// The formats are registered on each call; the same name always yields the same id.
std::vector<AddressFormat> addressFormats() {
    return {{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW")), true},
            {static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocator")), false},
            {CF_UNICODETEXT, true},
            {CF_TEXT, false}};
}

FORMATETC textFormat(CLIPFORMAT format) {
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Asked only when no file list is offered; true if any of the four formats can be given.
bool offersAddress(IDataObject* data) {
    if (!data)
        return false;
    for (const AddressFormat& address : addressFormats()) {
        FORMATETC format = textFormat(address.format);
        if (data->QueryGetData(&format) == S_OK)
            return true;
    }
    return false;
}

// Keeps the text before the first line break, without the spaces and tabs at its ends. "  ab
// \r\ncd" gives "ab"; blank text gives an empty string.
std::wstring trimmedLine(std::wstring text) {
    const std::size_t end = text.find_first_of(L"\r\n");
    if (end != std::wstring::npos)
        text.resize(end);
    const std::size_t first = text.find_first_not_of(L" \t");
    const std::size_t last = text.find_last_not_of(L" \t");
    return first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
}

// The first line of the first address format the drag offers; empty when it
// offers none or only blank text.
std::wstring droppedAddress(IDataObject* data) {
    for (const AddressFormat& address : addressFormats()) {
        FORMATETC format = textFormat(address.format);
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&format, &medium)))
            continue;
        std::wstring text;
        // The block's size bounds the read, so text without a terminator stops at the block's end.
        const SIZE_T bytes = GlobalSize(medium.hGlobal);
        if (const void* raw = GlobalLock(medium.hGlobal)) {
            if (address.wide) {
                const auto* chars = static_cast<const wchar_t*>(raw);
                text.assign(chars, wcsnlen(chars, bytes / sizeof(wchar_t)));
            } else {
                const auto* chars = static_cast<const char*>(raw);
                // Narrow text goes through the ANSI code page: one call for the length, one to
                // convert.
                const int length = static_cast<int>(strnlen(chars, bytes));
                const int wide = MultiByteToWideChar(CP_ACP, 0, chars, length, nullptr, 0);
                text.resize(static_cast<std::size_t>(wide));
                MultiByteToWideChar(CP_ACP, 0, chars, length, text.data(), wide);
            }
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        text = trimmedLine(text);
        // Blank text in one format falls through to the next.
        if (!text.empty())
            return text;
    }
    return {};
}

// A copy where the source allows one, else a link.
DWORD addressEffect(DWORD allowed) {
    // When neither copy nor link is allowed, this is DROPEFFECT_NONE.
    if (allowed & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    return allowed & DROPEFFECT_LINK;
}

} // namespace

std::vector<std::wstring> droppedFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    // Index 0xFFFFFFFF asks for the number of files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminator; the size passed on the next call counts it.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        paths.push_back(std::move(path));
    }
    return paths;
}

class FileDropTarget::Target final : public IDropTarget {
  public:
    explicit Target(Handler handler) : handler_(std::move(handler)) {}
    virtual ~Target() = default;

    // Answers only IUnknown and IDropTarget, adding a reference for the caller.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    // The last release deletes the object; the owner holds the first reference (refs_ starts at
    // 1).
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // Decided once per drag. An address is considered only when no file list is offered and a
    // handler is set.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        accepts_ = offersFiles(data);
        acceptsAddress_ = !accepts_ && addressHandler_ && offersAddress(data);
        *effect = currentEffect(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = currentEffect(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        accepts_ = false;
        acceptsAddress_ = false;
        return S_OK;
    }
    // The effect is reset first, so every early return reports that nothing was dropped. The
    // allowed effects are kept for an address.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        accepts_ = false;
        if (acceptsAddress_) {
            acceptsAddress_ = false;
            return DropAddress(data, allowed, effect);
        }
        FORMATETC format = fileListFormat();
        STGMEDIUM medium{};
        // A failed read still returns S_OK, with no effect.
        if (!data || FAILED(data->GetData(&format, &medium)))
            return S_OK;
        std::vector<std::wstring> paths;
        if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
            paths = droppedFiles(drop);
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        if (paths.empty())
            return S_OK;
        *effect = DROPEFFECT_COPY;
        try {
            // The flag tells whether Ctrl was held at the drop.
            handler_(std::move(paths), (keys & MK_CONTROL) != 0);
        } catch (...) {
            // Nothing may unwind into the dragging program.
        }
        return S_OK;
    }

    void SetAddressHandler(AddressHandler handler) { addressHandler_ = std::move(handler); }

  private:
    // Files are always a copy, whatever the source allows.
    DWORD currentEffect(DWORD allowed) const {
        if (accepts_)
            return DROPEFFECT_COPY;
        return acceptsAddress_ ? addressEffect(allowed) : DROPEFFECT_NONE;
    }
    HRESULT DropAddress(IDataObject* data, DWORD allowed, DWORD* effect) {
        const std::wstring address = data ? droppedAddress(data) : std::wstring();
        if (address.empty())
            return S_OK;
        *effect = addressEffect(allowed);
        try {
            addressHandler_(address);
        } catch (...) {
            // Nothing may unwind into the dragging program.
        }
        return S_OK;
    }

    Handler handler_;
    AddressHandler addressHandler_;
    LONG refs_ = 1;
    bool accepts_ = false;
    bool acceptsAddress_ = false;
};

FileDropTarget::FileDropTarget(HWND window, Handler handler)
    : window_(window), target_(new Target(std::move(handler))) {
    // OLE must run before RegisterDragDrop; if it fails, nothing is registered and drops never
    // arrive.
    const HRESULT ole = OleInitialize(nullptr);
    oleStarted_ = SUCCEEDED(ole);
    registered_ = oleStarted_ && SUCCEEDED(RegisterDragDrop(window_, target_));
}

// Until this is called, dropped addresses are refused at DragEnter.
void FileDropTarget::acceptAddresses(AddressHandler handler) {
    target_->SetAddressHandler(std::move(handler));
}

// The registration is revoked before the owner's reference goes; OLE ends last, and only if it
// started.
FileDropTarget::~FileDropTarget() {
    if (registered_)
        RevokeDragDrop(window_);
    target_->Release();
    if (oleStarted_)
        OleUninitialize();
}

} // namespace kelvo::win
