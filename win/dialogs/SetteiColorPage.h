#pragma once
// The settings dialog's page "ボタン/アイテムの名前・色など": a column per
// launcher (its button, name with the outline preview, shown / transparent /
// outlined, four colours, sort order, opacity) and the item font.
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/platform/Handles.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"

#include <array>
#include <string>

namespace kelvo {

class SetteiColorPage : public ui::Dialog {
  public:
    explicit SetteiColorPage(const SetteiPageParts& parts);

    // The controls show `values`; previews drawn, sort clicks forgotten.
    void show(const SetteiValues& values);
    // The page's values into `values` (the rest left as they are).
    void read(SetteiValues& values) const;

    // Launchers whose sort choice the user clicked since show().
    const std::array<bool, kLauncherCount + 1>& sortChanged() const { return sortChanged_; }
    void SetSortChoice(int launcherNo, int mode);
    // Launcher N was shown by a registration: its box checked, not as a change.
    void markShown(int launcherNo);
    // Every visible launcher back at its stored opacity.
    void restoreAlphas();
    // Enter in a name edit ends the edit instead of the dialog: true when it did.
    bool endNameEdit();

  private:
    void onInitDialog() override;
    void routeMessages();
    void routeColumn(int n);
    void fillColorBoxes();
    void setButtonPicture(int n);

    std::uint32_t colorOf(int n, int field) const;
    void selectColor(int n, int field, std::uint32_t color);
    void colorChosen(int n, int field);
    void measureColorItem(MEASUREITEMSTRUCT& item) const;
    void drawColorItem(const DRAWITEMSTRUCT& item) const;
    void drawPreview(const DRAWITEMSTRUCT& item) const;
    LRESULT colourEdit(WPARAM dc, LPARAM control);

    bool checked(int id) const;
    void setChecked(int id, bool on);
    void showOutline(int n);
    void nameBackgroundChanged(int n);
    void previewClicked(int n);
    void alphaMoved(HWND track);
    void BtnChangeFontClick();
    void showFont();
    void touched();

    SetteiPageParts parts_;
    ui::DialogTemplate template_;
    SetteiValues values_; // the font and what read() leaves alone
    std::array<bool, kLauncherCount + 1> sortChanged_{};
    std::array<int, 4 * (kLauncherCount + 1)> lastColorPick_{};
    std::array<win::UniqueBitmap, kLauncherCount + 1> pictures_{};
    std::array<win::UniqueBrush, kLauncherCount + 1> editBrushes_{};
    win::UniqueFont nameFont_;
    win::UniqueFont fontLabelFont_;
    bool loaded_ = false;
};

} // namespace kelvo
