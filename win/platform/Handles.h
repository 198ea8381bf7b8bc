/*
 * Move-only RAII owners for Win32 handles: UniqueHandleOf takes a traits type that names the
 * handle type, its empty value and the call that frees it, and each alias pairs it with one kind
 * of handle. WindowDC and ScopedSelectObject undo a borrow instead, giving back a GetDC context or
 * restoring the previously selected GDI object when the scope ends.
 */
#pragma once
// RAII holders for the Win32 handles the program owns, so that no path through
// a handler can leak one.
#include <windows.h>

#include <utility>

namespace kelvo::win {

// Holds at most one handle; the traits' invalid value means empty, so each kind of handle can have
// its own empty value.
template <typename Traits> class UniqueHandleOf {
  public:
    using Type = typename Traits::Type;
    UniqueHandleOf() = default;
    explicit UniqueHandleOf(Type h) : h_(h) {}
    ~UniqueHandleOf() { reset(); }
    // Moving leaves the source empty, so only the destination ever closes the handle.
    UniqueHandleOf(UniqueHandleOf&& o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
    UniqueHandleOf& operator=(UniqueHandleOf&& o) noexcept {
        // The self-check keeps a self-move from closing the handle it still holds.
        if (this != &o)
            reset(std::exchange(o.h_, Traits::invalid()));
        return *this;
    }
    UniqueHandleOf(const UniqueHandleOf&) = delete;
    UniqueHandleOf& operator=(const UniqueHandleOf&) = delete;

    Type get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::invalid(); }
    Type release() { return std::exchange(h_, Traits::invalid()); }
    // Closes the held handle first, then takes the new one; with no argument it just empties the
    // holder.
    void reset(Type h = Traits::invalid()) {
        if (h_ != Traits::invalid())
            Traits::close(h_);
        h_ = h;
    }

  private:
    Type h_ = Traits::invalid();
};

struct KernelHandleTraits {
    using Type = HANDLE;
    static Type invalid() { return nullptr; }
    static void close(Type h) { CloseHandle(h); }
};
struct FindHandleTraits {
    using Type = HANDLE;
    // FindFirstFileW reports failure as INVALID_HANDLE_VALUE rather than null, so this is the
    // empty value that keeps a failed find away from FindClose.
    static Type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Type h) { FindClose(h); }
};
struct IconTraits {
    using Type = HICON;
    static Type invalid() { return nullptr; }
    static void close(Type h) { DestroyIcon(h); }
};
struct MenuTraits {
    using Type = HMENU;
    static Type invalid() { return nullptr; }
    static void close(Type h) { DestroyMenu(h); }
};
struct GdiObjectTraits {
    using Type = HGDIOBJ;
    static Type invalid() { return nullptr; }
    static void close(Type h) { DeleteObject(h); }
};
// The same, typed, so a holder hands out the kind of object a call expects.
template <typename T> struct TypedGdiObjectTraits {
    using Type = T;
    static Type invalid() { return nullptr; }
    static void close(Type h) { DeleteObject(h); }
};
struct DcTraits {
    using Type = HDC;
    static Type invalid() { return nullptr; }
    static void close(Type h) { DeleteDC(h); }
};
struct ModuleTraits {
    using Type = HMODULE;
    static Type invalid() { return nullptr; }
    static void close(Type h) { FreeLibrary(h); }
};

using UniqueHandle = UniqueHandleOf<KernelHandleTraits>;
using UniqueFindHandle = UniqueHandleOf<FindHandleTraits>;
using UniqueIcon = UniqueHandleOf<IconTraits>;
using UniqueMenu = UniqueHandleOf<MenuTraits>;
using UniqueGdiObject = UniqueHandleOf<GdiObjectTraits>;
using UniqueBitmap = UniqueHandleOf<TypedGdiObjectTraits<HBITMAP>>;
using UniqueFont = UniqueHandleOf<TypedGdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandleOf<TypedGdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandleOf<TypedGdiObjectTraits<HPEN>>;
// A device context made with CreateCompatibleDC or CreateDC.
using UniqueDC = UniqueHandleOf<DcTraits>;
using UniqueModule = UniqueHandleOf<ModuleTraits>;

// A device context taken with GetDC, given back on scope exit.
class WindowDC {
  public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDC() {
        // GetDC gives null on failure; only a context actually taken is released.
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// Selects a GDI object into a DC for the length of a scope.
class ScopedSelectObject {
  public:
    // SelectObject returns the object it replaced, and the destructor selects that back, so the DC
    // ends the scope as it began and the object selected here is no longer in it.
    ScopedSelectObject(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~ScopedSelectObject() {
        // A failed selection returns null, and then nothing is restored.
        if (old_)
            SelectObject(dc_, old_);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace kelvo::win
