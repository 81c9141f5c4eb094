#pragma once
// Test helper: a render service on either drawing path, both offscreen. The software path is our
// compositor; the SDL path draws through an SDL renderer (SDL's software one, on a surface), the
// way a GPU window draws.
#include <SDL.h>

#include <memory>

#include "engine/render/RenderSystem.h"

namespace mctest {

enum class Backend { Software, Sdl };

struct RenderRig {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<mc::RenderSystem> render;

    RenderRig(mc::Host& host, int w, int h, Backend backend, mc::RenderSettings settings = {}) {
        if (backend == Backend::Software) {
            render = std::make_unique<mc::RenderSystem>(host, w, h, settings);
            return;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        settings.alwaysUseSdlRenderer = true;
        render = std::make_unique<mc::RenderSystem>(host, nullptr, renderer, settings);
    }
    ~RenderRig() {
        render.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    RenderRig(const RenderRig&) = delete;
    RenderRig& operator=(const RenderRig&) = delete;
    mc::RenderSystem* operator->() { return render.get(); }
};

inline const char* BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Software ? "Software" : "Sdl";
}

}  // namespace mctest
