// Resource numbers of the embedding test.
#pragma once
#define IDI_APP 128
#define IDB_STRIP 134
#define IDS_HELLO 101
#define IDD_ABOUT 102
