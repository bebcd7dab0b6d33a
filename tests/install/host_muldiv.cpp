// SPDX-License-Identifier: MIT
// A host program's library with a function of its own named like one of the Win32-style API's.
// It answers differently, so that either side picking up the other's shows.
int MulDiv(int, int, int) {
    return -1;
}
