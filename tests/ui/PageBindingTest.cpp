// The bindings of the sheet's pages against the parameter table: each parameter on one page at
// most, the ones on no page those that no page edits, and each control of a kind its parameter
// can take.
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

#include "project/Parameters.h"
#include "ui/Panes.h"
#include "ui/SheetPages.h"

namespace {

TEST(PageBindings, EveryEditedParameterIsOnOnePageAndTheOthersOnNone) {
    const auto pages = std::apply(
        [](const auto&... page) {
            return std::array{std::span<const ParameterControl>(std::remove_cvref_t<decltype(page)>::Class::Controls)...};
        },
        SheetPages);
    std::map<std::string, int> bound;
    for (const auto& page : pages)
        for (const ParameterControl& control : page) {
            const lumek::Parameter& p = lumek::Parameters[control.parameter];
            ++bound[p.name];
            const bool integer = p.integer != nullptr;
            if (control.shownAs == ShownAs::ListIndex || control.shownAs == ShownAs::Check) {
                EXPECT_TRUE(integer) << p.name;
            }
            if (control.shownAs == ShownAs::ListText) {
                EXPECT_NE(p.text, nullptr) << p.name;
            }
        }
    std::set<std::string> unbound;
    for (const lumek::Parameter& p : lumek::Parameters) {
        EXPECT_LE(bound[p.name], 1) << p.name;
        if (bound[p.name] == 0)
            unbound.insert(p.name);
    }
    // NTOBS is derived; the others are carried unchanged.
    const std::set<std::string> onNoPage = {"NTOBS",  "KPLOTP", "KPLOTU", "IDIREC", "NCHAPI",
                                            "NCHAPL", "NLINPI", "PBASE",  "UBASE"};
    EXPECT_EQ(unbound, onNoPage);
}

} // namespace
