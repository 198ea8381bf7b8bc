#include "win/platform/FileDropTarget.h"

#include <ole2.h>

#include <utility>

namespace kelvo::win {
namespace {

FORMATETC fileListFormat() {
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool offersFiles(IDataObject* data) {
    FORMATETC format = fileListFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

} // namespace

std::vector<std::wstring> droppedFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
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
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        accepts_ = offersFiles(data);
        *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        accepts_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_NONE;
        accepts_ = false;
        FORMATETC format = fileListFormat();
        STGMEDIUM medium{};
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
            handler_(std::move(paths), (keys & MK_CONTROL) != 0);
        } catch (...) {
            // Nothing may unwind into the dragging program.
        }
        return S_OK;
    }

  private:
    Handler handler_;
    LONG refs_ = 1;
    bool accepts_ = false;
};

FileDropTarget::FileDropTarget(HWND window, Handler handler)
    : window_(window), target_(new Target(std::move(handler))) {
    const HRESULT ole = OleInitialize(nullptr);
    oleStarted_ = SUCCEEDED(ole);
    registered_ = oleStarted_ && SUCCEEDED(RegisterDragDrop(window_, target_));
}

FileDropTarget::~FileDropTarget() {
    if (registered_)
        RevokeDragDrop(window_);
    target_->Release();
    if (oleStarted_)
        OleUninitialize();
}

} // namespace kelvo::win
