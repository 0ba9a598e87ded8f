// The SDL machine's window: made when the game enters a video mode, the
// picture scaled into it, the notices in its title, and the key card over it.
#include <cstring>

#include "host/key_card.h"
#include "host/sdl/sdl_machine_impl.h"

namespace sky {

bool SdlMachine::SetVideoMode(uint8_t mode) {
    if (mode == kModeText) {
        DestroyWindow();
        return MachineBase::SetVideoMode(mode);
    }
    if (!window_ && !MakeWindow()) return false;
    MachineBase::SetVideoMode(mode);
    dirty_ = true;
    return true;
}

// The colour registers change what is on the screen at once.
void SdlMachine::SetVgaPalette(const uint8_t* rgb, int first, int count) {
    const DisplayPalette before = Colours();
    MachineBase::SetVgaPalette(rgb, first, count);
    dirty_ |= Colours() != before;
}

void SdlMachine::SetEgaPaletteRegister(int reg, uint8_t value) {
    const DisplayPalette before = Colours();
    MachineBase::SetEgaPaletteRegister(reg, value);
    dirty_ |= Colours() != before;
}

// A frame like the one on the screen is not drawn again: a still screen
// costs nothing but the game's own work.
void SdlMachine::Present(const uint8_t* frame) {
    PumpEvents();
    EndNotice();
    buttonsRead_ = false;
    dirty_ |= std::memcmp(frame, LastFrame(), kScreenW * kScreenH) != 0;
    MachineBase::Present(frame);
    if (dirty_) Render();
}

// The notice is drawn over the picture in the window only (the game's
// frames, screenshots and recordings never see it), and put in the title.
void SdlMachine::Notice(const std::string& text) {
    if (!window_) return;
    SDL_SetWindowTitle(window_, ("Sky Menagerie - " + text).c_str());
    noticeText_ = text;
    noticeUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    dirty_ = true;
}

void SdlMachine::EndNotice() {
    if (!noticeUntil_ || std::chrono::steady_clock::now() < *noticeUntil_) return;
    noticeUntil_.reset();
    noticeText_.clear();
    dirty_ = true;
    UpdateTitle();
}

bool SdlMachine::MakeWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(config_.err, "skymenagerie: no video: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drawing nowhere; that is no
    // screen at all unless it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        std::fprintf(config_.err, "skymenagerie: no display to open a window on\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const bool aspect = FourThree();
    int scale = config_.scale > 0 ? config_.scale : 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Room for the window's frame and title bar.
        bool cut = false;
        scale = FitScale(config_.scale, usable.w, usable.h - 40, aspect, cut);
        if (cut)
            std::fprintf(config_.err, "skymenagerie: --scale %d does not fit the display (%d x %d); using %d\n",
                         config_.scale, usable.w, usable.h, scale);
    }
    window_ = SDL_CreateWindow("Sky Menagerie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                               (aspect ? 240 : 200) * scale, SDL_WINDOW_RESIZABLE);
    if (window_ && config_.fullscreen) SetFullscreen(true);
    NoteWindowScale(scale);  // settings: a resize to another scale is kept
    if (window_) {
        const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        // OpenGL drawn by the processor costs many times what SDL's own
        // drawing straight into the window does.
        if (renderer_ && SoftwareGl()) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        std::fprintf(config_.err, "skymenagerie: cannot open a window: %s\n", SDL_GetError());
        DestroyWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 200);
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    UpdateTitle();
    return true;
}

// Whether the renderer is OpenGL without a graphics card (llvmpipe,
// softpipe, swrast), judged while its context is current.
bool SdlMachine::SoftwareGl() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
}

void SdlMachine::DestroyWindow() {
    if (viewTex_) SDL_DestroyTexture(viewTex_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    viewTex_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlMachine::UpdateTitle() {
    if (window_) SDL_SetWindowTitle(window_, WindowTitle(paused_, firstStart_, cardKey_).c_str());
}

// Without a window manager nobody makes the window as large as the display
// for fullscreen (SDL then draws for the display's size into the old window,
// and the picture is cut): the window is given the display's size first,
// and its own size back after.
void SdlMachine::SetFullscreen(bool on) {
    if (on) {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (windowedW_ > 0) {
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    dirty_ = true;
}

// The picture is scaled here rather than by the renderer: one streaming
// texture the size of the view, copied without stretching, costs the
// least on every renderer, the software one included.
void SdlMachine::Render() {
    dirty_ = false;
    if (!renderer_) return;
    ConvertFrame(LastFrame(), Colours(), EgaMode(), pixels_);
    if (cardUp_) DrawKeyCard(pixels_, activity_, cardKey_);
    else if (paused_) DrawNotice(pixels_, "paused: press a key to go on");
    else if (!noticeText_.empty()) DrawNotice(pixels_, noticeText_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    ViewRect view = FitView(ow, oh, FourThree(), Crt());
    if (view.w != view_.w || view.h != view_.h || !viewTex_) {
        if (viewTex_) SDL_DestroyTexture(viewTex_);
        viewTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, view.w, view.h);
    }
    if (view.x != view_.x || view.y != view_.y || view.w != view_.w || view.h != view_.h) pointer_.Forget();
    view_ = view;
    void* out;
    int pitch;
    if (!viewTex_ || SDL_LockTexture(viewTex_, nullptr, &out, &pitch) != 0) return;
    ScaleFrame(pixels_, view_.w, view_.h, static_cast<uint32_t*>(out), pitch / 4, Crt());
    SDL_UnlockTexture(viewTex_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, viewTex_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    ++pictures_;
}

// The game is held while the card is up: the machine does not return to
// it, and the sound stops where it is, until a key or a button.
void SdlMachine::ShowKeyCard() {
    if (cardUp_ || !window_) return;
    cardUp_ = true;
    if (firstStart_) {
        firstStart_ = false;  // it has been found: the title need not tell any more
        UpdateTitle();
    }
    if (audio_) SDL_PauseAudioDevice(audio_, 1);
    Render();
    while (cardUp_ && !Closed()) {
        SDL_Delay(20);  // polled, not waited for: see Idle
        SDL_Event e;
        while (cardUp_ && SDL_PollEvent(&e)) Handle(e);
        if (dirty_) Render();
    }
    cardUp_ = false;
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
    Render();
}

}  // namespace sky
