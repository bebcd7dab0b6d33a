// SPDX-License-Identifier: MIT
// sdl-label: a label in an SDL2 window, with the program's own event loop. The label draws
// into the window's surface; moving over a link shows its hover look and the hand cursor, a
// click prints the link's target.
//
//     sdl-label [MARKUP]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <ombrex/label.h>

namespace {

void Paint(SDL_Window* window, ombrex::Label& label) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    SDL_LockSurface(s);
    // 32-bit window surfaces are XRGB8888, which is BGRA in memory; the label is drawn over
    // white (its background), so the missing alpha channel does not matter.
    if (s->format->BytesPerPixel == 4)
        label.Draw({s->pixels, s->w, s->h, s->pitch, ombrex::PixelFormat::Bgra8Premultiplied}, 12,
                   12);
    SDL_UnlockSurface(s);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
    std::string markup =
        "<font size=13pt><b>Hello from Ombrex</b></font><br>This label lives in an SDL window. "
        "Point at <a href=\"https://example.org/one\">the first link</a> or "
        "<a href=\"https://example.org/two\">the second</a> and click.";
    if (argc > 1) {
        if (std::string(argv[1]) == "--help") {
            std::puts("usage: sdl-label [MARKUP]");
            return 0;
        }
        markup = argv[1];
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "sdl-label: %s\n", SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to drawing nowhere; nobody could see or close that
    // window, so say so (unless that driver was asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && *asked)) {
        std::fprintf(stderr,
                     "sdl-label: no display to show a window on: SDL found only its %s "
                     "driver (is DISPLAY or WAYLAND_DISPLAY set?)\n",
                     driver);
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sdl-label", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 420, 160, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "sdl-label: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);

    ombrex::Label label;
    ombrex::LabelStyle style;
    style.background = ombrex::Rgb{255, 255, 255};
    label.SetStyle(style);
    label.SetRule("a:hover", "color: #d04000; text-decoration: underline");
    label.SetMarkup(markup);
    label.SetClickHandler([](const ombrex::LinkInfo& link) {
        std::printf("clicked %s\n", link.target.c_str());
        std::fflush(stdout);
        return true;  // handled here; no browser is started
    });

    int width = 0;
    auto relayout = [&] {
        SDL_GetWindowSize(window, &width, nullptr);
        label.Layout(width - 24);
        Paint(window, label);
    };
    relayout();

    // Animated strips step every 100 ms while the markup has any.
    const Uint32 kTick = SDL_RegisterEvents(1);
    SDL_TimerID timer = SDL_AddTimer(
        100,
        [](Uint32 interval, void* param) -> Uint32 {
            SDL_Event e{};
            e.type = *static_cast<Uint32*>(param);
            SDL_PushEvent(&e);
            return interval;
        },
        const_cast<Uint32*>(&kTick));

    bool running = true;
    SDL_Event e;
    while (running && SDL_WaitEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) relayout();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Paint(window, label);
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                    label.PointerLeft();
                    Paint(window, label);
                }
                break;
            case SDL_MOUSEMOTION: {
                const ombrex::HoverResult h = label.PointerMoved(e.motion.x - 12, e.motion.y - 12);
                SDL_SetCursor(h.overLink ? hand : arrow);
                if (h.changed) Paint(window, label);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    label.Click(e.button.x - 12, e.button.y - 12);
                break;
            default:
                if (e.type == kTick && label.HasAnimations() && label.StepAnimations())
                    Paint(window, label);
        }
    }
    SDL_RemoveTimer(timer);
    SDL_FreeCursor(hand);
    SDL_FreeCursor(arrow);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
