// SPDX-License-Identifier: MIT
// Numbers shared by the resource script and the program.
#pragma once
#define IDD_LABEL_DIALOG 100
#define IDC_LABEL 1000
