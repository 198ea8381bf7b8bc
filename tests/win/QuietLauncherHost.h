#pragma once
// A launcher host for testing a dialog page on its own: nothing beyond the
// page exists, so every request is answered without effect. Pauses of the
// cycle are counted, so a test can see that the page asked for one.
#include "win/launchers/LauncherHost.h"

#include <string>
#include <vector>

namespace kelvo {

class QuietLauncherHost final : public LauncherHost {
  public:
    HWND MainWindow() const override { return nullptr; }
    ui::PausableTimer::Pause PauseCycle() override {
        ++pauses;
        return {};
    }
    bool CycleRunning() const override { return true; }
    bool StartupComplete() const override { return true; }
    void GlobalSettingsLoaded() override {}
    void ReportProgress(const std::wstring&) override {}
    void ShowTrayMenu(int, POINT) override {}
    void OpenItemMenu(int, bool, POINT) override {}
    void ArrangeLaunchers(int) override {}
    void StepBackOthers(int) override {}
    void SaveLauncherPositions() override {}
    void HideLaunchersForLaunch() override {}
    void HideAllLaunchers() override {}
    void ReturnAllHome() override {}
    bool ShowMotionRunning() const override { return false; }
    void RestoreLaunchersAfterLaunch(int, bool) override {}
    void MakeLaunchersNotTopmost() override {}
    void ItemAppended(int) override {}
    void ItemsRemoved(int, const std::vector<int>&) override {}

    int pauses = 0;
};

} // namespace kelvo
