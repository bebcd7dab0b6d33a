// SPDX-License-Identifier: MIT
// ombrex-demo-art: draws the demo's icons and bitmaps and writes them beside this file.
//
//   ombrex-demo-art OUTPUT_DIR [--preview PREVIEW_DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "demo/art/icons.h"
#include "demo/art/image_io.h"
#include "demo/art/pictures.h"
#include "demo/art/preview.h"

using namespace art;

// Runs two tables of jobs, one for icons and one for bitmaps, drawing each picture, writing it and
// optionally making a preview. The exit code is 2 for missing arguments, 1 if any step failed and
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--preview PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    std::string preview = argc >= 4 && !std::strcmp(argv[2], "--preview") ? argv[3] : "";
    bool ok = true;
    // Reports a failure and lets the run go on, so one run names every file that failed. Once
    // false, ok stays false.
    auto check = [&](bool r, const std::string& what) {
        if (!r) std::fprintf(stderr, "ombrex-demo-art: could not write %s\n", what.c_str());
        ok = ok && r;
    };

    struct IconJob {
        const char* name;
        Image (*draw)(int);
    };
    const IconJob icons[] = {{"ombrex", AppIcon},
                             {"mail", MailIcon},
                             {"help", HelpIcon},
                             {"frog", FrogIcon},
                             {"stop", StopIcon}};
    for (const IconJob& j : icons) {
        std::string path = out + "/" + j.name + ".ico";
        check(WriteIco(path, {j.draw(16), j.draw(32), j.draw(48)}), path);
        // The preview reads the icon file back from disk, so it has to come after the write.
        if (!preview.empty()) check(PreviewIcoFile(path, preview + "/" + j.name + ".png"), j.name);
    }

    struct BmpJob {
        const char* name;
        Image (*draw)();
        int bits;
        bool dither;
        int zoom;
    };
    // Each drawing must arrive with its transparency settled, since WriteBmp keys only on alpha
    // zero. The zoom affects the preview alone, not the written bitmap.
    const BmpJob bitmaps[] = {{"smiles", Smiles, 8, false, 6},
                              {"globe", Globe, 4, false, 8},
                              {"dragon", Dragon, 24, false, 3},
                              {"pelmora", Pelmora, 8, false, 6}};
    for (const BmpJob& j : bitmaps) {
        std::string path = out + "/" + j.name + ".bmp";
        check(WriteBmp(path, j.draw(), j.bits, j.dither), path);
        if (!preview.empty())
            check(PreviewBmpFile(path, preview + "/" + j.name + ".png", j.zoom), j.name);
    }
    return ok ? 0 : 1;
}
