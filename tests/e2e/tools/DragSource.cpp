// A window the end-to-end tests drag files from, as the user drags them from a
// folder window: a press of the left button on it starts an OLE drag of a file
// list (CF_HDROP), which the real pointer then carries to a launcher.
//
//   kelvo_dragsource.exe X Y FILE...
//   kelvo_dragsource.exe X Y http://ADDRESS
//
// An argument starting with "http" is dragged as a browser drags a link: as a
// web address (the shell's "UniformResourceLocatorW" and Unicode text), with
// no file list.
//
// The window, titled "KelvoDragSource", stands at X, Y (200 × 120 pixels). After
// each drag the program appends the drop effect to "drag-result.txt" beside
// itself, one decimal number a line, so a test can wait for the drag's end.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every argument after X and Y, in command-line order. The data object reads it on each request,
// so it must be filled before the window exists.
std::vector<std::wstring> gFiles;
std::wstring gResultPath;

// For files A and B the block is a DROPFILES header, then A\0B\0\0 starting at offset pFiles. GHND
// zeroes the memory, so the header's point and fNC stay zero. Each call makes a new block.
HGLOBAL makeDropFiles() {
    std::wstring list;
    for (const std::wstring& file : gFiles)
        list += file + L'\0';
    list += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
           list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

// Only a single argument starting with http counts as an address; with more arguments, an address
// is passed as a file name.
bool draggingAddress() {
    return gFiles.size() == 1 && gFiles.front().rfind(L"http", 0) == 0;
}

// RegisterClipboardFormatW returns the same number for the same name on every call, so comparing
// against a fresh registration is enough.
CLIPFORMAT addressFormat() {
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW"));
}

// The address with its terminating null. The same block serves both the address format and
// CF_UNICODETEXT.
HGLOBAL makeAddress() {
    const std::wstring& address = gFiles.front();
    const SIZE_T bytes = (address.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    memcpy(GlobalLock(memory), address.c_str(), bytes);
    GlobalUnlock(memory);
    return memory;
}

// Only the format and an HGLOBAL medium are checked; the aspect and index of the request are not.
bool isOffered(const FORMATETC* format) {
    if (!format || (format->tymed & TYMED_HGLOBAL) == 0)
        return false;
    if (draggingAddress())
        return format->cfFormat == addressFormat() || format->cfFormat == CF_UNICODETEXT;
    return format->cfFormat == CF_HDROP;
}

class FileListData : public IDataObject {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; } // lives on the stack
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!isOffered(format))
            return DV_E_FORMATETC;
        // With pUnkForRelease null, the receiver frees the new block when it releases the medium.
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = draggingAddress() ? makeAddress() : makeDropFiles();
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return isOffered(format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // Offers exactly what isOffered accepts, the address format first, so targets that enumerate
    // and targets that query see the same formats.
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        if (draggingAddress()) {
            FORMATETC formats[2] = {{addressFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                                    {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
            return SHCreateStdEnumFmtEtc(2, formats, out);
        }
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &format, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    ULONG refs_ = 1;
};

class ButtonDropSource : public IDropSource {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
    // Escape cancels. Releasing the left button drops at the pointer, and the drag otherwise
    // continues; other buttons and modifier keys are ignored.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) == 0 ? DRAGDROP_S_DROP : S_OK;
    }
    // Leaves the cursor to OLE's standard drag cursors.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  private:
    ULONG refs_ = 1;
};

// Writes the drop effect, then the DoDragDrop result, both in decimal on one line. The file is
// reopened for each drag, so a waiting test sees the line as soon as the drag ends. A file that
// cannot be opened loses the record.
void recordResult(DWORD effect, HRESULT result) {
    FILE* out = _wfopen(gResultPath.c_str(), L"a");
    if (!out)
        return;
    fprintf(out, "%lu %ld\n", static_cast<unsigned long>(effect), static_cast<long>(result));
    fclose(out);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // DoDragDrop runs its own message loop until the drop or the cancel, so data and source, both
    // locals, outlive the whole drag.
    case WM_LBUTTONDOWN: {
        FileListData data;
        ButtonDropSource source;
        DWORD effect = 0;
        // All three effects are allowed, so the target chooses, and its choice comes back in
        // effect.
        const HRESULT result = DoDragDrop(
            &data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
        recordResult(effect, result);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        // 7 is the length of the label.
        TextOutW(dc, 10, 10, L"drag me", 7);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // Exits with 2 unless X, Y and at least one item are given.
    if (argc < 4)
        return 2;
    // _wtoi gives 0 for text that is not a number.
    const int x = _wtoi(argv[1]);
    const int y = _wtoi(argv[2]);
    for (int i = 3; i < argc; ++i)
        gFiles.emplace_back(argv[i]);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    gResultPath = self;
    // Keeps everything up to and including the last backslash of the executable's path. With no
    // backslash, npos + 1 wraps to 0 and the name stands alone, relative to the current folder.
    gResultPath = gResultPath.substr(0, gResultPath.find_last_of(L'\\') + 1) + L"drag-result.txt";

    // DoDragDrop needs OLE initialized on this thread; it is uninitialized after the loop.
    OleInitialize(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"KelvoDragSourceWindow";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    // Topmost so the pointer finds it above other windows. WS_POPUP has no caption, so 200 × 120
    // is the whole window, border included.
    HWND window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"KelvoDragSource",
                                  WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, 200, 120, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return 1;
    MSG msg;
    // GetMessageW returns 0 after the WM_QUIT posted on WM_DESTROY and -1 on error, and either
    // ends the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    OleUninitialize();
    return 0;
}
