// A project record for the export tests.
#pragma once

#include <cstdint>
#include <limits>

#include "project/ProjectData.h"

namespace lumek::testing {

// Distinct values in every field, so that a field written under the wrong macro shows.
inline CProjectData SampleProject() {
    CProjectData p;
    p.NTOBS = 7;
    p.SIMULA = "LUMEK SOLUTE TRANSPORT";
    p.TITLE1 = "Sample title one";
    p.TITLE2 = "Sample title two";
    p.GNUP = 0.01;
    p.GNUU = 0.001;
    p.IREAD = 1;
    p.ISSFLO = 0;
    p.ISSTRA = 0;
    p.ISTORE = -1;
    p.IUNSAT = 1;
    p.UP = 0.5;
    p.DELT = 3600;
    p.DTMAX = 86400;
    p.ITCYC = 10;
    p.ITMAX = 100;
    p.NPCYC = 1;
    p.NUCYC = 2;
    p.DTMULT = 1.5;
    p.TMAX = 31536000;
    p.KBUDG = 1;
    p.KELMNT = 0;
    p.KINCID = 1;
    p.KNODAL = 0;
    p.KPLOTP = 2;
    p.KPLOTU = 3;
    p.KVEL = 1;
    p.NPRINT = 5;
    p.ITRMAX = 25;
    p.RPMAX = 1e-5;
    p.RUMAX = 0.1;
    p.COMPFL = 4.47e-10;
    p.CW = 4182;
    p.DRWDU = 700;
    p.RHOW0 = 1000;
    p.SIGMAW = 1e-9;
    p.URHOW0 = 0;
    p.VISCO = 0.001;
    // Padded with blanks to ten characters; the blanks are part of the value.
    p.ADSMOD = "NONE      ";
    p.CHI1 = 2e-3;
    // Has no finite decimal form, so the number of digits written shows in the output.
    p.CHI2 = 1.0 / 3.0;
    p.COMPMA = 1e-8;
    p.CS = 840;
    p.RHOS = 2650;
    p.SIGMAS = 3.5;
    p.GRAVX = 0;
    p.GRAVY = -9.81;
    p.PRODF0 = 0;
    // The lowest signed 32-bit value given as a real; the next field is one above it, just inside
    // the limit.
    p.PRODF1 = -2147483648.0;
    p.PRODS0 = -2147483647.0;
    // Far below the range of float, and its exponent needs three digits.
    p.PRODS1 = 1e-300;
    p.IDIREC = -1;
    p.NCHAPI = 2147483647;
    // Taken from numeric_limits because -2147483648 is a minus applied to 2147483648, which does
    // not fit a 32-bit int.
    p.NCHAPL = std::numeric_limits<std::int32_t>::min();
    p.NLINPI = 4;
    p.PBASE = 101325;
    p.UBASE = 15.5;
    p.NOBCYC = 3;
    p.TSTART = 0;
    return p;
}

} // namespace lumek::testing
