// Text the desktop backend draws: the game ships Simplified Chinese, whose characters the Latin font lacks,
// so they must be drawn with the CJK font as real glyphs rather than as the Latin font's empty boxes.
#ifdef GAME_HAS_SDL
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/SdlPainter.h"

namespace {

using namespace engine;

class SdlPainterTextTest : public ::testing::Test {
protected:
    SdlPainterTextTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 48, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SdlPainterTextTest() override {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    // The lit pixels of one line drawn in white on black.
    std::vector<bool> Draw(SdlPainter& painter, const std::string& text) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        painter.DrawTextLine(text, 4, 4, 32, Color(1, 1, 1, 1));
        SDL_RenderPresent(renderer);
        std::vector<bool> lit(static_cast<size_t>(surface->w * surface->h));
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x)
                lit[static_cast<size_t>(y * surface->w + x)] = pixels[y * surface->pitch + x * 4] > 128;
        }
        return lit;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlPainterTextTest, ChineseTextDrawsDistinctGlyphs) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SdlPainter painter(renderer);
    if (painter.cjkFontPath().empty())
        GTEST_SKIP() << "no CJK font installed (scripts/setup.sh installs one)";
    const std::vector<bool> coin = Draw(painter, "金");
    const std::vector<bool> diamond = Draw(painter, "钻");
    size_t litCoin = 0, differing = 0;
    for (size_t i = 0; i < coin.size(); ++i) {
        litCoin += coin[i] ? 1 : 0;
        differing += coin[i] != diamond[i] ? 1 : 0;
    }
    EXPECT_GT(litCoin, 40u);
    // Two missing-glyph boxes would be the same picture.
    EXPECT_GT(differing, 40u);
}

}  // namespace
#endif
