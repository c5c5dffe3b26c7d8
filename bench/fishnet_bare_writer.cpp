// The anchor of bench/fishnet/memory.py, a program of its own so that its peak memory can be
// measured as lumek-host's is: the text of the structured grid of CELLS by CELLS elements
// (fishnet/BareGrid.h), written to FILE as lumek-host writes the mesh text it received.
//
//     fishnet_bare_writer CELLS FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fishnet/BareGrid.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: fishnet_bare_writer CELLS FILE\n", stderr);
        return 2;
    }
    const std::string text = fishnet_bench::BareGridText(std::atoi(argv[1]));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("%zu bytes written to %s\n", text.size(), argv[2]);
    return out ? 0 : 1;
}
