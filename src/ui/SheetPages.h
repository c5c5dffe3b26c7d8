// The pages of the parameter sheet, each named once, in tab order: its class, its template and
// its caption (the tab text, which the template's CAPTION in ui/Pages.rc states). The sheet adds
// them in this order; each class takes its template from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "ui/PageIds.h"

class CPane1;
class CPane2;
class CPane3;
class CPane4;
class CPane5;
class CPane6;
class CPane7;
class CPane8;

struct PageFrame {
    int templateId;
    const char* caption;
};

template <typename Page> struct SheetPage : PageFrame {
    using Class = Page;
};

// clang-format off
inline constexpr std::tuple SheetPages{
    SheetPage<CPane1>{{IDD_HEADINGS, "Headings"}},
    SheetPage<CPane2>{{IDD_MODES, "Modes, Numerical Controls"}},
    SheetPage<CPane3>{{IDD_TEMPORAL, "Temporal Controls"}},
    SheetPage<CPane4>{{IDD_OUTPUT, "Output"}},
    SheetPage<CPane5>{{IDD_ITERATION, "Iteration"}},
    SheetPage<CPane6>{{IDD_FLUID, "Fluid Properties"}},
    SheetPage<CPane7>{{IDD_SOLID, "Solid Matrix, Adsorption"}},
    SheetPage<CPane8>{{IDD_PRODUCTION, "Production, Gravity"}},
};
// clang-format on

using SheetPageList = std::remove_cv_t<decltype(SheetPages)>;
inline constexpr std::size_t SheetPageCount = std::tuple_size_v<SheetPageList>;
// The class of the page on tab i (from 0).
template <std::size_t I> using SheetPageClass = typename std::tuple_element_t<I, SheetPageList>::Class;

// The template and caption of every page, in tab order.
inline constexpr std::array<PageFrame, SheetPageCount> SheetPageFrames =
    std::apply([](const auto&... page) { return std::array<PageFrame, SheetPageCount>{page...}; }, SheetPages);

// The template of a page class; a class that is not in the list does not compile.
template <typename Page> consteval int SheetPageTemplate() {
    int id = 0;
    int found = 0;
    std::apply(
        [&](const auto&... page) {
            ((std::is_same_v<typename std::remove_cvref_t<decltype(page)>::Class, Page> ? (id = page.templateId, ++found)
                                                                                         : 0),
             ...);
        },
        SheetPages);
    if (found != 1)
        throw "a page class is in the list of sheet pages once";
    return id;
}

// Every page has a caption, and no template or caption comes twice (a class twice does not
// compile: its constructor asks SheetPageTemplate).
consteval bool SheetPagesDistinct() {
    for (std::size_t i = 0; i < SheetPageCount; ++i) {
        if (SheetPageFrames[i].caption == nullptr || *SheetPageFrames[i].caption == '\0')
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (SheetPageFrames[i].templateId == SheetPageFrames[j].templateId ||
                std::string_view(SheetPageFrames[i].caption) == SheetPageFrames[j].caption)
                return false;
    }
    return true;
}
static_assert(SheetPagesDistinct());
