// The modal loop, written once for every backend: one step of the backend's run, then the
// continue-modal step, until the run has ended; and the way the framework calls a handler under
// the backend's rule for handler failures.
#pragma once

#include "dialog/Backend.h"
#include "dialog/HandlerFailure.h"

namespace lumek::dialog::detail {

template <class R, class F> R CallHandler(HandlerFailures policy, const Window* modal, R fallback, F&& handler) {
    if (policy == HandlerFailures::LeaveDoModal)
        return handler();
    return Guarded(modal, fallback, handler);
}

// ended: whether the run has ended; continueModal: the continue-modal step; forceEnd: ends the
// run as cancelled.
template <class Ended, class ContinueModal, class ForceEnd>
void RunModalLoop(ModalWindow& window, Ended ended, ContinueModal continueModal, ForceEnd forceEnd) {
    while (!ended()) {
        const ModalStep step = window.Step();
        if (step == ModalStep::Stop)
            return;
        if (step == ModalStep::ForceEnd)
            forceEnd();
        if (!continueModal())
            return;
        if (!window.Continues()) {
            forceEnd();
            continueModal();
            return;
        }
    }
}

} // namespace lumek::dialog::detail
