// The users of the results dialog that postproc plays when no UI script is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/ScriptDriver.h"
#include "platform/headless/DialogDriver.h"
#include "simhost/SimulatedHost.h"

namespace standin {

// "--select all" clicks each column header whose first available cell shows "no" (so that every
// available result is picked), "--select none" picks nothing; without overlay it clears "Overlay
// charts"; then OK. Each step goes to the standard output as it is done.
class SelectionUser final : public lumek::headless::DialogDriver {
public:
    SelectionUser(bool all, bool overlay);
    virtual ~SelectionUser();
    SelectionUser(const SelectionUser&) = delete;
    SelectionUser& operator=(const SelectionUser&) = delete;

    // Whether results were picked and the dialog closed with OK, so that the import had data
    // sets to hand over.
    bool Confirmed() const { return all_ && clicked_ && result_ == 1; }
    bool SawDialog() const { return result_ != -1; }

    void Opened(lumek::headless::DialogView& view) override;
    void NextAction(lumek::headless::DialogView& view) override;
    void Closed(lumek::headless::DialogView& view, int result) override;
    void Note(const char* text) override;
    int Version() const override { return lumek::headless::DialogDriverVersion; }

private:
    bool all_, overlay_, clicked_ = false;
    int result_ = -1; // how the results dialog closed; -1: it never opened
    int column_ = 1;
    bool overlayDone_ = false;
};

// Plays the results dialog as a user who wants some time steps and variables: reads the time
// steps of the list's rows and the variables of its columns, then picks the cells with a UI
// script made of them, played by the UI script driver (its lines go to the host's transcript and
// the standard output as a script's do). An empty list of time steps or variables means all of
// them; a cell that is not available is passed over unless both were named. When the run lacks
// a time step or variable named, the dialog is cancelled and Error() says what is missing.
class PeriodPicker final : public lumek::headless::DialogDriver {
public:
    PeriodPicker(SimulatedHost& host, std::vector<std::int64_t> timeSteps, std::vector<std::string> variables,
                 bool overlay);
    virtual ~PeriodPicker();
    PeriodPicker(const PeriodPicker&) = delete;
    PeriodPicker& operator=(const PeriodPicker&) = delete;

    // Ends the script after the callback; returns the number of its lines that failed.
    std::size_t Finish();
    const std::string& Error() const { return error_; }
    bool Confirmed() const { return picked_ && result_ == 1; }
    bool SawDialog() const { return script_ != nullptr; }

    void Opened(lumek::headless::DialogView& view) override;
    void NextAction(lumek::headless::DialogView& view) override;
    void Closed(lumek::headless::DialogView& view, int result) override;
    void Note(const char* text) override;
    int Version() const override { return lumek::headless::DialogDriverVersion; }

private:
    // The script that picks the cells of the dialog's list.
    std::string ScriptFor(lumek::headless::DialogView& view);

    SimulatedHost& host_;
    std::vector<std::int64_t> timeSteps_;
    std::vector<std::string> variables_;
    bool overlay_;
    std::unique_ptr<ScriptDriver> script_;
    std::string error_;
    bool picked_ = false;
    int result_ = -1;
};

} // namespace standin
