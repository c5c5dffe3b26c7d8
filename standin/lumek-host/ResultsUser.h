// The users of the results dialog that postproc plays when no UI script is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "driver/ScriptDriver.h"
#include "simhost/SimulatedHost.h"

namespace standin {

// A stand-in user of the results dialog, the dialog driver while it lives.
class ResultsUser : public lumek::dialog::DialogDriver {
public:
    ResultsUser(const ResultsUser&) = delete;
    ResultsUser& operator=(const ResultsUser&) = delete;

    // Whether the results dialog opened; whether results were picked there and it closed with
    // OK, so that the import had data sets to hand over.
    bool SawDialog() const { return result_ != NotOpened; }
    bool Confirmed() const { return picked_ && result_ == 1; }
    int Version() const override { return lumek::dialog::DialogDriverVersion; }

protected:
    ResultsUser();
    virtual ~ResultsUser();
    // Notes how a dialog closed.
    void ClosedWith(const lumek::dialog::DialogView& view, int result);

    static constexpr int NotOpened = -2; // the results dialog never closed either
    bool picked_ = false;
    int result_ = NotOpened;
};

// "--select all" clicks each column header whose first available cell shows "no" (so that every
// available result is picked), "--select none" picks nothing; without overlay it clears "Overlay
// charts"; then OK. Each step goes to the standard output as it is done.
class SelectionUser final : public ResultsUser {
public:
    SelectionUser(bool all, bool overlay) : all_(all), overlay_(overlay) {}

    void Opened(lumek::dialog::DialogView& view) override;
    void NextAction(lumek::dialog::DialogView& view) override;
    void Closed(lumek::dialog::DialogView& view, int result) override;
    void Note(const char* text) override;

private:
    bool all_, overlay_;
    int column_ = 1;
    bool overlayDone_ = false;
};

// Plays the results dialog as a user who wants some time steps and variables: reads the time
// steps of the list's rows and the variables of its columns, then picks the cells with a UI
// script made of them, played by the UI script driver (its lines go to the host's transcript and
// the standard output as a script's do). An empty list of time steps or variables means all of
// them; a cell that is not available is passed over unless both were named. When the run lacks
// a time step or variable named, the dialog is cancelled and Error() says what is missing.
class PeriodPicker final : public ResultsUser {
public:
    PeriodPicker(SimulatedHost& host, std::vector<std::int64_t> timeSteps, std::vector<std::string> variables,
                 bool overlay);

    // Ends the script after the callback; returns the number of its lines that failed.
    std::size_t Finish();
    const std::string& Error() const { return error_; }

    void Opened(lumek::dialog::DialogView& view) override;
    void NextAction(lumek::dialog::DialogView& view) override;
    void Closed(lumek::dialog::DialogView& view, int result) override;
    void Note(const char* text) override;

private:
    // The script that picks the cells of the dialog's list.
    std::string ScriptFor(lumek::dialog::DialogView& view);

    SimulatedHost& host_;
    std::vector<std::int64_t> timeSteps_;
    std::vector<std::string> variables_;
    bool overlay_;
    std::unique_ptr<ScriptDriver> script_;
    std::string error_;
};

} // namespace standin
