// The whole results import through its three readers: the input holds the D5, D3 and D4 files of
// one run (in that order, cut at the separator), written beside each other in a folder of their
// own; the host's file dialog picks the D5, and the selection dialog picks, by the first byte,
// all, none or every other data set, with or without the overlay, or cancels; the host's question
// about layers that already exist is answered OK or Cancel. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "results/ImportResults.h"
#include "results/ResultSelection.h"
#include "simhost/SimulatedHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const auto parts = fuzz::Split(data + 1, size - 1, fuzz::PartSeparator, 3);
    const std::string folder = fuzz::Folder();
    const std::string d5 = fuzz::WriteFile(folder + "run.D5", parts[0]);
    fuzz::WriteFile(folder + "run.D3", parts[1]);
    fuzz::WriteFile(folder + "run.D4", parts[2]);

    standin::SimulatedHost host;
    host.Install();
    host.keepValues = false;
    host.fileChoices.push_back(d5);
    if (mode & 0x10)
        host.okCancelAnswers.push_back(0);
    lumek::results::ImportResults(host.Handle(), "", [&](lumek::results::ResultSelection& s, int& overlay) {
        for (int p = 0; p < s.PeriodCount(); ++p)
            for (int v = 0; v < 4; ++v) {
                const bool pick = (mode & 3) == 0 || ((mode & 3) == 2 && (p + v) % 2 == 0);
                s.SetSelected(p, v, pick && s.IsAvailable(p, v));
            }
        overlay = (mode >> 2) & 1;
        return (mode & 3) != 3;
    });
    return 0;
}
